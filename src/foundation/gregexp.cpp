#include "foundation/gregexp.h"

#include "foundation/charClasses.h"
#include "foundation/gfault.h"
#include "foundation/gvalueWriter.h"
#include "foundation/valueParsers.h"

#include <climits>
#include <cstring>
#include <utility>

namespace {

// The quoted form: the raw text with every double quote escaped, which is
// all that a quoted reader needs beyond a raw one.
void appendQuoted(gstr& out, const gstrSlice& raw)
{
    out.append('"');
    int32_t from = 0;
    for (int32_t i = 0; i < raw.length(); ++i) {
        if (raw[i] != '"')
            continue;
        out.append(raw.at(from), i - from);
        out.append("\\\"", 2);
        from = i + 1;
    }
    out.append(raw.at(from), raw.length() - from);
    out.append('"');
}

// The bare form of a pattern that needs no quotes: its raw text holds no
// escape but that of a backslash, which a bare reader takes as it stands.
void appendBare(gstr& out, const gstrSlice& raw)
{
    int32_t from = 0;
    for (int32_t i = 0; i < raw.length(); ++i) {
        if (raw[i] != '\\')
            continue;
        out.append(raw.at(from), i + 1 - from);
        from = i + 2;
        ++i;
    }
    out.append(raw.at(from), raw.length() - from);
}

} // namespace

gregexp::gregexp(bool allowZeroLength) : allowZeroLength_(allowZeroLength) {}

gregexp::gregexp(const gregexp& other)
    : text_(other.text_), minLength_(other.minLength_), quoted_(other.quoted_), allowZeroLength_(other.allowZeroLength_)
{
}

gregexp& gregexp::operator=(const gregexp& other)
{
    if (allowZeroLength_ != other.allowZeroLength_)
        throw gfault("allowZeroLength flags don't match in gregexp::operator =()");
    if (!other.isSet()) {
        clear();
        return *this;
    }
    gregexp copy(other);
    transferFrom(copy);
    return *this;
}

void gregexp::transferFrom(gregexp& other)
{
    if (allowZeroLength_ != other.allowZeroLength_)
        throw gfault("allowZeroLength flags don't match in gregexp::transferFrom()");
    if (&other == this)
        return;
    text_ = std::move(other.text_);
    compiled_ = std::move(other.compiled_);
    minLength_ = other.minLength_;
    quoted_ = other.quoted_;
    other.clear();
}

void gregexp::clear()
{
    text_.clear();
    compiled_.reset();
    minLength_ = -1;
    quoted_ = false;
}

int gregexp::parse(const char* text, bool raw, bool bracesLiteral)
{
    const char* next = nullptr;
    return parse(text, next, raw, bracesLiteral);
}

int gregexp::parse(const char* text, const char*& next, bool raw, bool bracesLiteral)
{
    clear();
    gregexpReading reading;
    gregexpSyntax syntax;
    syntax.raw = raw;
    syntax.bracesLiteral = bracesLiteral;
    syntax.reading = &reading;
    const char* p = text ? text : "";
    if (!raw) {
        while (charClass::isWhite(*p))
            ++p;
        if (*p == '\0')
            return itemResult::error;
        syntax.quoted = *p == '"';
        if (syntax.quoted)
            ++p;
    }
    // The printed text is about as long as the source; reserved, it does not
    // grow by doubling past it.
    reading.text.reserve(std::strlen(p));
    gregexpNodeList read;
    p = read.parseAlternatives(p, syntax, allowZeroLength_);
    if (!p)
        return itemResult::error;
    int result = itemResult::end;
    if (raw) {
        // The whole field is the pattern: a stray ')' must not cut it short.
        if (*p != '\0')
            return itemResult::error;
        next = p;
    } else {
        if (syntax.quoted) {
            if (*p != '"')
                return itemResult::error;
            ++p;
        }
        result = skipListSeparator(p, next);
        if (result == itemResult::error)
            return result;
    }
    // Escapes can make the printed text longer than a string may hold.
    if (reading.text.size() >= static_cast<size_t>(INT32_MAX))
        return itemResult::error;
    text_ = std::move(reading.text);
    if (text_.capacity() > 2 * text_.size())
        text_.shrink_to_fit();
    quoted_ = reading.needsQuotes || reading.endsWithBlank;
    minLength_ = read.minLength();
    return result;
}

const gregexpNodeList& gregexp::alternatives() const
{
    if (compiled_)
        return *compiled_;
    auto list = std::make_unique<gregexpNodeList>();
    if (isSet()) {
        gregexpSyntax syntax;
        syntax.raw = true;
        const char* end = list->parseAlternatives(text_.data(), syntax, allowZeroLength_);
        if (!end || *end != '\0')
            throw gfault("A pattern's printed text does not compile in gregexp::alternatives()");
    }
    compiled_ = std::move(list);
    return *compiled_;
}

void gregexp::toString(gstr& out, bool raw) const
{
    out.assign(gstrSlice::empty);
    print(out, raw);
}

void gregexp::print(gstr& out, bool raw) const
{
    if (!isSet())
        return;
    gstrSlice text(text_.data(), static_cast<int32_t>(text_.size()));
    if (raw)
        out.append(text);
    else if (quoted_)
        appendQuoted(out, text);
    else
        appendBare(out, text);
}

void gregexp::write(gvalueWriter& file, int ending) const
{
    gstr text;
    print(text, false);
    file.writeBytes(text.data(), text.length());
    file.writeEnding(ending);
}

bool gregexp::operator==(const gregexp& other) const
{
    return allowZeroLength_ == other.allowZeroLength_ && minLength_ == other.minLength_ && text_ == other.text_;
}
