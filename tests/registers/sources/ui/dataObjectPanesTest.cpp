/*
 * Checks the source panes that read data objects of a G2 device: which objects they offer, what
 * they refuse, and what text the register writes afterwards. The tests share one station loaded in
 * SetUp and look its registers up by tag. They pass run a class code, the register to show and the
 * register to change; a null third argument makes a new register. Refusals are followed through
 * the prompt numbers, which add up over a test, so their order shows which check came first.
 */
#include "g2driver/editor/CAllowedStringsPage.h"
#include "g2driver/editor/CParameterValuesPanel.h"
#include "g2driver/model/g2driver.h"
#include "g2driver/model/g2driverTables.h"
#include "ports/gdevice.h"
#include "ports/gserialPort.h"
#include "ports/portTables.h"
#include "registers/gregisterSupplement.h"
#include "registers/registerTables.h"
#include "registers/sources/gsourceDataObject.h"
#include "registers/sources/ui/CDataObjectSourcePane.h"
#include "registers/sources/ui/sourcePaneTestSupport.h"
#include "store/stationFile.h"

#include <cstring>

namespace {

using pane = CDataObjectSourcePane;
using analogPane = CDataObjectAnalogSourcePane;

// The station of the data-object register sources: the port COM1 with the
// G2 device M1 of the driver Meter, whose objects are Running, Mode, Flow,
// Label and the internal Secret.
class dataObjectPanesTest : public registerDialogTest {
protected:
    // The station is loaded anew for each test, so a test may change registers or empty the
    // station without affecting the next one.
    void SetUp() override
    {
        registerDialogTest::SetUp();
        std::string path(KORVEL_TEST_DATA_DIR);
        path.append("/registers/sources/fixtures/dataObjectRegisters.stn");
        ASSERT_EQ(loadObjectFile(gstrSlice(path.c_str()), false, false), gloadError::none);
    }
    // Looks in the station's global register table, so the pointer is good only while that table
    // keeps the register.
    static gregister* reg(const char* tag) { return station::registers().find(tag); }
};

TEST_F(dataObjectPanesTest, UnchangedSourcesStayAsTheyWere)
{
    // The number is the register class that run needs: 1 for bistate, 2 for digital, 3 for analog
    // and 4 for string. It has to fit the tag beside it.
    const std::pair<const char*, int> registers[] = {{"B11", 1}, {"B12", 1}, {"D13", 2},
                                                     {"A16", 3}, {"S17", 4}, {"S18", 4}};
    for (const auto& [tag, classCode] : registers) {
        SCOPED_TRACE(tag);
        gregister* r = reg(tag);
        std::string before = sourceLines(*r);
        // Editing must hand back the same register object, not a replacement.
        EXPECT_EQ(run(classCode, r, r, [](CDialog& d) { d.sendCommand(IDOK); }), r);
        EXPECT_EQ(sourceLines(*r), before);
    }
}

// Duplicate in the Registers window: the new register writes the lines the
// original was saved with, the filter's allowed patterns included.
TEST_F(dataObjectPanesTest, ADuplicateWritesTheLinesTheOriginalWasSavedWith)
{
    const std::string fixture = std::string(KORVEL_TEST_DATA_DIR) + "/registers/sources/fixtures/dataObjectRegisters.stn";
    const std::pair<const char*, int> registers[] = {{"BISTATE_REG B11", 1}, {"BISTATE_REG B12", 1},
                                                     {"DIGITAL_REG D13", 2}, {"ANALOG_REG A16", 3},
                                                     {"STRING_REG S17", 4},  {"STRING_REG S18", 4}};
    for (const auto& [header, classCode] : registers) {
        SCOPED_TRACE(header);
        // Takes the part after the blank: "BISTATE_REG B11" gives "B11". The full header is needed
        // as well, to find the block in the fixture file.
        std::string tag = std::strchr(header, ' ') + 1;
        std::string saved = savedRegisterBlock(fixture, header);
        // The original is only the model here and the third argument is null, so OK creates a
        // register. It needs a tag of its own, hence the prefix "Copy".
        gregister* made = run(classCode, reg(tag.c_str()), nullptr, [&tag](CDialog& d) {
            d.setControlText(CRegisterDialog::tagId, gstr(("Copy" + tag).c_str()));
            d.sendCommand(IDOK);
        });
        ASSERT_NE(made, nullptr) << (user.messages.empty() ? "" : user.lastMessage().text);
        // The expected text is the saved block with "Copy" put in after its first blank, so
        // "BISTATE_REG B11" becomes "BISTATE_REG CopyB11" and the rest has to match to the letter.
        EXPECT_EQ(writtenRegister(*made), saved.substr(0, saved.find(' ') + 1) + "Copy" + saved.substr(saved.find(' ') + 1));
    }
}

TEST_F(dataObjectPanesTest, NewBistateSourceOffersTheObjectsItCanRead)
{
    gregister* made = run(1, nullptr, nullptr, [](CDialog& d) {
        d.setControlText(CRegisterDialog::tagId, "Run");
        ASSERT_TRUE(chooseSourceType(d, gsourceType::dataObjectBistate));
        CSourcePane& p = paneOf(d);
        EXPECT_EQ(items(p, pane::portId), std::vector<std::string>{"COM1"});
        EXPECT_EQ(items(p, pane::deviceId), std::vector<std::string>{"M1"});
        // Of the driver's objects only Running is offered to a bistate register; the internal
        // Secret is left out like the others.
        EXPECT_EQ(items(p, pane::dataObjectId), std::vector<std::string>{"Running"});
        p.setChecked(CDataObjectBistateSourcePane::invertId, true);
        d.sendCommand(IDOK);
    });
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(sourceLines(*made), "\tSOURCE\t\tBISTATE\n\t\tDEVICE\t\tCOM1, M1\n\t\tDRIVER\t\tMeter\n"
                                  "\t\t\tOBJECT\t\tRunning\n\t\tEND\n\t\tINVERT\t\tYES\n\tEND\n");
    // The new source must also be known to the device as a user of it, so the device's list of
    // users names the register.
    EXPECT_NE(users(*station::serialPorts().find("COM1")->devices().find("M1")).find("The register Run"),
              std::string::npos);
}

TEST_F(dataObjectPanesTest, AnalogPaneTakesValuesAndChecksFactorFirst)
{
    gregister* a16 = reg("A16");
    run(3, a16, a16, [this](CDialog& d) {
        auto& p = static_cast<analogPane&>(paneOf(d));
        EXPECT_EQ(items(p, pane::dataObjectId), (std::vector<std::string>{"Flow", "Mode"}));
        EXPECT_EQ(p.panel().rowCount(), 2);
        EXPECT_FALSE(p.needsOwnElementCount());
        // Both fields are emptied at once, yet the first OK reports only the factor, with 10393,
        // and puts the focus there. The offset's 10303 comes once the factor is valid.
        p.setControlText(analogPane::factorId, "");
        p.setControlText(analogPane::offsetId, "");
        d.sendCommand(IDOK);
        EXPECT_EQ(prompts(), std::vector<int>{10393});
        EXPECT_TRUE(p.hasFocus(analogPane::factorId));
        p.setControlText(analogPane::factorId, "2");
        d.sendCommand(IDOK);
        EXPECT_EQ(prompts(), (std::vector<int>{10393, 10303}));
        p.setControlText(analogPane::offsetId, "0");
        d.sendCommand(IDOK);
    });
    std::string lines = sourceLines(*a16);
    EXPECT_NE(lines.find("\t\tFACTOR\t\t2\n"), std::string::npos) << lines;
    // An offset of 0 is accepted but not written, so the saved source has a FACTOR line and no
    // OFFSET line.
    EXPECT_EQ(lines.find("OFFSET"), std::string::npos) << lines;
}

TEST_F(dataObjectPanesTest, AStationWithoutPortsOffersNone)
{
    // Removes the station that SetUp loaded, so there is no port left to choose from.
    emptyAll();
    run(4, nullptr, nullptr, [this](CDialog& d) {
        chooseSourceType(d, gsourceType::dataObjectString);
        EXPECT_EQ(user.lastMessage().promptId, 10186);
        // After the refusal the dialog must not hold a data object pane; the cast gives null for
        // another pane as well as for none.
        EXPECT_EQ(dynamic_cast<pane*>(dynamic_cast<CRegisterDialog&>(d).sourcePane()), nullptr);
        d.sendCommand(IDCANCEL);
    });
}

// The filter pane needs an allowed string; the bit-mask pane offers the
// digital objects.
TEST_F(dataObjectPanesTest, FilterAndBitMaskPanesCheckTheirChildPanes)
{
    gregister* s18 = reg("S18");
    run(4, s18, s18, [this](CDialog& d) {
        auto& p = dynamic_cast<CDataObjectFilterSourcePane&>(paneOf(d));
        CAllowedStringsPage& page = p.allowedPage();
        EXPECT_EQ(page.itemCount(CAllowedStringsPage::listId), 2);
        // The rows below move up after a delete, so taking row 0 again and again empties the list.
        while (page.itemCount(CAllowedStringsPage::listId) > 0) {
            page.selectItem(CAllowedStringsPage::listId, 0);
            page.sendCommand(CAllowedStringsPage::deleteId);
        }
        d.sendCommand(IDOK);
        EXPECT_EQ(prompts(), std::vector<int>{10067});
        d.sendCommand(IDCANCEL);
    });
    // The deletions were made in the dialog only, and Cancel must leave the register's own ALLOW
    // lines in place.
    EXPECT_NE(sourceLines(*s18).find("ALLOW"), std::string::npos);

    run(1, nullptr, nullptr, [](CDialog& d) {
        d.setControlText(CRegisterDialog::tagId, "Masked");
        ASSERT_TRUE(chooseSourceType(d, gsourceType::dataObjectBitMask));
        CSourcePane& p = paneOf(d);
        EXPECT_EQ(items(p, pane::dataObjectId), std::vector<std::string>{"Mode"});
        d.sendCommand(IDCANCEL);
    });
}

// Another port with a device of the same tag keeps the device's and the
// object's names and the values typed.
TEST_F(dataObjectPanesTest, AnotherPortKeepsTheDeviceAndObjectOfTheSameNames)
{
    gserialPort* com2 = station::serialPorts().define("COM2");
    gdevice* twin = com2->addDeviceCopy(*com2->getDevice("M1"));
    // With the driver Meter the twin has an object Mode too, which is what lets the pane keep the
    // chosen name when the port changes.
    twin->setDriver(station::g2Drivers().find("Meter"));
    gregister* d13 = reg("D13");
    run(2, d13, d13, [](CDialog& d) {
        CSourcePane& p = paneOf(d);
        EXPECT_EQ(items(p, pane::portId), (std::vector<std::string>{"COM1", "COM2"}));
        // Setting the index makes the combo box emit its change signal, and the pane must refill
        // the device and object lists from it.
        p.controlAs<QComboBox>(pane::portId)->setCurrentIndex(1);
        EXPECT_EQ(items(p, pane::deviceId), std::vector<std::string>{"M1"});
        EXPECT_EQ(textOf(p, pane::dataObjectId), "Mode");
        d.sendCommand(IDOK);
    });
    auto& source = sourceAs<gsourceDataObjectDigital>(d13->getSupplement()->getSource());
    // Both devices have the tag M1, so only the pointer tells whether the source really moved to
    // the one on COM2.
    EXPECT_EQ(source.part().getDevice(), twin);
    EXPECT_NE(sourceLines(*d13).find("DEVICE\t\tCOM2, M1"), std::string::npos) << sourceLines(*d13);
    EXPECT_NE(sourceLines(*d13).find("PARAMETER\tChannel, DIGITAL, 1"), std::string::npos);
}

} // namespace
