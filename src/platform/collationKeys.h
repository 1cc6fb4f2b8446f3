#pragma once

#include "foundation/gstr.h"
#include "platform/heldTexts.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class QLocale;
struct UCollator;

// The order of many model texts by the sort keys of ICU's collation of a
// locale, made as QCollator makes a case-sensitive collator of the locale,
// so that the order is QCollator's: each key is made by ICU straight into
// one block of bytes, with no text, key or allocation of its own, and the
// texts are read in the order their holders lie in memory. Most keys
// differ within their first bytes, which each text keeps beside it, so that
// the sort seldom reads the block.
class collationKeys {
public:
    // Null when ICU has no collation of the locale.
    static std::unique_ptr<collationKeys> of(const QLocale& locale);
    ~collationKeys();
    collationKeys(const collationKeys&) = delete;
    collationKeys& operator=(const collationKeys&) = delete;

    // The positions sorted by the keys of their texts (textAt), equal keys
    // in the order of their positions, the empty text before every other
    // as QCollator puts it; held, when given, holds the texts, each read
    // through its holder in the order the holders lie in memory. sameKeys,
    // where given, gets whether each sorted text's key equals the one
    // before it's: the collation finds the two equal, but for an empty
    // text beside one of characters the collation passes over.
    std::vector<uint32_t> sorted(std::vector<uint32_t> positions, const std::function<gstrSlice(size_t)>& textAt,
                                 const heldTexts* held = nullptr, std::vector<bool>* sameKeys = nullptr) const;

private:
    explicit collationKeys(UCollator* collator) : collator_(collator) {}

    UCollator* collator_;
};
