/*
 * Edits the gpropControl part of the current record: the target to run or open, the program
 * arguments, the caption and the screen colour flag. A choice in a list or dialog writes the
 * action code and its target into the record, and applyProperty then hands the change to the
 * screen and reloads the controls. When the defaults are being edited, showDefaultsAction updates
 * the target fields itself. The caption takes a separate path without a reload, so that typing is
 * not disturbed.
 */
#include "screens/editor/CControlPropertiesPane.h"

#include "foundation/jhashIterator.h"
#include "platform/textCodec.h"
#include "scl/gsclProgram.h"
#include "scl/sclTables.h"
#include "scl/ui/CEditMultipleProgramArgumentsDialog.h"
#include "screens/editor/CSetNetworkScreenDialog.h"
#include "screens/model/fscreen.h"
#include "screens/model/gdrawingProperties.h"
#include "screens/model/screenTables.h"
#include "shell/CAutoWidthCombo.h"

#include <QComboBox>
#include <QPlainTextEdit>

namespace {

// The record's action holds one of these codes. showTargets compares against them, so 0 or another
// value shows no target.
constexpr int runProgram = 1, openScreen = 2, openNetworkScreen = 3;

} // namespace

CControlPropertiesPane::CControlPropertiesPane(QWidget* parent)
    : CDrawingPane(templateId, ggraphObject::maskControl, parent)
{
    setDialogSize(87, 204);
    addLabel(programLabel, "&Program:", 2, 2, 60, 8);
    auto* programs = addControl(programList, new CAutoWidthCombo, 2, 12, 83, 12);
    doubleDropDownWidth(programList);
    QObject::connect(programs, &QComboBox::activated, this, [this](int item) { chooseProgram(item); });
    addButton(argumentsButton, "Ar&guments...", 35, 27, 50, 14);
    onCommand(argumentsButton, [this] { editArguments(); });
    addLabel(screenLabel, "&Screen:", 2, 46, 60, 8);
    auto* screens = addControl(screenList, new CAutoWidthCombo, 2, 56, 83, 12);
    doubleDropDownWidth(screenList);
    QObject::connect(screens, &QComboBox::activated, this, [this](int item) { chooseScreen(item); });
    addLabel(networkLabel, "&Network screen:", 2, 74, 60, 8);
    addLabel(stationText, "", 2, 84, 83, 8);
    addLabel(screenTagText, "", 2, 94, 83, 8);
    addButton(setButton, "Set...", 45, 106, 40, 14);
    onCommand(setButton, [this] { setNetworkScreen(); });
    addLabel(captionLabel, "&Caption:", 2, 126, 60, 8);
    auto* caption = addMultiLineEdit(captionField, 2, 136, 83, 40);
    QObject::connect(caption, &QPlainTextEdit::textChanged, this, [this] { captionEdited(); });
    addTriStateBox(screenColourBox, "Sc&reen colour", 2, 182, 83, 10);
    onCommand(screenColourBox, [this] {
        if (!record())
            return;
        // A click does not change the box itself. clickedCheck derives the new value from what the
        // box still shows, so a mixed box turns on.
        clickedCheck(screenColourBox, record()->get<gpropControl>().screenColour);
        applyProperty(gprop::screenColour);
    });
}

// Shows the target that belongs to the action and blanks the other two kinds. It reads the record
// without a test, so callers make sure there is one. A target without a value, or one missing from
// its list, shows as no row.
void CControlPropertiesPane::showTargets(int action)
{
    const gpropControl& set = record()->get<gpropControl>();
    int program = action == runProgram ? findItemData(programList, referredObject(set.program)) : -1;
    int screen = action == openScreen ? findItemData(screenList, referredObject(set.screen)) : -1;
    showItem(programList, set.program.hasValue() ? program : -1);
    showItem(screenList, set.screen.hasValue() ? screen : -1);
    bool network = action == openNetworkScreen;
    setControlText(stationText, network && set.station.hasValue() ? set.station.getValue() : gstr());
    setControlText(screenTagText, network && set.networkScreen.hasValue() ? set.networkScreen.getValue() : gstr());
}

void CControlPropertiesPane::loadFromObject()
{
    const gpropControl& set = record()->get<gpropControl>();
    // An action without a value becomes 0, which matches none of the codes, so the target fields
    // are cleared.
    showTargets(set.action.hasValue() ? set.action.get() : 0);
    bool hasAction = set.action.isSet();
    for (int id : {programLabel, programList, screenLabel, screenList, networkLabel, setButton})
        enableControl(id, hasAction);
    enableControl(argumentsButton, set.arguments.isGathered());
    showMultiLineText(captionField, set.caption);
    enableWithLabel(captionField, captionLabel, set.caption.isSet());
    showCheck(screenColourBox, set.screenColour);
}

void CControlPropertiesPane::showDefaultsAction(int action)
{
    // Outside the defaults, the reload in applyProperty has the job of showing the new target.
    if (!editsDefaults())
        return;
    showTargets(action);
    enableControl(argumentsButton, action == runProgram);
}

void CControlPropertiesPane::chooseProgram(int item)
{
    auto* program = static_cast<gsclProgram*>(itemData(programList, item));
    // itemData returns null for a row out of range, which leaves the record as it was.
    if (!program || !record())
        return;
    // Action and target are both in the record before the single apply under gprop::action.
    record()->get<gpropControl>().action.set(runProgram);
    record()->get<gpropControl>().program.set(program);
    applyProperty(gprop::action);
    showDefaultsAction(runProgram);
}

void CControlPropertiesPane::chooseScreen(int item)
{
    auto* target = static_cast<fscreen*>(itemData(screenList, item));
    if (!target || !record())
        return;
    record()->get<gpropControl>().action.set(openScreen);
    record()->get<gpropControl>().screen.set(target);
    applyProperty(gprop::action);
    showDefaultsAction(openScreen);
}

void CControlPropertiesPane::setNetworkScreen()
{
    if (!record())
        return;
    CSetNetworkScreenDialog dialog(this);
    // The dialog starts from the texts on the pane, which showTargets leaves blank unless the
    // action opens a network screen.
    dialog.setStationName(controlText(stationText));
    dialog.setScreenTag(controlText(screenTagText));
    if (dialog.DoModal() != IDOK)
        return;
    gpropControl& set = record()->get<gpropControl>();
    set.action.set(openNetworkScreen);
    set.station.set(dialog.getStationName());
    set.networkScreen.set(dialog.getScreenTag());
    applyProperty(gprop::action);
    showDefaultsAction(openNetworkScreen);
}

void CControlPropertiesPane::captionEdited()
{
    if (!record())
        return;
    gtriStateString& caption = record()->get<gpropControl>().caption;
    // Only the '\n' characters are dropped, so a text read as "a\r\nb" is stored as "a\rb".
    gstr lines = multiLineText(captionField);
    if (lines.isEmpty())
        caption.setEmpty();
    else
        caption.set(lines);
    // What was typed is now the caption's one value, so the background that marks a mixed text
    // goes.
    showTextMixed(captionField, false);
    // The edit keeps the user's caret: the pane is not shown again.
    if (fscreen* edited = screen())
        edited->setSelectionProperties(mask(), gprop::caption, gstate::off, 0);
}

void CControlPropertiesPane::editArguments()
{
    if (!record())
        return;
    gprogramArgumentSet& arguments = record()->get<gpropControl>().arguments;
    // The dialog works on a copy, so cancelling leaves the record's arguments untouched.
    gprogramArgumentSet copy(arguments);
    copy.clearStates();
    CEditMultipleProgramArgumentsDialog dialog(copy, this);
    if (dialog.DoModal() != IDOK)
        return;
    arguments.assign(copy);
    // applyProperty returns false when there is no screen to take the change; the arguments just
    // assigned are then committed here.
    if (!applyProperty(gprop::arguments))
        arguments.commit();
}

// Lists the defined programs by title. The row data is the program's bare address, which
// chooseProgram casts back and findItemData compares, so the type stored and the type cast to must
// stay the same.
void CControlPropertiesPane::refillProgramList()
{
    std::vector<listedItem> items;
    jhashTypedIterator<gsclProgram> it(station::programs());
    gsclProgram* program = nullptr;
    while (it.get(program)) {
        if (program->isDefined())
            items.push_back({toUiText(program->getTitle(true)), QVariant::fromValue<void*>(program)});
    }
    // No row is selected while filling, because whether a program is shown depends on the action;
    // showTargets settles that next.
    fillSorted(programList, items, nullptr);
    if (record() && record()->get<gpropControl>().action.hasValue())
        showTargets(record()->get<gpropControl>().action.get());
    else
        showItem(programList, -1);
}

void CControlPropertiesPane::refillScreenList()
{
    std::vector<listedItem> items;
    jhashTypedIterator<fscreen> it(station::screens());
    fscreen* target = nullptr;
    while (it.get(target)) {
        if (target->isDefined())
            items.push_back({toUiText(target->getTitle(true)), QVariant::fromValue<void*>(target)});
    }
    fillSorted(screenList, items, nullptr);
    // showTargets sets both lists, so refilling the screens also selects the program row afresh.
    if (record() && record()->get<gpropControl>().action.hasValue())
        showTargets(record()->get<gpropControl>().action.get());
    else
        showItem(screenList, -1);
}
