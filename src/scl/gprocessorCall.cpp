/*
 * Keeps a program reference together with an owned, ordered list of arguments and moves both to
 * and from keyword lines. When reading, loadField parses an ARGUMENT line and passes it to
 * addArgument, or resolves a PROGRAM tag through setProgramByName. A removal leaves a null slot,
 * so the walks over the list test each pointer. The upper-case name set is a cache beside the
 * list: an addition extends it if it exists, while removal, clearing and transfer drop it until a
 * checked addition needs it again.
 */
#include "scl/gprocessorCall.h"

#include "foundation/charClasses.h"
#include "scl/gprogramArgument.h"
#include "scl/gsclProgram.h"
#include "scl/sclTables.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

namespace {

// Below this many arguments a scan is cheaper than an index.
constexpr int indexedArguments = 16;

std::string upperName(const gprogramArgument& argument)
{
    std::string name(argument.name().view());
    for (char& c : name)
        c = charClass::toUpper(c);
    return name;
}

} // namespace

gprocessorCall::gprocessorCall(const gprocessorCall& other) : gstorable(other) { assign(other); }

gprocessorCall& gprocessorCall::operator=(const gprocessorCall& other)
{
    assign(other);
    return *this;
}

gprocessorCall::~gprocessorCall() = default;

void gprocessorCall::assign(const gprocessorCall& other)
{
    // Without this test clearArguments would delete the very arguments that are about to be
    // copied.
    if (&other == this)
        return;
    program_ = other.program_;
    table_ = other.table_;
    clearArguments();
    // Empty slots are not copied, so slots a, null, b arrive as a, b. Names are not checked, so
    // repeated ones survive the copy.
    for (int i = 0; i < other.argumentCount(); ++i) {
        if (const gprogramArgument* a = other.getArgument(i))
            arguments_.append(new gprogramArgument(*a));
    }
}

void gprocessorCall::takeFrom(gprocessorCall& other)
{
    if (&other == this)
        return;
    program_ = other.program_;
    table_ = other.table_;
    arguments_.transferFrom(other.arguments_);
    forgetNames();
    // A set left here would still hold the names given away, and a later checked addition to the
    // other call would be refused for them.
    other.forgetNames();
}

// The tag is resolved at once, so the table has to be set before this call and before a PROGRAM
// line is loaded.
void gprocessorCall::setProgramByName(const gstrSlice& tag)
{
    if (table_) {
        // The driver's program class lies above this layer: its entry is
        // reached through the table's base and turned into the used-by list
        // every program class has.
        program_ = dynamic_cast<gprogramUsedByList*>(table_->crossReference(tag));
        return;
    }
    program_ = station::programs().reference(tag);
}

// The table binding stays, so a later setProgramByName still looks in the same table.
void gprocessorCall::clear()
{
    program_ = nullptr;
    clearArguments();
}

void gprocessorCall::clearArguments()
{
    arguments_.deleteAll();
    forgetNames();
}

// With 15 slots or fewer, emptied ones included, the list is scanned; from 16 on the first check
// builds the set and later checks reuse it.
bool gprocessorCall::hasArgumentNamed(const gprogramArgument& argument)
{
    if (argumentCount() < indexedArguments)
        return findArgument(argument) >= 0;
    if (!names_) {
        names_ = std::make_unique<std::unordered_set<std::string>>();
        for (int i = 0; i < argumentCount(); ++i) {
            if (const gprogramArgument* a = getArgument(i))
                names_->insert(upperName(*a));
        }
    }
    return names_->count(upperName(argument)) > 0;
}

int gprocessorCall::addArgument(gprogramArgument* argument, bool check)
{
    if (check && hasArgumentNamed(*argument))
        return 0;
    arguments_.append(argument);
    if (names_)
        names_->insert(upperName(*argument));
    return 1;
}

int gprocessorCall::addArgumentCopy(const gprogramArgument& argument, bool check)
{
    auto copy = std::make_unique<gprogramArgument>(argument);
    // A refused copy is deleted by the unique_ptr; it is released only once the list owns it.
    if (!addArgument(copy.get(), check))
        return 0;
    copy.release();
    return 1;
}

void gprocessorCall::removeArgument(int index)
{
    arguments_.deleteAt(index);
    forgetNames();
}

// Packing shifts indexes but changes no name, so the name set stays valid.
void gprocessorCall::packArguments() { arguments_.pack(); }

gprogramArgument* gprocessorCall::getArgument(int index) const
{
    return arguments_[index];
}

int gprocessorCall::findArgument(const gprogramArgument& argument) const
{
    for (int i = argumentCount() - 1; i >= 0; --i) {
        const gprogramArgument* a = getArgument(i);
        if (a && a->hasSameName(argument))
            return i;
    }
    return -1;
}

int gprocessorCall::replaceInArguments(const gstrSlice& find, const gstrSlice& replace, bool wholeWord,
                                       bool matchCase)
{
    int count = 0;
    for (int i = 0; i < argumentCount(); ++i) {
        // Each argument adds at most 1, so the result counts changed arguments, not occurrences.
        if (gprogramArgument* a = getArgument(i))
            count += a->replaceValue(find, replace, wholeWord, matchCase);
    }
    return count;
}

void gprocessorCall::writeHeader(CObjectFile&, int) const {}

void gprocessorCall::writeFields(CObjectFile& file, int indent) const
{
    if (program_) {
        gkeyword::byToken(kw::PROGRAM).writeKey(file, indent);
        writeStringValue(file, program_->programTag(), 1);
    }
    for (int i = 0; i < argumentCount(); ++i) {
        if (const gprogramArgument* a = getArgument(i)) {
            gkeyword::byToken(kw::ARGUMENT).writeKey(file, indent);
            a->write(file, 1);
        }
    }
}

gloadStatus gprocessorCall::loadField(int token, gstr& value)
{
    if (token == kw::ARGUMENT) {
        auto argument = std::make_unique<gprogramArgument>(1);
        if (argument->parse(value.data()) != 1)
            return gload::invalidValue;
        // A second ARGUMENT line with a name already present, in whatever letter case, is refused
        // and its argument deleted.
        if (!addArgument(argument.get(), true))
            return gload::alreadyLoaded;
        argument.release();
        return gload::accepted;
    }
    if (token == kw::PROGRAM) {
        if (program_)
            return gload::alreadyLoaded;
        gstr tag;
        if (!tag.parseValue(value.data()) || tag.isEmpty())
            return gload::invalidValue;
        setProgramByName(tag);
        return gload::accepted;
    }
    return gstorable::loadField(token, value);
}
