/*
 * Looks up the row of a kind by code, property-set bit or header keyword.
 */
#include "screens/model/screenObjectKinds.h"

const screenObjectKindRow* findScreenObjectKind(int code)
{
    if (code < objectKind::first || code >= objectKind::end)
        return nullptr;
    // Indexing works because the table is checked at compile time to be in code order: bistate,
    // code 4, is row 2.
    return &screenObjectKinds()[static_cast<size_t>(code - objectKind::first)];
}

const screenObjectKindRow* screenObjectKindOfMask(int mask)
{
    for (const screenObjectKindRow& row : screenObjectKinds()) {
        if (row.mask == mask)
            return &row;
    }
    return nullptr;
}

const screenObjectKindRow* screenObjectKindOfKeyword(int token)
{
    for (const screenObjectKindRow& row : screenObjectKinds()) {
        for (int keyword : row.keywords) {
            if (keyword == token)
                return &row;
        }
    }
    return nullptr;
}
