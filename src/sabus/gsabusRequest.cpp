/*
 * Keeps a request as a title, an opcode character, a list of fixed strings and a body it owns, and
 * moves these between memory and an object file. While loading, lines arrive one keyword at a time
 * in loadField; the TYPE line creates the body and hands it over to read its own nested block.
 * Once loading ends, afterLoad fills uses_ from the body. That list mirrors what the body names,
 * so code that changes a register or program in the body has to call refreshReferences afterwards.
 */
#include "sabus/gsabusRequest.h"

#include "foundation/charClasses.h"
#include "foundation/gfault.h"
#include "foundation/valueParsers.h"
#include "sabus/gsabusReplaceOptions.h"
#include "sabus/gsabusRequestBody.h"
#include "sabus/sabusTables.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"
#include "store/gobjectType.h"

namespace {

constexpr int describedAs = 20195;

} // namespace

gsabusRequest::gsabusRequest() = default;

gsabusRequest::gsabusRequest(const gsabusRequest& other)
    : gtitledObject(other), greferrer(other), opcode_(other.opcode_), parameters_(other.parameters_)
{
    // The body is cloned because each request owns its own; a request without a body is copied
    // without one.
    if (other.body_)
        body_ = other.body_->clone();
    // The links are not copied from the other request but built anew from the cloned body, so that
    // they belong to this one.
    refreshReferences();
}

gsabusRequest::~gsabusRequest() = default;

const gobjectType* gsabusRequest::getObjectType() const { return &objectTypes::request(); }

bool gsabusRequest::isValidOpcode(char opcode)
{
    // The comparison is case-sensitive: 'u' and 'a' are accepted.
    return charClass::isPrintable(opcode) && opcode != 'U' && opcode != 'A';
}

const gstr& gsabusRequest::getParameter(int index) const
{
    if (index < 0 || index >= parameterCount())
        throw gfault("index out of range in gsabusRequest::getParameter()");
    return parameters_[static_cast<size_t>(index)];
}

int gsabusRequest::getKind() const { return body_ ? body_->getKind() : 0; }

gsabusQuery* gsabusRequest::getQuery()
{
    // The first call on a request without a body fixes its kind: after getQuery has created a
    // query, getCommand returns null.
    if (!body_)
        body_ = createRequestBody(kw::QUERY);
    return body_->asQuery();
}

gsabusCommand* gsabusRequest::getCommand()
{
    if (!body_)
        body_ = createRequestBody(kw::COMMAND);
    return body_->asCommand();
}

void gsabusRequest::refreshReferences()
{
    // Without clearing first, links to objects the body no longer names would stay in the list.
    uses_.clear();
    if (body_)
        body_->addReferences(uses_);
}

int gsabusRequest::findAndReplace(const gsabusReplaceOptions& options, gstr& log)
{
    int count = 0;
    // A changed title counts as one change, however many matches it held. The two flags go in the
    // opposite order to replaceAll below: matchCase first, then wholeWord.
    if (options.names)
        count += replaceInTitle(options.find, options.replace, options.matchCase, options.wholeWord) != 0 ? 1 : 0;
    if (options.fixedParameters) {
        for (auto it = parameters_.rbegin(); it != parameters_.rend(); ++it)
            count += it->replaceAll(options.find, options.replace, options.wholeWord, options.matchCase);
    }
    if (!body_)
        return count;
    // This comes after the title replacement, so log lines that name this request already show its
    // new title.
    int rebound = body_->rebindReferences(*this, options, log);
    // The count includes replaced argument values, so the list may be rebuilt with the same links
    // as before.
    if (rebound != 0)
        refreshReferences();
    return count + rebound;
}

void gsabusRequest::describeReferrer(gstr& text) const
{
    gstr line;
    line.format(describedAs, getTitle(true));
    text.append(line);
}

void gsabusRequest::writeFields(CObjectFile& file, int indent) const
{
    gtitledObject::writeFields(file, indent);
    if (opcode_ != 0) {
        // A blank, comma or double quote goes in quotes so that it reads back.
        gkeyword::byToken(kw::OPCODE).writeKey(file, indent);
        writeStringValue(file, gstrSlice(&opcode_, 1), 1);
    }
    if (!parameters_.empty()) {
        gkeyword::byToken(kw::PARAMETERS).writeKey(file, indent);
        // With three strings the last argument is 2, 2, 1: the final string ends the line, and
        // loadParameters reads on only while an item ends with a comma.
        for (size_t i = 0; i < parameters_.size(); ++i)
            writeStringValue(file, parameters_[i], i + 1 < parameters_.size() ? 2 : 1);
    }
    if (body_)
        body_->writeEmbedded(file, indent);
}

gloadStatus gsabusRequest::loadField(int token, gstr& value)
{
    switch (token) {
    case kw::OPCODE: return loadOpcode(value);
    case kw::PARAMETERS: return loadParameters(value);
    case kw::TYPE: return loadType(value);
    default: return gtitledObject::loadField(token, value);
    }
}

gloadStatus gsabusRequest::loadOpcode(const gstr& value)
{
    if (opcode_ != 0)
        return gload::alreadyLoaded;
    gstr text;
    // The length is tested before text[0] is read, so an empty value is refused without touching a
    // character.
    if (!text.parseValue(value.data()) || text.length() != 1 || !isValidOpcode(text[0]))
        return gload::invalidValue;
    opcode_ = text[0];
    return gload::accepted;
}

gloadStatus gsabusRequest::loadParameters(const gstr& value)
{
    if (!parameters_.empty())
        return gload::alreadyLoaded;
    std::vector<gstr> read;
    const char* next = value.data();
    // Starting from comma forces the first read. For two items the results are comma, then end,
    // and the loop stops.
    for (int result = itemResult::comma; result == itemResult::comma;) {
        gstr item;
        result = item.parse(next, next);
        if (result == itemResult::error || !item.isPrintable())
            return gload::invalidValue;
        read.push_back(std::move(item));
    }
    // Stored only when the whole list has parsed, so a bad later item leaves parameters_ empty.
    parameters_ = std::move(read);
    return gload::accepted;
}

gloadStatus gsabusRequest::loadType(const gstr& value)
{
    int token = 0;
    if (parseKeywordItem(value.data(), token) != itemResult::end)
        return gload::invalidValue;
    std::unique_ptr<gsabusRequestBody> body = createRequestBody(token);
    if (!body)
        return gload::invalidValue;
    body_ = std::move(body);
    loadEmbeddedObject(body_.get());
    return gload::accepted;
}

void gsabusRequest::afterLoad()
{
    gtitledObject::afterLoad();
    // Links wait until now because the body's registers and programs are read after the TYPE line
    // that creates it.
    refreshReferences();
}

bool gsabusRequest::isComplete() const { return body_ && opcode_ != 0; }
