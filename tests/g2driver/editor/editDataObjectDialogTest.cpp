/*
 * Checks the data object dialog together with its source panes and its parameter list. The dialog
 * takes an object to show and an object to change: neither for a new one, only the first for a
 * duplicate, the same one twice for an edit. The tests set controls, press OK through refusal,
 * which gives the message number or 0, and compare the object's written text. Answers and scripts
 * for further dialogs are queued before the action that opens them.
 */
#include "g2editFixture.h"

#include "g2driver/editor/CDataSourcePane.h"
#include "g2driver/editor/CEditDataObjectDialog.h"
#include "g2driver/editor/CEditParameterDialog.h"
#include "g2driver/editor/CParameterDataSourcePane.h"
#include "g2driver/model/g2driverDataObject.h"
#include "g2driver/model/g2driverParameterSource.h"
#include "g2driver/model/g2driverTables.h"

#include <QLineEdit>
#include <QListWidget>

namespace {

using objectDialog = CEditDataObjectDialog;
using parameterPane = CParameterDataSourcePane;

// A register source that reads a data object from outside the driver.
struct outsideReader : greferrer {
    // This text has to turn up in the message that refuses the type change.
    void describeReferrer(gstr& text) const override { text.append("The register Outside"); }
    // Built on this, so that a driver object entered in the list reports this reader as its user.
    gusesList uses{this};
};

class editDataObject : public g2edit {
protected:
    g2driverSourceTables tables() { return {meter->commands(), meter->dataObjects(), meter->programs()}; }
    g2driverDataObject* object(const char* tag) { return meter->dataObjects().find(tag); }
    std::unique_ptr<objectDialog> open(g2driverDataObject* source, g2driverDataObject* target)
    {
        return opened<objectDialog>(tables(), source, target, nullptr);
    }
    // Fetched anew on each use, because a change of type can put another pane in place.
    static CDataSourcePane& pane(objectDialog& d) { return *d.currentPane(); }
    // Kinds count from 1 and rows from 0, so kind 3, analog, is row 2.
    static void chooseType(objectDialog& d, int32_t kind) { d.selectItem(objectDialog::typeId, kind - 1); }
    static std::vector<std::string> parameterRows(objectDialog& d)
    {
        return rows(d.controlAs<QListWidget>(objectDialog::parametersId));
    }
};

// Follows one new object through a single dialog that stays open over three refusals, each put
// right before the next OK.
TEST_F(editDataObject, NewObjectStartsAsBistateParameterAndKeepsWhatOkChecked)
{
    auto d = open(nullptr, nullptr);
    EXPECT_EQ(title(*d), "New Data Object");
    // OK stays disabled until a tag is typed.
    EXPECT_FALSE(d->isControlEnabled(IDOK));
    EXPECT_EQ(d->selectedItem(objectDialog::typeId), 0);
    EXPECT_EQ(text(d->controlText(objectDialog::sizeId)), "1");
    EXPECT_FALSE(d->isControlEnabled(objectDialog::sizeId));
    EXPECT_FALSE(d->isControlEnabled(objectDialog::valueNamesId));
    // 16 is the pane type of a parameter source, which a new object starts with.
    EXPECT_EQ(d->currentType(), 16);
    EXPECT_EQ(items(d->controlAs<QComboBox>(CSourceTypeHostPane::sourceTypeId)),
              (std::vector<std::string>{"On/Off string", "Bit mask", "Search string", "Digital value list",
                                         "Value limits", "Pattern match", "Processor", "Summary", "Parameter",
                                         "<Multiple sources>"}));
    // Nothing has been set in the pane yet, and the type change further down brings no message.
    EXPECT_TRUE(pane(*d).isUnchanged());
    EXPECT_TRUE(pane(*d).isControlShown(parameterPane::onId));
    // The field for the default is shown but stays disabled until the default box is checked, as
    // the analog field shows below.
    EXPECT_FALSE(pane(*d).isControlEnabled(parameterPane::onId));

    d->setControlText(objectDialog::tagId, "Flow");
    EXPECT_TRUE(d->isControlEnabled(IDOK));
    chooseType(*d, 3);
    EXPECT_TRUE(user.messages.empty());
    EXPECT_TRUE(d->isControlEnabled(objectDialog::sizeId));
    EXPECT_TRUE(pane(*d).isControlShown(parameterPane::analogId));
    EXPECT_FALSE(pane(*d).isControlShown(parameterPane::onId));

    d->setControlText(objectDialog::sizeId, "0");
    // OK reports one fault at a time: first the size, then the default, then the tag. Flow is
    // already taken in this driver from the start, yet its message comes only when the other two
    // are right.
    EXPECT_EQ(refusal(*d), 10331);
    EXPECT_TRUE(d->hasFocus(objectDialog::sizeId));
    d->setControlText(objectDialog::sizeId, "3");
    pane(*d).setChecked(parameterPane::defaultId, true);
    EXPECT_TRUE(pane(*d).isControlEnabled(parameterPane::analogId));
    pane(*d).setControlText(parameterPane::analogId, "fast");
    EXPECT_EQ(refusal(*d), 10636);
    pane(*d).setControlText(parameterPane::analogId, "2.5");
    EXPECT_EQ(refusal(*d), 10633);
    EXPECT_TRUE(d->hasFocus(objectDialog::tagId));

    d->setControlText(objectDialog::tagId, "Level");
    pane(*d).setChecked(parameterPane::rememberId, true);
    EXPECT_EQ(refusal(*d), 0);
    g2driverDataObject* made = object("Level");
    ASSERT_EQ(d->dataObject(), made);
    // The text holds just what was set: size 3, the default 2.5 and the remember box as
    // PERSISTENT.
    EXPECT_EQ(written(*made), "OBJECT\t\tLevel, ANALOG\n"
                              "\tELEMENTS\t3\n"
                              "\tSOURCE\t\tPARAMETER\n"
                              "\t\tDEFAULT\t\t2.5\n"
                              "\t\tPERSISTENT\tYES\n"
                              "\tEND\n"
                              "END\n");
}

// An analog default keeps all its digits through an unchanged OK, up to
// the largest values the loader takes.
TEST_F(editDataObject, AnalogDefaultStaysExact)
{
    auto d = open(nullptr, nullptr);
    chooseType(*d, 3);
    d->setControlText(objectDialog::tagId, "Level");
    pane(*d).setChecked(parameterPane::defaultId, true);
    // This value only serves to create a parameter source, whose default the loop then replaces.
    pane(*d).setControlText(parameterPane::analogId, "1");
    ASSERT_EQ(refusal(*d), 0);
    g2driverDataObject* level = object("Level");
    ASSERT_NE(level, nullptr);
    // 1.7976931348623157e308 is the largest double, 1/3 has no finite decimal form, and
    // 1.0000000000000002 is the next double after 1. A field showing fewer digits than needed
    // would read back as another number.
    for (double value : {1.797693134862315e308, -1.7976931348623157e308, 1.0 / 3.0, 1.0000000000000002}) {
        // OK puts a new source in place of the old one.
        auto* source = dynamic_cast<g2driverParameterSource*>(level->getSource());
        ASSERT_NE(source, nullptr);
        // Set directly in the source, so the text taken next holds the exact value before any
        // dialog has shown it.
        source->setRealDefault(value);
        std::string before = written(*level);
        auto again = open(level, level);
        EXPECT_EQ(refusal(*again), 0) << before;
        EXPECT_EQ(written(*level), before);
        EXPECT_EQ(dynamic_cast<g2driverParameterSource*>(level->getSource())->getReal(), value);
    }
}

// Each value kind's default as the pane shows and rebuilds it.
TEST_F(editDataObject, ParameterDefaultsFollowTheValueKind)
{
    // field is the control typed into and message the expected refusal, with 0 for an accepted
    // text. line is what the written object must contain, and is null where OK is refused.
    struct row {
        int32_t kind;
        int field;
        const char* typed;
        int message;
        const char* line;
    };
    // A digital default takes no empty text and no sign, but does take 4294967295, the largest
    // unsigned 32-bit number. The analog -1e3 is written out as -1000, and the string keeps its
    // typed escape and gains quotes.
    const row table[] = {
        {2, parameterPane::digitalId, "", 10635, nullptr},
        {2, parameterPane::digitalId, "-1", 10635, nullptr},
        {2, parameterPane::digitalId, "4294967295", 0, "DEFAULT\t\t4294967295"},
        {3, parameterPane::analogId, "-1e3", 0, "DEFAULT\t\t-1000"},
        {4, parameterPane::stringId, "a\\tb", 0, "DEFAULT\t\t\"a\\tb\""},
    };
    int made = 0;
    for (const row& r : table) {
        SCOPED_TRACE(r.typed);
        // Each row gets a tag of its own, so that an object made by an earlier row cannot cause a
        // refusal.
        std::string tag = "Made" + std::to_string(++made);
        auto d = open(nullptr, nullptr);
        d->setControlText(objectDialog::tagId, gstrSlice(tag.c_str()));
        chooseType(*d, r.kind);
        pane(*d).setChecked(parameterPane::defaultId, true);
        pane(*d).setControlText(r.field, r.typed);
        EXPECT_EQ(refusal(*d), r.message);
        if (r.message) {
            EXPECT_TRUE(pane(*d).hasFocus(r.field));
            // After a refusal there is no object to look up.
            continue;
        }
        std::string lines = written(*object(tag.c_str()));
        EXPECT_NE(lines.find(r.line), std::string::npos) << lines;
    }
}

// A default of off must not be mistaken for having no default, neither in the written text nor
// when the dialog is opened again.
TEST_F(editDataObject, BistateDefaultOffStaysOff)
{
    auto d = open(nullptr, nullptr);
    d->setControlText(objectDialog::tagId, "Door");
    pane(*d).setChecked(parameterPane::defaultId, true);
    pane(*d).checkRadioButton(parameterPane::onId, parameterPane::offId, parameterPane::offId);
    ASSERT_EQ(refusal(*d), 0);
    g2driverDataObject* door = object("Door");
    EXPECT_NE(written(*door).find("DEFAULT\t\tOFF"), std::string::npos);

    auto again = open(door, door);
    EXPECT_TRUE(pane(*again).isChecked(parameterPane::offId));
    EXPECT_FALSE(pane(*again).isChecked(parameterPane::onId));
    // The default counts as a setting of the pane even though its value is off.
    EXPECT_FALSE(pane(*again).isUnchanged());
    std::string before = written(*door);
    EXPECT_EQ(refusal(*again), 0);
    EXPECT_EQ(written(*door), before);
}

// Sources this editor keeps as they are come back unchanged through OK.
TEST_F(editDataObject, KeptSourcesComeBackByteForByte)
{
    // These three are opened for editing, so the tag is read-only and the focus starts in the
    // parameter list.
    for (const char* tag : {"Flow", "Running", "State"}) {
        SCOPED_TRACE(tag);
        g2driverDataObject* o = object(tag);
        std::string before = written(*o);
        auto d = open(o, o);
        EXPECT_EQ(text(d->controlText(objectDialog::tagId)), tag);
        EXPECT_TRUE(d->controlAs<QLineEdit>(objectDialog::tagId)->isReadOnly());
        EXPECT_TRUE(d->hasFocus(objectDialog::parametersId));
        EXPECT_EQ(d->currentType(), o->getSource()->getPaneType());
        EXPECT_EQ(refusal(*d), 0);
        EXPECT_EQ(written(*o), before);
    }
}

// Changing the type here would replace the source, so the dialog asks first. Cancel and OK are
// tried in turn on the same open dialog.
TEST_F(editDataObject, TypeChangeOfABistateOnlySourceAsksForAParameterSource)
{
    g2driverDataObject* state = object("State");
    // Has to hold first, because a type change of an object in use is refused with another
    // message.
    ASSERT_TRUE(state->isUnused());
    auto d = open(state, state);
    EXPECT_TRUE(d->isControlEnabled(objectDialog::valueNamesId));
    // Queued before the type change, since the question is asked while the new type is being
    // selected.
    user.answers.push_back(ganswer::cancel);
    chooseType(*d, 3);
    EXPECT_EQ(lastMessageId(), 10634);
    // Cancel puts the list back to row 1, kind 2, and keeps the source pane of type 10.
    EXPECT_EQ(d->selectedItem(objectDialog::typeId), 1);
    EXPECT_EQ(d->currentType(), 10);

    user.answers.push_back(ganswer::ok);
    chooseType(*d, 3);
    // OK brings in the parameter pane at once, but the object itself changes only with the
    // dialog's own OK.
    EXPECT_EQ(d->currentType(), 16);
    EXPECT_TRUE(pane(*d).isControlShown(parameterPane::analogId));
    EXPECT_FALSE(d->isControlEnabled(objectDialog::valueNamesId));
    EXPECT_EQ(refusal(*d), 0);
    EXPECT_EQ(state->getTypeCode(), 3);
    // An analog object has no value names, in line with the button disabled above.
    EXPECT_TRUE(state->valueNames().empty());
    EXPECT_EQ(state->getSource()->getPaneType(), 16);
}

// A user outside the driver blocks both a change of type and making the object internal. In each
// case the control must go back to its old state.
TEST_F(editDataObject, ReferencedObjectKeepsItsTypeAndStaysVisibleOutside)
{
    g2driverDataObject* flow = object("Flow");
    outsideReader reader;
    // Both refusals below depend on this entry in Flow's uses.
    reader.uses.add(flow->usedBy(1));
    auto d = open(flow, flow);
    chooseType(*d, 1);
    EXPECT_EQ(lastMessageId(), 20066);
    EXPECT_NE(user.lastMessage().text.find("The register Outside"), std::string::npos);
    // Back on row 2, which is kind 3, analog.
    EXPECT_EQ(d->selectedItem(objectDialog::typeId), 2);

    d->setChecked(objectDialog::internalId, true);
    d->sendCommand(objectDialog::internalId);
    EXPECT_EQ(lastMessageId(), 20067);
    EXPECT_FALSE(d->isChecked(objectDialog::internalId));
}

TEST_F(editDataObject, ParametersListedInOrderAndWrittenInListOrder)
{
    g2driverDataObject* flow = object("Flow");
    // With no target this is a duplicate, so all the edits below must leave Flow itself alone.
    auto d = open(flow, nullptr);
    EXPECT_EQ(title(*d), "New Data Object");
    // A duplicate starts from the original's tag, to be changed.
    EXPECT_EQ(text(d->controlText(objectDialog::tagId)), "Flow");
    EXPECT_FALSE(d->controlAs<QLineEdit>(objectDialog::tagId)->isReadOnly());
    EXPECT_EQ(parameterRows(*d), std::vector<std::string>{"Count"});
    EXPECT_EQ(text(d->controlText(objectDialog::sizeId)), "4");
    EXPECT_FALSE(d->isControlEnabled(objectDialog::editId));

    // New goes below the selection, Duplicate at the end.
    d->selectItem(objectDialog::parametersId, -1);
    thenOk([](CDialog& p) { p.setControlText(CEditParameterDialog::tagId, "Gain"); });
    d->sendCommand(objectDialog::newId);
    thenOk([](CDialog& p) {
        // Count is already listed, so this New ends in message 10632 and adds no row.
        p.setControlText(CEditParameterDialog::tagId, "Count");
        EXPECT_EQ(p.endResult(), IDCANCEL);
    });
    d->sendCommand(objectDialog::newId);
    EXPECT_EQ(lastMessageId(), 10632);
    thenOk([](CDialog& p) { p.setControlText(CEditParameterDialog::tagId, "Span"); });
    // Row 1 is Count. Its duplicate Span takes over the digital kind, which both the combo and the
    // written text show below.
    d->selectItem(objectDialog::parametersId, 1);
    d->sendCommand(objectDialog::duplicateId);
    EXPECT_EQ(parameterRows(*d), (std::vector<std::string>{"Gain", "Count", "Span"}));

    // Delete of an unused one selects the entry at its place.
    d->selectItem(objectDialog::parametersId, 0);
    d->sendCommand(objectDialog::deleteId);
    EXPECT_EQ(parameterRows(*d), (std::vector<std::string>{"Count", "Span"}));
    // Gain leaves row 0, Count moves up into it and is selected.
    EXPECT_EQ(d->selectedItem(objectDialog::parametersId), 0);

    QComboBox combo;
    // Both remaining parameters are digital, so an analog combo finds nothing and the call returns
    // false. The digital one lists them in list order, with the first one current.
    EXPECT_FALSE(d->fillParameterCombo(combo, g2valueKind::analog, nullptr));
    EXPECT_TRUE(d->fillParameterCombo(combo, g2valueKind::digital, nullptr));
    EXPECT_EQ(items(&combo), (std::vector<std::string>{"Count", "Span"}));
    EXPECT_EQ(combo.currentIndex(), 0);

    // The copy needs a tag of its own, because Flow is still in the driver.
    d->setControlText(objectDialog::tagId, "Flow2");
    ASSERT_EQ(refusal(*d), 0);
    std::string copy = written(*object("Flow2"));
    EXPECT_NE(copy.find("\tPARAMETER\tCount, DIGITAL\n\tPARAMETER\tSpan, DIGITAL\n\tELEMENTS\t4"),
              std::string::npos)
        << copy;
    EXPECT_NE(copy.find("SOURCE\t\tANALOG NUMBER"), std::string::npos);
    // The original still has its single parameter, so the dialog worked on copies.
    EXPECT_EQ(object("Flow")->parameters().ordered().size(), 1);
}

// New puts the parameter below the selected one, and the object keeps the
// list's order.
TEST_F(editDataObject, NewParameterGoesBelowTheSelectionAndIsSavedThere)
{
    auto d = open(object("Flow"), nullptr);
    ASSERT_EQ(parameterRows(*d), std::vector<std::string>{"Count"});
    d->selectItem(objectDialog::parametersId, 0);
    thenOk([](CDialog& p) { p.setControlText(CEditParameterDialog::tagId, "Gain"); });
    d->sendCommand(objectDialog::newId);
    EXPECT_EQ(parameterRows(*d), (std::vector<std::string>{"Count", "Gain"}));
    EXPECT_EQ(d->selectedItem(objectDialog::parametersId), 1);
    // New left Gain selected. Selecting Count again puts Span between the two, an order that
    // neither appending nor sorting by tag would give, since both end in Count, Gain, Span.
    d->selectItem(objectDialog::parametersId, 0);
    thenOk([](CDialog& p) { p.setControlText(CEditParameterDialog::tagId, "Span"); });
    d->sendCommand(objectDialog::newId);
    EXPECT_EQ(parameterRows(*d), (std::vector<std::string>{"Count", "Span", "Gain"}));

    d->setControlText(objectDialog::tagId, "Flow2");
    ASSERT_EQ(refusal(*d), 0);
    std::string copy = written(*object("Flow2"));
    // The comma ends the tag, so a longer tag with the same beginning would not match.
    size_t count = copy.find("PARAMETER\tCount,");
    size_t span = copy.find("PARAMETER\tSpan,");
    size_t gain = copy.find("PARAMETER\tGain,");
    // Checking Gain alone is enough: npos is the largest size_t, so the two comparisons below also
    // fail if Count or Span is absent.
    ASSERT_NE(gain, std::string::npos) << copy;
    EXPECT_LT(count, span) << copy;
    EXPECT_LT(span, gain) << copy;
}

// The first parameter of an empty list is selected, with its buttons.
TEST_F(editDataObject, NewFirstParameterCanBeEditedAndDeleted)
{
    auto d = open(nullptr, nullptr);
    ASSERT_TRUE(parameterRows(*d).empty());
    thenOk([](CDialog& p) { p.setControlText(CEditParameterDialog::tagId, "Gain"); });
    d->sendCommand(objectDialog::newId);
    EXPECT_EQ(parameterRows(*d), std::vector<std::string>{"Gain"});
    // No row is selected by the test, so New itself must have enabled these buttons.
    for (int id : {objectDialog::editId, objectDialog::deleteId, objectDialog::duplicateId})
        EXPECT_TRUE(d->isControlEnabled(id)) << id;
}

// The use that blocks Delete lies in the dialog's own unsaved copy of the source and its
// parameter, not in an object of the driver.
TEST_F(editDataObject, ParameterUsedByTheUnsavedSourceCannotGo)
{
    std::string path(KORVEL_TEST_DATA_DIR);
    path.append("/registers/sources/fixtures/dataObjectSources.stn");
    // Loaded in addition to the meter station, for a driver with an object whose source uses its
    // parameter.
    ASSERT_EQ(loadObjectFile(gstrSlice(path.c_str()), false, false), 0);
    g2driver* sources = station::g2Drivers().find("Sources");
    ASSERT_NE(sources, nullptr);
    g2driverDataObject* onOff = sources->dataObjects().find("OnOff");
    g2driverSourceTables tables{sources->commands(), sources->dataObjects(), sources->programs()};
    auto d = opened<objectDialog>(tables, onOff, nullptr, nullptr);
    d->selectItem(objectDialog::parametersId, 0);
    // The button does not show that the parameter is in use. The refusal comes only with the
    // command, names the source as the user and leaves the row in place.
    EXPECT_TRUE(d->isControlEnabled(objectDialog::deleteId));
    d->sendCommand(objectDialog::deleteId);
    EXPECT_EQ(lastMessageId(), 20024);
    EXPECT_NE(user.lastMessage().text.find("\nThe source"), std::string::npos) << user.lastMessage().text;
    EXPECT_EQ(parameterRows(*d), std::vector<std::string>{"Index"});
}

// The string default follows the display buttons; a text that does not
// read keeps its mode.
TEST_F(editDataObject, StringDefaultSwitchesBetweenTextAndHex)
{
    auto d = open(nullptr, nullptr);
    d->setControlText(objectDialog::tagId, "Name");
    chooseType(*d, 4);
    CDataSourcePane& p = pane(*d);
    p.setChecked(parameterPane::defaultId, true);
    p.setControlText(parameterPane::stringId, "AB");
    p.checkRadioButton(parameterPane::showHexId, parameterPane::showTextId, parameterPane::showHexId);
    // checkRadioButton moves the mark, and the command makes the pane convert the text. A and B
    // are 41 and 42 in hex.
    p.sendCommand(parameterPane::showHexId);
    EXPECT_EQ(text(p.controlText(parameterPane::stringId)), "41 42");
    // XY are not hex digits, so the text cannot be converted and the mark has to return to hex.
    p.setControlText(parameterPane::stringId, "43 XY");
    p.checkRadioButton(parameterPane::showHexId, parameterPane::showTextId, parameterPane::showTextId);
    p.sendCommand(parameterPane::showTextId);
    EXPECT_TRUE(p.isChecked(parameterPane::showHexId));
    // Read as hex, 43 is the letter C. Had the pane slipped into text mode, the default would be
    // the two characters 43.
    p.setControlText(parameterPane::stringId, "43");
    EXPECT_EQ(refusal(*d), 0);
    EXPECT_NE(written(*object("Name")).find("DEFAULT\t\tC\n"), std::string::npos) << written(*object("Name"));
}

} // namespace
