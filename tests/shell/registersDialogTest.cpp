/*
 * Drives the register list dialog through its button commands and checks the rows, the selection,
 * the station's modified count and what the screen editor is told. No real edit dialog opens: the
 * fixture installs a handler that logs the request in runs and takes the next function queued in
 * answers, whose return value stands for the user's choice. Tests therefore queue an answer before
 * they send the command. Registers, station state, the dialog handler and the screen editor
 * services are shared by the whole program, so the fixture sets them up before a test and puts
 * them back after it.
 */
#include "platform/recordingResponder.h"
#include "registers/gregister.h"
#include "registers/registerTables.h"
#include "shell/CObjectListCtrl.h"
#include "shell/CRegistersDialog.h"
#include "shell/registerDialogs.h"
#include "shell/screenEditorServices.h"
#include "store/gobjectType.h"
#include "store/gstationState.h"

#include "support/ui/temporarySettings.h"

#include <QApplication>
#include <QResizeEvent>
#include <deque>
#include <functional>
#include <map>
#include <gtest/gtest.h>

namespace {

// Codes 1 to 3 pick bistate, digital and analog; any other code, not just 4, falls through to
// string.
const gobjectType& typeOfClass(int code)
{
    switch (code) {
    case 1: return objectTypes::bistateRegister();
    case 2: return objectTypes::digitalRegister();
    case 3: return objectTypes::analogRegister();
    default: return objectTypes::stringRegister();
    }
}

// What the user does in a register dialog: the run's arguments go to the
// test, which answers the register the dialog made or edited (null: Cancel).
struct dialogRun {
    int classCode;
    // The two pointers tell the commands apart: New passes null for both, Duplicate passes the
    // source as start with edited null, and Edit passes the same register in both.
    gregister* start;
    gregister* edited;
};

// Stands in for the screen editor and writes calls down as text, so a test can compare a whole
// sequence at once. Tags are copied into strings, which keeps the log readable after a register is
// deleted.
struct screenEditorLog : screenEditorServices {
    void registerAdded(gregister& reg) override { barChanges.push_back("added " + tagOf(reg)); }
    void registerChanged(gregister& reg, const gstrSlice& titleBefore) override
    {
        // The title comes from before the edit. Changing only the level leaves it alone, hence
        // "changed ALARM1 from ALARM1" in the edit test.
        barChanges.push_back("changed " + tagOf(reg) + " from " + std::string(titleBefore.view()));
    }
    void registerRemoved(gregister& reg) override { barChanges.push_back("removed " + tagOf(reg)); }
    void registersReplaced(const std::vector<gregister*>&, const std::vector<gregister*>&) override {}
    static std::string tagOf(const gregister& reg) { return std::string(reg.getTag().view()); }
    void forgetRegister(gregister& reg) override { forgotten.push_back(reg.getTag().view().data()); }
    bool clipboardUsesRegister(const gregister& reg) override { return clipboardHolds == &reg; }
    void emptyClipboard() override
    {
        ++clipboardEmptied;
        // Once emptied, the clipboard matches no register, so a later delete leaves
        // clipboardEmptied at 1.
        clipboardHolds = nullptr;
    }

    // What the drawing-properties bar's register lists were told.
    std::vector<std::string> barChanges;
    std::vector<std::string> forgotten;
    const gregister* clipboardHolds = nullptr;
    int clipboardEmptied = 0;
};

// A screen indicator that shows a register.
struct indicator : greferrer {
    // This text becomes the last line of the message that refuses a delete.
    void describeReferrer(gstr& text) const override { text.append("Indicator on screen S1"); }
};

class registersDialog : public testing::Test {
protected:
    // The previous editor must be read before the log replaces it, or TearDown would have nothing
    // to restore.
    void SetUp() override
    {
        station::registers().deleteAll();
        installRegisterDialogs([this](int code, gregister* start, gregister* edited, QWidget*) -> gregister* {
            // The run is logged before the queue is looked at, so a command with no answer queued
            // still counts as a run and then acts like Cancel.
            runs.push_back({code, start, edited});
            if (answers.empty())
                return nullptr;
            auto answer = std::move(answers.front());
            answers.pop_front();
            return answer(code, start, edited);
        });
        previousEditor = screenEditor();
        installScreenEditorServices(&editor);
        window.create(nullptr);
    }

    // The handler captures this fixture, so it has to be removed before the fixture is destroyed.
    // Resetting the station state keeps one test's modified count out of the next.
    void TearDown() override
    {
        installRegisterDialogs({});
        installScreenEditorServices(previousEditor);
        station::registers().deleteAll();
        stationState() = gstationState{};
    }

    // Puts a register straight into the station, bypassing the dialog; an open list shows it only
    // after window.refresh().
    gregister* define(const char* tag, int code, int level = 0)
    {
        gregister* reg = station::registers().define(tag);
        reg->setObjectType(typeOfClass(code));
        reg->setLevel(level);
        return reg;
    }

    // The dialog makes a new register with that tag and level.
    void answerNew(const char* tag, int level = 0)
    {
        // The class comes from the code the dialog passes, so the new register matches the button
        // pressed. Only the tag pointer is captured: the text must live until the answer runs, as
        // a literal does.
        answers.push_back([this, tag, level](int code, gregister*, gregister*) { return define(tag, code, level); });
    }

    void answerCancel()
    {
        answers.push_back([](int, gregister*, gregister*) { return nullptr; });
    }

    CObjectListCtrl& list() { return window.list(); }
    int selectedImage() { return list().rowImage(list().getSelectedIndex()); }

    temporarySettings temp;
    recordingResponder user;
    screenEditorLog editor;
    screenEditorServices* previousEditor = nullptr;
    std::vector<dialogRun> runs;
    std::deque<std::function<gregister*(int, gregister*, gregister*)>> answers;
    // Declared last, so it is destroyed first, while the log and the answers still exist.
    CRegistersDialog window;
};

TEST_F(registersDialog, NewBistateShowsItsAlarmAndEditChangesTheImageInPlace)
{
    answerNew("ALARM1", 3);
    window.sendCommand(CRegistersDialog::newBistateId);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].classCode, 1);
    EXPECT_EQ(runs[0].start, nullptr);
    EXPECT_EQ(runs[0].edited, nullptr);
    ASSERT_EQ(list().rowCount(), 1);
    // A bistate's image depends on its level: these tests see image 0 at levels 3 and 4, and image
    // 1 at levels 0, 1 and 2.
    EXPECT_EQ(selectedImage(), 0);
    EXPECT_EQ(stationState().modified, 1);
    EXPECT_EQ(editor.barChanges, (std::vector<std::string>{"added ALARM1"}));
    EXPECT_TRUE(window.isControlEnabled(CSelectDialog::editId));

    gregister* reg = station::registers().find("ALARM1");
    // Back to 0, so that the 1 expected below can only come from the edit.
    stationState().modified = 0;
    answers.push_back([](int, gregister* start, gregister* edited) {
        edited->setLevel(1);
        return start;
    });
    window.sendCommand(CSelectDialog::editId);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].start, reg);
    EXPECT_EQ(runs[1].edited, reg);
    EXPECT_EQ(list().objectAt(0), reg);
    EXPECT_EQ(list().rowImage(0), 1);
    EXPECT_EQ(stationState().modified, 1);
    EXPECT_EQ(editor.barChanges, (std::vector<std::string>{"added ALARM1", "changed ALARM1 from ALARM1"}));
}

TEST_F(registersDialog, EachNewButtonMakesItsClass)
{
    // Image and class code agree in these cases; the bistate gets 1 because answerNew leaves its
    // level at 0.
    struct newCase {
        int button;
        int classCode;
        int image;
    } cases[] = {
        {CRegistersDialog::newDigitalId, 2, 2},
        {CRegistersDialog::newAnalogId, 3, 3},
        {CRegistersDialog::newStringId, 4, 4},
        {CRegistersDialog::newBistateId, 1, 1},
    };
    int n = 0;
    for (const newCase& c : cases) {
        static const char* tags[] = {"D", "A", "S", "B"};
        answerNew(tags[n++]);
        window.sendCommand(c.button);
        EXPECT_EQ(runs.back().classCode, c.classCode);
        EXPECT_EQ(selectedImage(), c.image);
    }
    // The main frame's New Register runs them by the chosen type.
    answerNew("S2");
    // The type chosen here counts from 0, so 3 runs class code 4, a string register.
    window.newRegister(3);
    EXPECT_EQ(runs.back().classCode, 4);
    EXPECT_EQ(list().rowCount(), 5);
}

TEST_F(registersDialog, DuplicateAddsASelectedRowOfTheSameClass)
{
    gregister* flow = define("FLOW", 3);
    window.refresh();
    answerNew("FLOW2");
    window.sendCommand(CSelectDialog::duplicateId);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].classCode, 3);
    EXPECT_EQ(runs[0].start, flow);
    EXPECT_EQ(runs[0].edited, nullptr);
    ASSERT_EQ(list().rowCount(), 2);
    EXPECT_EQ(list().getSelectedObject(), station::registers().find("FLOW2"));
    EXPECT_EQ(selectedImage(), 3);
    EXPECT_EQ(stationState().modified, 1);
    EXPECT_EQ(editor.barChanges, (std::vector<std::string>{"added FLOW2"}));
}

TEST_F(registersDialog, CancelChangesNothing)
{
    define("R", 2);
    window.refresh();
    answerCancel();
    window.sendCommand(CRegistersDialog::newAnalogId);
    answerCancel();
    window.sendCommand(CSelectDialog::editId);
    answerCancel();
    window.sendCommand(CSelectDialog::duplicateId);
    // Three runs show that Edit and Duplicate did reach the dialog, since both do nothing without
    // a selected row.
    EXPECT_EQ(runs.size(), 3u);
    EXPECT_EQ(list().rowCount(), 1);
    EXPECT_EQ(stationState().modified, 0);
    EXPECT_TRUE(editor.barChanges.empty());
}

TEST_F(registersDialog, FillShowsEveryRegisterWithItsImage)
{
    define("B0", 1, 4);
    define("B1", 1, 2);
    define("D", 2);
    define("S", 4);
    window.refresh();
    ASSERT_EQ(list().rowCount(), 4);
    std::map<std::string, int> images;
    // Keyed by tag, so the check does not depend on the order of the rows.
    for (int i = 0; i < list().rowCount(); ++i)
        images[list().tagAt(i).view().data()] = list().rowImage(i);
    EXPECT_EQ(images, (std::map<std::string, int>{{"B0", 0}, {"B1", 1}, {"D", 2}, {"S", 4}}));
    EXPECT_TRUE(window.canCreateObjects());
    // With an empty handler there is no way to make a register, and the window reports that.
    installRegisterDialogs({});
    EXPECT_FALSE(window.canCreateObjects());
}

TEST_F(registersDialog, RegisterInUseIsNotDeleted)
{
    gregister* reg = define("LEVEL", 3);
    indicator screenObject;
    gusesList uses(&screenObject);
    // Links the indicator to the register's list of users, which is what blocks the delete.
    uses.add(reg->usedBy());
    window.refresh();
    window.sendCommand(CSelectDialog::deleteId);
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.lastMessage().text,
              "You cannot delete this item because it is used by the following:\n\nIndicator on screen S1");
    EXPECT_EQ(list().rowCount(), 1);
    EXPECT_EQ(station::registers().find("LEVEL"), reg);
    EXPECT_EQ(stationState().modified, 0);
    EXPECT_TRUE(editor.forgotten.empty());
    uses.clear();
}

TEST_F(registersDialog, DeleteForgetsTheRegisterEverywhere)
{
    gregister* copied = define("COPIED", 2);
    define("OTHER", 2);
    editor.clipboardHolds = copied;
    window.refresh();
    // The row is looked up by register, as its place in the list is not assumed.
    list().selectRow(list().indexOf(copied));
    window.sendCommand(CSelectDialog::deleteId);
    EXPECT_TRUE(user.messages.empty());
    EXPECT_EQ(station::registers().find("COPIED"), nullptr);
    EXPECT_EQ(editor.clipboardEmptied, 1);
    EXPECT_EQ(editor.forgotten, (std::vector<std::string>{"COPIED"}));
    EXPECT_EQ(editor.barChanges, (std::vector<std::string>{"removed COPIED"}));
    EXPECT_EQ(stationState().modified, 1);
    ASSERT_EQ(list().rowCount(), 1);
    // Delete still being enabled means the remaining row was selected after the first one went, so
    // the next command needs no selectRow.
    EXPECT_TRUE(window.isControlEnabled(CSelectDialog::deleteId));

    // The last one: the selection buttons go off.
    window.sendCommand(CSelectDialog::deleteId);
    EXPECT_EQ(list().rowCount(), 0);
    EXPECT_EQ(editor.clipboardEmptied, 1);
    for (int id : {CSelectDialog::editId, CSelectDialog::deleteId, CSelectDialog::duplicateId})
        EXPECT_FALSE(window.isControlEnabled(id)) << id;
    // Nothing selected: nothing to do.
    window.sendCommand(CSelectDialog::deleteId);
    window.sendCommand(CSelectDialog::editId);
    EXPECT_TRUE(runs.empty());
}

TEST_F(registersDialog, AddedButtonsFollowTheRightEdge)
{
    QWidget* newString = window.control(CRegistersDialog::newStringId);
    int fromRight = window.width() - newString->x();
    window.resize(window.width() + 60, window.height() + 20);
    // Qt holds back the resize event of a widget that is not shown, so it is sent by hand. The
    // window grew by 60, so the button's x must grow by 60 to keep its distance from the right
    // edge.
    QResizeEvent resized(window.size(), window.size());
    QApplication::sendEvent(&window, &resized);
    EXPECT_EQ(window.width() - newString->x(), fromRight);
    EXPECT_EQ(window.control(CSelectDialog::closeId)->x(), newString->x());
}

} // namespace
