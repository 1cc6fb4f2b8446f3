/*
 * Ties a register source to one legacy parameter and keeps the list of uses in step with it.
 * Loading, batch replacement and cloning all change the parameter through setParameter. The free
 * functions at the end get from a plain source pointer to this reference, whichever register class
 * the source has.
 */
#include "registers/sources/gsourceLegacyParameter.h"

#include "legacy/glegacyParameter.h"
#include "legacy/legacyTables.h"
#include "registers/gregister.h"
#include "registers/gregisterBatchOptions.h"
#include "registers/registerFieldLines.h"
#include "registers/sources/sourceFields.h"
#include "store/gkeyword.h"

namespace {

constexpr int parameterNotFound = 20133;

} // namespace

// The pointer and the use link change together; null drops the link and makes the source
// incomplete.
void gsourceLegacyParameterRef::setParameter(glegacyParameter* parameter)
{
    parameter_ = parameter;
    if (parameter)
        uses_.set(parameter->usedBy());
    else
        uses_.clear();
}

void gsourceLegacyParameterRef::writeFields(CObjectFile& file, int indent) const
{
    if (parameter_)
        writeTextLine(file, indent, kw::PARAMETER, parameter_->getTag());
}

gloadStatus gsourceLegacyParameterRef::loadField(int token, const gstr& value)
{
    if (token != kw::PARAMETER)
        return gload::unknownKeyword;
    // Tested before the value is read, so a second PARAMETER line leaves the first parameter in
    // place.
    if (parameter_)
        return gload::alreadyLoaded;
    gstr tag;
    if (!readTagItem(value, tag))
        return gload::invalidValue;
    setParameter(station::legacyParameters().reference(tag));
    return gload::accepted;
}

int gsourceLegacyParameterRef::resolveReferences(const gregisterBatchOptions& options, gstr& log)
{
    if (!parameter_ || !options.parametersInParameterSources)
        return 0;
    // The replacement works on a local tag: the source moves to another parameter, and the
    // parameter itself is not renamed.
    gstr tag(parameter_->getTag());
    if (!tag.replaceFirstMatch(options.find, options.replace, options.wholeWord, options.matchCase))
        return 0;
    glegacyParameter* found = station::legacyParameters().find(tag);
    // A parameter that is found but not defined counts as missing.
    if (found && found->isDefined()) {
        setParameter(found);
        return 1;
    }
    gstr line;
    log.append(line.format(parameterNotFound, tag, source_.getRegister().getTitle(true), parameter_->getTitle(true)));
    return 0;
}

const gsourceLegacyParameterRef* legacyParameterRef(const gregisterSource* source)
{
    // Each register class has its own template instance, so the four are tried in turn. A null
    // source fails every cast and gives null.
    if (auto* s = dynamic_cast<const gsourceLegacyParameterBistate*>(source))
        return &s->reference();
    if (auto* s = dynamic_cast<const gsourceLegacyParameterDigital*>(source))
        return &s->reference();
    if (auto* s = dynamic_cast<const gsourceLegacyParameterAnalog*>(source))
        return &s->reference();
    if (auto* s = dynamic_cast<const gsourceLegacyParameterString*>(source))
        return &s->reference();
    return nullptr;
}

gsourceLegacyParameterRef* legacyParameterRef(gregisterSource* source)
{
    // The cast to const selects the overload above; without it this function would call itself.
    // The const removed again was only added here.
    return const_cast<gsourceLegacyParameterRef*>(legacyParameterRef(static_cast<const gregisterSource*>(source)));
}
