/*
 * Tests the dialog for a template's default error code values and the panel of rows inside it.
 * Some tests reach it through the driver and template dialogs and check the saved text, so they
 * cover the whole way back into the driver. Others place the panel alone in a controlHost with a
 * code table of their own. A row takes a number or a text according to the kind of its code, and
 * text rows can be switched between C-style text and hex.
 */
#include "driverDialogFixture.h"
#include "g2driver/editor/CDriverCommandsPane.h"
#include "g2driver/editor/CEditCommandTemplateDialog.h"
#include "g2driver/editor/CErrorCodeDefaultsDialog.h"
#include "g2driver/editor/CErrorCodeValuesPanel.h"
#include "g2driver/model/gnamedValue.h"
#include "support/ui/controlHost.h"

#include <functional>

namespace {

using D = CEditG2DeviceDriverDialog;
using T = CEditCommandTemplateDialog;
using R = CErrorCodeValueRow;
using P = CErrorCodeValuesPanel;

// Nests three dialogs, each script queueing the next before sending the command that opens it. The
// scripts capture by reference, which holds because runDriverDialog returns only after they have
// run.
class errorCodeDefaultsTest : public driverDialogTest {
protected:
    // The defaults dialog of template Read, driven by the script; then the
    // template and the driver dialogs end with OK.
    void runDefaults(std::function<void(CErrorCodeDefaultsDialog&)> script)
    {
        runDriverDialog(meter(), meter(), [&](D& d) {
            user.scripts.push_back([&](CDialog& t) {
                EXPECT_TRUE(t.isControlEnabled(T::errorHandlingId));
                user.scripts.push_back([&](CErrorCodeDefaultsDialog& e) {
                    script(e);
                    // A script may return without ending the dialog, as the hex switch test does.
                    // Cancelling it here lets the template and driver dialogs go on to their OK.
                    if (!e.hasEnded())
                        e.sendCommand(IDCANCEL);
                });
                t.sendCommand(T::errorHandlingId);
                t.sendCommand(IDOK);
            });
            select(d.commandsPane(), CDriverCommandsPane::templateListId, "Read");
            d.commandsPane().sendCommand(CDriverCommandsPane::editTemplateId);
            d.sendCommand(IDOK);
        });
    }
    static std::string label(const R& row) { return std::string(row.controlText(R::labelId).view()); }
    static std::string value(const R& row) { return std::string(row.controlText(R::valueId).view()); }
};

TEST_F(errorCodeDefaultsTest, RowsInNameOrderShowTheTemplatesDefaults)
{
    runDefaults([](CErrorCodeDefaultsDialog& e) {
        P& panel = e.panel();
        ASSERT_EQ(panel.rowCount(), 2);
        EXPECT_EQ(label(*panel.row(0)), "Fault:");
        EXPECT_EQ(panel.row(0)->templateId(), 782);
        EXPECT_EQ(value(*panel.row(0)), "0");
        EXPECT_EQ(label(*panel.row(1)), "Message:");
        EXPECT_EQ(panel.row(1)->templateId(), 783);
        EXPECT_EQ(value(*panel.row(1)), "no message");
        // The pane with the text and hex buttons is present because Message is a text code.
        ASSERT_NE(panel.pane(), nullptr);
        EXPECT_TRUE(panel.pane()->isChecked(P::textButton));
        e.sendCommand(IDOK);
    });
    EXPECT_EQ(saved(), expected());
}

// One bad row stops the whole OK. An empty row is no error and means that the code has no default.
TEST_F(errorCodeDefaultsTest, RefusedNumberKeepsTheDialogOpenAndAClearedRowDropsItsDefault)
{
    runDefaults([this](CErrorCodeDefaultsDialog& e) {
        R& fault = *e.panel().row(0);
        R& message = *e.panel().row(1);
        fault.setControlText(R::valueId, "12a");
        // The doubled backslash is C++ spelling: the row holds the eight characters \x07bell, and
        // the saved line has to show the same escape.
        message.setControlText(R::valueId, "\\x07bell");
        e.sendCommand(IDOK);
        EXPECT_FALSE(e.hasEnded());
        EXPECT_EQ(user.lastMessage().text, "Please enter a number between 0 and 4294967295.");
        fault.setControlText(R::valueId, "");
        e.sendCommand(IDOK);
        EXPECT_TRUE(e.hasEnded());
    });
    std::string all = saved();
    EXPECT_EQ(all.find("ERROR_CODE\t\"Fault\""), std::string::npos);
    size_t at = all.find("\t\tERROR_CODE\t\"Message\"");
    ASSERT_NE(at, std::string::npos);
    // Takes the line up to its carriage return, so anything added after the value would fail the
    // comparison too.
    EXPECT_EQ(all.substr(at, all.find('\r', at) - at), "\t\tERROR_CODE\t\"Message\", STRING VALUE, \"\\x07bell\"");
}

TEST_F(errorCodeDefaultsTest, RefusedHexSwitchKeepsText)
{
    runDefaults([this](CErrorCodeDefaultsDialog& e) {
        CDialog& pane = *e.panel().pane();
        // The text ends in a single backslash, an escape with nothing after it, so it cannot be
        // turned into bytes.
        e.panel().row(1)->setControlText(R::valueId, "bad\\");
        // The button is checked before its command is sent, as a click would do, so a refusal also
        // has to move the check mark back to the text button.
        pane.setChecked(P::hexButton, true);
        pane.sendCommand(P::hexButton);
        EXPECT_EQ(user.lastMessage().text, "The string entered is not a valid C-Style string.");
        EXPECT_TRUE(pane.isChecked(P::textButton));
        EXPECT_FALSE(pane.isChecked(P::hexButton));
        EXPECT_EQ(e.panel().hexMode(), 0);

        e.panel().row(1)->setControlText(R::valueId, "AB");
        pane.setChecked(P::hexButton, true);
        pane.sendCommand(P::hexButton);
        EXPECT_EQ(e.panel().hexMode(), 1);
        // Hex shows the character codes: 'A' is 41 and 'B' is 42.
        EXPECT_EQ(value(*e.panel().row(1)), "41 42");
    });
    // The script never sends OK, so the defaults dialog was cancelled, and the chosen mode is kept
    // all the same.
    EXPECT_EQ(profileInt("Dialogs\\Edit G2Driver", "HexMode", 0), 1);
}

TEST_F(errorCodeDefaultsTest, NumericalCodesAloneShowNoPaneAndForeignDefaultsAreDropped)
{
    g2driverErrorCodeTable codes(5);
    // Defined in reverse order to show that the rows are sorted by name: Alpha becomes row 0.
    codes.define("Zeta")->setKind(g2driverErrorCode::numerical);
    codes.define("Alpha")->setKind(g2driverErrorCode::numerical);
    controlHost host;
    auto* panel = host.add(CErrorCodeDefaultsDialog::panelId, new P);
    panel->setErrorCodes(codes);
    EXPECT_EQ(panel->pane(), nullptr);
    ASSERT_EQ(panel->rowCount(), 2);
    EXPECT_EQ(label(*panel->row(0)), "Alpha:");

    jhashNamedObjectTable defaults;
    // Only Zeta's value fits its code. Alpha's is a text for a numerical code, so its row stays
    // empty, and Gone has no code and therefore no row. getValues then returns one value.
    defaults.insert(new gnamedValue("Zeta", 7u));
    defaults.insert(new gnamedValue("Alpha", gstrSlice("text")));
    defaults.insert(new gnamedValue("Gone", 1u));
    panel->setValues(defaults);
    EXPECT_EQ(value(*panel->row(0)), "");
    EXPECT_EQ(value(*panel->row(1)), "7");
    jhashNamedObjectTable read;
    ASSERT_TRUE(panel->getValues(read));
    EXPECT_EQ(read.count(), 1);
    // The values getValues returns are separate objects, so both tables have to be emptied.
    read.deleteAll();
    defaults.deleteAll();
    delete panel;
}

// A switch to hex that a text row refuses switches back every row it had
// switched, the first among them, and leaves the rows after it alone: each
// row shows its text as typed and the mode stays text.
TEST_F(errorCodeDefaultsTest, RefusedHexSwitchGivesEveryRowItsTextBack)
{
    // Rows 0 and 2 are the text rows. With 0 the first row refuses at once. With 2, "AB" comes
    // before the refusing row and has to read "AB" again, not "41 42". Row 1 is numerical and
    // keeps its "7" in both.
    for (int refusing : {0, 2}) {
        SCOPED_TRACE(refusing);
        g2driverErrorCodeTable codes(5);
        codes.define("Alarm")->setKind(g2driverErrorCode::text);
        codes.define("Busy")->setKind(g2driverErrorCode::numerical);
        codes.define("Cause")->setKind(g2driverErrorCode::text);
        controlHost host;
        auto* panel = host.add(CErrorCodeDefaultsDialog::panelId, new P);
        panel->setErrorCodes(codes);
        ASSERT_NE(panel->pane(), nullptr);
        const std::vector<std::string> typed = {refusing == 0 ? "bad\\" : "AB", "7", refusing == 2 ? "bad\\" : "CD"};
        for (int i = 0; i < 3; ++i)
            panel->row(i)->setControlText(R::valueId, gstrSlice(typed[size_t(i)].c_str()));
        CDialog& pane = *panel->pane();
        pane.setChecked(P::hexButton, true);
        pane.sendCommand(P::hexButton);
        EXPECT_EQ(panel->hexMode(), 0);
        EXPECT_TRUE(pane.isChecked(P::textButton));
        EXPECT_EQ((std::vector<std::string>{value(*panel->row(0)), value(*panel->row(1)), value(*panel->row(2))}),
                  typed);
        delete panel;
    }
}

} // namespace
