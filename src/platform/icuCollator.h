#pragma once

#include <memory>

class QLocale;
struct UCollator;
struct UCollationElements;

struct closeIcuCollator {
    void operator()(UCollator* collator) const;
};
using icuCollator = std::unique_ptr<UCollator, closeIcuCollator>;

struct closeIcuElements {
    void operator()(UCollationElements* elements) const;
};
// An iterator over the collation elements of a text.
using icuElements = std::unique_ptr<UCollationElements, closeIcuElements>;

// ICU's collator of the locale, opened by the name QCollator opens its own
// by and with the settings QCollator gives a case-sensitive one, so that
// what ICU tells of texts is what the lists' collation tells; firstLevelOnly
// compares at the collation's first level alone. Null where ICU has none.
icuCollator openIcuCollator(const QLocale& locale, bool firstLevelOnly = false);
