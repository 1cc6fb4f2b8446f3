/*
 * Assembles the bytes of one request's command: each element of the template encodes itself twice
 * into an output of its own, and the outputs are then joined in element order. While encoding, an
 * element can ask the builder for parameter values, the device and the outputs of other elements.
 * The request is held by pointer and must outlive the builder.
 */
#include "g2driver/model/g2driverCommandBuilder.h"

#include "g2driver/model/g2driverCommand.h"
#include "g2driver/model/g2driverCommandData.h"
#include "g2driver/model/g2driverCommandElement.h"
#include "g2driver/model/g2driverCommandTemplate.h"
#include "g2driver/model/g2driverParameter.h"

g2driverCommandBuilder::g2driverCommandBuilder(const g2driverRequest& request, g2commandDevice* defaultDevice)
    : request_(&request), device_(request.commandDevice() ? request.commandDevice() : defaultDevice)
{
    if (g2driverCommand* command = request.getCommand())
        driver_ = command->getDriver();
}

g2driverCommandBuilder::~g2driverCommandBuilder() = default;

g2driverCommand* g2driverCommandBuilder::getCommand() const noexcept { return request_->getCommand(); }

const g2driverParameterValue* g2driverCommandBuilder::findParameter(const g2driverParameter& parameter) const
{
    const gstr& tag = parameter.getName();
    switch (parameter.getScope()) {
    case g2parameterScope::driver: return device_ ? device_->parameterValues().find(tag) : nullptr;
    case g2parameterScope::templateOf: {
        g2driverCommand* command = getCommand();
        return command ? command->templateValues().find(tag) : nullptr;
    }
    case g2parameterScope::command: return request_->values().find(tag);
    default: return nullptr;
    }
}

void g2driverCommandBuilder::build(const garray<g2driverCommandElement>& elements, g2driverCommandOutput& output)
{
    // The outputs of an earlier build go first, so that indexes again match the given elements.
    outputs_.clear();
    const int32_t n = elements.size();
    for (int32_t i = 0; i < n; ++i) {
        element_ = i;
        // A null element gets an output too, so that outputs_[i] belongs to elements[i]: with A,
        // null, C the second pass still finds C's output at index 2.
        outputs_.push_back(std::make_unique<g2driverCommandOutput>());
        if (g2driverCommandElement* e = elements[i])
            e->encode(*this, 1, *outputs_.back());
    }
    // Starts only when every output exists; during the first pass elementOutput() throws for a
    // later index.
    for (int32_t i = 0; i < n; ++i) {
        element_ = i;
        if (g2driverCommandElement* e = elements[i])
            e->encode(*this, 2, *outputs_[static_cast<size_t>(i)]);
    }
    for (const auto& o : outputs_)
        output.append(*o);
}

void g2driverCommandBuilder::buildCommand(g2driverCommandOutput& output)
{
    // Cleared here as well, because build() is not reached when the request has no command or
    // template.
    outputs_.clear();
    output.clear();
    g2driverCommand* command = getCommand();
    g2driverCommandTemplate* shape = command ? command->getTemplate() : nullptr;
    if (shape)
        build(shape->elements(), output);
}

void g2driverCommandBuilder::buildData(const gstrSlice& tag, g2driverCommandOutput& output)
{
    output.clear();
    g2driverCommand* command = getCommand();
    const g2driverCommandData* data = command ? command->data().find(tag) : nullptr;
    if (!data)
        return;
    // Building on this object would clear outputs_ and move element_ under a build() still in
    // progress. Passing device_ keeps the default device for a request that names none.
    g2driverCommandBuilder content(*request_, device_);
    content.build(data->elements(), output);
}
