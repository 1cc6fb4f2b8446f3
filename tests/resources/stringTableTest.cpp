#include "resources/stringTable.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Each id gives its own text: the first and the last of a run of ids, the
// three texts a count chooses among, and the ids the table does not hold
// (before the first, in a gap, after the last) give none.
TEST(stringTable, EachIdGivesItsOwnTextAndAnIdNotHeldNone)
{
    struct row {
        int id;
        const char* text;
    };
    const row rows[] = {
        {115, "Device Driver Program Editor - K.O.R.V.E.L. Quillane"},
        {10137, "%d programs were modified."},
        {10138, "The code was copied to %d programs."},
        {10198, "One program was modified."},
        {10199, "The code was copied to one program."},
        {20029, "\nThe device driver %s specified by %s is not in port %s: retained port %s"},
        {20100, " on line %d of file %s."},
        {20101, "Unknown object type"},
        {20105, "Invalid field value"},
        {20107, "Missing field value"},
        {20108, "Missing \"END\""},
        {20112, "Register was already referenced as a different type"},
        {20114, "The following non-existent objects were referenced by other objects:\n"},
        {20123, "%d changes were made"},
        {20124, "\"%s\" was replaced %d times."},
        {20130, "\nThe device driver %s specified by %s is not in port %s: retained driver %s in port %s"},
        {20131, "\nThe device driver %s specified by %s is not in port %s: retained driver %s"},
        {20154, "Nothing found to replace."},
        {20155, "\"%s\" not found."},
        {20160, "off"},
        {20161, "on"},
        {20162, "One change was made."},
        {20163, "\"%s\" was replaced once."},
        {32857, "Line %d"},
        {-1, nullptr},
        {0, nullptr},
        {114, nullptr},
        {116, nullptr},
        {10035, nullptr},
        {61700, nullptr},
        {99999, nullptr},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.id);
        const char* text = stringTableText(r.id);
        if (!r.text) {
            EXPECT_EQ(text, nullptr) << text;
            continue;
        }
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::string(text), r.text);
    }
}

} // namespace
