/*
 * Tests the dialog that edits a data object and the panes it shows for the object's source: what
 * they load, refuse and write back. The object's type decides which source kinds are offered, and
 * the chosen kind decides the pane. A test opens the dialog on an object or empty, works the
 * controls, and calls refusal(), where 0 stands for an accepted dialog and another number for the
 * message that held it back. Accepted changes are then compared as the lines the object is written
 * as. Answers to questions and scripts for nested dialogs must be queued before the step that
 * brings them up.
 */
#include "g2editFixture.h"

#include "foundation/gfault.h"
#include "formats/ui/CNumberInputFormatPage.h"
#include "formats/ui/CStringMatchPage.h"
#include "g2driver/editor/CAnalogNumberDataSourcePane.h"
#include "g2driver/editor/CBitMaskPane.h"
#include "g2driver/editor/CDataElementSourcePane.h"
#include "g2driver/editor/CDerivedDataSourcePanes.h"
#include "g2driver/editor/CEditDataObjectDialog.h"
#include "g2driver/editor/CEditParameterTermsDialogs.h"
#include "g2driver/editor/CFactorOffsetPane.h"
#include "g2driver/editor/CModifyObjectDialog.h"
#include "g2driver/editor/CMultipleDataSourcePane.h"
#include "g2driver/editor/CParameterDataSourcePane.h"
#include "g2driver/editor/CSearchStringDataSourcePane.h"
#include "g2driver/editor/CStringDataSourcePanes.h"
#include "g2driver/editor/CSummaryDataSourcePane.h"
#include "g2driver/editor/dataSourcePaneKinds.h"
#include "g2driver/model/g2driverCommand.h"
#include "g2driver/model/g2driverDataObject.h"
#include "g2driver/model/g2driverProgram.h"
#include "g2driver/model/g2driverTables.h"
#include "shell/CValueRowDialog.h"
#include "support/ui/widgetPlacement.h"

#include <QPointer>
#include <QRadioButton>
#include <QTreeWidget>

#include <functional>

namespace {

using objectDialog = CEditDataObjectDialog;
using elementPane = CDataElementSourcePane;
using searchPane = CSearchStringDataSourcePane;
using multiplePane = CMultipleDataSourcePane;

// Loads a driver with one object per source case from a data file, so the tests can name objects
// by tag instead of building them.
class dataElementPanes : public g2edit {
protected:
    void SetUp() override
    {
        g2edit::SetUp();
        std::string path(KORVEL_TEST_DATA_DIR);
        path.append("/registers/sources/fixtures/dataObjectSources.stn");
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use driver without checking it.
        ASSERT_EQ(loadObjectFile(gstrSlice(path.c_str()), false, false), 0);
        driver = station::g2Drivers().find("Sources");
        ASSERT_NE(driver, nullptr);
    }
    g2driverSourceTables tables() { return {driver->commands(), driver->dataObjects(), driver->programs()}; }
    // Looks the tag up afresh on each call, so it finds objects a confirmed dialog has just added
    // and gives null where a refused one added none.
    g2driverDataObject* object(const char* tag) { return driver->dataObjects().find(tag); }
    // The source fills the controls and the target is the object that OK changes. Without a source
    // the dialog starts empty; without a target OK makes a new object under the typed tag.
    std::unique_ptr<objectDialog> open(g2driverDataObject* source, g2driverDataObject* target)
    {
        return opened<objectDialog>(tables(), source, target, nullptr);
    }
    // Needs a dialog that has a pane. Choosing another source kind brings another pane, so fetch
    // the reference again after such a choice.
    static CDataSourcePane& pane(objectDialog& d) { return *d.currentPane(); }
    // Picks the kind by the name shown in the list, so the dialog reacts as to a user's choice,
    // including any question or refusal.
    static void chooseSource(objectDialog& d, const char* name)
    {
        choose(d.controlAs<QComboBox>(CSourceTypeHostPane::sourceTypeId), name);
    }

    // Points into the station's table of drivers; the fixture does not own it.
    g2driver* driver = nullptr;
};

// What the panes load they build again, line for line.
TEST_F(dataElementPanes, SourcesComeBackThroughTheirPanes)
{
    const char* const tags[] = {"Found", "Named", "Text",   "Combined", "Level",   "Processed",
                                "Summed", "AnyOn", "OnOff", "InList",   "Matched", "Filtered", "Masked"};
    for (const char* tag : tags) {
        SCOPED_TRACE(tag);
        g2driverDataObject* o = object(tag);
        // Written before the dialog opens, as the text to compare with once the object has been
        // through the panes.
        std::string before = written(*o);
        auto d = open(o, o);
        EXPECT_EQ(d->currentType(), o->getSource()->getPaneType());
        // Only panes that read a command's data have a command list, so the others pass this check
        // by. C is the one command they may offer.
        if (dynamic_cast<elementPane*>(&pane(*d))) {
            EXPECT_EQ(items(pane(*d).controlAs<QComboBox>(elementPane::commandId)), std::vector<std::string>{"C"});
        }
        EXPECT_EQ(refusal(*d), 0) << lastMessageId();
        // Nothing was changed, so a line lost, added or moved on the way through the pane shows up
        // as a difference.
        EXPECT_EQ(written(*o), before);
    }
}

// What a dialog shows out of place: a control outside what it stands on or
// over another, and a row of a values panel that hides its value.
std::vector<std::string> shownFaults(const QDialog& d)
{
    std::vector<std::string> faults = placementFaults(d);
    // The search goes through nested children too, so rows deep inside a pane are found.
    for (QWidget* w : d.findChildren<QWidget*>()) {
        auto* row = dynamic_cast<CRowDialogBase*>(w);
        // isVisibleTo asks whether a widget would show if the dialog did. A row on a hidden page
        // is therefore skipped, and only a row that shows without its value is a fault.
        if (row && row->isVisibleTo(&d) && !row->control(valueRowTemplate::valueId)->isVisibleTo(&d))
            faults.push_back("the row " + row->label()->text().toStdString() + " hides its value");
    }
    return faults;
}

// Each option button of the pane clicked in turn, then each entry of each
// list chosen in turn and the first again; what after each choice.
void makeEveryChoice(CDataSourcePane& pane, const std::function<void(const std::string& choice)>& after)
{
    // A choice may make the pane's rows again: those of a list chosen
    // before may be gone.
    for (QPointer<QRadioButton> option : pane.findChildren<QRadioButton*>()) {
        // The guarded pointer turns null when its widget is destroyed, so this test must come
        // before the calls on it.
        if (!option || !option->isEnabled() || !option->isVisibleTo(&pane))
            continue;
        // A click, unlike setting the state, also raises the button's clicked signal that panes
        // may act on.
        option->click();
        after(option->text().toStdString());
    }
    for (QPointer<QComboBox> list : pane.findChildren<QComboBox*>()) {
        if (!list || !list->isEnabled() || !list->isVisibleTo(&pane))
            continue;
        // Remembered so that the list ends on the entry it began with.
        int first = list->currentIndex();
        // The count is read again on each turn, and one turn is added past the end. A list of
        // three that stands on entry 1 goes through 0, 1, 2 and then 1 again; an empty list gets a
        // single turn with -1. The loop also stops if a choice destroys the list.
        for (int item = 0; list && item <= list->count(); ++item) {
            int chosen = item < list->count() ? item : first;
            list->setCurrentIndex(chosen);
            after(list->itemText(chosen).toStdString());
        }
    }
}

// Each control a source pane shows has a place of its own inside it, and so
// has each of the pages, panes and rows the pane holds, whatever is chosen on
// it: for each value kind and each source kind the dialog offers, before and
// after each choice on the pane (a command with parameters or without, a
// limit from an object or fixed, an object with parameters or without).
TEST_F(dataElementPanes, EachControlOfASourcePaneKeepsItsOwnPlaceThroughEveryChoice)
{
    // A command without parameters beside C with its parameter.
    driver->commands().define("Bare")->setTemplate(driver->commands().find("C")->getTemplate());
    // The number of types is read from a dialog opened only for that and dropped at once.
    const int types = open(nullptr, nullptr)->controlAs<QComboBox>(objectDialog::typeId)->count();
    for (int type = 0; type < types; ++type) {
        // Has no bound of its own: how many kinds there are depends on the type, and is known only
        // once a dialog has that type chosen.
        for (int kind = 0;; ++kind) {
            // Shown, as its modal run shows it: a control grown for its
            // text makes way in a window that is up.
            auto d = open(nullptr, nullptr);
            d->show();
            d->selectItem(objectDialog::typeId, type);
            auto* kinds = d->controlAs<QComboBox>(CSourceTypeHostPane::sourceTypeId);
            if (kind >= kinds->count())
                break;
            d->selectItem(CSourceTypeHostPane::sourceTypeId, kind);
            // A kind the dialog did not take up, or one without a pane, has nothing to measure.
            if (!d->currentPane() || kinds->currentIndex() != kind)
                continue;
            // Names the type and the source kind in a failure, since the loops reach many
            // combinations.
            std::string where = text(d->itemText(objectDialog::typeId, type)) + ", " + kinds->itemText(kind).toStdString();
            auto expectPlaced = [&](const std::string& choice) {
                // These failures do not end the test, so one run reports the faults of the whole
                // tour.
                for (const std::string& fault : shownFaults(*d))
                    ADD_FAILURE() << where << choice << ": " << fault;
            };
            expectPlaced("");
            makeEveryChoice(pane(*d), [&](const std::string& choice) { expectPlaced(", " + choice); });
        }
    }
}

TEST_F(dataElementPanes, SearchStringPaneChecksItsFieldsInOrder)
{
    auto d = open(nullptr, nullptr);
    d->setControlText(objectDialog::tagId, "Seen");
    EXPECT_EQ(items(d->controlAs<QComboBox>(CSourceTypeHostPane::sourceTypeId)),
              (std::vector<std::string>{"On/Off string", "Bit mask", "Search string", "Digital value list",
                                         "Value limits", "Pattern match", "Processor", "Summary", "Parameter",
                                         "<Multiple sources>"}));
    chooseSource(*d, "Search string");
    // A new object's source holds nothing worth keeping, so it is replaced without a question.
    EXPECT_TRUE(user.messages.empty());
    ASSERT_EQ(d->currentType(), 3);
    CDataSourcePane& p = pane(*d);
    EXPECT_EQ(items(p.controlAs<QComboBox>(elementPane::dataElementId)),
              (std::vector<std::string>{"Values", "Tail"}));
    // The width shows 1 but stays disabled until its box is checked.
    EXPECT_FALSE(p.isControlEnabled(searchPane::widthId));
    EXPECT_EQ(text(p.controlText(searchPane::widthId)), "1");
    EXPECT_TRUE(p.isChecked(searchPane::normalId));

    // One attempt: the field to type into, what to type, the message OK should bring, and the
    // field that should then have the focus.
    struct step {
        int field;
        const char* typed;
        int message;
        int focus;
    };
    // Key and width are both switched on and the width is emptied, so several faults wait at once
    // and the order of the checks becomes visible.
    p.setChecked(elementPane::useKeyId, true);
    p.setChecked(searchPane::useWidthId, true);
    p.setControlText(searchPane::widthId, "");
    // Each row builds on the ones before. The width is empty from the start, yet the first two
    // rows report the key; only when the key becomes # does the width's 10524 appear. Once the
    // width is 8, the search string is next in turn.
    const step steps[] = {
        {elementPane::keyId, "", 10150, elementPane::keyId},
        {elementPane::keyId, "(", 10090, elementPane::keyId},
        {elementPane::keyId, "#", 10524, searchPane::widthId},
        {searchPane::widthId, "0", 10524, searchPane::widthId},
        {searchPane::widthId, "8", 10409, searchPane::searchStringId},
        {searchPane::searchStringId, "[", 10408, searchPane::searchStringId},
        {searchPane::searchStringId, "OK", 0, 0},
    };
    // A negative offset passes here because a key is in use.
    p.setControlText(elementPane::offsetId, "-2");
    for (const step& s : steps) {
        SCOPED_TRACE(s.typed);
        p.setControlText(s.field, s.typed);
        EXPECT_EQ(refusal(*d), s.message);
        // A focus of 0 marks the accepted attempt, after which no field is held up for correction.
        if (s.focus) {
            EXPECT_TRUE(p.hasFocus(s.focus));
        }
    }
    // The width of 8 is written as LENGTH. Normal polarity gets no line of its own, and the key
    // and offset stand between the data and the search string.
    EXPECT_EQ(written(*object("Seen")), "OBJECT\t\tSeen, BISTATE\n"
                                        "\tSOURCE\t\tSEARCH STRING\n"
                                        "\t\tDATA\t\tC, Values\n"
                                        "\t\tKEY\t\t#\n"
                                        "\t\tOFFSET\t\t-2\n"
                                        "\t\tSEARCH_STRING\tOK\n"
                                        "\t\tLENGTH\t\t8\n"
                                        "\tEND\n"
                                        "END\n");
}

TEST_F(dataElementPanes, NegativeOffsetNeedsAKey)
{
    g2driverDataObject* found = object("Found");
    auto d = open(found, found);
    CDataSourcePane& p = pane(*d);
    // Found is used without a key, so there is nothing to count backwards from; the same kind of
    // offset is accepted in the test above, where a key is set.
    p.setControlText(elementPane::offsetId, "-1");
    EXPECT_EQ(refusal(*d), 10638);
    EXPECT_TRUE(p.hasFocus(elementPane::offsetId));
    // Text that is no number brings a message of its own, apart from the one about the missing
    // key.
    p.setControlText(elementPane::offsetId, "x");
    EXPECT_EQ(refusal(*d), 10327);
}

// An offset the file could not hold back is refused, and the offset the
// object has stays: the largest number stands for an offset not given.
TEST_F(dataElementPanes, AnOffsetTheFileRefusesIsRefusedWithItsRange)
{
    g2driverDataObject* onOff = object("OnOff");
    const std::string before = written(*onOff);
    auto d = open(onOff, onOff);
    CDataSourcePane& p = pane(*d);
    // Values around the limits of 32 bits. Cut to 32 bits, 4294967296 would become 0 and
    // -2147483649 would become 2147483647, so a careless conversion would let them through as
    // other offsets. The last one does not fit 64 bits either.
    for (const char* typed : {"2147483647", "2147483648", "4294967296", "-2147483649", "99999999999999999999"}) {
        SCOPED_TRACE(typed);
        p.setControlText(elementPane::offsetId, typed);
        EXPECT_EQ(refusal(*d), 10327);
        EXPECT_TRUE(p.hasFocus(elementPane::offsetId));
        // Checked after each attempt, since a refusal must not have changed part of the object.
        EXPECT_EQ(written(*onOff), before);
    }
    // The two ends of the accepted range: one below the reserved largest number, and the smallest
    // 32-bit number.
    for (const char* taken : {"2147483646", "-2147483648"}) {
        SCOPED_TRACE(taken);
        // Each value gets a dialog of its own, because an accepted OK finishes the one it was
        // typed into.
        auto again = open(onOff, onOff);
        pane(*again).setControlText(elementPane::offsetId, taken);
        EXPECT_EQ(refusal(*again), 0);
        EXPECT_NE(written(*onOff).find("\t\tOFFSET\t\t" + std::string(taken) + "\n"), std::string::npos);
    }
}

TEST_F(dataElementPanes, AFilledSourceIsReplacedOnlyAfterAsking)
{
    g2driverDataObject* found = object("Found");
    auto d = open(found, found);
    // The question comes up while the source is being chosen, so its answer has to be waiting
    // already.
    user.answers.push_back(ganswer::cancel);
    chooseSource(*d, "Parameter");
    EXPECT_EQ(lastMessageId(), 10671);
    EXPECT_NE(user.lastMessage().text.find("with a Parameter source?"), std::string::npos);
    // After Cancel both the pane and the name in the list must be back at the old source; one
    // without the other would show a kind that is not being edited.
    EXPECT_EQ(d->currentType(), 3);
    EXPECT_EQ(text(d->controlText(CSourceTypeHostPane::sourceTypeId)), "Search string");

    user.answers.push_back(ganswer::ok);
    chooseSource(*d, "Parameter");
    EXPECT_EQ(d->currentType(), 16);
    // The object takes the new source only now; the choice alone changed just the dialog.
    EXPECT_EQ(refusal(*d), 0);
    EXPECT_EQ(found->getSource()->getPaneType(), 16);
}

TEST_F(dataElementPanes, ADriverWithoutDataCommandsOffersNoCommandDataPane)
{
    // Empty tables stand for a driver without commands, objects or programs.
    jhashTypedDatabaseTable<g2driverCommand> commands(20);
    jhashTypedDatabaseTable<g2driverDataObject> objects(50);
    jhashTypedDatabaseTable<g2driverProgram> programs(10);
    auto d = opened<objectDialog>(g2driverSourceTables{commands, objects, programs}, nullptr, nullptr, nullptr);
    // Each of the four kinds tried here lacks something to read from and is refused with a message
    // of its own, and the dialog stays on the Parameter source.
    chooseSource(*d, "Search string");
    EXPECT_EQ(lastMessageId(), 10637);
    EXPECT_EQ(d->currentType(), 16);
    chooseSource(*d, "Processor");
    EXPECT_EQ(lastMessageId(), 10639);
    chooseSource(*d, "Pattern match");
    EXPECT_EQ(lastMessageId(), 10648);
    chooseSource(*d, "Digital value list");
    EXPECT_EQ(lastMessageId(), 10646);
    EXPECT_EQ(d->currentType(), 16);
    EXPECT_EQ(text(d->controlText(CSourceTypeHostPane::sourceTypeId)), "Parameter");
}

// A Parameter source's default value field is named by its check box for
// assistive technology, whichever kind of value the data object holds.
TEST_F(dataElementPanes, ParameterDefaultValueFieldIsNamedByItsBox)
{
    using parameterPane = CParameterDataSourcePane;
    // The source has one default value field per kind of value, and the object's type decides
    // which of them shows.
    const struct {
        const char* type;
        int field;
    } rows[] = {
        {"Digital object", parameterPane::digitalId},
        {"Analog object", parameterPane::analogId},
        {"String object", parameterPane::stringId},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.type);
        auto d = open(nullptr, nullptr);
        // The type comes first, as it settles both the kinds on offer and the field the pane
        // shows.
        choose(d->controlAs<QComboBox>(objectDialog::typeId), r.type);
        chooseSource(*d, "Parameter");
        // The cast yields null for a pane of another class, so the assertion also proves that the
        // choice was taken.
        auto* shown = dynamic_cast<parameterPane*>(&pane(*d));
        ASSERT_NE(shown, nullptr);
        QWidget* field = shown->control(r.field);
        ASSERT_NE(field, nullptr);
        // Asks only whether the pane would show the field, since this dialog is not put on screen
        // here.
        EXPECT_TRUE(field->isVisibleTo(shown));
        EXPECT_EQ(field->accessibleName().toStdString(), "Default value:");
    }
}

TEST_F(dataElementPanes, SetOfStringsNeedsAPattern)
{
    auto d = open(nullptr, nullptr);
    d->setControlText(objectDialog::tagId, "Coded");
    d->selectItem(objectDialog::typeId, 1);
    chooseSource(*d, "Set of strings");
    ASSERT_EQ(d->currentType(), 8);
    EXPECT_EQ(refusal(*d), 10594);
    // A refused dialog must not leave an object behind under the typed tag.
    EXPECT_EQ(object("Coded"), nullptr);
}

// Choosing multiple sources keeps the current source as the first member;
// one member is saved as that source alone.
TEST_F(dataElementPanes, MultipleSourcesStartFromTheCurrentSource)
{
    g2driverDataObject* found = object("Found");
    std::string before = written(*found);
    auto d = open(found, found);
    chooseSource(*d, "<Multiple sources>");
    // Nothing is lost by this change, as the source lives on as a member, so no question is due.
    EXPECT_TRUE(user.messages.empty());
    ASSERT_EQ(d->currentType(), 17);
    auto& p = static_cast<multiplePane&>(pane(*d));
    ASSERT_EQ(p.rowCount(), 1);
    EXPECT_EQ(p.rowSource(0)->getPaneType(), 3);
    EXPECT_TRUE(p.isChecked(multiplePane::anyId));
    EXPECT_EQ(refusal(*d), 0);
    // The text is the same as before, without a MULTIPLE block around the single source.
    EXPECT_EQ(written(*found), before);
}

TEST_F(dataElementPanes, MembersAreMadeInTheEditSourceDialog)
{
    auto d = open(nullptr, nullptr);
    d->setControlText(objectDialog::tagId, "Both");
    chooseSource(*d, "<Multiple sources>");
    auto& p = static_cast<multiplePane&>(pane(*d));
    EXPECT_EQ(p.rowCount(), 0);
    // With no members there is nothing to edit.
    EXPECT_FALSE(p.isControlEnabled(multiplePane::editId));
    // A multiple source without members cannot be saved.
    EXPECT_EQ(refusal(*d), 10674);

    std::string caption;
    std::vector<std::string> offered;
    // Only takes notes; they are compared after the command that opens the dialog has returned.
    // The locals it refers to must stay alive until then.
    thenOk([&](CSourceTypeHostPane& source) {
        caption = title(source);
        offered = items(source.controlAs<QComboBox>(CSourceTypeHostPane::sourceTypeId));
        // Works on the pane the dialog opened with, which is the Parameter one: a new member
        // starts as that kind.
        source.currentPane()->setChecked(CParameterDataSourcePane::rememberId, true);
    });
    p.sendCommand(multiplePane::newId);
    EXPECT_EQ(caption, "New Source");
    // The same kinds as in the object's own dialog except the multiple one, so a member cannot
    // itself be made of several sources.
    EXPECT_EQ(offered, (std::vector<std::string>{"On/Off string", "Bit mask", "Search string",
                                                 "Digital value list", "Value limits", "Pattern match",
                                                 "Processor", "Summary", "Parameter"}));
    thenOk([](CSourceTypeHostPane& source) {
        choose(source.controlAs<QComboBox>(CSourceTypeHostPane::sourceTypeId), "Search string");
        source.currentPane()->setControlText(searchPane::searchStringId, "ERR");
    });
    p.sendCommand(multiplePane::newId);
    ASSERT_EQ(p.rowCount(), 2);
    EXPECT_TRUE(p.isControlEnabled(multiplePane::editId));
    // Moves the choice from any to all within the pair of buttons; it comes back as the AUTO_MASK
    // line below.
    p.checkRadioButton(multiplePane::anyId, multiplePane::allId, multiplePane::allId);
    EXPECT_EQ(refusal(*d), 0);
    // Members are written in the order they were made, one tab deeper than in an object with a
    // single source. The second has a DATA line although no data was chosen, since its pane starts
    // on the first data element.
    EXPECT_EQ(written(*object("Both")), "OBJECT\t\tBoth, BISTATE\n"
                                        "\tSOURCE\t\tMULTIPLE\n"
                                        "\t\tAUTO_MASK\tALL\n"
                                        "\t\tSOURCE\t\tPARAMETER\n"
                                        "\t\t\tPERSISTENT\tYES\n"
                                        "\t\tEND\n"
                                        "\t\tSOURCE\t\tSEARCH STRING\n"
                                        "\t\t\tDATA\t\tC, Values\n"
                                        "\t\t\tSEARCH_STRING\tERR\n"
                                        "\t\tEND\n"
                                        "\tEND\n"
                                        "END\n");
}

TEST_F(dataElementPanes, MembersThatCannotServeANewTypeGoAfterOneQuestion)
{
    g2driverDataObject* combined = object("Combined");
    // Makes sure that other users of the object cannot be what holds the change of type back.
    ASSERT_TRUE(combined->isUnused());
    auto d = open(combined, combined);
    auto& p = static_cast<multiplePane&>(pane(*d));
    ASSERT_EQ(p.rowCount(), 2);
    // Cancelling must put the type back and keep both members.
    user.answers.push_back(ganswer::cancel);
    d->selectItem(objectDialog::typeId, 1);
    // One message in all, however many members would have to go.
    EXPECT_EQ(messageIds(), std::vector<int>{10676});
    EXPECT_EQ(d->selectedItem(objectDialog::typeId), 0);
    EXPECT_EQ(p.rowCount(), 2);

    user.answers.push_back(ganswer::ok);
    d->selectItem(objectDialog::typeId, 1);
    EXPECT_EQ(d->selectedItem(objectDialog::typeId), 1);
    // The member that can serve the new type stays, here the one of pane type 16, the Parameter
    // source.
    ASSERT_EQ(p.rowCount(), 1);
    EXPECT_EQ(p.rowSource(0)->getPaneType(), 16);

    // The last member deleted leaves only New.
    p.list().setCurrentItem(p.list().topLevelItem(0));
    p.sendCommand(multiplePane::deleteId);
    EXPECT_EQ(p.rowCount(), 0);
    // With the selected row gone there is nothing left for this button to act on.
    EXPECT_FALSE(p.isControlEnabled(multiplePane::deleteId));
    EXPECT_TRUE(p.isControlEnabled(multiplePane::newId));
}

TEST_F(dataElementPanes, AnalogNumberScalesWithReadableNumbersOnly)
{
    g2driverDataObject* level = object("Level");
    auto d = open(level, level);
    ASSERT_EQ(d->currentType(), 11);
    // The assertion above makes this cast valid: type 11 is the pane for analog numbers.
    auto& p = static_cast<CAnalogNumberDataSourcePane&>(pane(*d));
    EXPECT_FALSE(p.formatPage().isControlEnabled(CNumberInputFormatPage::separatorFieldId));
    // With more than one element the values need something between them, so a size of 3 brings the
    // separator field to life.
    d->setControlText(objectDialog::sizeId, "3");
    EXPECT_TRUE(p.formatPage().isControlEnabled(CNumberInputFormatPage::separatorFieldId));
    // The dialog must be at least as wide as the pane it holds.
    EXPECT_GE(d->width(), p.width());

    p.factorPane().setControlText(CFactorOffsetPane::factorId, "x");
    EXPECT_EQ(refusal(*d), 10393);
    // Mending the factor lets the check move on to the offset, where an empty field is refused as
    // well.
    p.factorPane().setControlText(CFactorOffsetPane::factorId, "4");
    p.factorPane().setControlText(CFactorOffsetPane::offsetId, "");
    EXPECT_EQ(refusal(*d), 10303);
    p.factorPane().setControlText(CFactorOffsetPane::offsetId, "0");
    EXPECT_EQ(refusal(*d), 0);
    std::string lines = written(*level);
    // Only the lines this test changed are sought; the whole text goes into the failure message.
    EXPECT_NE(lines.find("\tELEMENTS\t3\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("\t\tVALUE_FACTOR\t4\n"), std::string::npos) << lines;
}

TEST_F(dataElementPanes, SummaryObjectsArePickedInModifyObject)
{
    using summaryPane = CSummaryDataSourcePane;
    auto d = open(nullptr, nullptr);
    d->setControlText(objectDialog::tagId, "Any");
    chooseSource(*d, "Summary");
    ASSERT_EQ(d->currentType(), 15);
    CDataSourcePane& p = pane(*d);
    EXPECT_EQ(text(p.controlText(summaryPane::programId)), "<None>");
    // Arguments belong to a program, so they stay out of reach while none is chosen.
    EXPECT_FALSE(p.isControlEnabled(summaryPane::argumentsId));
    EXPECT_FALSE(p.isControlEnabled(summaryPane::modifyId));
    // A summary needs at least one object.
    EXPECT_EQ(refusal(*d), 10640);

    std::string caption;
    std::vector<std::string> offered;
    thenOk([&](CDialog& m) {
        caption = title(m);
        offered = items(m.controlAs<QComboBox>(CModifyObjectDialog::objectId));
        choose(m.controlAs<QComboBox>(CModifyObjectDialog::objectId), "OnOff");
    });
    p.sendCommand(summaryPane::addBistateId);
    EXPECT_EQ(caption, "Add Object");
    // Mode is not among them; the test has to add it through the other button further down.
    EXPECT_EQ(offered, (std::vector<std::string>{"AnyOn", "Combined", "Found", "InList", "Limited", "Masked", "Matched",
                                                 "OnOff", "Remembered"}));
    EXPECT_TRUE(p.isControlEnabled(summaryPane::modifyId));

    // A digital object needs a program.
    thenOk([](CDialog& m) { choose(m.controlAs<QComboBox>(CModifyObjectDialog::objectId), "Mode"); });
    // The script queued above picks Mode in the dialog this command opens.
    p.sendCommand(summaryPane::addId);
    // The bistate object alone would do without a program; Mode is what calls for one.
    EXPECT_EQ(refusal(*d), 10641);
    choose(p.controlAs<QComboBox>(summaryPane::programId), "P");
    EXPECT_TRUE(p.isControlEnabled(summaryPane::argumentsId));
    EXPECT_EQ(refusal(*d), 0);
    // The program comes first and the objects follow in the order they were added, each in a block
    // of its own.
    EXPECT_EQ(written(*object("Any")), "OBJECT\t\tAny, BISTATE\n"
                                       "\tSOURCE\t\tSUMMARY\n"
                                       "\t\tPROGRAM\n"
                                       "\t\t\tPROGRAM\t\tP\n"
                                       "\t\tEND\n"
                                       "\t\tOBJECT\n"
                                       "\t\t\tOBJECT\t\tOnOff\n"
                                       "\t\tEND\n"
                                       "\t\tOBJECT\n"
                                       "\t\t\tOBJECT\t\tMode\n"
                                       "\t\tEND\n"
                                       "\tEND\n"
                                       "END\n");

    // Only a summary read without a program keeps its objects of other kinds
    // unchanged: taking this one's program away is still refused.
    auto again = open(object("Any"), object("Any"));
    choose(pane(*again).controlAs<QComboBox>(summaryPane::programId), "<None>");
    EXPECT_EQ(refusal(*again), 10641);
}

// Offset parameters are kept as the source holds them and allow a negative
// offset without a key.
TEST_F(dataElementPanes, OffsetParametersAllowANegativeOffset)
{
    g2driverDataObject* onOff = object("OnOff");
    auto d = open(onOff, onOff);
    ASSERT_EQ(d->currentType(), 1);
    CDataSourcePane& p = pane(*d);
    EXPECT_EQ(text(p.controlText(elementPane::offsetCountId)), "One offset parameter");
    EXPECT_TRUE(p.isChecked(elementPane::useKeyId));
    // Unchecking the box disables the key field and also drops the KEY line when the source is
    // written.
    p.setChecked(elementPane::useKeyId, false);
    EXPECT_FALSE(p.isControlEnabled(elementPane::keyId));
    // The offset is still -2 and the key is gone. The offset parameter is what makes this
    // acceptable, where a source with neither is refused with 10638.
    EXPECT_EQ(refusal(*d), 0);
    std::string lines = written(*onOff);
    EXPECT_EQ(lines.find("KEY"), std::string::npos) << lines;
    // The parameter line must follow its offset directly and keep its numbers as they were loaded.
    EXPECT_NE(lines.find("\t\tOFFSET\t\t-2\n\t\tOFFSET_PARAM\tIndex, 1, 2, 0\n"), std::string::npos) << lines;
}

TEST_F(dataElementPanes, DerivedSourcesCheckWhatTheyCompare)
{
    using listPane = CValueListDataSourcePane;
    using matchPane = CPatternMatchDataSourcePane;
    auto d = open(nullptr, nullptr);
    d->setControlText(objectDialog::tagId, "Derived");
    chooseSource(*d, "Pattern match");
    ASSERT_EQ(d->currentType(), 6);
    EXPECT_EQ(items(pane(*d).controlAs<QComboBox>(matchPane::objectId)),
              (std::vector<std::string>{"Filtered", "Plain", "Label", "Text"}));
    // An empty pattern and one that cannot be read, such as an unclosed bracket, bring different
    // messages.
    EXPECT_EQ(refusal(*d), 10561);
    pane(*d).setControlText(matchPane::patternId, "[");
    EXPECT_EQ(refusal(*d), 10562);

    // The pane counts as filled although its pattern was just refused, so leaving it takes an
    // answer.
    user.answers.push_back(ganswer::ok);
    chooseSource(*d, "Digital value list");
    EXPECT_EQ(lastMessageId(), 10671);
    ASSERT_EQ(d->currentType(), 4);
    CDataSourcePane& p = pane(*d);
    choose(p.controlAs<QComboBox>(listPane::objectId), "Mode");
    // The checks go from a missing list to an unreadable one: no values give 10649, and the x in
    // the second attempt gives 10650.
    EXPECT_EQ(refusal(*d), 10649);
    p.setControlText(listPane::valuesId, "3, x");
    EXPECT_EQ(refusal(*d), 10650);
    p.setControlText(listPane::valuesId, "3, 4");
    // Inverted is written as a line of its own, INVERT YES.
    p.checkRadioButton(listPane::invertedId, listPane::normalId, listPane::invertedId);
    EXPECT_EQ(refusal(*d), 0);
    EXPECT_EQ(written(*object("Derived")), "OBJECT\t\tDerived, BISTATE\n"
                                           "\tSOURCE\t\tVALUE LIST\n"
                                           "\t\tOBJECT\t\tMode\n"
                                           "\t\tVALUES\t\t3, 4\n"
                                           "\t\tINVERT\t\tYES\n"
                                           "\tEND\n"
                                           "END\n");
}

TEST_F(dataElementPanes, FilterNeedsAnAllowedString)
{
    auto d = open(nullptr, nullptr);
    d->setControlText(objectDialog::tagId, "Kept");
    d->selectItem(objectDialog::typeId, 3);
    chooseSource(*d, "Filter");
    ASSERT_EQ(d->currentType(), 13);
    EXPECT_EQ(refusal(*d), 10549);
    // Valid only because the assertion above has settled which pane is current.
    auto& p = static_cast<CFilterDataSourcePane&>(pane(*d));
    // The empty match was refused with 10549; this pattern is there but still not accepted, and
    // gets a message of its own.
    p.matchPage().setControlText(CStringMatchPage::patternId, "@+");
    EXPECT_EQ(refusal(*d), 10067);
    EXPECT_EQ(object("Kept"), nullptr);
}

// The rotate parameters of an unsaved bit-mask source count as uses of the
// object's parameters; the list is edited in its own dialog.
TEST_F(dataElementPanes, RotateParametersOfTheUnsavedSourceAreUses)
{
    g2driverDataObject* masked = object("Masked");
    // Loads Masked without a target, so the source in question belongs to the dialog and not to a
    // stored object.
    auto d = open(masked, nullptr);
    ASSERT_EQ(d->currentType(), 2);
    CDataSourcePane& p = pane(*d);
    EXPECT_EQ(text(p.controlText(CBitMaskDataSourcePane::rotateCountId)), "One rotate parameter");
    d->selectItem(objectDialog::parametersId, 0);
    d->sendCommand(objectDialog::deleteId);
    // The delete is refused because the parameter still turns the bits of the source shown in the
    // pane.
    EXPECT_EQ(lastMessageId(), 20024);

    int shown = 0;
    // Used for both lists: it notes which dialog came up and closes it unchanged. It writes to the
    // local by reference, so it must run before the test ends.
    auto cancelList = [&shown](CDialog& list) {
        shown = list.templateId();
        list.sendCommand(IDCANCEL);
    };
    user.scripts.push_back(cancelList);
    p.sendCommand(CBitMaskDataSourcePane::rotateEditId);
    EXPECT_EQ(shown, CEditRotateParametersDialog::templateId);
    user.scripts.push_back(cancelList);
    // The offset parameters have an edit button of their own, and the template id tells the two
    // dialogs apart.
    p.sendCommand(elementPane::offsetEditId);
    EXPECT_EQ(shown, CEditOffsetParametersDialog::templateId);
}

// The rotate parameters' count and their Edit button stand one under the
// other beside the masks, under the polarity, inside the masks' pane.
TEST_F(dataElementPanes, RotateParametersStandBesideTheMasksUnderThePolarity)
{
    auto d = open(object("Masked"), nullptr);
    ASSERT_EQ(d->currentType(), 2);
    CDataSourcePane& p = pane(*d);
    QWidget* count = p.control(CBitMaskDataSourcePane::rotateCountId);
    QWidget* edit = p.control(CBitMaskDataSourcePane::rotateEditId);
    // The count and the button must be children of the masks' pane: positions in Qt are relative
    // to the parent, so the comparisons below mean something only between siblings.
    auto* masks = dynamic_cast<CBitMaskPane*>(count->parentWidget());
    ASSERT_NE(masks, nullptr);
    EXPECT_EQ(edit->parentWidget(), masks);
    EXPECT_EQ(edit->x(), count->x());
    // Below means past the bottom edge of the count, which also rules out an overlap.
    EXPECT_GT(edit->y(), count->geometry().bottom());
    EXPECT_GT(count->x(), masks->control(CBitMaskPane::andMaskId)->geometry().right());
    EXPECT_GT(count->y(), masks->control(CBitMaskPane::invertedId)->geometry().bottom());
    // The pane's own rectangle and its children's geometry share one coordinate system, so this
    // catches a control cut off at the edge.
    EXPECT_TRUE(masks->rect().contains(count->geometry()));
    EXPECT_TRUE(masks->rect().contains(edit->geometry()));
}

// A parameter that only the replaced source used can go, and leaves
// nothing behind.
TEST_F(dataElementPanes, ParameterOfTheReplacedSourceCanGo)
{
    g2driverDataObject* onOff = object("OnOff");
    auto d = open(onOff, onOff);
    d->selectItem(objectDialog::parametersId, 0);
    // The first attempt is refused because the loaded source still takes its offset from the
    // parameter.
    d->sendCommand(objectDialog::deleteId);
    EXPECT_EQ(lastMessageId(), 20024);
    user.answers.push_back(ganswer::ok);
    chooseSource(*d, "Parameter");
    ASSERT_EQ(d->currentType(), 16);
    // Cleared so that the empty list below speaks for the second delete alone, and not for the
    // refusal and the question before it.
    user.messages.clear();
    d->selectItem(objectDialog::parametersId, 0);
    d->sendCommand(objectDialog::deleteId);
    EXPECT_TRUE(user.messages.empty());
    EXPECT_EQ(refusal(*d), 0);
    // The parameter leaves the stored object only with the accepted OK.
    EXPECT_EQ(onOff->parameters().find("Index"), nullptr);
    // The written object has no parameter line and nothing of the old source left.
    EXPECT_EQ(written(*onOff), "OBJECT\t\tOnOff, BISTATE\n\tSOURCE\t\tPARAMETER\n\tEND\nEND\n");
}

// Every kind has exactly one pane row and every row a kind and a pane: a
// missing, doubled, stray or empty row stops the program at start-up.
TEST(dataSourcePaneKinds, EveryKindHasExactlyOnePaneRow)
{
    // A maker that makes nothing: the check only asks whether a row has a maker, so this one
    // serves for a complete table.
    dataSourcePaneMaker any = [](CSourceTypeHostPane&) -> std::unique_ptr<CDataSourcePane> { return nullptr; };
    std::vector<dataSourcePaneKind> whole;
    // Builds one row per known kind from the list itself, so the complete table stays right when a
    // kind is added.
    for (const g2sourceKind* kind : g2sourceKinds())
        whole.push_back({kind->code, any});
    EXPECT_NO_THROW(checkDataSourcePanes(g2sourceKinds(), whole));
    // Pairs the expected text with a single change that spoils a complete table. A row dropped and
    // a row doubled give the same message, since both break the rule of exactly one.
    struct {
        const char* fault;
        void (*spoil)(std::vector<dataSourcePaneKind>& panes);
    } cases[] = {
        {"G2 source kind without exactly one pane in checkDataSourcePanes()",
         [](std::vector<dataSourcePaneKind>& panes) { panes.pop_back(); }},
        {"G2 source kind without exactly one pane in checkDataSourcePanes()",
         [](std::vector<dataSourcePaneKind>& panes) { panes.push_back(panes[4]); }},
        {"G2 source pane of no kind in checkDataSourcePanes()",
         [](std::vector<dataSourcePaneKind>& panes) { panes.push_back({g2sourcePane::last + 1, panes[0].make}); }},
        {"G2 source pane row without a pane in checkDataSourcePanes()",
         [](std::vector<dataSourcePaneKind>& panes) { panes[6].make = nullptr; }},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so that the faults do not add up.
        std::vector<dataSourcePaneKind> panes = whole;
        c.spoil(panes);
        try {
            checkDataSourcePanes(g2sourceKinds(), panes);
            // Reached only when the check let the spoiled table pass; without it a missing
            // exception would go unnoticed.
            ADD_FAILURE() << c.fault;
        } catch (const gfault& fault) {
            EXPECT_EQ(std::string(fault.what()), c.fault);
        }
    }
}

} // namespace
