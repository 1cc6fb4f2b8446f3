/*
 * Checks the file dialog's filter conversion and its two ways of ending without a real window. A
 * request is answered either from a recordingResponder's queued choices or, with no responder and
 * no display, as a cancel.
 */
#include "platform/fileDialog.h"
#include "platform/modalRun.h"
#include "platform/recordingResponder.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(fileDialog, FiltersShowTheirPatterns)
{
    using list = std::vector<std::string>;
    // Each name and pattern pair becomes one entry, with semicolons turned into blanks and *.*
    // into a lone *.
    EXPECT_EQ(fileDialogFilters("Station Files|*.korvel-station;*.stn|All Files|*.*||"),
              (list{"Station Files (*.korvel-station *.stn)", "All Files (*)"}));
    EXPECT_EQ(fileDialogFilters("Image Library|*.korvel-images;*.kil||"),
              (list{"Image Library (*.korvel-images *.kil)"}));
    EXPECT_TRUE(fileDialogFilters("").empty());
}

TEST(fileDialog, ResponderChoosesOrCancels)
{
    recordingResponder user;
    user.chosenFiles.push_back("/tmp/a.stn");
    user.chosenFiles.push_back(std::nullopt);
    fileDialogRequest request;
    request.mode = fileDialogMode::save;
    request.title = "Save";
    std::optional<gstr> first = runFileDialog(request);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->view(), "/tmp/a.stn");
    EXPECT_FALSE(runFileDialog(request));
    // Both queued answers are used up by now, so an empty queue also counts as a cancel.
    EXPECT_FALSE(runFileDialog(request));
    ASSERT_EQ(user.fileDialogs.size(), 3u);
    EXPECT_EQ(user.fileDialogs[0].mode, fileDialogMode::save);
    EXPECT_EQ(user.fileDialogs[0].title, "Save");
}

// With no display to show it on, the program shows no file dialog and goes
// on as after Cancel.
TEST(fileDialog, WithoutADisplayNoDialogIsShown)
{
    ASSERT_TRUE(modalRunsUnattended());
    bool shown = false;
    // Declared after shown, so it is destroyed first and takes a pending timer with it.
    QObject context;
    // Fires only if a dialog's event loop is running, and closes it so the test fails instead of
    // hanging.
    QTimer::singleShot(2000, &context, [&shown] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown = true;
            modal->close();
        }
    });
    fileDialogRequest request;
    request.mode = fileDialogMode::openAny;
    request.title = "Open";
    EXPECT_FALSE(runFileDialog(request));
    EXPECT_FALSE(shown);
}

} // namespace
