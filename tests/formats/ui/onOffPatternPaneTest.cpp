/*
 * Covers a pane that edits a pair of patterns, one for on and one for off. Patterns are parsed for
 * display, edited as text and parsed again by apply, which examines the off text before the on
 * text and stores neither if one fails. Failures are recognised by the prompt id and the focused
 * field.
 */
#include "formats/gonOffPatterns.h"
#include "formats/ui/COnOffPatternPane.h"
#include "platform/recordingResponder.h"
#include "support/ui/pageHost.h"

#include <gtest/gtest.h>

namespace {

using pane = COnOffPatternPane;

// Writes a pattern back as text, starting from an empty string, so that tests can compare it with
// what was typed.
gstr source(const gregexp& pattern)
{
    gstr text("");
    pattern.toString(text, true);
    return text;
}

TEST(onOffPatternPane, FormsAndRoundTrip)
{
    pageHost host;
    recordingResponder user;
    // Forms 0 and 1 have templates of their own, while both -1 and 7 lead to 892.
    int templates[][2] = {{0, 744}, {1, 793}, {-1, 892}, {7, 892}};
    for (auto [form, id] : templates) {
        pane p;
        p.create(host, pageHost::placeholderId, nullptr, form);
        EXPECT_EQ(p.templateId(), id);
    }

    gonOffPatterns patterns;
    ASSERT_EQ(patterns.onPattern().parse("ON", true, false), 1);
    ASSERT_EQ(patterns.offPattern().parse("OFF", true, false), 1);
    pane p;
    p.create(host, pageHost::placeholderId, &patterns, -1);
    EXPECT_EQ(p.controlText(pane::onFieldId).view(), "ON");
    EXPECT_EQ(p.controlText(pane::offFieldId).view(), "OFF");
    // Only the on text is edited; the off pattern has to come through apply unchanged.
    p.setControlText(pane::onFieldId, "1|T");
    gonOffPatterns out;
    ASSERT_TRUE(p.apply(out));
    EXPECT_EQ(source(out.onPattern()).view(), "1|T");
    EXPECT_EQ(source(out.offPattern()).view(), "OFF");
    EXPECT_TRUE(out.isComplete());
}

TEST(onOffPatternPane, OffFirstAndNothingStoredOnARefusal)
{
    pageHost host;
    recordingResponder user;
    pane p;
    p.create(host, pageHost::placeholderId, nullptr, 0);
    // In the first two rows both texts are faulty and the off field is reported, so the on text is
    // judged only once the off text is good.
    struct {
        const char* on;
        const char* off;
        int message;
        int focus;
    } cases[] = {
        {"", "", 10551, pane::offFieldId},
        {"", "(", 10553, pane::offFieldId},
        {"", "0", 10552, pane::onFieldId},
        {"[", "0", 10554, pane::onFieldId},
        // Neither may match nothing.
        {"1?", "0", 10554, pane::onFieldId},
    };
    gonOffPatterns out;
    for (const auto& c : cases) {
        p.setControlText(pane::onFieldId, c.on);
        p.setControlText(pane::offFieldId, c.off);
        EXPECT_FALSE(p.apply(out)) << c.on << " " << c.off;
        EXPECT_EQ(user.lastMessage().promptId, c.message);
        EXPECT_TRUE(p.hasFocus(c.focus));
        // Holds even in the rows where the off text "0" is valid and only the on text fails. One
        // record serves all rows, so anything stored early would also show in later ones.
        EXPECT_FALSE(out.offPattern().isSet());
    }
}

} // namespace
