/*
 * Checks that a bare OK in a dialog keeps values wider than the dialog takes when typed. The
 * fixture loads one station holding such values and saves it once as the reference; the test then
 * runs the dialogs one after another on that station and compares a new save with the reference
 * after each. A modal dialog does not return until it is closed, so the script that answers it has
 * to be in user.scripts before the call that opens it, and a script that opens an inner dialog
 * queues the inner answer itself.
 */
#include "g2driver/editor/CDriverCommandsPane.h"
#include "g2driver/editor/CDriverObjectsPage.h"
#include "g2driver/editor/CEditG2DeviceDriverDialog.h"
#include "g2driver/model/g2driver.h"
#include "g2driver/model/g2driverTables.h"
#include "legacy/glegacyMask.h"
#include "legacy/legacyTables.h"
#include "legacy/ui/CEditDataMaskDialog.h"
#include "platform/recordingResponder.h"
#include "ports/gserialPort.h"
#include "ports/portTables.h"
#include "ports/ui/CEditSerialPortDialog.h"
#include "registers/gregister.h"
#include "registers/registerTables.h"
#include "registers/ui/registerWindows.h"
#include "store/stationFile.h"
#include "store/storeFiles.h"
#include "store/storeTestSupport.h"
#include "support/ui/temporarySettings.h"

#include <QListWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Values the file takes beyond what the dialogs take for a typed value: a
// delay one millisecond below the "not set" count, times above 2147483 s,
// retry counts of 2147483647, and a summary without a program over objects
// that are not bistate.
const char* const wideStation = R"(MASK Slow
	PATTERN2	#+
	BUFFER_SIZE	32
	TIMEOUT		3000000.5
END
G2DRIVER Pump
	DELAY		4294967.294
	RETRIES		2147483647
	ERROR_CODE	Fault, NUMERICAL VALUE
	ERROR_HANDLING	Fault, NUMERICAL VALUE
		IGNORE_ERRORS	NONE
		REINIT_ERRORS	NONE
		RETRY_ERRORS	DEFAULT
		DELAY		4294967.294
		RETRIES		2147483647
	END
	CR_TEMPLATE	Query
		DELAY		3000000.5
		BUFFER_SIZE	16
		RESPONSE_ELEMENT	REGEXP
			PATTERN	OK
		END
	END
	CR_TEMPLATE	Set
		DELAY		4294967.294
	END
	COMMAND		Read
		CR_TEMPLATE	Query
		TIMEOUT		4294967.294
		RETRIES		2147483647
	END
	OBJECT	Count, DIGITAL
		SOURCE	PARAMETER
		END
	END
	OBJECT	Label, STRING
		SOURCE	PARAMETER
		END
	END
	OBJECT	Total, DIGITAL
		SOURCE	SUMMARY
			OBJECT
				OBJECT	Count
			END
			OBJECT
				OBJECT	Label
			END
		END
	END
END
PORT North
	DEVICE_PATH	COM1
	SETTINGS	9600, 8, NONE, 1
	LINE_TERM	CR
	DELAY		4294967.294
	G2DEVICE	P1
		DRIVER		Pump
		RETRIES		2147483647
	END
END
BISTATE_REG Door
	LEVEL		NONE
	DELAY		3000000.5
	SOURCE		G2 PARAMETER
	END
END
)";

// Every dialog that shows one of those values, confirmed with a bare OK:
// no message, and the station saves as it was.
class loadedFields : public emptyStation {
protected:
    // The reference is a save made right after loading, not the text of wideStation, so a
    // difference in layout between that text and the saver's output does not count, only what a
    // dialog changes. A failed load ends the set-up, and the test body does not run.
    void SetUp() override
    {
        emptyStation::SetUp();
        std::string path = folder.path("wide.stn");
        putFile(path, wideStation);
        ASSERT_EQ(loadObjectFile(gstrSlice(path.c_str()), false, false), 0);
        before_ = saved();
    }

    // Every call writes over the same saved.stn and hands back its bytes for the comparison.
    std::string saved()
    {
        std::string path = folder.path("saved.stn");
        EXPECT_EQ(saveObjectFile(gstrSlice(path.c_str()), false), 0);
        return fileBytes(path);
    }

    // Taking CDialog& lets the one script answer a dialog of any class; it sends OK without
    // touching a field.
    void pushOk() { user.scripts.push_back([](CDialog& d) { d.sendCommand(IDOK); }); }

    // Each row of the list edited with a bare OK through the command.
    void editRows(CDialog& host, int listId, int editId)
    {
        // The row is made current first, for the edit command to work on. One OK is queued for
        // each row, so an empty list leaves no unused script behind for a later dialog.
        auto* list = host.controlAs<QListWidget>(listId);
        for (int row = 0; row < list->count(); ++row) {
            list->setCurrentRow(row);
            pushOk();
            host.sendCommand(editId);
        }
    }

    // Runs as the script of the open driver dialog. The station text gives Pump two templates, one
    // command, an error handling and three data objects, so seven inner dialogs are confirmed
    // before the driver's own OK.
    void editDriver(CEditG2DeviceDriverDialog& d)
    {
        CDriverCommandsPane& commands = d.commandsPane();
        // Comes before the lists are looked up, as the script never brings the pane to the front
        // itself.
        commands.ensureInitialized();
        editRows(commands, CDriverCommandsPane::templateListId, CDriverCommandsPane::editTemplateId);
        editRows(commands, CDriverCommandsPane::commandListId, CDriverCommandsPane::editCommandId);
        pushOk();
        d.sendCommand(CEditG2DeviceDriverDialog::errorHandlingId);
        CDriverObjectsPage& objects = d.objectsPage();
        objects.ensureInitialized();
        auto* tree = objects.controlAs<QTreeWidget>(CDriverObjectsPage::objectListId);
        // Walks the top-level items only; the children of an item are not opened.
        for (int row = 0; row < tree->topLevelItemCount(); ++row) {
            tree->setCurrentItem(tree->topLevelItem(row));
            pushOk();
            objects.sendCommand(CDriverObjectsPage::editObjectId);
        }
        // Last, so that the driver is confirmed with whatever the inner dialogs handed back.
        d.sendCommand(IDOK);
    }

    tempFolder folder;
    temporarySettings settings;
    recordingResponder user;
    std::string before_;
};

TEST_F(loadedFields, BareOksConfirmWhatTheFileHolds)
{
    // Each entry looks its object up when it runs, not when the table is built, so it sees the
    // station as the earlier entries left it.
    const std::pair<const char*, std::function<int()>> dialogs[] = {
        {"port and device",
         [this] {
             gserialPort* port = station::serialPorts().find("North");
             user.scripts.push_back([this](CEditSerialPortDialog& d) {
                 d.controlAs<QListWidget>(CEditSerialPortDialog::devicesId)->setCurrentRow(0);
                 // Queued while the outer script runs, just before OnEditDevice opens the device's
                 // dialog.
                 pushOk();
                 d.OnEditDevice();
                 d.sendCommand(IDOK);
             });
             return CEditSerialPortDialog(port, port).DoModal();
         }},
        {"driver, templates, commands, error handling and data objects",
         [this] {
             g2driver* driver = station::g2Drivers().find("Pump");
             user.scripts.push_back([this](CEditG2DeviceDriverDialog& d) { editDriver(d); });
             return CEditG2DeviceDriverDialog(driver, driver, nullptr).DoModal();
         }},
        {"data mask",
         [this] {
             glegacyMask* mask = station::legacyMasks().find("Slow");
             pushOk();
             return CEditDataMaskDialog(mask, mask, nullptr).DoModal();
         }},
        {"bistate register",
         [this] {
             gregister* reg = station::registers().find("Door");
             pushOk();
             // This call returns a register instead of a dialog code; getting the same register
             // back counts as OK, so the entry fits the table.
             return runRegisterDialog(gregister::classCode(*reg), reg, reg, nullptr) == reg ? IDOK : IDCANCEL;
         }},
    };
    // The entries share one station and one reference, so a change made by one dialog would also
    // show in the entries after it; the trace names the entry that failed first.
    for (const auto& [what, run] : dialogs) {
        SCOPED_TRACE(what);
        EXPECT_EQ(run(), IDOK);
        // The text after << is evaluated only on failure, so lastMessage is not asked when there
        // is none.
        EXPECT_EQ(user.messages.size(), 0u) << user.lastMessage().text;
        EXPECT_EQ(saved(), before_);
        // Keeps one dialog's message from being counted against the next.
        user.messages.clear();
    }
}

} // namespace
