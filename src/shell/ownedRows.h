#pragma once

#include <memory>
#include <vector>

class gtitledObject;

// Rows held through a pointer to const rows that other lists or orders may
// share: the holder's own, to be changed, copied first while another holds
// them. Every such list of rows is made as rows that may change, so a holder
// that is alone with them may change them.
inline std::vector<gtitledObject*>& ownedRows(std::shared_ptr<const std::vector<gtitledObject*>>& rows)
{
    if (rows.use_count() > 1)
        rows = std::make_shared<std::vector<gtitledObject*>>(*rows);
    return const_cast<std::vector<gtitledObject*>&>(*rows);
}
