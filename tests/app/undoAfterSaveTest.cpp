// In every window with Undo and Redo the station is modified exactly when
// what the window shows differs from what was last saved or loaded, as Qt's
// undo stack keeps its clean index: an undo or redo past a save marks it
// modified, one back to the text saved does not; Ctrl+S then writes what the
// windows show, File > Save is enabled exactly then, and Exit and the frame's
// close ask exactly then. Sequences of keys as a user presses them in the
// program windows of the main frame and in the driver program editor, each
// step checked against a QUndoStack per window, the file read back after
// each save.
#include "batch/ui/CChangeProgramsDialog.h"
#include "g2driver/editor/CDriverObjectsPage.h"
#include "g2driver/editor/CEditDriverProgramDialog.h"
#include "g2driver/editor/CEditG2DeviceDriverDialog.h"
#include "g2driver/model/g2driver.h"
#include "g2driver/model/g2driverProgram.h"
#include "g2driver/model/g2driverTables.h"
#include "platform/recordingResponder.h"
#include "scl/gsclProgram.h"
#include "scl/sclTables.h"
#include "scl/ui/CG2DriverProgramEditor.h"
#include "scl/ui/CG2DriverProgramEditorThread.h"
#include "scl/ui/CProgramPropertiesDialog.h"
#include "scl/ui/CSclDoc.h"
#include "scl/ui/CSclView.h"
#include "screens/editor/screenDocuments.h"
#include "screens/model/fscreen.h"
#include "screens/model/screenTables.h"
#include "shell/CMainFrame.h"
#include "shell/CObjectListCtrl.h"
#include "shell/CSelectDialog.h"
#include "shell/CStationEditorApp.h"
#include "shell/commandIds.h"
#include "store/gstationState.h"
#include "store/stationFile.h"

#include "support/model/stationLines.h"
#include "support/ui/temporarySettings.h"
#include "support/ui/undoOracle.h"

#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>

namespace {

// A small undo limit, so that sequences push records out of the list.
constexpr int undoLimit = 5;

const std::string mainCode = "A=1\rB=2\rC=3\rD=4\rEND";

std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The code of the program block that begins with the line header in the
// station file, read back as the loader reads it; lines end in CR.
std::string savedCode(const std::string& path, const std::string& header)
{
    std::string text = "\r\n" + bytesOf(path);
    std::string opening = "\r\n" + header + "\r\n";
    size_t at = text.find(opening);
    if (at == std::string::npos)
        return "(no " + header + ")";
    at += opening.size() - 2;
    std::string closing = "\r\n" + header.substr(0, header.find_first_not_of('\t')) + "END\r\n";
    std::istringstream block(text.substr(at, text.find(closing, at) - at));
    std::string codeLines;
    for (std::string line; std::getline(block, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        size_t start = line.find_first_not_of('\t');
        if (start != std::string::npos && line.compare(start, 4, "CODE") == 0)
            codeLines += line + "\n";
    }
    gsclProgram reader;
    feedLines(codeLines, [&reader](int token, gstr& value) { return reader.loadLine(token, value); });
    return std::string(reader.code().view());
}

// What the view's document holds, lines joined by CR as a program's code.
std::string codeOf(const CSclView& view)
{
    const CSourceDoc& doc = *view.document();
    std::string code;
    for (int32_t line = 0; line < doc.getLineCount(); ++line) {
        if (line > 0)
            code += '\r';
        code.append(doc.lineText(line), static_cast<size_t>(doc.getLineLength(line)));
    }
    return code;
}

// Until the window is active, as a window system makes it some time after
// it is asked.
void bringForward(QWidget& window)
{
    window.activateWindow();
    for (int i = 0; i < 100 && QApplication::activeWindow() != &window; ++i)
        QTest::qWait(5);
}

// A key pressed in the view with the keyboard; a key of its window's menus
// acts there too.
void press(QWidget& view, QKeyCombination key)
{
    QTest::keyClick(&view, key.key(), key.keyboardModifiers());
    QApplication::processEvents();
}

// A key pressed where the keyboard is, as the user does.
void pressWhereTheKeyboardIs(QKeyCombination key)
{
    QWidget* focus = QApplication::focusWidget();
    press(focus ? *focus : *QApplication::activeWindow(), key);
}

// The keys of one step of a sequence, pressed in a program window: typed
// letters, n for Enter, < Backspace, E and H Ctrl+End and Ctrl+Home, A
// Ctrl+A, X Ctrl+X, V Ctrl+V, Z Ctrl+Z.
void pressKeysOf(char step, QWidget& view)
{
    switch (step) {
    case 'a': case 'b': case 'c': QTest::keyClick(&view, step); QApplication::processEvents(); break;
    case 'n': press(view, Qt::Key_Return); break;
    case '<': press(view, Qt::Key_Backspace); break;
    case 'E': press(view, Qt::ControlModifier | Qt::Key_End); break;
    case 'H': press(view, Qt::ControlModifier | Qt::Key_Home); break;
    case 'A': press(view, Qt::ControlModifier | Qt::Key_A); break;
    case 'X': press(view, Qt::ControlModifier | Qt::Key_X); break;
    case 'V': press(view, Qt::ControlModifier | Qt::Key_V); break;
    case 'Z': press(view, Qt::ControlModifier | Qt::Key_Z); break;
    default: ADD_FAILURE() << "no step " << step;
    }
}

// The steps that make one undo record each.
bool isEdit(char step) { return std::string("abcn<XV").find(step) != std::string::npos; }

// Whether the step makes its record: Backspace only past the start or over
// a selection, Ctrl+X over a selection, Ctrl+V with something cut.
bool stepCanBeTaken(char step, const CSclView& view, bool somethingCut)
{
    bool selected = view.hasSelection() && !(view.selStart == view.selEnd);
    switch (step) {
    case '<': return selected || (!view.hasSelection() && (view.caret.column > 0 || view.caret.line > 0));
    case 'X': return selected;
    case 'V': return somethingCut;
    default: return true;
    }
}

// The editor started on a station of two programs (Main of five lines,
// Other), a screen and a device driver with programs, opened from its file.
class undoAfterSave : public testing::Test {
protected:
    void SetUp() override
    {
        app_ = std::make_unique<CStationEditorApp>();
        ASSERT_TRUE(app_->InitInstance({"-nologo"}));
        frame = app_->mainFrame();
        station = settings_.folder() + "/plant.stn";
    }

    void TearDown() override
    {
        app_.reset();
        clearObjectDatabase(true);
        closeObjectDatabase();
        stationState() = gstationState{};
    }

public:
    // The station from its file as it was first, the frame in front.
    void openStation()
    {
        std::ofstream out(station, std::ios::binary);
        out << "PROGRAM Main\r\n\tCODE\t\tA=1\r\n\tCODE\t\tB=2\r\n\tCODE\t\tC=3\r\n\tCODE\t\tD=4\r\n\tCODE\t\tEND\r\n"
               "END\r\n\r\nPROGRAM Other\r\n\tCODE\t\tX=1\r\nEND\r\n\r\n"
               "SCREEN Overview\r\n\tBOUNDS\t\t0, 0, 320, 200\r\n\tLINE\r\n\t\tPOINTS\t\t10, 50, 30, 20\r\n"
               "\t\tLINE_STYLE\tDASHED, 2, FF-00-00\r\n\tEND\r\nEND\r\n\r\n"
            << std::ifstream(std::string(KORVEL_TEST_DATA_DIR) + "/g2driver/model/fixtures/meter.stn",
                             std::ios::binary)
                   .rdbuf();
        out.close();
        gfileName file;
        file.fullPath = gstr(station.c_str());
        ASSERT_EQ(frame->openFile(file), 0);
        frame->show();
        bringForward(*frame);
    }

    bool enabled(int command)
    {
        frame->updateCommandUi();
        return frame->commandStateOf(command).enabled;
    }

    static CSclGlobalView& viewOf(const gsclProgram& program)
    {
        return *dynamic_cast<CSclGlobalView*>(CSclGlobalDoc::find(&program)->views().front());
    }

    recordingResponder user;
    CMainFrame* frame = nullptr;
    std::string station;

private:
    temporarySettings settings_;
    std::unique_ptr<CStationEditorApp> app_;
};

// Sequences of steps in the program windows of the main frame, checked
// after each step: the keys of pressKeysOf in the active window, and 1 and
// 2 bring the window of Main or Other forward (opening it when closed), N
// makes the program PRGX with Shift+F6, Y is Edit > Redo, S Ctrl+S, P Alt+Enter
// and OK in Program Properties, C closes the active window, R replaces a text
// found nowhere in Main with Special > Modify/Duplicate Programs (which reads
// every window's text again), Q is File > Exit and W the frame's close, each
// answered Cancel when it asks, and q is Exit answered No.
class programWindows {
public:
    explicit programWindows(undoAfterSave& test) : test_(test) {}

    // Runs the steps; false once the station has closed.
    bool run(const std::string& steps)
    {
        for (char one : steps) {
            history_ += one;
            if (!step(one))
                return false;
            check();
            if (testing::Test::HasFatalFailure())
                return false;
        }
        return true;
    }

    // A random step of those a window in front or none can take.
    char randomStep(std::mt19937& random) const
    {
        static const std::string steps = "aaabbcnn<<EHAXVZZZZYYYSS12PCRQW";
        for (;;) {
            char step = steps[random() % steps.size()];
            bool anywhere = std::string("12SRQW").find(step) != std::string::npos;
            if (anywhere || (active_ && stepCanBeTaken(step, view(), !cut_.empty())))
                return step;
        }
    }

    bool modified() const
    {
        bool any = otherChanges_;
        for (const auto& [tag, window] : windows_)
            any = any || (window.oracle && window.oracle->modified());
        return any;
    }

private:
    struct window {
        std::unique_ptr<undoOracle> oracle; // null while closed
        std::string code;                   // what the program holds while its window is closed
    };

    CSclGlobalView& view() const { return undoAfterSave::viewOf(*station::programs().find(active_->c_str())); }

    void show(const std::string& tag)
    {
        gsclProgram* found = station::programs().find(tag.c_str());
        ASSERT_NE(found, nullptr) << tag << ", " << where();
        gsclProgram& program = *found;
        window& shown = windows_[tag];
        if (!shown.oracle) {
            std::string code(program.code().view());
            shown.oracle = std::make_unique<undoOracle>(code, undoLimit);
            CSclGlobalDoc::show(program);
            CSclGlobalDoc::find(&program)->undoLimit = undoLimit;
        } else {
            CSclGlobalDoc::show(program);
        }
        active_ = &windows_.find(tag)->first;
        bringForward(*test_.frame);
    }

    bool step(char step)
    {
        switch (step) {
        case '1': show("Main"); return !testing::Test::HasFatalFailure();
        case '2': show("Other"); return !testing::Test::HasFatalFailure();
        case 'N': newProgram(); return !testing::Test::HasFatalFailure();
        case 'Y':
            test_.frame->updateCommandUi();
            test_.frame->action(commandIds::redo)->trigger();
            windows_[*active_].oracle->redo();
            return true;
        case 'S': save(); return true;
        case 'P': properties(); return true;
        case 'C': closeWindow(); return true;
        case 'R': replaceNothing(); return true;
        case 'q':
            if (modified())
                test_.user.answers.push_back(ganswer::no);
            [[fallthrough]];
        case 'Q': return askedToClose([this] { test_.frame->action(commandIds::exitProgram)->trigger(); });
        case 'W': return askedToClose([this] { test_.frame->close(); });
        default: type(step); return !testing::Test::HasFatalFailure();
        }
    }

    void type(char step)
    {
        CSclGlobalView& shown = view();
        undoOracle& oracle = *windows_[*active_].oracle;
        std::string before = codeOf(shown);
        if (step == 'X')
            cut_ = "cut";
        ASSERT_EQ(QApplication::focusWidget(), &shown) << "the keyboard is elsewhere, " << where();
        pressKeysOf(step, shown);
        if (step == 'Z')
            oracle.undo();
        else if (isEdit(step))
            oracle.record(before, codeOf(shown));
    }

    void newProgram()
    {
        test_.user.scripts.push_back([](CProgramPropertiesDialog& d) {
            d.setControlText(CProgramPropertiesDialog::tagId, "PRGX");
            d.sendCommand(IDOK);
        });
        pressWhereTheKeyboardIs(Qt::ShiftModifier | Qt::Key_F6);
        otherChanges_ = true;
        show("PRGX");
    }

    void properties()
    {
        test_.user.scripts.push_back([](CProgramPropertiesDialog& d) { d.sendCommand(IDOK); });
        pressWhereTheKeyboardIs(Qt::AltModifier | Qt::Key_Return);
        otherChanges_ = true;
    }

    void closeWindow()
    {
        window& closing = windows_[*active_];
        closing.code = closing.oracle->shown();
        otherChanges_ = otherChanges_ || closing.oracle->modified();
        closing.oracle.reset();
        test_.frame->mdiArea()->activeSubWindow()->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        active_ = nullptr;
    }

    // The windows show the programs' code again: what they showed stays a
    // change of the station, but no undo leads back any more.
    void replaceNothing()
    {
        test_.user.scripts.push_back([](CChangeProgramsDialog& d) {
            d.setControlText(CBatchListDialog::findId, "QQQ");
            d.setControlText(CBatchListDialog::replaceId, "X");
            d.list().selectRow(d.list().indexOf(station::programs().find("Main")));
            d.sendCommand(CBatchListDialog::replaceAllId);
        });
        test_.frame->action(commandIds::modifyPrograms)->trigger();
        for (auto& [tag, shown] : windows_) {
            if (!shown.oracle)
                continue;
            otherChanges_ = otherChanges_ || shown.oracle->modified();
            shown.oracle = std::make_unique<undoOracle>(shown.oracle->shown(), undoLimit);
        }
    }

    void save()
    {
        pressWhereTheKeyboardIs(Qt::ControlModifier | Qt::Key_S);
        for (auto& [tag, shown] : windows_) {
            std::string code = shown.oracle ? shown.oracle->shown() : shown.code;
            EXPECT_EQ(savedCode(test_.station, "PROGRAM " + tag), code) << tag << ", " << where();
            if (shown.oracle)
                shown.oracle->saved();
        }
        otherChanges_ = false;
    }

    // Exit or the frame's close asks exactly while the station is modified,
    // and Cancel keeps it; without a question the station closes.
    bool askedToClose(const std::function<void()>& close)
    {
        size_t messages = test_.user.messages.size();
        close();
        bool asked = test_.user.messages.size() > messages;
        EXPECT_EQ(asked, modified()) << where();
        if (asked) {
            EXPECT_EQ(test_.user.lastMessage().text, "Save changes to plant.stn?") << where();
        }
        if (!stationState().open)
            return false;
        EXPECT_TRUE(asked) << "the station stayed open, " << where();
        test_.frame->show();
        bringForward(*test_.frame);
        return true;
    }

    void check()
    {
        for (const auto& [tag, shown] : windows_) {
            if (!shown.oracle)
                continue;
            const CSclGlobalView& view = undoAfterSave::viewOf(*station::programs().find(tag.c_str()));
            ASSERT_EQ(codeOf(view), shown.oracle->shown()) << tag << ", " << where();
        }
        EXPECT_EQ(test_.enabled(commandIds::fileSave), modified()) << "Save, " << where();
        EXPECT_EQ(stationState().modified != 0, modified()) << where();
        if (active_) {
            const undoOracle& oracle = *windows_[*active_].oracle;
            EXPECT_EQ(test_.enabled(commandIds::undo), oracle.canUndo()) << "Undo, " << where();
            EXPECT_EQ(test_.enabled(commandIds::redo), oracle.canRedo()) << "Redo, " << where();
        }
    }

    std::string where() const { return "after \"" + history_ + "\""; }

    undoAfterSave& test_;
    std::map<std::string, window> windows_;
    const std::string* active_ = nullptr;
    bool otherChanges_ = false;
    std::string cut_;
    std::string history_;
};

// The sequences of the report, and their kin: an undo past a save, a redo
// back to it, a new command where a redo would have led back, records
// pushed out of the list, two windows, a window closed with its changes or
// read again, another edit of the station, and the questions of Exit and the
// close.
TEST_F(undoAfterSave, EachStepLeavesTheStationModifiedExactlyWhileAWindowShowsWhatWasNotSaved)
{
    const struct {
        const char* steps;
        const char* code; // of Main in the file at the end
    } sequences[] = {
        {"NScSZSQ", nullptr},
        {"1EaZbSZSQ", nullptr},
        {"1AXZAXSZSQ", nullptr},
        {"1aSZYQ", "aA=1\rB=2\rC=3\rD=4\rEND"},
        {"1aSZaQq", "aA=1\rB=2\rC=3\rD=4\rEND"},
        {"1aZSYZW", nullptr},
        {"1abcabcSZZZZZZZQq", "abcabcA=1\rB=2\rC=3\rD=4\rEND"},
        {"1aS2bZ1ZQq", "aA=1\rB=2\rC=3\rD=4\rEND"},
        {"1a2b1Z2ZQ", nullptr},
        {"1aC2bZQq", nullptr},
        {"1aCS1ZQ", "aA=1\rB=2\rC=3\rD=4\rEND"},
        {"1aPZQq", nullptr},
        {"1aRZQq", nullptr},
        {"1aSbcbcbZZZZZQ", "aA=1\rB=2\rC=3\rD=4\rEND"},
        {"1nEn<SZZYYQ", "\rA=1\rB=2\rC=3\rD=4\rEND"},
    };
    for (const auto& sequence : sequences) {
        SCOPED_TRACE(sequence.steps);
        openStation();
        programWindows windows(*this);
        EXPECT_FALSE(windows.run(sequence.steps)) << "the station is still open";
        EXPECT_EQ(savedCode(station, "PROGRAM Main"), sequence.code ? sequence.code : mainCode);
        if (HasFatalFailure() || stationState().open)
            return;
    }
}

// Random sequences of the same steps, each from the station as its file
// holds it, until the station closes.
TEST_F(undoAfterSave, RandomSequencesKeepTheModifiedFlagAsTheWindowsUndoStacksDo)
{
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        openStation();
        programWindows windows(*this);
        std::mt19937 random(seed);
        bool open = windows.run("1");
        for (int step = 0; open && step < 80; ++step)
            open = windows.run(std::string(1, windows.randomStep(random)));
        if (open)
            windows.run("q");
        if (HasFatalFailure() || stationState().open)
            return;
    }
}

// The program Crc of the driver Meter in its dialog's driver program editor:
// the same keys, Y the editor's Edit > Redo, C its Close Window, 1 the
// program opened again from the dialog's list and P the dialog's Properties
// of it, cancelled, which first takes every window's text. The station is left alone
// until the dialog commits, which takes what the windows show; Cancel takes
// nothing. Checked after each step against a QUndoStack, and in the file
// Ctrl+S writes after the dialog.
TEST_F(undoAfterSave, TheDriverProgramEditorCommitsWhatItsWindowShowsAndCancelNothing)
{
    const struct {
        const char* steps;
        int end;
    } sequences[] = {
        {"aZ", IDOK}, {"abZ", IDOK}, {"aZY", IDOK}, {"abZZYb", IDOK}, {"AXZ", IDOK}, {"AXZY", IDOK},
        {"aC1Z", IDOK}, {"aPZ", IDOK}, {"aPZY", IDOK}, {"anEbZZZYY", IDOK}, {"abc", IDCANCEL},
        {"aPZY", IDCANCEL},
    };
    for (const auto& sequence : sequences) {
        std::string steps = sequence.steps;
        SCOPED_TRACE(steps + (sequence.end == IDOK ? ", OK" : ", Cancel"));
        openStation();
        const std::string before(station::g2Drivers().find("Meter")->programs().find("Crc")->code().view());
        std::string shown = before;
        user.scripts.push_back([&](CEditG2DeviceDriverDialog& dialog) {
            CDriverObjectsPage& page = dialog.objectsPage();
            auto openCrc = [&page] {
                auto& list = *page.controlAs<QListWidget>(CDriverObjectsPage::programListId);
                list.setCurrentItem(list.findItems(QStringLiteral("Crc"), Qt::MatchExactly).at(0));
                page.sendCommand(CDriverObjectsPage::editProgramId);
            };
            openCrc();
            CG2DriverProgramEditor& editor = CG2DriverProgramEditorThread::current()->frame();
            bringForward(editor);
            auto view = [&editor] {
                return dynamic_cast<CSclView*>(editor.mdiArea()->activeSubWindow()->widget());
            };
            std::optional<undoOracle> oracle(std::in_place, codeOf(*view()));
            for (size_t i = 0; i < steps.size(); ++i) {
                std::string where = "after \"" + steps.substr(0, i + 1) + "\"";
                if (steps[i] == 'Y') {
                    editor.updateCommandUi();
                    editor.action(commandIds::redo)->trigger();
                    oracle->redo();
                } else if (steps[i] == 'C') {
                    editor.routeCommand(commandIds::closeWindow);
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                } else if (steps[i] == 'P') {
                    page.sendCommand(CDriverObjectsPage::propertiesId);
                    EXPECT_EQ(user.dialogs.back().templateId, CEditDriverProgramDialog::templateId) << where;
                } else if (steps[i] == '1') {
                    openCrc();
                    for (int wait = 0; wait < 100 && !editor.mdiArea()->activeSubWindow(); ++wait)
                        QTest::qWait(5);
                    ASSERT_NE(editor.mdiArea()->activeSubWindow(), nullptr) << where;
                    oracle.emplace(codeOf(*view()));
                } else {
                    ASSERT_EQ(QApplication::focusWidget(), view()) << "the keyboard is elsewhere, " << where;
                    std::string was = codeOf(*view());
                    pressKeysOf(steps[i], *view());
                    if (steps[i] == 'Z')
                        oracle->undo();
                    else if (isEdit(steps[i]))
                        oracle->record(was, codeOf(*view()));
                }
                if (steps[i] == 'C')
                    continue;
                ASSERT_EQ(codeOf(*view()), oracle->shown()) << where;
                editor.updateCommandUi();
                EXPECT_EQ(editor.action(commandIds::undo)->isEnabled(), oracle->canUndo()) << where;
                EXPECT_EQ(editor.action(commandIds::redo)->isEnabled(), oracle->canRedo()) << where;
                EXPECT_EQ(stationState().modified, 0) << where;
            }
            shown = oracle->shown();
            dialog.sendCommand(sequence.end);
        });
        CSelectDialog& drivers = *frame->listWindowAt(mainWindow::deviceDrivers);
        drivers.show();
        drivers.list().selectRow(drivers.list().indexOf(station::g2Drivers().find("Meter")));
        drivers.sendCommand(CSelectDialog::editId);
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(stationState().modified != 0, sequence.end == IDOK);
        bringForward(*frame);
        pressWhereTheKeyboardIs(Qt::ControlModifier | Qt::Key_S);
        std::string code(station::g2Drivers().find("Meter")->programs().find("Crc")->code().view());
        EXPECT_EQ(code, sequence.end == IDOK ? shown : before);
        if (sequence.end == IDOK) {
            EXPECT_EQ(savedCode(station, "\tPROGRAM\t\tCrc"), shown);
        }
        frame->close();
        EXPECT_EQ(stationState().open, 0);
        if (HasFatalFailure())
            return;
    }
}

// A screen window has no Undo or Redo: both stay disabled there, Ctrl+Z
// takes nothing back, and an edit of the screen keeps the station modified
// until Ctrl+S writes it.
TEST_F(undoAfterSave, AScreenWindowHasNoUndoAndItsEditsStayUntilSaved)
{
    openStation();
    fscreen& overview = *station::screens().find("Overview");
    openScreenDocument(overview);
    bringForward(*frame);
    QWidget& view = *QApplication::focusWidget();
    press(view, Qt::ControlModifier | Qt::Key_A);
    EXPECT_FALSE(enabled(commandIds::undo));
    press(view, Qt::Key_Delete);
    EXPECT_EQ(overview.firstObject(), nullptr);
    EXPECT_FALSE(enabled(commandIds::undo));
    EXPECT_FALSE(enabled(commandIds::redo));
    press(view, Qt::ControlModifier | Qt::Key_Z);
    EXPECT_EQ(overview.firstObject(), nullptr);
    EXPECT_TRUE(enabled(commandIds::fileSave));
    pressWhereTheKeyboardIs(Qt::ControlModifier | Qt::Key_S);
    EXPECT_EQ(stationState().modified, 0);
    EXPECT_EQ(bytesOf(station).find("\tLINE"), std::string::npos);
}

} // namespace
