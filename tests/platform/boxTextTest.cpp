/*
 * Checks how a message is cut down for a message box, first as plain text and then in a real box.
 * A table compares textForBox with the expected text for short, overlong and many-lined input. The
 * X server test starts a server and runs the disabled test on it, which opens a modal box and
 * reads back its text.
 */
#include "platform/boxText.h"
#include "platform/modalRun.h"
#include "support/ui/xServer.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>

namespace {

std::string repeated(char c, size_t n) { return std::string(n, c); }

struct boxCase {
    const char* what;
    std::string text;
    std::string shown;
};

} // namespace

TEST(boxText, showsTheStartOfEachLineAndTheFirstLines)
{
    const std::string longest = repeated('a', boxLineLength);
    // Each entry of lines ends in a newline, while firstLines has none after its last, so text can
    // be added to either to go past the limit.
    std::string lines, firstLines;
    for (size_t i = 0; i < boxLines; ++i) {
        lines += std::to_string(i) + "\n";
        firstLines += std::to_string(i) + (i + 1 < boxLines ? "\n" : "");
    }
    // A cut line ends in the byte 0x85 in place of its rest. The 16 MiB line keeps boxLineLength -
    // 6 x's because its opening word, space and quote take six characters. Lines left out become
    // one 0x85 on a line of its own.
    const boxCase cases[] = {
        {"empty", "", ""},
        {"short lines", "Undefined name:\n\"A\"\n", "Undefined name:\n\"A\"\n"},
        {"the longest line shown whole", longest, longest},
        {"a longer line", longest + "bc\nnext", longest + "\x85\nnext"},
        {"a line of 16 MiB", "Name \"" + repeated('x', 16 << 20) + "\" is not defined.",
         "Name \"" + repeated('x', boxLineLength - 6) + "\x85"},
        {"as many lines as a box shows", lines.substr(0, lines.size() - 1), firstLines},
        {"more", lines + "last", firstLines + "\n\x85"},
        {"a million empty lines", repeated('\n', 1 << 20), repeated('\n', boxLines - 1) + "\n\x85"},
    };
    for (const boxCase& c : cases)
        EXPECT_EQ(textForBox(c.text), c.shown) << c.what;
}

// The box a user meets is laid out by the window system's platform, which
// the offscreen one skips: the box is shown on an X server.
TEST(boxTextOnX, aMessageNamingAHugeNameShowsAtOnce)
{
    REQUIRE_X_TOOLS(missingXTools());
    xServer server;
    ASSERT_FALSE(server.display().isEmpty()) << "Xvfb did not start:\n" << server.log();
    runOnTheXServer(server, "boxShownOnX.DISABLED_*");
}

// The part that runs on the X server: never run on its own.
TEST(boxShownOnX, DISABLED_hugeMessage)
{
    std::string name = repeated('N', 64 << 20);
    std::string message = "Undefined name \"" + name + "\" in line 3.";
    QString shown;
    QTimer poll;
    // messageBox returns only once the box is closed, so the timer reads the text and accepts the
    // box from inside that call.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    poll.start(50);
    ganswer answer = messageBox(gstrSlice(message.data(), static_cast<int32_t>(message.size())), gbuttons::ok);
    EXPECT_EQ(answer, ganswer::ok);
    EXPECT_TRUE(shown.startsWith("Undefined name \"NNN")) << shown.left(40).toStdString();
    // The message is a single line, so it keeps boxLineLength characters plus the ellipsis, which
    // Qt holds as U+2026.
    EXPECT_EQ(shown.size(), static_cast<qsizetype>(boxLineLength + 1));
    EXPECT_EQ(shown.back(), QChar(0x2026));
}
