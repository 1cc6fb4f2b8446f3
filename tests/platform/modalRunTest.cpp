/*
 * Runs modal dialogs, message boxes and help requests with no person at the screen, and checks
 * what they return and what is recorded. A recordingResponder, made before a dialog opens, holds
 * queues of scripts, answers and chosen files: DoModal hands the opened dialog to the next script,
 * and messageBox takes the next answer. nameDialog and hostDialog are the dialogs scripted here,
 * the second opening the first from a button's click. harnessRecord collects what the responder
 * would otherwise report as a test failure. It has to be made before the responder, which reports
 * its leftovers when it is destroyed.
 */
#include "platform/CDialog.h"
#include "platform/helpViewer.h"
#include "platform/modalRun.h"
#include "platform/recordingResponder.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include <string>
#include <vector>

namespace {

// A dialog in the shape every dialog of the program has: controls by id,
// validation in OnOK.
class nameDialog : public CDialog {
public:
    explicit nameDialog(gstr start) : CDialog(570), name(std::move(start))
    {
        setWindowTitle("Edit Name");
        setDialogSize(200, 80);
        addLabel(-1, "&Name:", 7, 9, 40, 8);
        addEdit(1010, 50, 7, 140, 12);
        addCheckBox(1020, "&Locked", 50, 22, 80, 10);
        addRadioButton(1030, "Left", 50, 34, 40, 10);
        addRadioButton(1031, "Right", 95, 34, 40, 10);
        addComboBox(1040, false, 50, 46, 80, 60);
        addButton(IDOK, "OK", 90, 62, 50, 14, true);
        addButton(IDCANCEL, "Cancel", 143, 62, 50, 14);
        addButton(1050, "&Clear", 7, 62, 50, 14);
        onCommand(1050, [this] { setControlText(1010, ""); });
    }

    // Read by OnInitDialog to fill the edit and written by OnOK only once the text is accepted, so
    // a cancelled dialog still holds the starting name.
    gstr name;
    int initCount = 0;

protected:
    // Runs before the script gets the dialog, so scripts find the edit filled, two items in the
    // combo box and the first radio button checked.
    bool OnInitDialog() override
    {
        ++initCount;
        setControlText(1010, name);
        addItem(1040, "first");
        addItem(1040, "second");
        // Items count from 0, so this selects "first"; a script that selects 1 gets "second".
        selectItem(1040, 0);
        checkRadioButton(1030, 1031, 1030);
        return true;
    }

    // Refusing means returning without calling CDialog::OnOK: that call is what ends the dialog,
    // so leaving it out keeps the dialog open and name unchanged.
    void OnOK() override
    {
        gstr text = controlText(1010);
        if (text.isEmpty()) {
            refuseField(1010, "Please enter a name.", 10999);
            return;
        }
        name = text;
        CDialog::OnOK();
    }
};

TEST(modalRun, ScriptFillsControlsByIdAndPressesOk)
{
    recordingResponder user;
    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.controlText(1010).view(), "old");
        EXPECT_EQ(d.itemCount(1040), 2);
        EXPECT_EQ(d.checkedRadioButton(1030, 1031), 1030);
        // The byte 0xE9 alone is not valid UTF-8, so this text shows whether a non-ASCII byte
        // survives the way into the edit and back out through OnOK.
        d.setControlText(1010, "new \xE9");
        d.checkRadioButton(1030, 1031, 1031);
        d.selectItem(1040, 1);
        d.setChecked(1020, true);
        d.sendCommand(IDOK);
    });
    nameDialog dialog("old");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.name.view(), "new \xE9");
    EXPECT_EQ(dialog.initCount, 1);
    // The controls are read after DoModal has returned: ending the dialog does not destroy them,
    // and they keep what the script set.
    EXPECT_EQ(dialog.checkedRadioButton(1030, 1031), 1031);
    EXPECT_FALSE(dialog.isChecked(1030));
    EXPECT_TRUE(dialog.isChecked(1020));
    EXPECT_EQ(dialog.selectedItem(1040), 1);
    ASSERT_EQ(user.dialogs.size(), 1u);
    EXPECT_EQ(user.dialogs[0].templateId, 570);
    EXPECT_EQ(user.dialogs[0].title, "Edit Name");
    EXPECT_EQ(user.dialogs[0].result, IDOK);
    EXPECT_TRUE(user.messages.empty());
}

TEST(modalRun, RefusedFieldShowsMessageFocusesAndStaysOpen)
{
    recordingResponder user;
    user.scripts.push_back([](CDialog& d) {
        d.sendCommand(1050);
        d.sendCommand(IDOK);
        EXPECT_FALSE(d.hasEnded());
        EXPECT_TRUE(d.hasFocus(1010));
    });
    // The first script returns with the dialog still open, so the same dialog goes on to this one:
    // a single DoModal uses up both scripts.
    user.scripts.push_back([](CDialog& d) {
        d.setControlText(1010, "fixed");
        d.sendCommand(IDOK);
    });
    nameDialog dialog("old");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.name.view(), "fixed");
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.lastMessage().text, "Please enter a name.");
    EXPECT_EQ(user.lastMessage().icon, gicon::warning);
    EXPECT_EQ(user.lastMessage().buttons, gbuttons::ok);
    // The message's help context is the prompt number passed to refuseField plus 0x30000: 196608 +
    // 10999 = 207607.
    EXPECT_EQ(user.lastMessage().helpContext, 0x30000 + 10999);
}

TEST(modalRun, DialogWithoutScriptIsCancelled)
{
    recordingResponder user;
    nameDialog dialog("old");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.name.view(), "old");
    EXPECT_EQ(user.dialogs.at(0).result, IDCANCEL);
}

// What the responder tells the harness, kept here instead of failing the
// test. Assertions that fail inside scripts are kept while intercepted
// lives, and are what the harness asks about.
class harnessRecord {
public:
    // Installing the two callbacks returns the harness they replace, which previous_ keeps for the
    // destructor. The callbacks capture nothing and work on static members, so they do not depend
    // on the address of this object.
    harnessRecord()
        : previous_(installResponderHarness({[](const std::string& what) { reports().push_back(what); },
                                             [] { return intercepted && fatalAmong(*intercepted); }}))
    {
        // The list is static and outlives each record, so without this a test would start with the
        // reports of the one before.
        reports().clear();
    }
    // Puts the earlier harness back, so that later tests fail on responder reports again.
    ~harnessRecord() { installResponderHarness(previous_); }
    harnessRecord(const harnessRecord&) = delete;
    harnessRecord& operator=(const harnessRecord&) = delete;

    static std::vector<std::string>& reports()
    {
        static std::vector<std::string> all;
        return all;
    }
    // Tells whether a fatal failure, the kind ASSERT macros make, is among the results; EXPECT
    // failures are passed over.
    static bool fatalAmong(const testing::TestPartResultArray& results)
    {
        for (int i = 0; i < results.size(); ++i) {
            if (results.GetTestPartResult(i).fatally_failed())
                return true;
        }
        return false;
    }

    // Null means that no assertions are being intercepted, and the harness then answers that
    // nothing has failed. While set, it must point to an array that is still alive.
    static inline const testing::TestPartResultArray* intercepted = nullptr;

private:
    responderHarness previous_;
};

// Builds the place as the reports print it, file name without a directory. The name is written out
// here, so it has to change if the file is renamed.
std::string at(int line) { return "modalRunTest.cpp:" + std::to_string(line); }

// A dialog of another class, whose button opens the name dialog from the
// window system's click, as the program's buttons do.
class hostDialog : public CDialog {
public:
    hostDialog() : CDialog(571)
    {
        setDialogSize(100, 40);
        addButton(IDOK, "OK", 7, 20, 40, 14, true);
        addButton(1060, "&Name...", 50, 20, 40, 14);
        // DoModal runs inside the click handler, so the inner dialog opens and ends before click()
        // returns, and nested then holds its result.
        onCommand(1060, [this] { nested = nameDialog("inner").DoModal(); });
    }
    int nested = 0;
};

// Whatever a test leaves queued fails it, each entry named with the line
// that queued it; a test that used everything hears nothing.
TEST(modalRun, UnusedEntriesFailTheTestNamingEachAndWhereItWasQueued)
{
    harnessRecord record;
    int line = 0;
    {
        recordingResponder user;
        // The five entries below must stay one to a line and directly after this one, since the
        // expected report counts from line to line + 4.
        line = __LINE__ + 1;
        user.scripts.push_back([](CDialog& d) { d.sendCommand(IDOK); });
        user.scripts.push_back([](hostDialog& d) { d.sendCommand(IDOK); });
        user.answers.push_back(ganswer::yes);
        user.chosenFiles.push_back("/tmp/x");
        user.standardScripts.push_back([](QDialog&) {});
    }
    {
        recordingResponder user;
        // This responder's script and answer are both used, by the dialog and the message box
        // below, so it adds no second report to the one expected.
        user.scripts.push_back([](nameDialog& d) { d.sendCommand(IDOK); });
        user.answers.push_back(ganswer::no);
        nameDialog dialog(gstr("Pump"));
        dialog.DoModal();
        messageBox(gstr("Sure?"), gbuttons::yesNo);
    }
    EXPECT_EQ(record.reports(),
              std::vector<std::string>{"left unused: the dialog script queued at " + at(line) +
                                       "; the dialog script for (anonymous namespace)::hostDialog queued at " +
                                       at(line + 1) + "; the message answer Yes queued at " + at(line + 2) +
                                       "; the chosen file /tmp/x queued at " + at(line + 3) +
                                       "; the standard dialog script queued at " + at(line + 4)});
}

// A script written for one dialog never runs in another: the test fails
// naming both, the dialog is cancelled, and what was queued after the
// script, meant for the dialogs it would have led to, is dropped.
TEST(modalRun, AScriptMeetingADialogOfAnotherClassDoesNotRunInIt)
{
    harnessRecord record;
    recordingResponder user;
    bool ran = false;
    // The script that follows takes four lines, so the next one is at line + 4 and the answer at
    // line + 5.
    int line = __LINE__ + 1;
    user.scripts.push_back([&ran](hostDialog& d) {
        ran = true;
        d.sendCommand(IDOK);
    });
    user.scripts.push_back([](CDialog& d) { d.sendCommand(IDOK); });
    user.answers.push_back(ganswer::yes);
    nameDialog dialog(gstr("Pump"));
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(ran);
    // Dropping the rest at once also means that nothing is left for the responder to report as
    // unused when it is destroyed.
    EXPECT_TRUE(user.scripts.empty());
    EXPECT_TRUE(user.answers.empty());
    EXPECT_EQ(record.reports(),
              (std::vector<std::string>{"the dialog script for (anonymous namespace)::hostDialog queued at " +
                                            at(line) +
                                            " met the dialog (anonymous namespace)::nameDialog \"Edit Name\" "
                                            "(template 570)",
                                        "dropped, since they were meant to follow it: the dialog script queued at " +
                                            at(line + 4) + "; the message answer Yes queued at " + at(line + 5)}));

    // The right class runs.
    user.scripts.push_back([](nameDialog& d) { d.sendCommand(IDOK); });
    // A mismatch does not disable the responder: a script queued afterwards runs as usual.
    EXPECT_EQ(nameDialog(gstr("Pump")).DoModal(), IDOK);
}

// A script that throws, in a dialog opened by a click inside another, or a
// standard dialog's script that throws, fails the test with what it threw;
// the window system's event handling never sees it. A script that fails an
// assertion leaves its dialog to be cancelled, not to the next script.
TEST(modalRun, AScriptThatThrowsOrFailsAnAssertionEndsItsDialogAndNotTheProgram)
{
    harnessRecord record;
    recordingResponder user;
    user.scripts.push_back([](hostDialog& d) {
        // The click opens the name dialog while this script is still running, and that dialog
        // takes the next script in the queue. Scripts are therefore queued in the order dialogs
        // open, not the order they end.
        d.controlAs<QPushButton>(1060)->click();
        EXPECT_EQ(d.nested, IDCANCEL);
        d.sendCommand(IDOK);
    });
    int line = __LINE__ + 1;
    user.scripts.push_back([](nameDialog&) { throw std::runtime_error("no pane"); });
    user.scripts.push_back([](CDialog& d) { d.sendCommand(IDOK); });
    hostDialog host;
    // Only the inner dialog is cancelled by the throw; the outer script carries on after click()
    // and presses OK.
    EXPECT_EQ(host.DoModal(), IDOK);
    EXPECT_EQ(record.reports(),
              (std::vector<std::string>{"the dialog script for (anonymous namespace)::nameDialog queued at " + at(line) +
                                            " in (anonymous namespace)::nameDialog \"Edit Name\" (template 570) "
                                            "threw: no pane",
                                        "dropped, since they were meant to follow it: the dialog script queued at " +
                                            at(line + 1)}));

    record.reports().clear();
    user.scripts.push_back([](CDialog& d) {
        // The edit holds "Pump", so this fails, and ASSERT_EQ returns from the lambda before OK is
        // pressed.
        ASSERT_EQ(d.controlText(1010).view(), "other");
        d.sendCommand(IDOK);
    });
    line = __LINE__ + 1;
    user.scripts.push_back([](CDialog& d) { d.sendCommand(IDOK); });
    testing::TestPartResultArray failed;
    int result = 0;
    {
        // Takes the script's failure into the array instead of failing this test. Its scope closes
        // before the checks below, whose own failures would otherwise be swallowed too.
        testing::ScopedFakeTestPartResultReporter intercept(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failed);
        harnessRecord::intercepted = &failed;
        result = nameDialog(gstr("Pump")).DoModal();
        // The array still holds the fatal failure, so a pointer left set would make the harness
        // answer that later scripts had failed as well.
        harnessRecord::intercepted = nullptr;
    }
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(failed.size(), 1);
    EXPECT_TRUE(failed.GetTestPartResult(0).fatally_failed());
    EXPECT_EQ(record.reports(), std::vector<std::string>{"dropped, since they were meant to follow it: the dialog "
                                                         "script queued at " + at(line)});

    record.reports().clear();
    line = __LINE__ + 1;
    user.standardScripts.push_back([](QDialog&) { throw std::runtime_error("no page"); });
    QDialog standard;
    standard.setWindowTitle("Page Setup");
    // A standard dialog is reported by its window title alone, without the class and template
    // number given for a CDialog, and a script that throws leaves it rejected.
    EXPECT_EQ(runStandardDialog(standard), QDialog::Rejected);
    EXPECT_EQ(record.reports(), std::vector<std::string>{"the standard dialog script queued at " + at(line) +
                                                         " in \"Page Setup\" threw: no page"});
}

// Message boxes open over the window the user works in: the active window,
// or the modal dialog that blocks it, or a window the modal dialog owns when
// that is active.
TEST(modalRun, TheWindowInFrontIsTheActiveWindowOrTheModalDialog)
{
    // Activation arrives as an event, so the queue is processed before the active window is looked
    // at.
    auto activate = [](QWidget& w) {
        w.show();
        w.activateWindow();
        QCoreApplication::processEvents();
    };
    QWidget mainWindow;
    activate(mainWindow);
    ASSERT_EQ(QApplication::activeWindow(), &mainWindow);
    EXPECT_EQ(windowInFront(), &mainWindow);

    QDialog modal(&mainWindow);
    modal.setModal(true);
    activate(modal);
    EXPECT_EQ(windowInFront(), &modal);
    // Declared after its parent so that it is destroyed first; in the other order the parent would
    // try to delete an object on the stack.
    QWidget owned(&modal, Qt::Window);
    activate(owned);
    ASSERT_EQ(QApplication::activeWindow(), &owned);
    EXPECT_EQ(windowInFront(), &owned);
}

TEST(modalRun, EscapeAndCloseBoxAreCancel)
{
    recordingResponder user;
    // Qt takes both the Escape key and the close box of a dialog to reject(), so calling it stands
    // for either.
    user.scripts.push_back([](CDialog& d) { d.reject(); });
    nameDialog dialog("old");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// With no icon given, the button sets made of OK, Cancel, Yes and No get the warning icon, while
// abortRetryIgnore and retryCancel stay without one. An icon that is given is kept.
TEST(modalRun, MessageBoxIconRuleAndAnswers)
{
    struct {
        gbuttons buttons;
        gicon given;
        gicon shown;
    } cases[] = {
        {gbuttons::ok, gicon::none, gicon::warning},
        {gbuttons::okCancel, gicon::none, gicon::warning},
        {gbuttons::yesNoCancel, gicon::none, gicon::warning},
        {gbuttons::yesNo, gicon::none, gicon::warning},
        {gbuttons::abortRetryIgnore, gicon::none, gicon::none},
        {gbuttons::retryCancel, gicon::none, gicon::none},
        {gbuttons::yesNo, gicon::question, gicon::question},
        {gbuttons::ok, gicon::information, gicon::information},
    };
    recordingResponder user;
    for (const auto& c : cases) {
        messageBox("text", c.buttons, c.given, 0);
        EXPECT_EQ(user.lastMessage().icon, c.shown);
        // A help context of 0 stays 0; the 0x30000 is added only to a real number, as 10306 below
        // becomes 206914.
        EXPECT_EQ(user.lastMessage().helpContext, 0);
    }
    user.answers.push_back(ganswer::yes);
    EXPECT_EQ(messageBox("Save?", gbuttons::yesNoCancel, gicon::none, 10306), ganswer::yes);
    EXPECT_EQ(user.lastMessage().helpContext, 0x30000 + 10306);
    // The queued Yes went to the box before, so this one finds no answer waiting and gets No.
    EXPECT_EQ(messageBox("Again?", gbuttons::yesNo, gicon::none, 0), ganswer::no);
}

TEST(modalRun, LabelMnemonicLeadsToTheNextControl)
{
    recordingResponder user;
    nameDialog dialog("x");
    // With no script queued the dialog is cancelled at once, but it has been set up by then, which
    // is what the checks need.
    dialog.DoModal();
    QLabel* label = nullptr;
    for (auto* l : dialog.findChildren<QLabel*>())
        label = l;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->buddy(), dialog.control(1010));
    EXPECT_EQ(CDialog::controlId(dialog.control(1010)), 1010);
    // The label was added with id -1, which marks a control without an id of its own, and
    // controlId gives 0 for it.
    EXPECT_EQ(CDialog::controlId(label), 0);
}

TEST(modalRun, MultiLineEditsGiveCrLf)
{
    class multi : public CDialog {
    public:
        multi() : CDialog(1) { addMultiLineEdit(5, 0, 0, 100, 50); }
    } dialog;
    dialog.setControlText(5, "one\r\ntwo");
    // Qt's text edits separate lines with a bare line feed, so the carriage return has to be put
    // back when the text is read.
    EXPECT_EQ(dialog.controlText(5).view(), "one\r\ntwo");
}

TEST(helpViewer, RequestIsRecordedAndAMissingFileIsReported)
{
    recordingResponder user;
    setHelpFile("");
    showHelp(helpCommand::contents);
    EXPECT_TRUE(user.messages.empty());
    setHelpFile("/nonexistent/Quillane.hlp");
    showHelp(helpCommand::context, 0x30000 + 10306);
    // The request is recorded even though the file cannot be opened, so both the record and the
    // message can be checked.
    EXPECT_EQ(lastHelpRequest().context, 0x30000u + 10306);
    EXPECT_EQ(lastHelpRequest().file.view(), "/nonexistent/Quillane.hlp");
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_NE(user.lastMessage().text.find("/nonexistent/Quillane.hlp"), std::string::npos);
    // The help file is set for the whole process, so the missing path must not stay behind for
    // other tests.
    setHelpFile("");
}

} // namespace
