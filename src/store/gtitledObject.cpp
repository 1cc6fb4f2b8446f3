/*
 * Keeps the optional title of a station object and writes it after the header line that carries
 * the type keyword and the tag. A null title_ stands for no title throughout: the setters clear it
 * for empty text, getTitle then falls back, writeTitle writes nothing, and loadField takes it to
 * mean that no title has been loaded yet. Tokens other than TITLE go on to gstorable, which
 * handles END.
 */
#include "store/gtitledObject.h"

#include "foundation/gfault.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"
#include "store/gobjectType.h"

namespace {

const gstr& noTitle()
{
    // Static because getTitle returns a reference, which must outlive the call.
    static const gstr empty("");
    return empty;
}

} // namespace

gtitledObject& gtitledObject::operator=(const gtitledObject& other)
{
    // Neither base is assigned, so the object's tag and defined mark stay as they were.
    title_ = other.title_;
    libraryFlag_ = other.libraryFlag_;
    return *this;
}

void gtitledObject::setObjectType(const gobjectType&) {}

void gtitledObject::listUndefinedReferences(gstr&) const {}

const gstr& gtitledObject::getTitle(bool fallback) const noexcept
{
    if (!title_.isNull())
        return title_;
    return fallback ? getTag() : noTitle();
}

void gtitledObject::setTitle(const gstrSlice& text)
{
    if (text.isEmpty()) {
        title_.clear();
        return;
    }
    title_.assign(text);
}

void gtitledObject::setTitleText(gstr& text)
{
    if (text.isEmpty()) {
        title_.clear();
        text.clear();
        return;
    }
    title_.adopt(text);
}

int gtitledObject::replaceInTitle(const gstrSlice& find, const gstrSlice& replacement, bool matchCase,
                                  bool wholeWord)
{
    if (title_.isNull())
        return 0;
    int replaced = title_.replaceFirst(find, replacement, wholeWord, matchCase);
    // A title equal to the tag would only repeat the fallback. With tag PUMP1 and title PUMP2,
    // replacing 2 by 1 leaves no title, yet the result still reports a replacement.
    if (replaced && (title_ == getTag() || title_.isEmpty()))
        title_.clear();
    return replaced;
}

void gtitledObject::writeHeader(CObjectFile& file, int indent) const
{
    const gobjectType* type = getObjectType();
    // Without a type there is no keyword to open the object with.
    if (!type)
        throw gfault("object without a type in gtitledObject::writeObjectHeader()");
    for (int i = 0; i < indent; ++i)
        file.putChar('\t');
    file.writeString(type->keyword());
    file.putChar(' ');
    writeStringValue(file, getTag(), 1);
}

void gtitledObject::writeFields(CObjectFile& file, int indent) const { writeTitle(file, indent); }

void gtitledObject::writeTitle(CObjectFile& file, int indent) const
{
    if (title_.isNull())
        return;
    gkeyword::byToken(kw::TITLE).writeKey(file, indent);
    writeStringValue(file, title_, 1);
}

// An empty TITLE value means no title, as setTitle has it.
gloadStatus gtitledObject::loadField(int token, gstr& value)
{
    if (token != kw::TITLE)
        return gstorable::loadField(token, value);
    if (!title_.isNull())
        return gload::alreadyLoaded;
    gstr title;
    if (!title.parseValue(value.data()))
        return gload::invalidValue;
    setTitleText(title);
    return gload::accepted;
}
