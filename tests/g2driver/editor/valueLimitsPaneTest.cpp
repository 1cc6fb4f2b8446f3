/*
 * Drives the pane that derives a bistate object's state from value limits, from choosing the
 * source type to the text stored in the meter driver. The tests open a new object named Limited,
 * choose the object to compare, set the upper and lower side in the child pane and read the
 * outcome through refusal() and source(). The chosen object decides what the rest accepts: digital
 * State takes whole numbers, analog Flow takes fractions and brings a parameter row that moves the
 * layout. So the object has to be chosen before its parameter or limits are filled in.
 */
#include "g2driver/editor/g2editFixture.h"

#include "g2driver/editor/CEditDataObjectDialog.h"
#include "g2driver/editor/CParameterValuesPanel.h"
#include "g2driver/editor/CValueLimitsPanes.h"
#include "g2driver/model/g2driverDataObject.h"

#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

namespace {

using objectDialog = CEditDataObjectDialog;
using limitsPane = CValueLimitsDataSourcePane;
using limitsChild = CValueLimitsPane;
constexpr int rowValueId = 1496;

// The meter driver holds the digital object State and the analog object
// Flow with its digital parameter Count; a new bistate object takes its
// state from value limits.
class valueLimitsPane : public g2edit {
protected:
    g2driverSourceTables tables() { return {meter->commands(), meter->dataObjects(), meter->programs()}; }
    std::unique_ptr<objectDialog> openNew()
    {
        auto d = opened<objectDialog>(tables(), nullptr, nullptr, nullptr);
        d->setControlText(objectDialog::tagId, "Limited");
        auto* types = d->controlAs<QComboBox>(CSourceTypeHostPane::sourceTypeId);
        // The type is looked up by its caption, so a changed caption breaks the tests that start
        // here, whatever its position in the list.
        d->selectItem(CSourceTypeHostPane::sourceTypeId, findItemText(*types, "Value limits"));
        return d;
    }
    static limitsPane& pane(objectDialog& d) { return static_cast<limitsPane&>(*d.currentPane()); }
    static limitsChild& child(objectDialog& d) { return pane(d).limits(); }
    static void chooseObject(objectDialog& d, const char* tag)
    {
        auto* objects = pane(d).controlAs<QComboBox>(limitsPane::objectId);
        pane(d).selectItem(limitsPane::objectId, findItemText(*objects, tag));
    }
    static void setCount(objectDialog& d, const char* value)
    {
        auto* panel = static_cast<CParameterValuesPanel*>(pane(d).control(limitsPane::panelId));
        // Row 0 exists only after an object with a parameter, here Flow, has been chosen.
        panel->row(0)->controlAs<QLineEdit>(rowValueId)->setText(value);
    }
    static void setFixed(objectDialog& d, const limitsChild::side& ids, const char* value)
    {
        // The click comes first because the edit is disabled while the side has no limit; click()
        // also emits the clicked signal, which setChecked() would not.
        child(d).controlAs<QRadioButton>(ids.fixed)->click();
        child(d).setControlText(ids.edit, value);
    }
    std::string source()
    {
        std::string text = written(*meter->dataObjects().find("Limited"));
        // Works only once OK has stored Limited; the tag and the lines before SOURCE are cut off
        // so the tests compare the source alone.
        return text.substr(text.find("\tSOURCE"));
    }
};

TEST_F(valueLimitsPane, NewSourceNeedsALimitAndComparesFixedLimits)
{
    auto d = openNew();
    ASSERT_EQ(d->currentType(), g2sourcePane::valueLimits);
    std::vector<std::string> objects = items(pane(*d).controlAs<QComboBox>(limitsPane::objectId));
    // Sorted first, so the test fixes which objects are offered but not their order in the list.
    std::sort(objects.begin(), objects.end());
    EXPECT_EQ(objects, (std::vector<std::string>{"Flow", "State"}));
    // Index 2 is the type written as OUTSIDE, as the analog test shows by leaving it alone; index
    // 1 is written as STRICTLY INSIDE.
    EXPECT_EQ(pane(*d).selectedItem(limitsPane::limitTypeId), 2);
    for (const auto* ids : {&limitsChild::upperIds, &limitsChild::lowerIds}) {
        EXPECT_TRUE(child(*d).isChecked(ids->noLimit));
        EXPECT_EQ(text(child(*d).controlText(ids->edit)), "0");
        EXPECT_FALSE(child(*d).isControlEnabled(ids->edit));
        EXPECT_FALSE(child(*d).isControlEnabled(ids->label));
        EXPECT_FALSE(child(*d).isControlEnabled(ids->list));
    }
    // Both sides still stand at no limit, which leaves nothing to compare with.
    EXPECT_EQ(refusal(*d), 10651);

    chooseObject(*d, "State");
    // State is digital, so a fraction is refused, and so below is 4294967296, one more than the
    // largest unsigned 32-bit number.
    setFixed(*d, limitsChild::lowerIds, "2.5");
    EXPECT_EQ(refusal(*d), 10654);
    EXPECT_TRUE(child(*d).hasFocus(limitsChild::lowerIds.edit));
    setFixed(*d, limitsChild::lowerIds, "4294967296");
    EXPECT_EQ(refusal(*d), 10654);
    setFixed(*d, limitsChild::lowerIds, "7");
    // The lower side is valid by now, so the refusal and the focus move on to the upper one.
    setFixed(*d, limitsChild::upperIds, "x");
    EXPECT_EQ(refusal(*d), 12601);
    EXPECT_TRUE(child(*d).hasFocus(limitsChild::upperIds.edit));
    // Both numbers are valid alone, but lower 7 is above upper 6; the focus goes to the lower
    // edit.
    setFixed(*d, limitsChild::upperIds, "6");
    EXPECT_EQ(refusal(*d), 10113);
    EXPECT_TRUE(child(*d).hasFocus(limitsChild::lowerIds.edit));
    // Equal limits pass: only a lower limit above the upper one is refused, even with the type
    // STRICTLY INSIDE chosen next.
    setFixed(*d, limitsChild::upperIds, "7");
    pane(*d).selectItem(limitsPane::limitTypeId, 1);
    EXPECT_EQ(refusal(*d), 0);
    EXPECT_EQ(source(), "\tSOURCE\t\tLIMIT, DIGITAL\n\t\tOBJECT\t\tState\n\t\tLIMIT_TYPE\tSTRICTLY INSIDE\n"
                        "\t\tMIN_VALUE\t7\n\t\tMAX_VALUE\t7\n\tEND\nEND\n");

    // Edited again, the pane shows the source and OK keeps it.
    std::string saved = source();
    g2driverDataObject* limited = meter->dataObjects().find("Limited");
    // The existing object is passed where openNew() passes null, which makes this an edit instead
    // of a new object.
    auto again = opened<objectDialog>(tables(), limited, limited, nullptr);
    ASSERT_EQ(again->currentType(), g2sourcePane::valueLimits);
    // Compared by the item's text, since the position of State in the list is not fixed by these
    // tests.
    EXPECT_EQ(text(pane(*again).itemText(limitsPane::objectId, pane(*again).selectedItem(limitsPane::objectId))),
              "State");
    EXPECT_EQ(pane(*again).selectedItem(limitsPane::limitTypeId), 1);
    EXPECT_TRUE(child(*again).isChecked(limitsChild::lowerIds.fixed));
    EXPECT_EQ(text(child(*again).controlText(limitsChild::lowerIds.edit)), "7");
    EXPECT_EQ(refusal(*again), 0);
    EXPECT_EQ(source(), saved);
}

TEST_F(valueLimitsPane, AnalogLimitsFromObjectsAreNeverCompared)
{
    auto d = openNew();
    chooseObject(*d, "Flow");
    // Taken after Flow is chosen, so it already includes the row for Flow's own parameter and
    // later growth comes from the child alone.
    int heightWithOneRow = pane(*d).height();
    setCount(*d, "2");
    setFixed(*d, limitsChild::upperIds, "fast");
    EXPECT_EQ(refusal(*d), 12600);
    // A negative fraction is fine for an analog object, where the digital State refused 2.5.
    setFixed(*d, limitsChild::upperIds, "-1.5");
    // The lower limit from an analog object with a parameter: the child and
    // the pane grow by its parameter row.
    EXPECT_EQ(items(child(*d).controlAs<QComboBox>(limitsChild::lowerIds.list)), std::vector<std::string>{"Flow"});
    child(*d).controlAs<QRadioButton>(limitsChild::lowerIds.fromObject)->click();
    EXPECT_GT(child(*d).extraHeight(), 0);
    EXPECT_EQ(pane(*d).height(), heightWithOneRow + child(*d).extraHeight());
    // A fixed limit again gives the row's room back, and from the object
    // takes it again.
    child(*d).controlAs<QRadioButton>(limitsChild::lowerIds.fixed)->click();
    EXPECT_EQ(child(*d).extraHeight(), 0);
    EXPECT_EQ(pane(*d).height(), heightWithOneRow);
    child(*d).controlAs<QRadioButton>(limitsChild::lowerIds.fromObject)->click();
    EXPECT_TRUE(child(*d).isControlEnabled(limitsChild::lowerIds.label));
    EXPECT_TRUE(child(*d).isControlEnabled(limitsChild::lowerIds.list));
    EXPECT_FALSE(child(*d).isControlEnabled(limitsChild::lowerIds.edit));
    // The panel belongs to the lower limit and is separate from the one setCount() fills: 2 goes
    // with the compared object, 5 with the limit object.
    auto* lowerPanel = static_cast<CParameterValuesPanel*>(child(*d).control(limitsChild::lowerIds.panel));
    ASSERT_EQ(lowerPanel->rowCount(), 1);
    lowerPanel->row(0)->controlAs<QLineEdit>(rowValueId)->setText("5");
    EXPECT_EQ(refusal(*d), 0);
    // The object limit is written as a MIN_OBJECT block with its own parameter line, the fixed one
    // as a plain MAX_VALUE. Its value is not known while editing, so there is no order to check
    // against -1.5.
    EXPECT_EQ(source(), "\tSOURCE\t\tLIMIT, ANALOG\n\t\tOBJECT\t\tFlow\n\t\tPARAMETER\tCount, DIGITAL, 2\n"
                        "\t\tLIMIT_TYPE\tOUTSIDE\n\t\tMIN_OBJECT\n\t\t\tOBJECT\t\tFlow\n"
                        "\t\t\tPARAMETER\tCount, DIGITAL, 5\n"
                        "\t\tEND\n\t\tMAX_VALUE\t-1.5\n\tEND\nEND\n");
}

TEST_F(valueLimitsPane, ObjectOfAnotherKindRefillsTheLimitLists)
{
    auto d = openNew();
    chooseObject(*d, "State");
    EXPECT_EQ(items(child(*d).controlAs<QComboBox>(limitsChild::upperIds.list)), std::vector<std::string>{"State"});
    // The child's place without a parameter row, the baseline for both moves below.
    int top = pane(*d).control(limitsPane::childId)->pos().y();
    EXPECT_EQ(child(*d).pos().y(), top);
    // Flow's parameter row pushes the child down; State has none.
    chooseObject(*d, "Flow");
    EXPECT_EQ(items(child(*d).controlAs<QComboBox>(limitsChild::upperIds.list)), std::vector<std::string>{"Flow"});
    EXPECT_GT(child(*d).pos().y(), top);
    // Going back must restore the exact position, so the shift may not add up over repeated
    // choices.
    chooseObject(*d, "State");
    EXPECT_EQ(child(*d).pos().y(), top);
}

// A driver without digital or analog objects has nothing to compare: the
// pane is not made.
TEST_F(valueLimitsPane, NoNumberObjectsNoPane)
{
    // The objects stay in the table but no longer count as defined, and this is done before the
    // dialog opens.
    for (const char* tag : {"State", "Flow"})
        meter->dataObjects().find(tag)->setDefined(0);
    auto d = opened<objectDialog>(tables(), nullptr, nullptr, nullptr);
    auto* types = d->controlAs<QComboBox>(CSourceTypeHostPane::sourceTypeId);
    d->selectItem(CSourceTypeHostPane::sourceTypeId, findItemText(*types, "Value limits"));
    // The message comes on choosing the type, without an OK, and the dialog does not switch to it.
    EXPECT_EQ(lastMessageId(), 10645);
    EXPECT_NE(d->currentType(), g2sourcePane::valueLimits);
}

} // namespace
