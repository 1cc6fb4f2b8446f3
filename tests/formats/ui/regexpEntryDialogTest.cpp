/*
 * Runs the regular expression entry dialog modally with a scripted user and checks that the
 * confirmed text comes back as a new pattern, with its outer spaces kept.
 */
#include "formats/ui/CRegexpEntryDialog.h"
#include "platform/recordingResponder.h"
#include "support/ui/temporarySettings.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(regexpEntryDialog, AllowedStringEntryMakesANewPattern)
{
    temporarySettings store;
    recordingResponder user;
    CRegexpEntryDialog entry(CRegexpEntryDialog::allowedStringTemplate, 10436, nullptr, nullptr);
    // Queued before DoModal, because the dialog is answered from inside that call.
    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.windowTitle(), "New Allowed String");
        d.setControlText(CRegexpEntryDialog::fieldId, " A|B ");
        d.sendCommand(IDOK);
    });
    ASSERT_EQ(entry.DoModal(), IDOK);
    std::unique_ptr<gregexp> pattern = entry.takePattern();
    ASSERT_TRUE(pattern);
    gstr text;
    pattern->toString(text, true);
    EXPECT_EQ(text.view(), " A|B ");
}

} // namespace
