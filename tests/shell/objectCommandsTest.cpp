/*
 * Drives the main frame's commands for driver libraries, image libraries, tool dialogs and printer
 * setup by their command numbers, as the menu would. A test first queues its answers in the
 * responder, the files chosen and the scripts that work the dialogs, and then routes the command,
 * which has run its dialogs by the time it returns. The outcome is read from the station's tables,
 * the driver library, the settings and the requests the responder recorded.
 */
#include "mainFrameFixture.h"

#include "g2driver/model/g2driver.h"
#include "g2driver/model/g2driverTables.h"
#include "legacy/glegacyDriver.h"
#include "legacy/legacyTables.h"
#include "ports/portTables.h"
#include "screens/model/gimageLibrary.h"
#include "shell/CImportDriversDialog.h"
#include "shell/CObjectListCtrl.h"
#include "shell/CSelectDialog.h"
#include "platform/printSetup.h"
#include "platform/settingsStore.h"
#include "ports/gserialPort.h"
#include "shell/commandIds.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The import list shows a driver by its title, or by its tag when it has none, so these appear as
// Alpha, beta and Gamma, in an order that ignores case. The mask is not offered.
const char* const libraryText = "G2DRIVER PLC\n\tTITLE\t\tbeta\nEND\n"
                                "G2DRIVER Alpha\nEND\n"
                                "DRIVER Old\n\tTITLE\t\tGamma\nEND\n"
                                "MASK M9\n\tPATTERN2\t#\n\tBUFFER_SIZE\t8\n\tTIMEOUT\t\t1\nEND\n";

// Adds a driver library file to the started editor, for the tests to import or to open as a
// document.
class objectCommands : public mainFrameTest {
protected:
    void SetUp() override
    {
        // The base starts the editor and sets frame, which would stay null without this call.
        mainFrameTest::SetUp();
        library = file("drivers.korvel-drivers", libraryText);
    }

    static std::vector<std::string> itemsOf(CDialog& d)
    {
        std::vector<std::string> items;
        for (int i = 0; i < d.itemCount(CImportDriversDialog::listId); ++i)
            items.push_back(std::string(d.itemText(CImportDriversDialog::listId, i).view()));
        return items;
    }

    // Static like itemsOf, so that scripts that capture nothing can call it.
    static QListWidget& listOf(CDialog& d) { return *d.controlAs<QListWidget>(CImportDriversDialog::listId); }

    // Sums the library tables an import goes through; zero after a command means nothing was left
    // behind there.
    int libraryEntries() const
    {
        return driverLibrary::g2Drivers().count() + driverLibrary::legacyDrivers().count() +
               driverLibrary::legacyMasks().count();
    }

    std::string library;
};

TEST_F(objectCommands, ImportMovesTheSelectedDriversUnderFreeTags)
{
    // Takes the tag PLC in the station beforehand, so the library's own PLC has to come in as
    // PLC-2.
    station::g2Drivers().define("PLC");
    EXPECT_TRUE(enabled(32881));
    user.chosenFiles.push_back(library);
    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Import Device Drivers");
        EXPECT_EQ(itemsOf(d), (std::vector<std::string>{"Alpha", "beta", "Gamma"}));
        EXPECT_FALSE(d.isControlEnabled(IDOK));
        // Rows 1 and 2 are beta and Gamma; Alpha stays unselected and must not reach the station.
        listOf(d).item(1)->setSelected(true);
        listOf(d).item(2)->setSelected(true);
        EXPECT_TRUE(d.isControlEnabled(IDOK));
        d.sendCommand(IDOK);
    });
    frame->routeCommand(32881);
    ASSERT_EQ(user.dialogs.size(), 1u);
    EXPECT_EQ(user.dialogs[0].result, IDOK);
    const fileDialogRequest& asked = user.fileDialogs.at(0);
    EXPECT_EQ(asked.mode, fileDialogMode::openExisting);
    EXPECT_EQ(asked.filter, "Device Driver Libraries|*.korvel-drivers;*.kdl|All Files|*.*||");

    ASSERT_NE(station::g2Drivers().find("PLC-2"), nullptr);
    EXPECT_EQ(station::g2Drivers().find("PLC-2")->getTitle(false).view(), "beta");
    EXPECT_NE(station::legacyDrivers().find("Old"), nullptr);
    EXPECT_EQ(station::g2Drivers().find("Alpha"), nullptr);
    // Alpha and the mask were not imported, yet they are gone from the library tables too.
    EXPECT_EQ(libraryEntries(), 0);
    EXPECT_EQ(stationState().modified, 1);
    EXPECT_EQ(frame->listWindowAt(CMainFrame::deviceDrivers)->list().rowCount(), 2);
    EXPECT_EQ(frame->listWindowAt(CMainFrame::legacyDeviceDrivers)->list().rowCount(), 1);
    EXPECT_EQ(frame->lastLibraryPath().view(), library);

    // The next import starts from that library.
    frame->routeCommand(32881);
    // No file is queued this time; the request alone is looked at, and its name comes without the
    // extension.
    EXPECT_EQ(user.fileDialogs.at(1).folder, temp.folder());
    EXPECT_EQ(user.fileDialogs.at(1).fileName, "drivers");
}

TEST_F(objectCommands, CancelledOrFailedImportLeavesTheStationAsItWas)
{
    user.chosenFiles.push_back(library);
    user.scripts.push_back([](CDialog& d) {
        listOf(d).selectAll();
        EXPECT_TRUE(d.isControlEnabled(IDOK));
        listOf(d).clearSelection();
        EXPECT_FALSE(d.isControlEnabled(IDOK));
        d.sendCommand(IDCANCEL);
    });
    frame->routeCommand(32881);
    EXPECT_EQ(user.dialogs.at(0).result, IDCANCEL);
    EXPECT_EQ(libraryEntries(), 0);
    EXPECT_EQ(station::g2Drivers().count(), 0);
    EXPECT_EQ(stationState().modified, 0);

    // A library without drivers: nothing to pick, Enter does not import.
    user.chosenFiles.push_back(file("masks.kdl", "MASK M1\n\tPATTERN2\t#\n\tBUFFER_SIZE\t8\n\tTIMEOUT\t\t1\nEND\n"));
    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.itemCount(CImportDriversDialog::listId), 0);
        // OK sent straight to the dialog leaves it open, as nothing is selected; the script then
        // returns without closing it, and the result counts as a cancel.
        d.sendCommand(IDOK);
        EXPECT_FALSE(d.hasEnded());
    });
    frame->routeCommand(32881);
    EXPECT_EQ(user.dialogs.at(1).result, IDCANCEL);

    // A library that does not load: its message, no dialog.
    user.chosenFiles.push_back(file("bad.kdl", "PORT P1\nEND\n"));
    frame->routeCommand(32881);
    EXPECT_EQ(user.dialogs.size(), 2u);
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.lastMessage().text.rfind("Object type not allowed in device driver library on line 1", 0), 0u);
    EXPECT_EQ(libraryEntries(), 0);
    EXPECT_EQ(stationState().modified, 0);
    // The import from masks.kdl was cancelled, yet its path is the one remembered; bad.kdl did not
    // load and does not replace it.
    EXPECT_TRUE(frame->lastLibraryPath().view().ends_with("masks.kdl"));
}

TEST_F(objectCommands, SaveDeviceDriversWritesOnlyTheDrivers)
{
    EXPECT_FALSE(enabled(32882));
    station::serialPorts().define("COM1");
    station::g2Drivers().define("G1");
    // Set by hand to show that saving the drivers does not clear it, as the station itself is
    // still unsaved.
    stationState().modified = 1;
    EXPECT_TRUE(enabled(32882));
    std::string target = path("out.kdl");
    user.chosenFiles.push_back(target);
    frame->routeCommand(32882);
    EXPECT_EQ(user.fileDialogs.at(0).filter, "Device Driver Library|*.korvel-drivers;*.kdl||");
    std::string written = bytesOf(target);
    EXPECT_NE(written.find("G2DRIVER G1"), std::string::npos);
    EXPECT_EQ(written.find("PORT"), std::string::npos);
    EXPECT_EQ(stationState().modified, 1);
    EXPECT_TRUE(frame->untitled());
    EXPECT_EQ(frame->windowTitle(), "Untitled - K.O.R.V.E.L. Quillane");
    EXPECT_EQ(frame->lastLibraryPath().view(), target);
}

TEST_F(objectCommands, LoadAndReloadImagesKeepTheSetting)
{
    EXPECT_FALSE(enabled(32914));
    // An image library of one placeholder picture of a single pixel.
    const char library[] = {0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 2, 5, 0};
    // The length is passed because the data holds zero bytes; a string made from the pointer alone
    // would end at the first.
    std::string images = file("pictures.kil", std::string(library, sizeof library));
    user.chosenFiles.push_back(images);
    frame->routeCommand(32858);
    const fileDialogRequest& asked = user.fileDialogs.at(0);
    EXPECT_EQ(asked.title, "Load Images");
    EXPECT_EQ(asked.filter, "Image Libraries|*.korvel-images;*.kil|All Files|*.*||");
    EXPECT_EQ(profileString("Settings", "Image Library", "").view(), images);
    EXPECT_TRUE(enabled(32914));

    // A library that cannot be read keeps the setting.
    user.chosenFiles.push_back(path("missing.kil"));
    frame->routeCommand(32858);
    EXPECT_EQ(profileString("Settings", "Image Library", "").view(), images);

    // Reloading keeps the setting while the file is there; once the file is gone it clears the
    // setting, which disables the command again.
    frame->routeCommand(32914);
    EXPECT_EQ(profileString("Settings", "Image Library", "").view(), images);
    std::filesystem::remove(images);
    frame->routeCommand(32914);
    EXPECT_TRUE(profileString("Settings", "Image Library", "").isEmpty());
    EXPECT_FALSE(enabled(32914));
    // TearDown does not reset the image library, so the test does it here.
    imageLibrary().forget();
}

TEST_F(objectCommands, ToolDialogsFollowTheirRules)
{
    int runs = 0;
    // The dialogs refer to the local runs, so none may be run after the test body has ended,
    // though the frame lives on until TearDown.
    for (int id : {32874, 32878, 32865, 32842})
        frame->setToolDialog(id, [&runs] { ++runs; });
    EXPECT_FALSE(enabled(32878));
    EXPECT_TRUE(enabled(32865));
    EXPECT_TRUE(enabled(32842));
    EXPECT_FALSE(enabled(32913)); // no dialog given

    // One register is enough for 32878 but not for 32874, which the two of the next file enable.
    open(file("one.korvel-station", "BISTATE_REG R1\nEND\n"));
    EXPECT_TRUE(enabled(32878));
    EXPECT_FALSE(enabled(32874));
    open(file("two.korvel-station", "BISTATE_REG R1\nEND\nANALOG_REG R2\nEND\n"));
    EXPECT_TRUE(enabled(32874));
    frame->routeCommand(32874);
    frame->routeCommand(32913);
    // 32913 has no dialog and adds nothing, so the count stays at 1.
    EXPECT_EQ(runs, 1);

    // Library mode: the station's New commands and Save and Test go.
    open(library);
    EXPECT_FALSE(enabled(32865));
    EXPECT_TRUE(enabled(32842));
    EXPECT_FALSE(enabled(32880));
    EXPECT_TRUE(enabled(32881));
    // The driver windows make drivers and the mask window masks in a
    // library too.
    for (int id : {32919, 32920, 32921, 32860, 32859})
        EXPECT_TRUE(enabled(id)) << id;
}

// File > Print Setup of the main window sets up the session's printer, which
// the program windows print on.
TEST_F(objectCommands, PrintSetupSetsUpTheSessionPrinter)
{
    ASSERT_TRUE(enabled(commandIds::printSetup));
    // TearDown leaves the session printer alone, so its layout is kept here and put back at the
    // end.
    QPageLayout before = sessionPrinter().pageLayout();
    // The setup is a plain QDialog, so its script goes into standardScripts and not into scripts.
    user.standardScripts.push_back([](QDialog& setup) {
        auto* landscape = setup.findChild<QRadioButton*>(QStringLiteral("landscape"));
        auto* buttons = setup.findChild<QDialogButtonBox*>();
        ASSERT_TRUE(landscape && buttons);
        landscape->click();
        buttons->button(QDialogButtonBox::Ok)->click();
    });
    frame->routeCommand(commandIds::printSetup);
    ASSERT_EQ(user.standardDialogs.size(), 1u);
    EXPECT_EQ(sessionPrinter().pageLayout().orientation(), QPageLayout::Landscape);
    sessionPrinter().setPageLayout(before);
}

} // namespace
