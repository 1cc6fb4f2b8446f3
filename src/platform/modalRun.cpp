#include "platform/modalRun.h"

#include "platform/CDialog.h"
#include "platform/boxText.h"
#include "platform/helpViewer.h"
#include "platform/textCodec.h"
#include "resources/stringTable.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <cstdio>

namespace {

modalResponder* responder = nullptr;
// The control a command gave the keyboard to while a modal dialog blocked
// its window.
QPointer<QWidget> keyboardWaiting;
keyboardReturnScope* innermostScope = nullptr;
std::function<QWidget*()> ownerRule;
std::function<void()> clearance;
QString caption;

// A window and the control in it that has its focus.
struct keyboardPlace {
    QPointer<QWidget> window;
    QPointer<QWidget> focus;
};

keyboardPlace placeIn(QWidget* window) { return {window, window ? window->focusWidget() : nullptr}; }

ganswer safeAnswer(gbuttons buttons)
{
    switch (buttons) {
    case gbuttons::ok: return ganswer::ok;
    case gbuttons::yesNo: return ganswer::no;
    case gbuttons::abortRetryIgnore: return ganswer::abort;
    default: return ganswer::cancel;
    }
}

QMessageBox::StandardButtons standardButtons(gbuttons buttons)
{
    switch (buttons) {
    case gbuttons::ok: return QMessageBox::Ok;
    case gbuttons::okCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case gbuttons::abortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case gbuttons::yesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case gbuttons::yesNo: return QMessageBox::Yes | QMessageBox::No;
    case gbuttons::retryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon standardIcon(gicon icon)
{
    switch (icon) {
    case gicon::error: return QMessageBox::Critical;
    case gicon::question: return QMessageBox::Question;
    case gicon::warning: return QMessageBox::Warning;
    case gicon::information: return QMessageBox::Information;
    case gicon::none: break;
    }
    return QMessageBox::NoIcon;
}

ganswer answerOf(int button, gbuttons buttons)
{
    switch (button) {
    case QMessageBox::Ok: return ganswer::ok;
    case QMessageBox::Cancel: return ganswer::cancel;
    case QMessageBox::Abort: return ganswer::abort;
    case QMessageBox::Retry: return ganswer::retry;
    case QMessageBox::Ignore: return ganswer::ignore;
    case QMessageBox::Yes: return ganswer::yes;
    case QMessageBox::No: return ganswer::no;
    default: return safeAnswer(buttons);
    }
}

// F1 in a box asks help for the box's context.
class helpKeyFilter final : public QObject {
public:
    explicit helpKeyFilter(int context) : context_(context) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
            showHelp(helpCommand::context, static_cast<unsigned>(context_));
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int context_;
};

ganswer showBox(const shownMessage& m)
{
    std::string shown = textForBox(m.text);
    QMessageBox box(standardIcon(m.icon), caption,
                    toUiText(gstrSlice(shown.data(), static_cast<int32_t>(shown.size()))),
                    standardButtons(m.buttons), m.owner);
    helpKeyFilter filter(m.helpContext);
    if (m.helpContext != 0)
        box.installEventFilter(&filter);
    return answerOf(box.exec(), m.buttons);
}

} // namespace

bool modalRunsUnattended() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

gicon messageBoxIcon(gbuttons buttons, gicon icon)
{
    if (icon != gicon::none)
        return icon;
    bool warns = buttons == gbuttons::ok || buttons == gbuttons::okCancel || buttons == gbuttons::yesNoCancel ||
                 buttons == gbuttons::yesNo;
    return warns ? gicon::warning : gicon::none;
}

int messageBoxHelpContext(int promptId) { return promptId != 0 ? 0x30000 + promptId : 0; }

// The owner is chosen while the windows stand as they were (the splash
// window's rule reads them); then whatever would cover the box goes.
static ganswer answerBox(shownMessage m)
{
    m.owner = dialogOwner();
    if (clearance)
        clearance();
    if (responder)
        return responder->answerMessage(m);
    if (modalRunsUnattended()) {
        std::fprintf(stderr, "message %d: %s\n", m.promptId, textForBox(m.text).c_str());
        return safeAnswer(m.buttons);
    }
    return showBox(m);
}

ganswer messageBox(const gstrSlice& text, gbuttons buttons, gicon icon, int promptId)
{
    return answerBox({std::string(text.view()), buttons, messageBoxIcon(buttons, icon), promptId,
                      messageBoxHelpContext(promptId)});
}

ganswer plainMessageBox(const gstrSlice& text, gbuttons buttons)
{
    return answerBox({std::string(text.view()), buttons, gicon::none, 0, 0});
}

ganswer messageBox(int textId, gbuttons buttons, gicon icon)
{
    return messageBox(gstrSlice(stringTableText(textId)), buttons, icon, textId);
}

int runModal(CDialog& dialog)
{
    dialog.ensureInitialized();
    if (responder)
        return responder->runDialog(dialog);
    if (modalRunsUnattended()) {
        std::fprintf(stderr, "dialog %d not run: no display\n", dialog.templateId());
        dialog.EndDialog(IDCANCEL);
        return IDCANCEL;
    }
    return runModalLoop(dialog);
}

// Whether a modal dialog keeps the window of the control from the user: a
// window of the dialog's own, or one it opened, is not kept.
static bool blockedByModalDialog(const QWidget& control)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return false;
    for (const QWidget* w = control.window(); w; w = w->parentWidget()) {
        if (w == modal)
            return false;
    }
    return true;
}

void giveKeyboardTo(QWidget& control)
{
    if (blockedByModalDialog(control)) {
        keyboardWaiting = &control;
        return;
    }
    keyboardWaiting = nullptr;
    QWidget* window = control.window();
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    if (!window->isActiveWindow()) {
        window->raise();
        window->activateWindow();
    }
    control.setFocus(Qt::OtherFocusReason);
}

keyboardReturnScope::keyboardReturnScope() : outer_(innermostScope), window_(QApplication::activeWindow())
{
    innermostScope = this;
}

keyboardReturnScope::~keyboardReturnScope() { innermostScope = outer_; }

// The window the keyboard goes back to as a dialog ends, as it stands when
// the dialog begins: that of the command that runs it, unless a dialog
// the command opened runs this one, else the window active.
static QWidget* windowToReturnTo()
{
    QWidget* from = innermostScope ? innermostScope->window() : nullptr;
    if (from && from->isVisible() && !blockedByModalDialog(*from))
        return from;
    return QApplication::activeWindow();
}

int runModalLoop(CDialog& dialog)
{
    if (dialog.hasEnded())
        return dialog.endResult();
    // The window system gives the focus to the dialog's owner as it goes,
    // the main window, whichever window opened it: the window that was
    // active has it back where it was (a list window at its row), unless
    // the dialog brought another window forward for the user to type into.
    keyboardPlace back = placeIn(windowToReturnTo());
    dialog.exec();
    if (keyboardWaiting && keyboardWaiting->isVisible() && !blockedByModalDialog(*keyboardWaiting)) {
        giveKeyboardTo(*keyboardWaiting);
        return dialog.endResult();
    }
    // A dialog that begins before the window system has made any window
    // active again, outside a command, or one whose window has gone returns
    // to the window that opened it.
    if (!back.window || !back.window->isVisible() || back.window == &dialog)
        back = placeIn(dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr);
    if (back.window && back.window->isVisible()) {
        back.window->activateWindow();
        if (back.focus && back.focus->isVisible())
            back.focus->setFocus(Qt::ActiveWindowFocusReason);
    }
    return dialog.endResult();
}

int runStandardDialog(QDialog& dialog)
{
    if (responder)
        return responder->runStandardDialog(dialog);
    if (modalRunsUnattended()) {
        std::fprintf(stderr, "dialog \"%s\" not run: no display\n", dialog.windowTitle().toUtf8().constData());
        dialog.reject();
        return QDialog::Rejected;
    }
    return dialog.exec();
}

std::optional<gstr> modalResponder::answerFileDialog(const fileDialogRequest&) { return std::nullopt; }

int modalResponder::runStandardDialog(QDialog& dialog)
{
    dialog.reject();
    return QDialog::Rejected;
}

void setDialogOwnerRule(std::function<QWidget*()> rule) { ownerRule = std::move(rule); }

QWidget* dialogOwner() { return ownerRule ? ownerRule() : windowInFront(); }

void setMessageBoxClearance(std::function<void()> clear) { clearance = std::move(clear); }

QWidget* windowInFront()
{
    QWidget* active = QApplication::activeWindow();
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return active;
    for (QWidget* w = active; w; w = w->parentWidget()) {
        if (w == modal)
            return active;
    }
    return modal;
}
void setMessageBoxCaption(const char* text) { caption = QString::fromLatin1(text); }

void installModalResponder(modalResponder* r) { responder = r; }

modalResponder* installedModalResponder() { return responder; }
