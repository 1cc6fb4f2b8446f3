#include "platform/CDialog.h"
#include "platform/memoryRefusingApplication.h"
#include "platform/recordingResponder.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>

#include <new>
#include <utility>
#include <string>

namespace {

const std::string wantOfMemory = "Insufficient memory to perform operation.";

// Runs out of memory the first time it is asked to act, as a handler that
// asks for more than there is.
struct shortOnce {
    bool shortOfMemory = true;
    int done = 0;

    void act()
    {
        if (std::exchange(shortOfMemory, false))
            throw std::bad_alloc();
        ++done;
    }
};

// An event whose handler runs out of memory is refused where the
// application hands it over, before Qt's event loop would meet the
// exception: the user is told, and the next event is handled as ever.
TEST(memoryRefusal, AnEventThatRunsOutOfMemoryIsRefusedAndTheNextHandled)
{
    ASSERT_NE(dynamic_cast<memoryRefusingApplication*>(QCoreApplication::instance()), nullptr);
    recordingResponder user;
    struct receiver final : QObject {
        shortOnce handler;
        bool event(QEvent* event) override
        {
            if (event->type() != QEvent::User)
                return QObject::event(event);
            handler.act();
            return true;
        }
    } target;
    QEvent event(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&target, &event));
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.lastMessage().text, wantOfMemory);
    EXPECT_EQ(user.lastMessage().promptId, 61706);
    EXPECT_TRUE(QCoreApplication::sendEvent(&target, &event));
    EXPECT_EQ(target.handler.done, 1);
    EXPECT_EQ(user.messages.size(), 1u);
}

// A dialog's command that runs out of memory, OK among them, is refused
// with the message and leaves the dialog open; pressed again, it acts.
TEST(memoryRefusal, ADialogsCommandThatRunsOutOfMemoryLeavesTheDialogOpen)
{
    recordingResponder user;
    struct okDialog final : CDialog {
        okDialog() : CDialog(570)
        {
            addButton(IDOK, "OK", 7, 7, 50, 14, true);
            addButton(1050, "&Clear", 7, 24, 50, 14);
            onCommand(1050, [this] { clear.act(); });
        }
        void OnOK() override
        {
            ok.act();
            CDialog::OnOK();
        }
        shortOnce clear;
        shortOnce ok;
    } dialog;
    dialog.ensureInitialized();
    for (int id : {1050, static_cast<int>(IDOK)}) {
        SCOPED_TRACE(id);
        size_t shown = user.messages.size();
        dialog.sendCommand(id);
        ASSERT_EQ(user.messages.size(), shown + 1);
        EXPECT_EQ(user.lastMessage().text, wantOfMemory);
        EXPECT_FALSE(dialog.hasEnded());
    }
    dialog.sendCommand(1050);
    dialog.sendCommand(IDOK);
    EXPECT_EQ(dialog.clear.done, 1);
    EXPECT_EQ(dialog.ok.done, 1);
    EXPECT_TRUE(dialog.hasEnded());
    EXPECT_EQ(dialog.endResult(), IDOK);
}

} // namespace
