/*
 * Keeps an entry's kind, mask, reply and driver in step with the used-by lists of what it refers
 * to. Masks are changed through setMask() and replies through linkReply(), so that the pointer or
 * name never changes without its link. The reply is held by name, not by pointer, and is looked up
 * again in the driver when an entry is parsed or copied. parse() therefore needs the driver set
 * beforehand if a message names a reply.
 */
#include "legacy/glegacyResponse.h"

#include "foundation/valueParsers.h"
#include "legacy/glegacyCommand.h"
#include "legacy/glegacyDriver.h"
#include "legacy/glegacyMask.h"
#include "legacy/legacyTables.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

namespace {

constexpr int responseInDriver = 20270;
constexpr int messageInDriver = 20271;
constexpr int responseDescription = 20272;
constexpr int messageDescription = 20273;

} // namespace

int glegacyResponse::setKind(int32_t kind) noexcept
{
    // The first kind given sticks: an entry that is already a message (2) and is asked to be a
    // response (1) stays 2 and yields 0, which makes parse() fail.
    if (kind_ == unset)
        kind_ = kind;
    return kind_ == kind ? 1 : 0;
}

glegacyCommand* glegacyResponse::responseMarker()
{
    static glegacyCommand marker;
    return &marker;
}

void glegacyResponse::setMask(glegacyMask* mask)
{
    mask_ = mask;
    if (mask)
        maskLink_.set(mask->usedBy());
    else
        maskLink_.clear();
}

int glegacyResponse::parse(const char* text, bool isMessage, int32_t libraryFlag)
{
    if (!setKind(isMessage ? message : response))
        return itemResult::error;
    gstr maskTag;
    const char* next = nullptr;
    // Leaves next behind the tag, where the optional reply name of a message starts.
    int result = maskTag.parse(text, next);
    if (result == itemResult::error || maskTag.isEmpty())
        return itemResult::error;
    auto& masks = libraryFlag == 1 ? driverLibrary::legacyMasks() : station::legacyMasks();
    setMask(masks.reference(maskTag));
    // A message whose line ends after the mask is complete; the reply is left as it was.
    if (!isMessage || result == itemResult::end)
        return result;
    gstr name;
    result = name.parse(next);
    if (result == itemResult::error || name.isEmpty() || !driver_)
        return itemResult::error;
    glegacyCommand* reply = driver_->referenceCommand(name);
    // The reply holds the name now, and the message keeps one more: a name
    // as long as its line is held no third time.
    name.clear();
    if (!reply->setKind(glegacyCommand::reply))
        return itemResult::error;
    linkReply(reply);
    return result;
}

void glegacyResponse::write(CObjectFile& file, int indent) const
{
    gkeyword::byToken(kind_ == message ? kw::MESSAGE : kw::RESPONSE).writeKey(file, indent);
    writeStringValue(file, getName(), 2);
    // The last string on the line is written with 1 and those before it with 2, so the mask's tag
    // gets 2 only when a reply name follows.
    bool named = !replyName_.isNull();
    if (mask_)
        writeStringValue(file, mask_->getTag(), named ? 2 : 1);
    else
        writeStringValue(file, gstrSlice::empty, named ? 2 : 1);
    if (named)
        writeStringValue(file, replyName_, 1);
}

void glegacyResponse::set(glegacyMask* mask, glegacyCommand* counterpart)
{
    setMask(mask);
    driver_ = nullptr;
    // The marker is recognised by its address alone and is never linked as a reply.
    bool isResponse = counterpart == responseMarker();
    kind_ = isResponse ? response : message;
    linkReply(isResponse ? nullptr : counterpart);
}

void glegacyResponse::copyFrom(glegacyDriver& driver, const glegacyResponse& other)
{
    kind_ = other.kind_;
    setMask(other.mask_);
    driver_ = &driver;
    // The reply of other may belong to another driver, so only its name is used to get this
    // driver's own command.
    linkReply(other.replyName_.isNull() ? nullptr : driver.referenceCommand(other.replyName_));
}

void glegacyResponse::clear()
{
    driver_ = nullptr;
    kind_ = unset;
    setMask(nullptr);
    linkReply(nullptr);
    setDefined(0);
}

void glegacyResponse::linkReply(glegacyCommand* reply)
{
    if (!reply) {
        replyName_.clear();
        replyLink_.clear();
        return;
    }
    replyName_.assign(reply->getName());
    replyLink_.set(reply->usedBy().members());
}

void glegacyResponse::rebindMaskToStation()
{
    if (!mask_ || mask_->getLibraryFlag() != 1)
        return;
    // The station's mask of the same tag wins, and the library's mask then stays in its table.
    if (glegacyMask* own = station::legacyMasks().find(mask_->getTag())) {
        setMask(own);
        return;
    }
    // With the flag at 0, another response that shares this mask stops at the first check and does
    // not move it again.
    driverLibrary::legacyMasks().remove(mask_);
    station::legacyMasks().insert(mask_);
    mask_->setLibraryFlag(0);
}

bool glegacyResponse::replaceMask(const glegacyMask* old, glegacyMask* replacement)
{
    if (mask_ != old)
        return false;
    setMask(replacement);
    return true;
}

// Searching for no reply matches the messages without one; a response has
// none either but is no message.
bool glegacyResponse::replaceReply(const glegacyCommand* old, glegacyCommand* replacement)
{
    if (kind_ != message)
        return false;
    // Replies are compared by name, as no pointer to the command is kept.
    bool matches = old ? !replyName_.isNull() && replyName_ == old->getName() : replyName_.isNull();
    if (!matches)
        return false;
    linkReply(replacement);
    return true;
}

void glegacyResponse::describeReferrer(gstr& text) const
{
    bool isMessage = kind_ == message;
    gstr line;
    if (driver_)
        line.format(isMessage ? messageInDriver : responseInDriver, getName(), driver_->getTitle(true));
    else
        line.format(isMessage ? messageDescription : responseDescription, getName());
    text.append(line);
}
