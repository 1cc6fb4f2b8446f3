/*
 * Tests the list window of the station's screens: its commands to open, add, copy, rename and
 * delete, and the editor services that other parts call before they delete a program. Modal
 * dialogs are answered by scripts that are queued in user.scripts before the command that opens
 * them, because the dialog runs inside that command. The checks compare three places that have to
 * agree: the station's table of screens, the rows of the list and the open screen documents.
 */
#include "screenEditorFixture.h"

#include "scl/sclTables.h"
#include "screens/editor/CScreenPropertiesDialog.h"
#include "screens/editor/CScreensDialog.h"
#include "scl/gsclProgram.h"
#include "screens/model/gdrawingProperties.h"
#include "screens/model/screenTables.h"
#include "shell/CObjectListCtrl.h"
#include "shell/screenEditorServices.h"

#include <QLineEdit>

// Adds the screens list window to the editor fixture. The pointer is only borrowed from the frame,
// so nothing here deletes it.
class screensWindow : public screenEditorTest {
protected:
    void SetUp() override
    {
        // Must come first, since the frame that is asked for the window is set up by the base
        // class.
        screenEditorTest::SetUp();
        window = dynamic_cast<CScreensDialog*>(frame->listWindowAt(CMainFrame::screens));
        ASSERT_NE(window, nullptr);
    }

    // Looks the row up by the screen itself, because row numbers change as screens are added,
    // renamed or deleted.
    void selectRow(const fscreen& screen) { window->list().selectRow(window->list().indexOf(&screen)); }

    CScreensDialog* window = nullptr;
};

TEST_F(screensWindow, ListsEveryScreenAndOpensTheSelectedOne)
{
    ASSERT_EQ(window->list().rowCount(), 2);
    // The rows are in the order of the names shown, not of the tags: Detail has no title and shows
    // its tag, while Overview shows "Plant overview".
    EXPECT_EQ(window->list().nameAt(0), gstr("Detail"));
    EXPECT_EQ(window->list().nameAt(1), gstr("Plant overview"));
    fscreen& detail = screenOf("Detail");
    selectRow(detail);
    window->sendCommand(CSelectDialog::editId);
    CScreenDoc* doc = findScreenDocument(detail);
    ASSERT_NE(doc, nullptr);
    auto* child = qobject_cast<QMdiSubWindow*>(doc->views().front()->parentWidget());
    child->showMinimized();
    // Editing a screen that is already open restores its window and must not make a second
    // document.
    window->sendCommand(CSelectDialog::editId);
    EXPECT_FALSE(child->isMinimized());
    EXPECT_EQ(app->screenTemplate().documents().size(), 1u);
}

TEST_F(screensWindow, NewAndDuplicateAddTheirRowSelected)
{
    user.scripts.push_back([](CDialog& d) {
        d.setControlText(CScreenPropertiesDialog::tagId, "Alarms");
        d.sendCommand(IDOK);
    });
    frame->routeCommand(32866);
    fscreen* made = station::screens().find("Alarms");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(window->list().getSelectedObject(), made);
    EXPECT_EQ(stationState().modified, 1);
    EXPECT_NE(findScreenDocument(*made), nullptr);

    user.scripts.push_back([](CDialog& d) {
        d.setControlText(CScreenPropertiesDialog::tagId, "Alarms 2");
        d.sendCommand(IDOK);
    });
    // Copies the selected row, which is the screen just made, so the list goes from 3 rows to 4.
    window->sendCommand(CSelectDialog::duplicateId);
    EXPECT_EQ(window->list().rowCount(), 4);
    EXPECT_EQ(window->list().getSelectedObject(), station::screens().find("Alarms 2"));

    // Cancel changes nothing.
    stationState().modified = 0;
    // With no script queued the dialog is cancelled, so neither the list nor the modified mark may
    // change.
    window->sendCommand(CSelectDialog::duplicateId);
    EXPECT_EQ(window->list().rowCount(), 4);
    EXPECT_EQ(stationState().modified, 0);
}

TEST_F(screensWindow, PropertiesRenamesTheRowAndTheOpenWindow)
{
    fscreen& detail = screenOf("Detail");
    CScreenView& view = openView(detail);
    selectRow(detail);
    user.scripts.push_back([](CDialog& d) {
        // The tag of an existing screen cannot be edited here; only its name changes.
        EXPECT_TRUE(d.controlAs<QLineEdit>(CScreenPropertiesDialog::tagId)->isReadOnly());
        d.setControlText(CScreenPropertiesDialog::nameId, "Zoomed detail");
        d.sendCommand(IDOK);
    });
    window->sendCommand(CScreensDialog::propertiesId);
    EXPECT_EQ(detail.getTitle(false), gstr("Zoomed detail"));
    EXPECT_EQ(window->list().nameAt(window->list().indexOf(&detail)), gstr("Zoomed detail"));
    // The new name must reach the open subwindow too, without reopening it.
    EXPECT_EQ(view.parentWidget()->windowTitle(), "Zoomed detail");
}

TEST_F(screensWindow, DeletingRefusesUsedScreensAndEmptiesAClipboardThatOpensIt)
{
    fscreen& detail = screenOf("Detail");
    fscreen& overview = screenOf("Overview");
    openView(detail);
    selectRow(detail);
    // Refused because a control on Overview opens Detail: one message appears and the screen stays
    // in the table.
    window->sendCommand(CSelectDialog::deleteId);
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0].promptId, 20024);
    EXPECT_EQ(station::screens().find("Detail"), &detail);

    // The control that opens Detail goes to the clipboard and leaves Overview.
    ggraphObject* opener = nullptr;
    // Finds that control by its kind and its left bound of 100, as it is the one that has to go.
    for (ggraphObject* o = overview.firstObject(); o; o = o->getNext()) {
        if (o->getPropertyMask() == ggraphObject::maskControl && o->getBounds().left == 100)
            opener = o;
    }
    ASSERT_NE(opener, nullptr);
    overview.emptySelection();
    overview.selectObject(opener);
    overview.gatherSelection();
    overview.cutSelection();
    // After the cut the clipboard is what still refers to Detail. A clipboard does not block the
    // deletion, but it has to be emptied by it, or a paste would bring back a control for a
    // missing screen.
    ASSERT_TRUE(clipboardScreen().usesScreen(&detail));

    window->sendCommand(CSelectDialog::deleteId);
    EXPECT_EQ(station::screens().find("Detail"), nullptr);
    EXPECT_EQ(clipboardScreen().firstObject(), nullptr);
    // Deleting also closes the open window of the screen. The reference detail must not be used
    // from here on.
    EXPECT_EQ(app->screenTemplate().documents().size(), 0u);
    EXPECT_EQ(window->list().rowCount(), 1);
    // The remaining row has become the selected one, which is why the next delete needs no
    // selectRow().
    EXPECT_TRUE(window->isControlEnabled(CScreensDialog::propertiesId));

    // The last screen: the list empties and the row buttons go grey.
    window->sendCommand(CSelectDialog::deleteId);
    EXPECT_EQ(window->list().rowCount(), 0);
    for (int id : {CSelectDialog::editId, CSelectDialog::deleteId, CSelectDialog::duplicateId,
                   CScreensDialog::propertiesId})
        EXPECT_FALSE(window->isControlEnabled(id)) << id;
}

TEST_F(screensWindow, TheEditorAnswersForProgramsAndRegistersBeingDeleted)
{
    screenEditorServices* editor = screenEditor();
    ASSERT_NE(editor, nullptr);
    fscreen& overview = screenOf("Overview");
    gsclProgram* start = station::programs().find("Start");
    ASSERT_NE(start, nullptr);
    EXPECT_FALSE(editor->clipboardUsesProgram(*start));
    overview.emptySelection();
    overview.selectObject(overview.firstObject());
    overview.gatherSelection();
    // Merging the selected control makes the defaults complete for the control tool; copying it
    // puts its program on the clipboard. Both then depend on Start.
    drawingDefaults().mergeFrom(overview.getSelectionProperties());
    overview.copySelection();
    EXPECT_TRUE(editor->clipboardUsesProgram(*start));
    EXPECT_TRUE(drawingDefaults().isComplete(fscreen::toolControl));
    editor->forgetProgram(*start);
    // Forgetting the program takes it out of the defaults, and without it they are no longer
    // complete for a control.
    EXPECT_FALSE(drawingDefaults().isComplete(fscreen::toolControl));
    editor->emptyClipboard();
    EXPECT_EQ(clipboardScreen().firstObject(), nullptr);
    // The defaults are shared through a free function, so they are cleared to keep this control's
    // look out of later tests.
    drawingDefaults().reset();
}
