#include "foundation/wantOfMemory.h"

#include "foundation/gmessageService.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const std::string wantOfMemory = "Insufficient memory to perform operation.";

// A box that runs what the test gives it while it shows, as a box's event
// loop runs what comes meanwhile, and records what it showed and whether
// the reserve was held then.
class boxes final : public gmessageService {
public:
    boxes() { installMessageService(this); }
    ~boxes() override { installMessageService(nullptr); }
    boxes(const boxes&) = delete;
    boxes& operator=(const boxes&) = delete;

    ganswer messageBox(const gstrSlice& text, gbuttons buttons, gicon icon, int promptId) override
    {
        shown.push_back({std::string(text.view()), buttons, icon, promptId, memoryReserveHeld()});
        if (whileShown)
            whileShown();
        return ganswer::ok;
    }
    bool enterText(gstr&, bool) override { return false; }
    bool warningList(const gstrSlice&, bool) override { return true; }

    struct box {
        std::string text;
        gbuttons buttons;
        gicon icon;
        int promptId;
        bool reserveHeld;
    };
    std::vector<box> shown;
    std::function<void()> whileShown;
};

// A command that runs out of memory is refused with the message, shown in
// the memory of the reserve, which is held again after it; one that runs
// to its end is not.
TEST(wantOfMemory, ARefusedCommandIsToldOfWithTheReserveGivenBack)
{
    holdMemoryReserve();
    ASSERT_TRUE(memoryReserveHeld());
    boxes user;
    bool ran = false;
    EXPECT_TRUE(refuseWithoutMemory([&] { ran = true; }));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(user.shown.empty());

    EXPECT_FALSE(refuseWithoutMemory([] { throw std::bad_alloc(); }));
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_EQ(user.shown[0].text, wantOfMemory);
    EXPECT_EQ(user.shown[0].buttons, gbuttons::ok);
    EXPECT_EQ(user.shown[0].icon, gicon::warning);
    EXPECT_EQ(user.shown[0].promptId, 61706);
    EXPECT_FALSE(user.shown[0].reserveHeld);
    EXPECT_TRUE(memoryReserveHeld());
}

// A refusal while the message shows, as one of a repaint behind the box,
// goes to standard error rather than into a second box; a box that cannot
// be shown at all leaves the text there too, and nothing is thrown.
TEST(wantOfMemory, AMessageThatCannotBeShownGoesToStandardError)
{
    boxes user;
    user.whileShown = [] { tellOfWantOfMemory(); };
    testing::internal::CaptureStderr();
    tellOfWantOfMemory();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), wantOfMemory + "\n");
    EXPECT_EQ(user.shown.size(), 1u);

    user.whileShown = [] { throw std::bad_alloc(); };
    testing::internal::CaptureStderr();
    tellOfWantOfMemory();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), wantOfMemory + "\n");
    EXPECT_EQ(user.shown.size(), 2u);
    EXPECT_TRUE(memoryReserveHeld());

    user.whileShown = {};
    tellOfWantOfMemory();
    EXPECT_EQ(user.shown.size(), 3u);
}

} // namespace
