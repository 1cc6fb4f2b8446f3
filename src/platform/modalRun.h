#pragma once

#include "foundation/gmessageService.h"

#include <QPointer>
#include <functional>
#include <optional>
#include <string>

class CDialog;
class QDialog;
class QWidget;
struct fileDialogRequest;

// The program's one message box and one modal run. Everything that asks the
// user something goes through these two, so that a test can install a
// responder that records the question and answers it without blocking.

// Shows text with the application's name as caption. promptId is the
// string-table id the text came from, 0 when none; while the box is up, help
// asks for context 0x30000 + promptId. Without an icon, the OK, OK/Cancel,
// Yes/No/Cancel and Yes/No boxes get the exclamation icon.
ganswer messageBox(const gstrSlice& text, gbuttons buttons, gicon icon = gicon::none, int promptId = 0);
// The string-table text with that id, which is also the prompt id.
ganswer messageBox(int textId, gbuttons buttons, gicon icon = gicon::none);
// The window system's own box, without the icon rule, prompt or help: what
// the source editor shows.
ganswer plainMessageBox(const gstrSlice& text, gbuttons buttons);

// Initialises the dialog (its OnInitDialog runs once) and runs it modally;
// returns what it ended with (IDOK, IDCANCEL or another button's id).
int runModal(CDialog& dialog);
// The dialog's own modal loop as the user meets it: shown, every window but
// its own (and those it opened) blocked until it ends; returns what it ended
// with. The window that was active as it started is active again after
// it, with the focus where it was, unless the dialog opened or brought
// forward a window that it blocked (giveKeyboardTo): that window is then in
// front, with the focus in its control. Within a command
// (keyboardReturnScope) that window is the one the command came from; a
// dialog whose window has gone returns to the window that opened it.
// runModal's path with a display and no responder; a test that checks what
// a modal window leaves usable runs it from its responder.
int runModalLoop(CDialog& dialog);

// While a command the user gave runs: the dialogs it runs one after another
// (a type chosen, then the new object's dialog) each give the keyboard
// back to the window that was active as the command came (the list window
// the user pressed Shift+F4 or New in), whatever window the window system
// makes active as one goes and before the next begins (their owner, the
// main window). A dialog that a dialog of the command runs returns to that
// dialog. Scopes nest, the innermost deciding: the main frame's commands
// and each dialog's command open one.
class keyboardReturnScope {
public:
    keyboardReturnScope();
    ~keyboardReturnScope();
    keyboardReturnScope(const keyboardReturnScope&) = delete;
    keyboardReturnScope& operator=(const keyboardReturnScope&) = delete;

    // The window the command came from; null when none was active or it
    // has gone.
    QWidget* window() const { return window_; }

private:
    keyboardReturnScope* outer_;
    QPointer<QWidget> window_;
};

// What typing goes into once a command has opened a window or brought one
// forward: the window comes to the front, restored when minimised and
// active, with the keyboard focus in control (a document's view, a list).
// While a modal dialog that blocks the window runs, this waits for the
// dialog to end and then takes the place of the window that was active when
// the dialog began; a window the dialog leaves usable takes it at once.
void giveKeyboardTo(QWidget& control);

// One of the window system's own dialogs (page setup, print preview), run
// modally like runModal's dialogs: through the responder when one is
// installed, else its own loop; without a display it is rejected. Returns
// what it ended with (QDialog::Accepted or QDialog::Rejected).
int runStandardDialog(QDialog& dialog);

// Without a display nobody could answer: a box or a dialog would wait for
// ever. Then each gets the answer that changes nothing, and standard error
// says so.
bool modalRunsUnattended();

// The icon a box shows after the rule above.
gicon messageBoxIcon(gbuttons buttons, gicon icon);
// The help context of a box: 0x30000 + promptId, 0 without a prompt.
int messageBoxHelpContext(int promptId);

// The window that owns message boxes, file dialogs and the print dialog,
// which they open centred on; the application decides (the splash window's
// rule, the frame's commands). Without a rule: windowInFront().
void setDialogOwnerRule(std::function<QWidget*()> rule);
QWidget* dialogOwner();
// What must get out of a box's way before it shows, as a window that stays
// above all others would hide the box (the application's splash window).
// It runs for every box, once the box's owner is chosen.
void setMessageBoxClearance(std::function<void()> clear);
// The window the user works in: the active modal dialog, or a window of its
// own that it leaves usable (the driver program editor of a driver dialog)
// when that is active; without a modal dialog the active window.
QWidget* windowInFront();
// The caption of every box: the program's name.
void setMessageBoxCaption(const char* text);

struct shownMessage {
    std::string text; // bytes as the model holds them (Windows-1252)
    gbuttons buttons;
    gicon icon; // after the icon rule
    int promptId;
    int helpContext;
    QWidget* owner = nullptr; // the box's window: dialogOwner() as it came
};

// Answers message boxes and modal runs in place of the user.
class modalResponder {
public:
    virtual ~modalResponder() = default;
    virtual ganswer answerMessage(const shownMessage& message) = 0;
    // The dialog is initialised; return what it ended with.
    virtual int runDialog(CDialog& dialog) = 0;
    // The full path chosen in a file dialog, nothing for Cancel.
    virtual std::optional<gstr> answerFileDialog(const fileDialogRequest& request);
    // A window system's dialog: what it ended with. Unless a responder
    // chooses otherwise it is rejected without being shown.
    virtual int runStandardDialog(QDialog& dialog);
};

// Null puts the user back.
void installModalResponder(modalResponder* responder);
modalResponder* installedModalResponder();
