#include "registers/registerSourceKinds.h"

#include "foundation/gfault.h"
#include "foundation/valueParsers.h"
#include "registers/gregisterSource.h"
#include "registers/gsourceType.h"
#include "store/gkeyword.h"

#include <array>

namespace {

std::array<registerSourceMaker, gsourceType::lastCode + 1>& makers()
{
    static std::array<registerSourceMaker, gsourceType::lastCode + 1> table{};
    return table;
}

} // namespace

void addRegisterSourceKind(int typeCode, registerSourceMaker maker)
{
    if (typeCode <= gsourceType::none || typeCode > gsourceType::lastCode)
        throw gfault("invalid source type in addRegisterSourceKind()");
    makers()[static_cast<size_t>(typeCode)] = maker;
}

std::unique_ptr<gregisterSource> makeRegisterSource(int classCode, int typeCode, gregisterSupplement& owner)
{
    if (!classAcceptsSourceType(classCode, typeCode))
        return nullptr;
    registerSourceMaker maker = makers()[static_cast<size_t>(typeCode)];
    if (!maker)
        throw gfault("source type not added in makeRegisterSource()");
    return maker(classCode, owner);
}

gloadStatus readSourceLine(int classCode, const gstr& value, gregisterSupplement& owner,
                           std::unique_ptr<gregisterSource>& made)
{
    int token = -1;
    if (parseKeywordItem(value.data(), token) != itemResult::end)
        return gload::invalidValue;
    made = makeRegisterSource(classCode, sourceTypeOfKeyword(classCode, token), owner);
    return made ? gload::accepted : gload::invalidValue;
}
