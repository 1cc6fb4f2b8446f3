/*
 * Reads, prints, copies and compares the nodes of a pattern: literals, character classes and sets,
 * each with a repeat range. A node's parse takes its own bytes and leaves the cursor behind them,
 * where parseQuantifier can read a repeat; both answer null for bad syntax. Printing reverses
 * this, escaping whatever a reader would take for syntax, so the tests for special bytes must
 * agree with the parsers. gregexpReading collects that printed text node by node and notes whether
 * a bare reader would need quotes.
 */
#include "foundation/gregexpNode.h"

#include "foundation/charClasses.h"
#include "foundation/valueParsers.h"

#include <charconv>
#include <cstring>
#include <string>

namespace {

// Bytes that end a literal: the operators and class characters. The comma
// and the double quote end one only where they end the pattern, and the
// opening brace only where braces are quantifiers.
constexpr bool isOperator(char c)
{
    switch (c) {
    case '#': case '$': case '%': case '&': case '(': case ')': case '*': case '+':
    case '.': case '?': case '@': case '[': case '|': case '~':
        return true;
    default:
        return false;
    }
}

bool endsLiteral(char c, const gregexpSyntax& syntax)
{
    return syntax.endsPattern(c) || isOperator(c) || (c == '{' && !syntax.bracesLiteral);
}

// Must cover what parseQuantifier accepts: if '*' were missing here, ab* would become one literal
// repeated as a whole.
bool isQuantifier(char c, const gregexpSyntax& syntax)
{
    return c == '*' || c == '+' || c == '?' || (c == '{' && !syntax.bracesLiteral);
}

// Bytes a literal may hold only in the escaped form (the comma only needs the
// quotes, since a quoted pattern reads it as a plain byte).
constexpr bool isLiteralSpecial(char c) { return isOperator(c) || c == '{'; }

// The escaped form writes the byte as an escape when a reader would otherwise
// take it for syntax.
void appendByte(std::string& out, char c, bool special, bool escaped, bool raw)
{
    // A raw reader takes a double quote as a plain byte, so only the other form escapes it; a
    // backslash is escaped for both.
    if (escaped && (special || c == '\\' || (c == '"' && !raw) || !charClass::isPrintable(c))) {
        gstr escape;
        escape.appendEscaped(c);
        out += escape.view();
        return;
    }
    out += c;
}

// A repeat count of a brace quantifier: decimal digits below 2147483647.
const char* parseCount(const char* p, int32_t& count)
{
    if (!charClass::isDigit(*p))
        return nullptr;
    int64_t value = 0;
    for (; charClass::isDigit(*p); ++p) {
        value = value * 10 + (*p - '0');
        // Tested at each digit, so value cannot overflow however many digits follow. 2147483646 is
        // the largest count accepted, since the next number stands for unbounded.
        if (value >= gregexpNode::unbounded)
            return nullptr;
    }
    count = static_cast<int32_t>(value);
    return p;
}

void appendNumber(std::string& out, int32_t n)
{
    // The longest int32_t, a minus sign and ten digits, takes 11 characters.
    char digits[12];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
    (void)ec;
    out.append(digits, end);
}

} // namespace

void gregexpReading::add(const gregexpNode& node, bool isFirst, int depth)
{
    // Only the closing parenthesis is added for a group, so the opening one and the members must
    // already be in text.
    if (node.kind() == gregexpNode::Kind::group)
        text += ')';
    else
        node.print(text, true, true);
    node.printQuantifier(text);
    needsQuotes = needsQuotes || node.needsQuotes(isFirst, false);
    // Each node at depth 0 overwrites the flag, so in the end it tells of the last one: a final
    // literal "ab " sets it, and a class after that literal clears it.
    if (depth == 0) {
        const auto* literal = node.kind() == gregexpNode::Kind::literal ? static_cast<const gregexpLiteralNode*>(&node)
                                                                        : nullptr;
        endsWithBlank = literal && literal->text()[literal->text().length() - 1] == ' ';
    }
}

bool gregexpSyntax::readUnit(const char*& cursor, char& byte) const
{
    if (escapes() && *cursor == '\\')
        return parseEscape(cursor, byte) == 1;
    // This steps over any byte, the terminating null included, so the caller must have ruled out
    // the end of the text.
    byte = *cursor++;
    return true;
}

gregexpNode::~gregexpNode()
{
    // Unlink the chain node by node so that a long chain never recurses.
    std::unique_ptr<gregexpNode> rest = std::move(next_);
    // The next node is detached before the old one is deleted, so each destructor run from here
    // finds its own next_ empty.
    while (rest)
        rest = std::move(rest->next_);
}

// Copies this node and all that follow it in the chain, appending at the tail in a loop, so a long
// chain adds no recursion.
std::unique_ptr<gregexpNode> gregexpNode::clone() const
{
    std::unique_ptr<gregexpNode> head = copyNode();
    gregexpNode* tail = head.get();
    for (const gregexpNode* node = next(); node; node = node->next()) {
        tail->next_ = node->copyNode();
        tail = tail->next_.get();
    }
    return head;
}

bool gregexpNode::sameNode(const gregexpNode& other) const
{
    // The kind is compared first because sameContents casts other to its own node type without a
    // check.
    return kind_ == other.kind_ && minRepeat_ == other.minRepeat_ && maxRepeat_ == other.maxRepeat_
        && sameContents(other);
}

// Answers the cursor unchanged when no quantifier is there. '+' and '?' set one bound only and
// need the other to be 1 still, so the node must come with fresh bounds.
const char* gregexpNode::parseQuantifier(const char* cursor, const gregexpSyntax& syntax)
{
    switch (*cursor) {
    case '*':
        minRepeat_ = 0;
        maxRepeat_ = unbounded;
        return cursor + 1;
    case '+':
        maxRepeat_ = unbounded;
        return cursor + 1;
    case '?':
        minRepeat_ = 0;
        return cursor + 1;
    case '{':
        break;
    default:
        return cursor;
    }
    if (syntax.bracesLiteral)
        return cursor;
    int32_t low = 0;
    int32_t high = 0;
    const char* p = parseCount(cursor + 1, low);
    if (!p)
        return nullptr;
    // {3} gives 3 and 3, {2,} gives 2 and unbounded, {2,5} gives 2 and 5; each branch leaves p at
    // the closing brace.
    if (*p == '}') {
        high = low;
    } else if (*p == ',' && p[1] == '}') {
        high = unbounded;
        ++p;
    } else if (*p == ',') {
        p = parseCount(p + 1, high);
        if (!p || *p != '}')
            return nullptr;
    } else {
        return nullptr;
    }
    // {0}, {1}, {0,1} and {1,1} say nothing a plain node or '?' does not.
    if (high < 2 || low > high)
        return nullptr;
    minRepeat_ = low;
    maxRepeat_ = high;
    return p + 1;
}

// Prints the shortest spelling, so {0,} comes back as *, {1,} as + and {2,2} as {2}; a node taken
// exactly once prints nothing.
void gregexpNode::printQuantifier(std::string& out) const
{
    if (maxRepeat_ == unbounded) {
        if (minRepeat_ == 0) {
            out += '*';
        } else if (minRepeat_ == 1) {
            out += '+';
        } else {
            out += '{';
            appendNumber(out, minRepeat_);
            out.append(",}");
        }
        return;
    }
    if (maxRepeat_ == 1) {
        if (minRepeat_ == 0)
            out += '?';
        return;
    }
    out += '{';
    appendNumber(out, minRepeat_);
    if (maxRepeat_ != minRepeat_) {
        out += ',';
        appendNumber(out, maxRepeat_);
    }
    out += '}';
}

// --- literal ---------------------------------------------------------------

const char* gregexpLiteralNode::parse(const char* cursor, gregexpSyntax& syntax, int32_t& unitLength)
{
    std::string bytes;
    char byte = 0;
    const char* p = cursor;
    // The first byte is taken without a look at what follows, so c* gives the literal c and leaves
    // the cursor at the quantifier.
    if (!syntax.readUnit(p, byte))
        return nullptr;
    bytes.push_back(byte);
    // Further bytes join until an operator; a byte with a quantifier behind it
    // starts a literal of its own so that the quantifier applies to it alone.
    while (!endsLiteral(*p, syntax)) {
        const char* after = p;
        if (!syntax.readUnit(after, byte))
            return nullptr;
        // In abc* the look-ahead meets the * behind c: the literal ends as ab and p still points
        // at c, which the next literal takes.
        if (isQuantifier(*after, syntax))
            break;
        bytes.push_back(byte);
        p = after;
    }
    // A bare value loses its trailing blanks, as every bare item does.
    if (syntax.bare() && syntax.endsPattern(*p)) {
        // Trimming comes before the length is taken, so "ab  " before a comma counts as 2 bytes.
        while (!bytes.empty() && charClass::isWhite(bytes.back()))
            bytes.pop_back();
    }
    text_.assign(bytes.data(), static_cast<int32_t>(bytes.size()));
    unitLength = text_.length();
    return p;
}

bool gregexpLiteralNode::needsQuotes(bool isFirst, bool isLastAlternative) const
{
    for (int32_t i = 0; i < text_.length(); ++i) {
        char c = text_[i];
        if (isLiteralSpecial(c) || c == ',' || !charClass::isPrintable(c))
            return true;
    }
    // The tests below index the first and last byte, so an empty text has to leave here.
    if (text_.isEmpty())
        return false;
    // A non-raw parse skips leading white space and takes a leading double quote for the start of
    // the quoted form.
    if (isFirst && (text_[0] == ' ' || text_[0] == '"'))
        return true;
    // gregexpReading::add passes false for isLastAlternative and tracks a trailing blank in
    // endsWithBlank instead.
    return isLastAlternative && !next() && text_[text_.length() - 1] == ' ';
}

void gregexpLiteralNode::print(std::string& out, bool escaped, bool raw) const
{
    if (!escaped) {
        out += text_.view();
        return;
    }
    for (int32_t i = 0; i < text_.length(); ++i)
        appendByte(out, text_[i], isLiteralSpecial(text_[i]), true, raw);
}

std::unique_ptr<gregexpNode> gregexpLiteralNode::copyNode() const
{
    return std::unique_ptr<gregexpNode>(new gregexpLiteralNode(*this));
}

bool gregexpLiteralNode::sameContents(const gregexpNode& other) const
{
    return text_ == static_cast<const gregexpLiteralNode&>(other).text_;
}

// --- class -----------------------------------------------------------------

int gregexpClassNode::codeOf(char c)
{
    // strchr would find the string's own terminator for a null byte, so that byte is turned away
    // first.
    const char* found = c ? std::strchr(classChars, c) : nullptr;
    return found ? static_cast<int>(found - classChars) : -1;
}

const char* gregexpClassNode::parse(const char* cursor, gregexpSyntax&, int32_t& unitLength)
{
    code_ = codeOf(*cursor);
    if (code_ < 0)
        return nullptr;
    unitLength = 1;
    return cursor + 1;
}

bool gregexpClassNode::needsQuotes(bool, bool) const { return false; }

void gregexpClassNode::addFirstBytes(gregexpByteSet& set) const
{
    // Asking matches() about all 256 byte values keeps this set equal to what the class accepts.
    for (int b = 0; b < 256; ++b) {
        if (matches(static_cast<unsigned char>(b)))
            set.add(static_cast<unsigned char>(b));
    }
}

void gregexpClassNode::print(std::string& out, bool, bool) const { out += classChars[code_]; }

std::unique_ptr<gregexpNode> gregexpClassNode::copyNode() const
{
    return std::unique_ptr<gregexpNode>(new gregexpClassNode(*this));
}

bool gregexpClassNode::sameContents(const gregexpNode& other) const
{
    return code_ == static_cast<const gregexpClassNode&>(other).code_;
}

// --- set -------------------------------------------------------------------

const char* gregexpSetNode::parse(const char* cursor, gregexpSyntax& syntax, int32_t& unitLength)
{
    const char* p = cursor + 1;
    negated_ = *p == '^';
    if (negated_)
        ++p;
    std::string entries;
    bytes_.clear();
    // One entry: a byte, or a range whose bounds must rise (a-c-e is a to e).
    auto readBound = [&](char& bound) {
        // Tested before an escape is read, so an unescaped double quote fails the quoted form
        // while an escaped one, starting with a backslash, gets through.
        if (*p == '\0' || (syntax.bare() && *p == ',') || (syntax.quoted && *p == '"'))
            return false;
        return syntax.readUnit(p, bound);
    };
    // The first entry is read without looking for ']', so []a] holds ] and a, and a set has at
    // least one entry.
    for (bool first = true; first || *p != ']'; first = false) {
        Entry entry{0, 0, false};
        if (!readBound(entry.lower))
            return nullptr;
        entry.upper = entry.lower;
        // A '-' right before the closing bracket is left for the next turn as a plain byte: [a-]
        // holds a and -.
        while (*p == '-' && p[1] != ']') {
            ++p;
            char upper = 0;
            if (!readBound(upper) || static_cast<unsigned char>(upper) <= static_cast<unsigned char>(entry.upper))
                return nullptr;
            entry.upper = upper;
            entry.range = true;
        }
        addEntry(entries, entry);
    }
    entries_.assign(entries.data(), static_cast<int32_t>(entries.size()));
    // Inverted only after all entries are in; entries_ keeps them as read, and negated_ lets print
    // restore the '^'.
    if (negated_)
        bytes_.invert();
    unitLength = 1;
    return p + 1;
}

// Packs an entry as a tag and one byte, or a tag and two bytes for a range; forEachEntry relies on
// these lengths of 2 and 3.
void gregexpSetNode::addEntry(std::string& entries, const Entry& entry)
{
    entries += entry.range ? rangeEntry : singleEntry;
    entries += entry.lower;
    if (entry.range)
        entries += entry.upper;
    // The counter is wider than a byte, so a range up to 255 ends instead of wrapping round to 0.
    for (unsigned b = static_cast<unsigned char>(entry.lower); b <= static_cast<unsigned char>(entry.upper); ++b)
        bytes_.add(static_cast<unsigned char>(b));
}

template <class Visit>
void gregexpSetNode::forEachEntry(Visit visit) const
{
    int32_t i = 0;
    while (i < entries_.length()) {
        int32_t start = i;
        // An entry's bytes may equal a tag, so tags are told by position alone and the walk has to
        // start at the front.
        bool range = entries_[i] == rangeEntry;
        Entry entry{entries_[i + 1], range ? entries_[i + 2] : entries_[i + 1], range};
        i += range ? 3 : 2;
        visit(entry, start == 0, i >= entries_.length());
    }
}

// Tells whether the place of the lower byte would give it a meaning. Between a and z a single '-'
// is special, as [a-z] would read back as a range, but in first place it is plain.
bool gregexpSetNode::lowerIsSpecial(const Entry& entry, bool isFirst, bool isLast) const
{
    switch (entry.lower) {
    case ']':
        return !isFirst;
    case '^':
        return isFirst && !negated_;
    case '-':
        return !isFirst && (entry.range || !isLast);
    default:
        return false;
    }
}

bool gregexpSetNode::needsQuotes(bool, bool) const
{
    bool needs = false;
    forEachEntry([&](const Entry& entry, bool isFirst, bool isLast) {
        for (char c : {entry.lower, entry.upper}) {
            // A comma ends a bare pattern even inside a set, so it calls for quotes, though print
            // does not escape it.
            if (c == ',' || !charClass::isPrintable(c))
                needs = true;
        }
        if (lowerIsSpecial(entry, isFirst, isLast) || upperIsSpecial(entry))
            needs = true;
    });
    return needs;
}

void gregexpSetNode::print(std::string& out, bool escaped, bool raw) const
{
    out.append(negated_ ? "[^" : "[");
    forEachEntry([&](const Entry& entry, bool isFirst, bool isLast) {
        appendByte(out, entry.lower, lowerIsSpecial(entry, isFirst, isLast), escaped, raw);
        if (!entry.range)
            return;
        // Merged ranges print in their joined form: [a-c-e] comes back as [a-e].
        out += '-';
        appendByte(out, entry.upper, upperIsSpecial(entry), escaped, raw);
    });
    out += ']';
}

std::unique_ptr<gregexpNode> gregexpSetNode::copyNode() const
{
    return std::unique_ptr<gregexpNode>(new gregexpSetNode(*this));
}

bool gregexpSetNode::sameContents(const gregexpNode& other) const
{
    const auto& set = static_cast<const gregexpSetNode&>(other);
    // Compares the entries as read, not the bytes matched, so [ab] and [a-b] count as different.
    return negated_ == set.negated_ && entries_ == set.entries_;
}
