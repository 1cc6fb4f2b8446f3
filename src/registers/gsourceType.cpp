/*
 * Answers questions about source kinds from their table rows, in both directions between type code
 * and keyword. Going from keyword to kind needs the register class, since kinds of different
 * classes share keywords.
 */
#include "registers/gsourceType.h"

#include "foundation/gfault.h"
#include "registers/registerSourceKinds.h"

int sourceTypeKeyword(gsourceType::kind kind)
{
    const registerSourceKind* row = findRegisterSourceKind(kind);
    if (!row)
        throw gfault("invalid source type in sourceTypeKeyword()");
    return row->keyword;
}

gsourceType::kind sourceTypeOfKeyword(int classCode, int keywordToken)
{
    for (gsourceType::kind kind : sourceTypesOfClass(classCode)) {
        // The row is used unchecked, so each kind listed for a class must have one.
        if (findRegisterSourceKind(kind)->keyword == keywordToken)
            return kind;
    }
    return gsourceType::none;
}

bool classAcceptsSourceType(int classCode, gsourceType::kind kind)
{
    return registerSourceMakerOf(classCode, kind) != nullptr;
}

int sourceTypeNameId(gsourceType::kind kind)
{
    constexpr int noSourceNameId = 10282;
    // Having no source is a valid choice with its own name, so it is answered before the lookup; a
    // code without a row gives 0.
    if (kind == gsourceType::none)
        return noSourceNameId;
    const registerSourceKind* row = findRegisterSourceKind(kind);
    return row ? row->nameId : 0;
}

bool sourceTypeNeedsLegacyParameter(gsourceType::kind kind)
{
    const registerSourceKind* row = findRegisterSourceKind(kind);
    return row && row->offer == sourceOffer::withLegacyParameter;
}

bool sourceTypeNeedsLegacyDriver(gsourceType::kind kind)
{
    const registerSourceKind* row = findRegisterSourceKind(kind);
    return row && row->offer == sourceOffer::withLegacyDriver;
}
