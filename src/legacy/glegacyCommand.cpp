/*
 * Keeps one entry of a driver's command table through loading, editing, copying and writing. A
 * response is held as a name and a link into its used-by members, and getResponse looks the entry
 * up in the driver by that name. Name and link change together in linkResponse. The reply marker
 * lets a REPLY be passed where a response is expected; it is turned into a kind and is not linked.
 */
#include "legacy/glegacyCommand.h"

#include "foundation/valueParsers.h"
#include "legacy/glegacyDriver.h"
#include "legacy/glegacyResponse.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

namespace {

constexpr int commandDescription = 20010;
constexpr int commandInDriver = 20011;

} // namespace

int glegacyCommand::setKind(int32_t kind) noexcept
{
    if (kind_ == unset)
        kind_ = kind;
    return kind_ == kind ? 1 : 0;
}

glegacyResponse* glegacyCommand::replyMarker()
{
    // One static object, because set recognises the marker by its address.
    static glegacyResponse marker;
    return &marker;
}

glegacyResponse* glegacyCommand::getResponse() const
{
    if (kind_ == reply)
        return replyMarker();
    if (responseName_.isNull() || !driver_)
        return nullptr;
    // The lookup adds a placeholder when the driver has no such response, so even this const
    // method can change the driver's table.
    return driver_->referenceResponse(responseName_);
}

int glegacyCommand::parse(const char* text, bool isCommand)
{
    // A reference may have given the entry its kind before its line is read; a line of the other
    // kind then fails.
    if (!setKind(isCommand ? command : reply))
        return itemResult::error;
    gstr bytes;
    const char* next = nullptr;
    int result = bytes.parse(text, next);
    if (result == itemResult::error)
        return result;
    string_.adopt(bytes);
    // For a REPLY, a comma after the string is passed back as the result, and loadCommand refuses
    // it because it accepts only the end of the text.
    if (!isCommand || result == itemResult::end)
        return result;
    gstr name;
    result = name.parse(next);
    // A response name can only be resolved through the driver, so setDriver has to come before
    // parse.
    if (result == itemResult::error || name.isEmpty() || !driver_)
        return itemResult::error;
    glegacyResponse* response = driver_->referenceResponse(name);
    // The response holds the name now, and the command keeps one more: a
    // name as long as its line is held no third time.
    name.clear();
    // The named entry must be able to count as a response; a name already taken by another kind
    // makes the line fail.
    if (!response->setKind(glegacyResponse::response))
        return itemResult::error;
    linkResponse(response);
    return result;
}

void glegacyCommand::write(CObjectFile& file, int indent) const
{
    gkeyword::byToken(kind_ == reply ? kw::REPLY : kw::COMMAND).writeKey(file, indent);
    writeStringValue(file, getName(), 2);
    bool named = !responseName_.isNull();
    // The ending depends on what follows: 2 when the response name comes next, 1 when the string
    // closes the line.
    writeStringValue(file, string_, named ? 2 : 1);
    if (named)
        writeStringValue(file, responseName_, 1);
}

void glegacyCommand::set(const gstrSlice& string, glegacyResponse* counterpart)
{
    string_.assign(string.isNull() ? gstrSlice::empty : string);
    driver_ = nullptr;
    bool isReply = counterpart == replyMarker();
    kind_ = isReply ? reply : command;
    linkResponse(isReply ? nullptr : counterpart);
}

void glegacyCommand::copyFrom(glegacyDriver& driver, const glegacyCommand& other)
{
    kind_ = other.kind_;
    string_ = other.string_;
    driver_ = &driver;
    // The name is resolved in the receiving driver, not in the one of other, so the link leads to
    // the receiver's own entry, a placeholder if need be.
    linkResponse(other.responseName_.isNull() ? nullptr : driver.referenceResponse(other.responseName_));
}

void glegacyCommand::clear()
{
    driver_ = nullptr;
    kind_ = unset;
    string_.clear();
    linkResponse(nullptr);
    // assignTable relies on this: entries still undefined after filling are the ones it deletes.
    setDefined(0);
}

void glegacyCommand::linkResponse(glegacyResponse* response)
{
    if (!response) {
        responseName_.clear();
        responseLink_.clear();
        return;
    }
    responseName_.assign(response->getName());
    responseLink_.set(response->usedBy().members());
}

int glegacyCommand::applyChecksum(int code, int64_t offset, int64_t exclude)
{
    int64_t length = string_.length();
    int64_t first = exclude < 0 ? 0 : exclude;
    // Position is where the checksum goes. With 5 bytes and exclude 1, offset -1 gives position 5:
    // bytes 1 to 4 are covered and the sum becomes byte 5. Offset 1 gives position 3: bytes 1 and
    // 2 are covered, byte 3 is overwritten and byte 4 stays. An offset beyond the string makes
    // position negative, and the next test returns 0.
    int64_t position = offset < 0 ? length : length - offset - 1;
    int64_t leastCovered = offset < 0 ? 2 : 1;
    if (position - first < leastCovered)
        return 0;
    gstrSlice covered(string_.at(static_cast<int32_t>(first)), static_cast<int32_t>(position - first));
    // The sum is taken before the string changes, as covered points into its bytes and append may
    // move them.
    char sum = static_cast<char>(covered.checksum(code, 0, 0, 0));
    if (offset < 0)
        string_.append(sum);
    else
        *string_.at(static_cast<int32_t>(position)) = sum;
    return 1;
}

bool glegacyCommand::overwriteAt(const gstrSlice& address, uint32_t offset)
{
    // Added in 64 bits, because in 32 bits offset 4294967295 plus length 2 would wrap to 1 and
    // pass the test.
    if (static_cast<int64_t>(offset) + address.length() > string_.length())
        return false;
    for (int32_t i = 0; i < address.length(); ++i)
        *string_.at(static_cast<int32_t>(offset) + i) = address[i];
    return true;
}

bool glegacyCommand::replaceText(const gstrSlice& search, const gstrSlice& replacement, bool onlyFirst)
{
    if (search.isEmpty() || string_.isNull())
        return false;
    if (onlyFirst)
        return string_.replaceFirst(search, replacement, false, true) != 0;
    return string_.replaceAll(search, replacement, false, true) != 0;
}

// Searching for no response matches the commands without one; a reply,
// which has none either, is no such command and stays a reply.
bool glegacyCommand::replaceResponse(const glegacyResponse* old, glegacyResponse* replacement)
{
    bool matches = old ? !responseName_.isNull() && responseName_ == old->getName()
                       : kind_ == command && responseName_.isNull();
    if (!matches)
        return false;
    kind_ = command;
    linkResponse(replacement);
    return true;
}

void glegacyCommand::describeReferrer(gstr& text) const
{
    gstr line;
    if (driver_)
        line.format(commandInDriver, getName(), driver_->getTitle(true));
    else
        line.format(commandDescription, getName());
    text.append(line);
}
