/*
 * Checks text and register replacement in the objects selected on one screen. Unlike the list
 * dialogs, this one has no list: it is opened on a screen and works on the selection held there,
 * which the tests set through the screen itself. Changes are checked in the text the screen
 * writes, and the dialog stays open between commands until it is closed.
 */
#include "batchUiFixture.h"

#include "batch/ui/CChangeScreenObjectsDialog.h"
#include "screens/model/fscreen.h"
#include "screens/model/screenTables.h"

#include <QPlainTextEdit>

namespace {

using dialog = CChangeScreenObjectsDialog;

// The station has one text directly on the screen, two inside a group, and a string indicator tied
// to the register Status. Level is analog and so cannot serve the indicator.
class changeScreenObjects : public batchUi {
protected:
    void SetUp() override
    {
        batchUi::SetUp();
        loadStation("STRING_REG Status\nEND\nANALOG_REG Level\nEND\n"
                    "SCREEN Main\n\tBOUNDS\t\t0, 0, 400, 300\n"
                    "\tTEXT\n\t\tTEXT\t\t\"Tank north\"\n\t\tBOUNDS\t\t10, 10, 100, 24\n\t\tSTYLE\t\tSANS SERIF, NORMAL, 14, LEFT, 00-00-00\n\tEND\n"
                    "\tGROUP\n\t\tTEXT\n\t\t\tTEXT\t\t\"Tank south\"\n\t\t\tBOUNDS\t\t10, 40, 100, 54\n\t\t\tSTYLE\t\tSANS SERIF, NORMAL, 14, LEFT, 00-00-00\n\t\tEND\n"
                    "\t\tTEXT\n\t\t\tTEXT\t\t\"Tank east\"\n\t\t\tBOUNDS\t\t10, 60, 100, 74\n\t\t\tSTYLE\t\tSANS SERIF, NORMAL, 14, LEFT, 00-00-00\n\t\tEND\n\tEND\n"
                    "\tSTRING_IND\n\t\tREGISTER\tStatus\n\t\tBOUNDS\t\t10, 80, 100, 94\n"
                    "\t\tBLINK_STYLE\tTIMES, ITALIC, 10, LEFT, FF-00-00\n\tEND\n"
                    "END\n");
        // Looked up after loading, since loadStation empties the station before it reads the new
        // objects.
        screen = station::screens().find("Main");
    }
    std::string screenText() const { return written(*screen); }
    fscreen* screen = nullptr;
};

// Replace All needs a replacement text here, whereas the programs dialog enables it with an empty
// one. It does not need a selection: the button is enabled although nothing on the screen is
// selected.
TEST_F(changeScreenObjects, EnablingNeedsBothTextsAndAScope)
{
    auto d = opened<dialog>(*screen);
    EXPECT_EQ(d->windowTitle().toStdString(), "Change Screen Objects");
    EXPECT_FALSE(d->isControlEnabled(dialog::replaceAllId));
    d->setControlText(dialog::findId, "Tank");
    EXPECT_FALSE(d->isControlEnabled(dialog::replaceAllId));
    d->setControlText(dialog::replaceId, "Vessel");
    EXPECT_TRUE(d->isControlEnabled(dialog::replaceAllId));
    for (int id : {dialog::textId, dialog::registersId, dialog::programsId, dialog::argumentsId, dialog::screensId})
        d->setChecked(id, false);
    EXPECT_FALSE(d->isControlEnabled(dialog::replaceAllId));
}

TEST_F(changeScreenObjects, ReplacesInTheSelectionAndStaysOpen)
{
    auto d = opened<dialog>(*screen);
    d->setControlText(dialog::findId, "Tank");
    d->setControlText(dialog::replaceId, "Vessel");
    // Nothing selected: nothing found.
    d->sendCommand(dialog::replaceAllId);
    EXPECT_EQ(user.lastMessage().text, "\"Tank\" not found.");
    EXPECT_EQ(user.lastMessage().icon, gicon::warning);

    // The count of 3 covers "Tank north" and the two texts in the group, so the replacement also
    // reaches into selected groups.
    screen->selectAll();
    d->sendCommand(dialog::replaceAllId);
    EXPECT_EQ(user.lastMessage().text, "\"Tank\" was replaced 3 times.");
    EXPECT_NE(screenText().find("Vessel south"), std::string::npos);
    EXPECT_EQ(stationState().modified, 1);
    EXPECT_FALSE(d->hasEnded());

    // A second pass works on the changed objects.
    d->setControlText(dialog::findId, "Vessel");
    d->setControlText(dialog::replaceId, "Silo");
    d->sendCommand(dialog::replaceAllId);
    EXPECT_NE(screenText().find("Silo east"), std::string::npos);

    d->sendCommand(IDCANCEL);
    EXPECT_TRUE(d->hasEnded());
    // The replacement text outlives the dialog: a new one on the same screen starts with the last
    // value, Silo.
    auto again = opened<dialog>(*screen);
    EXPECT_EQ(text(again->controlText(dialog::replaceId)), "Silo");
}

// Close keeps the matching options and the scope for the next opening.
TEST_F(changeScreenObjects, CloseKeepsTheOptionsForTheNextOpening)
{
    const int boxes[] = {dialog::matchCaseId, dialog::wholeWordId, dialog::textId,    dialog::registersId,
                         dialog::programsId,  dialog::argumentsId, dialog::screensId};
    // Runs with every box off and then on, so boxes that merely open in a fixed default state
    // would fail one of the passes.
    for (bool checked : {false, true}) {
        auto d = opened<dialog>(*screen);
        for (int id : boxes)
            d->setChecked(id, checked);
        d->sendCommand(IDCANCEL);
        auto again = opened<dialog>(*screen);
        for (int id : boxes)
            EXPECT_EQ(again->isChecked(id), checked) << id;
    }
}

TEST_F(changeScreenObjects, RegisterOfTheWrongClassIsKept)
{
    auto d = opened<dialog>(*screen);
    d->setControlText(dialog::findId, "Status");
    // Level is an existing register, so it is its class that rules it out, not a missing name.
    d->setControlText(dialog::replaceId, "Level");
    screen->selectAll();
    std::string log;
    // Reads the warning list and accepts it; OK still leaves the indicator on Status, as the
    // written screen shows below.
    user.scripts.push_back([&log](CDialog& w) {
        log = text(fromUiText(w.findChild<QPlainTextEdit*>()->toPlainText()));
        w.sendCommand(IDOK);
    });
    d->sendCommand(dialog::replaceAllId);
    EXPECT_EQ(log, "The register Level is not a string register: retained register Status");
    EXPECT_NE(screenText().find("REGISTER\tStatus"), std::string::npos);
}

} // namespace
