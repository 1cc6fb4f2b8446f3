/*
 * Keeps a driver's parameters in two structures: the inherited table finds them by tag and also
 * holds placeholders that were referenced but not defined, while ordered_ lists the defined ones
 * in definition order. Reading, copying and assigning define an entry first and then append it to
 * the list, and writing walks the list alone. Replacing the contents goes through undefineAll,
 * redefinition and removeUndefined in that order, so parameters that are still in use keep their
 * address.
 */
#include "g2driver/model/g2driverParameterTable.h"

#include "foundation/jhashIterator.h"
#include "foundation/valueParsers.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

#include <vector>

namespace {

// The value names of a DIGITAL line: pairs of "value, name" to the end.
gloadStatus readValueNames(g2driverParameter& parameter, const char* next)
{
    for (;;) {
        uint32_t number = 0;
        // Each value needs a comma after it, so a value without a name is refused. For the items
        // 0, Off, 1, On the loop runs twice: Off ends with a comma and leads to the next pair, On
        // ends the line.
        if (parseUnsignedItem(next, number, next) != itemResult::comma)
            return gload::invalidValue;
        gstr name;
        int result = name.parse(next, next);
        // A name that addValueName turns down rejects the line, just as a malformed one does.
        if (result == itemResult::error || !parameter.addValueName(number, name))
            return gload::invalidValue;
        if (result == itemResult::end)
            return gload::accepted;
    }
}

} // namespace

gloadStatus g2driverParameterTable::readLine(const gstr& value, int32_t scope, int32_t internal)
{
    gstr tag;
    const char* next = nullptr;
    if (tag.parse(value.data(), next) != itemResult::comma || tag.isEmpty())
        return gload::invalidValue;
    // A null result means the tag is already defined. A placeholder left by an earlier reference
    // is not a duplicate; it becomes defined and keeps its users.
    g2driverParameter* parameter = define(tag);
    if (!parameter)
        return gload::alreadyLoaded;
    ordered_.append(parameter);
    parameter->setScope(scope);
    if (internal == 1 && parameter->getInternal() == -1)
        return gload::invalidValue;
    parameter->setInternal(internal);
    int token = -1;
    int result = parseKeywordItem(next, token, next);
    int32_t kind = g2valueKind::fromKeyword(token);
    if (result == itemResult::error || kind == g2valueKind::untyped)
        return gload::invalidValue;
    // A value read before this line may have given the parameter its kind;
    // another kind here would leave that value's user without a parameter
    // of its kind once the file is written in another order.
    if (parameter->getKind() != g2valueKind::untyped && parameter->getKind() != kind)
        return gload::incomplete;
    parameter->setKind(kind);
    // The line may stop after the kind whatever the kind is, so a digital parameter needs no value
    // names. Further items are allowed for digital alone.
    if (result == itemResult::end)
        return gload::accepted;
    if (kind != g2valueKind::digital)
        return gload::invalidValue;
    return readValueNames(*parameter, next);
}

void g2driverParameterTable::writeLines(CObjectFile& file, int indent) const
{
    for (int32_t i = 0; i < ordered_.size(); ++i) {
        const g2driverParameter& parameter = *ordered_[i];
        gkeyword::byToken(parameter.getInternal() == 1 ? kw::INTERNAL_PARAM : kw::PARAMETER).writeKey(file, indent);
        writeStringValue(file, parameter.getName(), 2);
        const auto& names = parameter.valueNames();
        int token = g2valueKind::keywordOf(parameter.getKind());
        // An untyped parameter has no keyword and is written as DIGITAL, because readLine refuses
        // a line without a kind. The second argument is the ending: 2 when more items follow, 1
        // for the last item of the line.
        gkeyword::byToken(token < 0 ? kw::DIGITAL : token).writeValue(file, names.empty() ? 1 : 2);
        size_t left = names.size();
        for (const auto& [number, name] : names) {
            file.writeUnsigned(number, 2);
            // Counting down finds the last name: with two names left goes 2, 1, 0, so the first
            // name gets ending 2 and the second ending 1.
            writeStringValue(file, name, --left == 0 ? 1 : 2);
        }
    }
}

g2driverParameter* g2driverParameterTable::referenceAs(const gstrSlice& tag, int32_t scope)
{
    g2driverParameter* parameter = reference(tag);
    parameter->setScope(scope);
    return parameter;
}

void g2driverParameterTable::listUndefined(const gstrSlice& description, gstr& out) const
{
    // Walks the table and not ordered_, since placeholders are not in the list.
    jhashTypedIterator<g2driverParameter> it(*this);
    g2driverParameter* parameter = nullptr;
    while (it.get(parameter)) {
        if (!parameter->isDefined())
            out.appendFormat(20216, description, parameter->getName());
    }
}

void g2driverParameterTable::copyFrom(const g2driverParameterTable& other, bool copyUsers)
{
    for (int32_t i = 0; i < other.ordered_.size(); ++i) {
        g2driverParameter* original = other.ordered_[i];
        g2driverParameter* copy = define(original->getName());
        // A tag already defined here keeps its own definition and is not listed twice.
        if (!copy)
            continue;
        copy->setScope(original->getScope());
        copy->assignType(*original);
        if (copyUsers)
            copy->aliasUsersOf(*original);
        ordered_.append(copy);
    }
}

void g2driverParameterTable::assignFrom(const g2driverParameterTable& other)
{
    // Without this step define would refuse the tags that are already defined. The entries stay in
    // the table as placeholders, so define finds the same objects again. The other table must not
    // be this one, as its list is emptied here.
    undefineAll();
    for (int32_t i = 0; i < other.ordered_.size(); ++i) {
        const g2driverParameter* edited = other.ordered_[i];
        g2driverParameter* parameter = define(edited->getName());
        if (!parameter)
            continue;
        parameter->setScope(edited->getScope());
        parameter->assignType(*edited);
        ordered_.append(parameter);
    }
    // Has to come last: before the loop every former parameter is undefined, and the unused ones
    // would be destroyed even if the other table names them.
    removeUndefined();
}

void g2driverParameterTable::undefineAll()
{
    for (int32_t i = 0; i < ordered_.size(); ++i) {
        g2driverParameter* parameter = ordered_[i];
        parameter->setDefined(0);
        parameter->setKind(g2valueKind::untyped);
        parameter->setInternal(0);
        parameter->clearValueNames();
    }
    // The list forgets the parameters, but they remain in the table with their tags and users.
    ordered_.clear();
}

void g2driverParameterTable::relist(g2driverParameter* parameter)
{
    // The list is not searched first, so the parameter must not be in it already, or it would be
    // written twice. Its kind is left as it stands, which after undefineAll is untyped.
    parameter->setDefined(1);
    ordered_.append(parameter);
}

void g2driverParameterTable::removeUndefined()
{
    // Candidates are collected first and removed afterwards, so the table does not change under
    // the running iterator.
    std::vector<g2driverParameter*> unused;
    jhashTypedIterator<g2driverParameter> it(*this);
    g2driverParameter* parameter = nullptr;
    while (it.get(parameter)) {
        if (!parameter->isDefined() && parameter->isUnused())
            unused.push_back(parameter);
    }
    for (g2driverParameter* p : unused) {
        // Taken out of the table before it is destroyed, so the table never holds a pointer to a
        // freed parameter.
        remove(p);
        delete p;
    }
}
