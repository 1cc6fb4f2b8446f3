/*
 * Reads SCL text one token a call: the first character picks a small scanner, which moves the
 * cursor past the token and answers its kind. Words are looked up among the reserved words and
 * string literals among tables of objects, so a literal's kind depends on what those tables hold
 * at that moment. In driver mode the tables are those of currentDriver, set beforehand by
 * setSclDriverContext; otherwise they come from the object type registry. No state passes from one
 * token to the next.
 */
#include "scl/sclTokenScanner.h"

#include "foundation/charClasses.h"
#include "foundation/gnumFormat.h"
#include "foundation/jhashIterator.h"
#include "scl/jhashReservedWordTable.h"
#include "store/gobjectType.h"
#include "store/stationTables.h"

#include <cstring>

namespace {

struct driverContext {
    const jhashDatabaseTable* commands = nullptr;
    const jhashDatabaseTable* dataObjects = nullptr;
    const jhashDatabaseTable* programs = nullptr;
};

driverContext currentDriver;

// '.' separates the fraction; any character may follow a number.
const gnumFormat& numberFormat(int base)
{
    static const gnumFormat binary(2, '.');
    static const gnumFormat octal(8, '.');
    static const gnumFormat decimal(10, '.');
    static const gnumFormat hexadecimal(16, '.');
    switch (base) {
    case 2: return binary;
    case 8: return octal;
    case 16: return hexadecimal;
    default: return decimal;
    }
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool isIdentifierChar(char c) { return charClass::isAlnum(c) || c == '_'; }

// Where text of no other kind ends.
bool endsUnknownText(char c)
{
    return c == '\0' || isBlank(c) || c == '\n' || charClass::isAlnum(c) || std::strchr("\"_+-*/^=<>%$&[]():;,.\\", c);
}

bool holds(const jhashDatabaseTable* table, const gstrSlice& tag)
{
    if (!table)
        return false;
    const jhashDatabaseObject* entry = table->findEntry(tag);
    // A tag may have an entry that is not defined; its literal then still counts as a plain
    // string.
    return entry && entry->isDefined();
}

bool namesDriverObject(const gstrSlice& tag)
{
    return holds(currentDriver.commands, tag) || holds(currentDriver.dataObjects, tag)
        || holds(currentDriver.programs, tag);
}

// Each table once, and only the types whose objects programs name.
bool namedByPrograms(const gobjectType& type) { return !type.sharesTable() && type.namedByPrograms(); }

// Whether test answers true for a station table whose objects programs name.
template <class Test>
bool anyNamedTable(Test test)
{
    jhashTypedIterator<gobjectType> it(objectTypeRegistry());
    gobjectType* type = nullptr;
    while (it.get(type)) {
        if (namedByPrograms(*type) && test(type->stationTable()))
            return true;
    }
    return false;
}

// The tables inside the table's objects: a port's devices, a driver's
// commands.
bool holdsInside(const jhashDatabaseTable& table, const gstrSlice& tag)
{
    stationTables::innerTables inner = stationTables::innerTablesOf(table);
    if (!inner)
        return false;
    jhashIterator it(table);
    jhashObject* entry = nullptr;
    while (it.get(entry)) {
        for (const jhashDatabaseTable* innerTable : inner(*static_cast<jhashDatabaseObject*>(entry))) {
            if (holds(innerTable, tag))
                return true;
        }
    }
    return false;
}

bool namesStationObject(const gstrSlice& tag)
{
    // The second pass walks the objects inside the tables, so it runs only when no station table
    // holds the tag itself.
    return anyNamedTable([&](const jhashDatabaseTable& table) { return holds(&table, tag); })
        || anyNamedTable([&](const jhashDatabaseTable& table) { return holdsInside(table, tag); });
}

// From the opening double quote to the closing one, or to the end of the
// line.
int scanString(const char*& cursor, bool driverMode)
{
    const char* start = cursor + 1;
    const char* p = start;
    while (*p && *p != '"')
        ++p;
    gstrSlice text(start, static_cast<int32_t>(p - start));
    // Without a closing quote the cursor stops on the NUL, so that the next call answers
    // endOfLine; a step further would leave the line.
    cursor = *p ? p + 1 : p;
    bool named = driverMode ? namesDriverObject(text) : namesStationObject(text);
    return named ? sclToken::objectName : sclToken::string;
}

// A number of the base after a one-character prefix, when a digit of the
// base follows the prefix; the prefix alone otherwise.
int scanPrefixedNumber(const char*& cursor, int base, bool digitFollows)
{
    // In "&9" the '&' alone is a number token, and the next call reads the 9 as a decimal number.
    if (!digitFollows) {
        ++cursor;
        return sclToken::number;
    }
    numberFormat(base).parse(cursor + 1, cursor, false);
    return sclToken::number;
}

int scanDigits(const char*& cursor, bool lineNumberMode)
{
    if (!lineNumberMode) {
        numberFormat(10).parse(cursor, cursor, false);
        return sclToken::number;
    }
    // Only digits belong to a line number: "10.5" gives 10 here and leaves ".5" for the next call.
    while (charClass::isDigit(*cursor))
        ++cursor;
    return sclToken::lineNumber;
}

// Two-character operators: <= <> =< => >< >=.
int scanOperator(const char*& cursor)
{
    char c = cursor[0];
    char d = cursor[1];
    bool pair = (c == '<' && (d == '=' || d == '>')) || (c == '=' && (d == '<' || d == '>'))
        || (c == '>' && (d == '<' || d == '='));
    cursor += pair ? 2 : 1;
    return sclToken::operatorToken;
}

int scanIdentifier(const char*& cursor)
{
    const char* start = cursor;
    const char* p = start;
    while (isIdentifierChar(*p))
        ++p;
    // At most one suffix joins the word, and it does so before the look-up, so a reserved word
    // spelled with a suffix is matched whole.
    if (*p == '#' || *p == '$' || *p == '%')
        ++p;
    gstrSlice word(start, static_cast<int32_t>(p - start));
    // The whole word is compared, so "REMARK" does not start a remark.
    if (word.compareNoCase("REM") == 0) {
        cursor = p + std::strlen(p);
        return sclToken::remark;
    }
    cursor = p;
    if (const gsclWord* reserved = sclReservedWords().find(word))
        return reserved->getKind();
    // The caller saw a letter or '_', so the word is not empty and p[-1] lies within it. The '#'
    // of "A#" is given back: the token is "A", and the next call reads '#' as unknown text.
    switch (p[-1]) {
    case '#': --cursor; return sclToken::numericalVariable;
    case '$': return sclToken::stringVariable;
    case '%': return sclToken::booleanVariable;
    default: return sclToken::numericalVariable;
    }
}

} // namespace

int gsclScanToken(const char*& cursor, bool lineNumberMode, bool driverMode)
{
    char c = *cursor;
    char d = c ? cursor[1] : '\0';
    // '$' and '%' begin a number only at the start of a token. After a name scanIdentifier has
    // already taken them, so "A%1" is a boolean variable followed by a decimal number.
    switch (c) {
    case '\0': return sclToken::endOfLine;
    case ' ':
    case '\t':
        while (isBlank(*cursor))
            ++cursor;
        return sclToken::blanks;
    case '"': return scanString(cursor, driverMode);
    case '$': return scanPrefixedNumber(cursor, 16, charClass::isHexDigit(d));
    case '%': return scanPrefixedNumber(cursor, 2, d == '0' || d == '1');
    case '&': return scanPrefixedNumber(cursor, 8, d >= '0' && d <= '7');
    case '(':
    case ')':
    case ',':
    case ':':
    case ';':
    case '[':
    case ']': ++cursor; return sclToken::punctuation;
    case '<':
    case '=':
    case '>':
    case '*':
    case '+':
    case '-':
    case '/':
    case '^': return scanOperator(cursor);
    case '\\': ++cursor; return sclToken::backslash;
    default: break;
    }
    if (charClass::isDigit(c) || c == '.')
        return scanDigits(cursor, lineNumberMode);
    if (charClass::isAlpha(c) || c == '_')
        return scanIdentifier(cursor);
    // The first character is taken untested, so even one that ends unknown text, such as a
    // newline, moves the cursor on.
    ++cursor;
    while (!endsUnknownText(*cursor))
        ++cursor;
    return sclToken::unknown;
}

void setSclDriverContext(const jhashDatabaseTable* commands, const jhashDatabaseTable* dataObjects,
                         const jhashDatabaseTable* programs)
{
    // Only the pointers are kept: the tables must live until the context is cleared or set anew.
    currentDriver = {commands, dataObjects, programs};
}

void clearSclDriverContext() { currentDriver = {}; }
