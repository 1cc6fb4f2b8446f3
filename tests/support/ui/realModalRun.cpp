/*
 * Stands in as the modal responder during a test, and sends synthetic keys and clicks to the
 * window that holds a widget. runDialog sets up the next script and a time limit before it enters
 * the loop, so both fire from inside it. The destructor puts the former responder back, so nested
 * instances must end in reverse order.
 */
#include "support/ui/realModalRun.h"

#include "platform/CDialog.h"

#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

constexpr int safetyMilliseconds = 20000;

QWindow* windowOf(QWidget& widget)
{
    QWidget* top = widget.window();
    // winId forces the native window into being; without it windowHandle may be null.
    top->winId();
    return top->windowHandle();
}

} // namespace

realModalRun::realModalRun() : previous_(installedModalResponder()) { installModalResponder(this); }

realModalRun::~realModalRun()
{
    installModalResponder(previous_);
    EXPECT_TRUE(scripts.empty()) << "left unused: " << describeScripts(scripts);
}

ganswer realModalRun::answerMessage(const shownMessage& message)
{
    messages.push_back(message);
    switch (message.buttons) {
    case gbuttons::ok: return ganswer::ok;
    case gbuttons::yesNo: return ganswer::no;
    case gbuttons::abortRetryIgnore: return ganswer::abort;
    default: return ganswer::cancel;
    }
}

int realModalRun::runDialog(CDialog& dialog)
{
    if (!scripts.empty()) {
        // take() runs now, not when the timer fires, so a dialog that the script itself opens gets
        // the next script.
        QTimer::singleShot(0, &dialog, [&dialog, script = scripts.take()] {
            if (!runDialogScript(script, dialog))
                dialog.EndDialog(IDCANCEL);
        });
    }
    // A local timer, so it is gone once the loop returns.
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, &dialog, [&dialog] {
        ADD_FAILURE() << "dialog " << dialog.templateId() << " was still open";
        dialog.EndDialog(IDCANCEL);
    });
    safety.start(safetyMilliseconds);
    return runModalLoop(dialog);
}

void typeKeys(QWidget& widget, const QString& text)
{
    widget.setFocus();
    QWindow* window = windowOf(widget);
    for (QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

void clickAt(QWidget& widget, QPoint at)
{
    QWidget* top = widget.window();
    QTest::mouseClick(windowOf(widget), Qt::LeftButton, {}, widget.mapTo(top, at));
}
