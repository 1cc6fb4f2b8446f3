/*
 * Holds what the register editing dialogs share: the common fields, the log string and control
 * copies, and the exchangeable source pane. A subclass constructor adds its own controls and calls
 * finishLayout; OnInitDialog then reads the register and calls fillClassFields, which shows a
 * source pane. The type combo and the pane are tied together by typeCode_ and pane_, with
 * fillingTypes_ muting the combo while code changes it. On OK all checks come first, then a new
 * register is defined if there is no target, and last the common and class fields are stored.
 */
#include "registers/ui/CRegisterDialog.h"

#include "legacy/legacyTables.h"
#include "registers/sources/ui/CCarriedSourcePane.h"

#include "foundation/jhashIterator.h"
#include "platform/modalRun.h"
#include "platform/settingsStore.h"
#include "platform/textCodec.h"
#include "registers/gregisterSource.h"
#include "registers/gsourceType.h"
#include "registers/registerSourceKinds.h"
#include "registers/sources/ui/CSourcePane.h"
#include "registers/sources/ui/sourcePaneFactory.h"
#include "registers/ui/CAutomaticControlsDialog.h"
#include "registers/ui/CNewLogStringsNotice.h"
#include "registers/ui/CStateLogStringsDialog.h"
#include "resources/stringTable.h"
#include "store/gobjectType.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int tagTaken = 10226;
constexpr int sampleNameText = 10435;
constexpr int replaceSourceQuestion = 10721;

// Dialog units. The register's fields stand in rows of three columns, so
// that the dialog keeps to a 768-pixel screen with its tallest source pane.
constexpr int dialogWidth = 412;
// A button 50 wide ends at 405, which leaves a margin of 7 within the width of 412.
constexpr int buttonX = 355;
constexpr int placeholderHeight = 8;

// These captions serve editing an existing register; OnInitDialog replaces them with newCaptionId_
// when there is no target.
const char* captionOfTemplate(int templateId)
{
    switch (templateId) {
    case 536: return "Edit Bistate Register";
    case 539: return "Edit Digital Register";
    case 535: return "Edit Analog Register";
    default: return "Edit String Register";
    }
}

// Looks at the entries one by one because a table may hold entries that aren't defined, so having
// entries is not enough.
bool hasDefinedObject(const jhashDatabaseTable& table)
{
    jhashIterator it(table);
    jhashObject* entry = nullptr;
    while (it.get(entry)) {
        if (static_cast<jhashDatabaseObject*>(entry)->isDefined())
            return true;
    }
    return false;
}

} // namespace

// Lays out just the common part. The subclass constructor must add its controls and call
// finishLayout before the dialog runs, because OnInitDialog relies on the placeholder and type
// combo made there.
CRegisterDialog::CRegisterDialog(int templateId, int newCaptionId, gregister* fillFrom, gregister* target,
                                 QWidget* parent)
    : CDialog(templateId, parent), newCaptionId_(newCaptionId), fillFrom_(fillFrom), target_(target)
{
    bool bistate = templateId == 536;
    setWindowTitle(captionOfTemplate(templateId));
    addLabel(-1, bistate ? "&Tag:" : "Tag:", 7, 9, 42, 8);
    addEdit(tagId, 52, 7, 100, 12);
    addLabel(-1, "&Name:", 7, 24, 42, 8);
    addEdit(nameId, 52, 22, 290, 12);
    addLabel(-1, bistate ? "&Alarm level:" : "Alarm &level:", 182, 9, 58, 8);
    QComboBox* level = addComboBox(levelId, false, 242, 7, 100, 12);
    for (const char* text : {"<none>", "Status", "Alarm", "Latching alarm"})
        level->addItem(text);

    addCheckBox(fileOnlyId, "Log &in file only", 7, 39, 110, 10);
    addCheckBox(autoMaskId, bistate ? "&Enable auto mask" : "Enable auto mas&k", 7, 51, 110, 10);
    addCheckBox(manualMaskId, "Ena&ble manual mask", 7, 63, 110, 10);
    addCheckBox(localId, "D&on't transmit over network", 122, 39, 115, 10);
    addCheckBox(hiddenId, "Initially hidden", 122, 51, 115, 10);
    addCheckBox(userDefinableId, "&User definable", 242, 39, 105, 10);
    addCheckBox(askToMaskId, bistate ? "Ask to &mask/unmask" : "&Ask to mask/unmask", 252, 51, 95, 10);
    addCheckBox(configureLogStringsId, templateId == 535 ? "Con&figure log strings" : "Confi&gure log strings", 252,
                63, 95, 10);
    enableControl(askToMaskId, false);
    enableControl(configureLogStringsId, false);

    addButton(IDOK, "OK", buttonX, 7, 50, 14, true);
    addButton(IDCANCEL, "Cancel", buttonX, 24, 50, 14);
    addButton(logStringsId, "Log &Strings...", buttonX, 44, 50, 14);
    addButton(controlsId, "&Controls...", buttonX, 60, 50, 14);

    onCommand(userDefinableId, [this] { enableUserOptions(isChecked(userDefinableId)); });
    // Same rule as in enableUserOptions: asking to mask needs both the user definable and the
    // manual mask box.
    onCommand(manualMaskId, [this] {
        enableControl(askToMaskId, isChecked(userDefinableId) && isChecked(manualMaskId));
    });
    // The virtual call is made at the click, so a subclass's override runs although the connection
    // is made in the base constructor.
    onCommand(logStringsId, [this] { OnLogStrings(); });
    onCommand(controlsId, [this] { OnControls(); });
    QObject::connect(controlAs<QLineEdit>(tagId), &QLineEdit::textChanged, this, [this] { enableOk(); });
}

CRegisterDialog::~CRegisterDialog() = default;

// classBottom is the lower edge of the subclass's controls in dialog units. For classBottom 100, y
// is 104, the placeholder stands at 130 and the dialog is 145 high before OnInitDialog swaps the
// placeholder's height for the pane's.
void CRegisterDialog::finishLayout(int classBottom)
{
    int y = classBottom + 4;
    addLabel(-1, "&Source type:", 7, y + 2, 50, 8);
    auto* types = addComboBox(sourceTypeId, false, 60, y, 160, 12);
    // Filling the combo or restoring its selection also changes the index; the flag keeps those
    // changes from being taken for a choice by the user.
    QObject::connect(types, &QComboBox::currentIndexChanged, this, [this] {
        if (!fillingTypes_)
            onSourceTypeChange();
    });
    addLabel(-1, "Source", 7, y + 16, 30, 8);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    addControl(-1, line, 38, y + 20, dialogWidth - 45, 1);
    addLabel(placeholderId, "", 7, y + 26, dialogWidth - 14, placeholderHeight)->hide();
    setDialogSize(dialogWidth, y + 26 + placeholderHeight + 7);
}

// Kind none has no name and yields 0. The :: calls the free function, as this method hides it.
int CRegisterDialog::sourceTypeNameId(gsourceType::kind kind)
{
    return kind == gsourceType::none ? 0 : ::sourceTypeNameId(kind);
}

// Levels count from 1 and combo rows from 0. Level 2 is shown as row 1 and reads back as 2, while
// a level of 0 is shown as row 0 and reads back as 1.
int CRegisterDialog::selectedLevel() const { return selectedItem(levelId) + 1; }

// Takes the typed name, else the typed tag, else a stock text, so that samples have something to
// show before anything is typed.
void CRegisterDialog::sampleRegisterName()
{
    sampleName_ = typedName();
    if (sampleName_.isEmpty())
        sampleName_ = typedTag();
    if (sampleName_.isEmpty())
        sampleName_.loadString(sampleNameText);
}

void CRegisterDialog::showElementCount(int32_t) {}

// Changes only whether the boxes can be used, not their checks; storeCommonFields therefore tests
// the user definable box again.
void CRegisterDialog::enableUserOptions(bool userDefinable)
{
    enableControl(askToMaskId, userDefinable && isChecked(manualMaskId));
    enableControl(configureLogStringsId, userDefinable);
}

void CRegisterDialog::sourcePaneReplaced() {}

void CRegisterDialog::OnLogStrings()
{
    CStateLogStringsDialog dialog(*this, this);
    dialog.DoModal();
}

void CRegisterDialog::OnControls()
{
    CAutomaticControlsDialog dialog(*this, CAutomaticControlsDialog::plainTemplate, this);
    dialog.DoModal();
}

bool CRegisterDialog::OnInitDialog()
{
    QWidget* placeholder = control(placeholderId);
    // Measured before a pane exists, as the base for each later resize. With a dialog 400 pixels
    // high and a placeholder of 16, the base is 384, and a pane of 120 makes the dialog 504.
    width_ = width();
    heightWithoutPane_ = height() - placeholder->height();
    panePosition_ = placeholder->pos();

    bool userDefinable = false;
    if (gregister* reg = fillFrom_) {
        setControlText(tagId, reg->getTag());
        const gstr& title = reg->getTitle(false);
        // When an existing register has no title its tag stands in as the name, and
        // storeCommonFields turns that back into an empty title. For a new register filled from
        // another the name stays empty instead.
        setControlText(nameId, title.isEmpty() && target_ ? reg->getTag() : title);
        setChecked(autoMaskId, reg->getAutoMask() != 0);
        setChecked(manualMaskId, reg->getManualMask() != 0);
        setChecked(hiddenId, reg->getHidden() != 0);
        setChecked(fileOnlyId, reg->getLogMode() != 0);
        setChecked(localId, reg->getLocal() != 0);
        userDefinable = reg->getUserDefinable() > 0;
        setChecked(userDefinableId, userDefinable);
        // Checked for a register that isn't user definable, so that it is already set if the user
        // turns that option on.
        setChecked(askToMaskId, !userDefinable || reg->getAskToMask() > 0);
        setChecked(configureLogStringsId, userDefinable && reg->getConfigureLogStrings() > 0);
        selectItem(levelId, std::max(reg->getLevel() - 1, 0));
        for (int i = 0; i < gregister::logStringCount; ++i)
            logStrings_[i] = reg->getLogString(static_cast<gregister::logString>(i));
        for (int i = 0; i < gregister::controlCount; ++i)
            controls_[i] = reg->getControl(static_cast<gregister::control>(i));
        oldStyle_ = reg->getNewLogStrings() <= 0;
    } else {
        for (int id : {autoMaskId, manualMaskId, askToMaskId})
            setChecked(id, true);
        selectItem(levelId, 0);
    }
    // The subclass fills its fields and shows the source pane here, after the common fields are
    // set and the pane's position is measured.
    fillClassFields(userDefinable);
    enableUserOptions(userDefinable);
    enableOk();

    // With a target the register already exists, so its tag is fixed. Without one, fillFrom_ may
    // still have supplied starting values.
    if (target_) {
        controlAs<QLineEdit>(tagId)->setReadOnly(true);
        focusControl(nameId);
    } else {
        setWindowTitle(toUiText(gstr().loadString(newCaptionId_)));
        focusControl(tagId);
    }
    return false;
}

void CRegisterDialog::enableOk() { enableControl(IDOK, !controlText(tagId).isEmpty()); }

// Remembers the default pane shown for a register without a source, so that sourcePaneToApply can
// tell it from a chosen one. Where class code calls showSourcePane directly, as the string dialog
// does with no register to fill from, nothing is remembered and the default pane is applied.
void CRegisterDialog::showFillFromSource(const gregisterSource* source, gsourceType::kind defaultKind)
{
    if (!source) {
        showSourcePane(defaultKind);
        paneForNoSource_ = pane_.get();
        return;
    }
    showSourcePane(source->getSourceType(), createSourcePaneFor(*source));
    // A pane that finds nothing to offer (every port or parameter gone from
    // the station) must not cost the register its source: the source is
    // carried as it is.
    if (!pane_)
        showSourcePane(source->getSourceType(), std::make_unique<CCarriedSourcePane>(*source));
}

// Null tells the caller to leave the source alone: the register had none, and the pane shown in
// its place can still be replaced without asking. Otherwise merely opening the dialog and pressing
// OK would give the register a source.
CSourcePane* CRegisterDialog::sourcePaneToApply() const
{
    if (pane_ && pane_.get() == paneForNoSource_ && pane_->isReplaceableWithoutAsking())
        return nullptr;
    return pane_.get();
}

// Having no pane counts as valid, since a type's pane may fail to be created.
bool CRegisterDialog::validateSourcePane() const { return !pane_ || pane_->validate(); }

// The result is false in each case, so a validation can return this call directly.
bool CRegisterDialog::refuseFocusOnly(int id, int messageId)
{
    messageBox(messageId, gbuttons::ok);
    if (QWidget* field = control(id))
        field->setFocus();
    return false;
}

std::unique_ptr<CSourcePane> CRegisterDialog::createSourcePane(gsourceType::kind kind) const
{
    return ::createSourcePane(classCode(), kind);
}

// A null pane means one is made for the kind. typeCode_ is set first because fillSourceTypes
// selects by it. If the pane can't be created, pane_ ends up null and the dialog shrinks to its
// base height, which showFillFromSource checks for.
void CRegisterDialog::showSourcePane(gsourceType::kind kind, std::unique_ptr<CSourcePane> pane)
{
    typeCode_ = kind;
    fillSourceTypes(hasDefinedObject(station::legacyParameters()), hasDefinedObject(station::legacyDrivers()));
    if (!pane)
        pane = createSourcePane(kind);
    if (pane && !pane->create(*this))
        pane.reset();
    pane_ = std::move(pane);
    fitToSourcePane();
    if (pane_)
        pane_->placeAt(control(placeholderId), panePosition_);
}

void CRegisterDialog::fitToSourcePane()
{
    resize(width_, heightWithoutPane_ + (pane_ ? pane_->getHeight() : 0));
}

// Types that need a legacy parameter or driver are offered only if a defined one exists, so the
// current type itself may be missing from the list.
void CRegisterDialog::fillSourceTypes(bool legacyParameters, bool legacyDrivers)
{
    auto* combo = controlAs<QComboBox>(sourceTypeId);
    fillingTypes_ = true;
    combo->clear();
    for (gsourceType::kind code : sourceTypesOfClass(classCode())) {
        if ((sourceTypeNeedsLegacyParameter(code) && !legacyParameters)
            || (sourceTypeNeedsLegacyDriver(code) && !legacyDrivers))
            continue;
        combo->addItem(toUiText(gstrSlice(stringTableText(sourceTypeNameId(code)))), code);
        if (code == typeCode_)
            combo->setCurrentIndex(combo->count() - 1);
    }
    // Qt makes the first item added to an empty combo current, so for a type that isn't listed the
    // selection must be cleared, or the combo would show the wrong one.
    if (combo->findData(typeCode_) < 0)
        combo->setCurrentIndex(-1);
    fillingTypes_ = false;
}

// Builds the new pane before asking, while the old one stays in pane_. If creation fails or the
// user declines, the old pane and its contents remain and only the combo has to be set back.
void CRegisterDialog::onSourceTypeChange()
{
    auto code = static_cast<gsourceType::kind>(controlAs<QComboBox>(sourceTypeId)->currentData().toInt());
    if (code == typeCode_)
        return;
    std::unique_ptr<CSourcePane> pane = createSourcePane(code);
    if (pane && pane->create(*this)) {
        gstr question;
        question.format(replaceSourceQuestion, gstrSlice(stringTableText(sourceTypeNameId(code))));
        // The question is skipped when there is no pane to lose or the present one allows
        // replacement without asking.
        if (!pane_ || pane_->isReplaceableWithoutAsking()
            || messageBox(question, gbuttons::okCancel, gicon::none, replaceSourceQuestion) == ganswer::ok) {
            typeCode_ = code;
            pane_ = std::move(pane);
            fitToSourcePane();
            pane_->placeAt(control(placeholderId), panePosition_);
            sourcePaneReplaced();
            return;
        }
    }
    pane.reset();
    restoreSourceTypeSelection();
}

// From the last item down to the second; the first when none holds the
// current code.
void CRegisterDialog::restoreSourceTypeSelection()
{
    auto* combo = controlAs<QComboBox>(sourceTypeId);
    int index = combo->count() - 1;
    while (index > 0 && combo->itemData(index).toInt() != typeCode_)
        --index;
    // Without the flag, setting the index would run onSourceTypeChange again from within its own
    // handling.
    fillingTypes_ = true;
    combo->setCurrentIndex(std::max(index, 0));
    fillingTypes_ = false;
}

// The order matters: whatever can refuse comes before the first write. defineTarget is the last
// such step because it creates the register, so a failed check or a cancelled notice leaves no
// register behind.
void CRegisterDialog::OnOK()
{
    int level = selectedLevel();
    if (!validateClassFields(level))
        return;
    if (!newLogStringsNoticeAccepted(level))
        return;
    if (!target_ && !defineTarget())
        return;
    storeCommonFields();
    applyClassFields(isChecked(userDefinableId));
    EndDialog(IDOK);
}

// True means OK may go on, either because no notice is due or because it was confirmed. Levels
// below alarm and registers with old style log strings need none.
bool CRegisterDialog::newLogStringsNoticeAccepted(int level)
{
    if (level < gregister::levelAlarm || oldStyle_)
        return true;
    bool someDefault = false;
    // A null string stands for the default text. One null among the three is enough for the
    // notice; with all three set it isn't shown.
    for (gregister::logString which : {gregister::onLog, gregister::offLog, gregister::acknowledgeLog})
        someDefault = someDefault || logStrings_[which].isNull();
    if (!someDefault || profileInt("General", "WarnNewLogStrings", 1) == 0)
        return true;
    gstr name = typedName();
    if (name.isEmpty())
        name = typedTag();
    CNewLogStringsNotice notice(name, this);
    // Cancel stops OnOK, and the register dialog stays open with its fields as they were.
    return notice.DoModal() == IDOK;
}

// A null result is reported as a tag already taken, with the focus put back on the tag field. On
// success target_ is set, which storeCommonFields and the subclass's applyClassFields depend on.
bool CRegisterDialog::defineTarget()
{
    gstr tag = typedTag();
    gtitledObject* made = gregister::typeOfClass(classCode()).defineObject(tag, false);
    if (!made)
        return refuseField(tagId, tagTaken);
    target_ = static_cast<gregister*>(made);
    return true;
}

void CRegisterDialog::storeCommonFields()
{
    gregister& reg = *target_;
    gstr tag = typedTag();
    // For tag T1 with no title the field showed T1; that differs from the empty title, and as it
    // equals the tag an empty title is stored again. Clearing the field has the same result.
    gstr name = typedName();
    // A name left as it was keeps a title that equals the tag.
    if (name != reg.getTitle(false))
        reg.setTitle(name.isEmpty() || name == tag ? gstrSlice::empty : gstrSlice(name));
    for (int i = 0; i < gregister::logStringCount; ++i) {
        gstr text(logStrings_[i]);
        reg.setLogString(static_cast<gregister::logString>(i), text);
    }
    reg.setNewLogStrings(oldStyle_ ? 0 : 1);
    reg.setAutoMask(isChecked(autoMaskId) ? 1 : 0);
    reg.setManualMask(isChecked(manualMaskId) ? 1 : 0);
    reg.setHidden(isChecked(hiddenId) ? 1 : 0);
    reg.setLogMode(isChecked(fileOnlyId) ? 1 : 0);
    reg.setLocal(isChecked(localId) ? 1 : 0);
    reg.setLevel(selectedLevel());
    bool userDefinable = isChecked(userDefinableId);
    reg.setUserDefinable(userDefinable ? 1 : 0);
    // The two dependent boxes can stay checked while disabled, so without user definable both are
    // stored as 0 whatever they show.
    reg.setAskToMask(userDefinable && isChecked(askToMaskId) ? 1 : 0);
    reg.setConfigureLogStrings(userDefinable && isChecked(configureLogStringsId) ? 1 : 0);
    for (int i = 0; i < gregister::controlCount; ++i)
        reg.setControl(static_cast<gregister::control>(i), controls_[i]);
}
