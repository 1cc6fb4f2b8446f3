/*
 * Edits a whole device driver on working copies held by the dialog: parameters, error codes,
 * programs, commands, data objects and three command sequences. fillFromSource loads them from the
 * source, and the two tab pages and the sub-dialogs are given this dialog as their owner. OnOK
 * checks the plain fields, defines a driver if there is no target, and writeBack then puts
 * everything into it. Until that point this code changes nothing in the target. Order matters in
 * both directions, since later parts refer to tables filled earlier.
 */
#include "g2driver/editor/CEditG2DeviceDriverDialog.h"

#include "foundation/gmilliseconds.h"
#include "foundation/jhashIterator.h"
#include "g2driver/editor/CDriverCommandsPane.h"
#include "g2driver/editor/CDriverObjectsPage.h"
#include "g2driver/editor/CErrorHandlingDialog.h"
#include "g2driver/editor/CInitializationSequenceDialog.h"
#include "g2driver/model/driverFields.h"
#include "g2driver/model/g2driverTables.h"
#include "platform/settingsStore.h"
#include "platform/textCodec.h"
#include "resources/stringTable.h"
#include "scl/sclTokenScanner.h"
#include "shell/CSpinEdit.h"
#include "shell/fieldEdits.h"
#include "store/gkeyword.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <vector>

namespace {

constexpr const char* settingsSection = "Dialogs\\Edit G2Driver";
constexpr int newCaption = 10162;
constexpr int tagTaken = 10041;
constexpr int parameterTagTaken = 10502;
constexpr int commandsTab = 10501;
constexpr int objectsTab = 10630;

QString uiString(int id) { return toUiText(gstrSlice(stringTableText(id))); }

} // namespace

CEditG2DeviceDriverDialog::CEditG2DeviceDriverDialog(g2driver* source, g2driver* target, QWidget* parent)
    : CDialog(templateId, parent), source_(source), target_(target),
      firstTime_(gcommandSequence::driverInit, kw::V_FIRST_TIME), reinit_(gcommandSequence::driverInit, kw::REINIT),
      common_(gcommandSequence::driverInit, kw::COMMON),
      parameterList_(*this, parameters_, {g2parameterScope::driver, parameterTagTaken, false, true})
{
    // Makes the working tables, not those of the stored driver, the context for SCL while the
    // dialog exists; the destructor clears it before the tables go.
    setSclDriverContext(&commands_, &dataObjects_, &programs_);
    buildControls();
}

// The context goes first, then the pages (which close the program editor
// over the working programs), then the working tables.
CEditG2DeviceDriverDialog::~CEditG2DeviceDriverDialog()
{
    clearSclDriverContext();
    // Saved on destruction, so the tab is remembered whichever way the dialog was closed.
    writeProfileInt(settingsSection, "ActivePane", tabs_->currentIndex());
    delete objectsPage_;
    delete commandsPane_;
}

void CEditG2DeviceDriverDialog::buildControls()
{
    setWindowTitle(QStringLiteral("Edit Device Driver"));
    setDialogSize(420, 300);
    addOwnLabel(-1, "&Tag:", 7, 9, 40, 8);
    addEdit(tagId, 50, 7, 120, 12);
    addOwnLabel(-1, "&Name:", 7, 25, 40, 8);
    addEdit(nameId, 50, 23, 120, 12);
    addLabel(-1, "Number of &retries (including first try):", 7, 43, 140, 8);
    retries_ = addControl(retriesId, new CNonNegativeSpinEdit, 150, 41, 40, 12);
    addLabel(-1, "Minimum &delay between commands:", 7, 59, 140, 8);
    delay_ = addControl(delayId, new CRealSpinEdit, 150, 57, 40, 12);
    addLabel(-1, "s", 194, 59, 10, 8);
    addOwnLabel(-1, "&Parameters:", 205, 7, 80, 8);
    addListBox(parameterListEditor::listId, 205, 17, 100, 60);
    addListButton(parameterListEditor::editId, "&Edit...", 309, 17, 46, 14);
    addListButton(parameterListEditor::deleteId, "De&lete", 309, 33, 46, 14);
    addListButton(parameterListEditor::duplicateId, "D&uplicate...", 309, 49, 46, 14);
    addListButton(parameterListEditor::newId, "Ne&w...", 309, 65, 46, 14);
    addButton(IDOK, "OK", 362, 7, 53, 14, true);
    addButton(IDCANCEL, "Cancel", 362, 24, 53, 14);
    addButton(errorHandlingId, "&Error Handling...", 362, 46, 53, 14);
    addButton(initSequenceId, "&Init Sequence...", 362, 63, 53, 14);
    tabs_ = addControl(tabId, new QTabBar, 7, 84, 406, 14);
    addLabel(placeholderId, "", 7, 100, 406, 190)->hide();
    fieldEdits::limitSpin(*retries_, driverFields::retries);
    fieldEdits::limitSpin(*delay_, driverFields::minimumDelay);
    // The list box and its buttons above carry the parameter list editor's own ids and exist
    // before it is attached.
    parameterList_.attach();

    QObject::connect(tabs_, &QTabBar::currentChanged, this, [this](int index) { showPage(index); });
    QObject::connect(controlAs<QLineEdit>(tagId), &QLineEdit::textChanged, this,
                     [this] { enableControl(IDOK, !controlText(tagId).isEmpty()); });
    onCommand(errorHandlingId, [this] {
        // The result of DoModal is not looked at, here or for the sequence dialog, so what they
        // change has to reach the working data through the owner passed to them.
        CErrorHandlingDialog dialog(*this, this);
        dialog.DoModal();
    });
    onCommand(initSequenceId, [this] {
        CInitializationSequenceDialog dialog(*this, this);
        dialog.DoModal();
    });
}

bool CEditG2DeviceDriverDialog::OnInitDialog()
{
    // Both pages must exist before showPage, which uses the two pointers without a test.
    commandsPane_ = new CDriverCommandsPane(*this);
    objectsPage_ = new CDriverObjectsPage(*this);
    commandsPane_->create(placeholderId);
    objectsPage_->create(placeholderId);
    {
        // The first tab added to a QTabBar becomes current and emits currentChanged. The signals
        // are held back while the tabs are set up, and showPage then runs once for the restored
        // tab.
        QSignalBlocker quiet(tabs_);
        tabs_->addTab(uiString(commandsTab));
        tabs_->addTab(uiString(objectsTab));
        // A stored value other than 1 falls back to the first tab, so a setting of 7 opens the
        // commands.
        tabs_->setCurrentIndex(profileInt(settingsSection, "ActivePane", 0) == 1 ? 1 : 0);
    }
    showPage(tabs_->currentIndex());
    if (source_) {
        fillFromSource();
    } else {
        // A new driver starts with one try and no delay, and the error set to ignore is the one
        // marked as default.
        setControlText(retriesId, "1");
        setControlText(delayId, "0");
        enableControl(IDOK, false);
        errorHandling_.ignoreSet().setKind(g2driverErrorValueSet::byDefault);
        errorHandling_.reinitSet().setKind(g2driverErrorValueSet::none);
        errorHandling_.retrySet().setKind(g2driverErrorValueSet::none);
        errorHandling_.setRetries(-1);
    }
    if (isEditing()) {
        controlAs<QLineEdit>(tagId)->setReadOnly(true);
        focusControl(nameId);
    } else {
        setWindowTitle(uiString(newCaption));
        focusControl(tagId);
    }
    return false;
}

bool CEditG2DeviceDriverDialog::shownRetries(int32_t& out) const { return retries_->getValue(out); }

// The two pages share the placeholder's area, so index 0 shows the commands and hides the objects,
// and index 1 does the reverse.
void CEditG2DeviceDriverDialog::showPage(int index)
{
    commandsPane_->setVisible(index == 0);
    objectsPage_->setVisible(index == 1);
}

// Copies the source into the working data. Error codes come before the error handling, which looks
// its code up by name, and the sequences come after the pages are filled, because they are copied
// against the working command table.
void CEditG2DeviceDriverDialog::fillFromSource()
{
    setControlText(tagId, source_->getTag());
    setControlText(nameId, source_->getTitle(isEditing()));
    parameterList_.fill(source_->parameters(), isEditing());
    jhashTypedIterator<g2driverErrorCode> it(source_->errorCodes());
    g2driverErrorCode* code = nullptr;
    while (it.get(code)) {
        // Codes that are not defined are left behind. The result of define is used directly, which
        // relies on the working table not yet having these names.
        if (code->isDefined())
            errorCodes_.define(code->getName())->setKind(code->getKind());
    }
    copyErrorHandling(source_->errorHandling(), errorHandling_, errorCodes_);
    retries_->setValue(source_->getRetries());
    fieldEdits::showSeconds(*delay_, source_->getDelay());
    commandsPane_->fill();
    objectsPage_->fill();
    firstTime_.copyDriverSequence(source_->firstTimeSequence(), commands_);
    reinit_.copyDriverSequence(source_->reinitSequence(), commands_);
    common_.copyDriverSequence(source_->commonSequence(), commands_);
}

// Copies the settings between two drivers' data without sharing a code: the error code is looked
// up by name in the receiving table, so the copy never points into the table it came from. It
// serves both loading and writing back.
void CEditG2DeviceDriverDialog::copyErrorHandling(const g2driverErrorHandling& from, g2driverErrorHandling& to,
                                                  g2driverErrorCodeTable& codes) const
{
    const g2driverErrorCode* code = from.getErrorCode();
    to.setErrorCode(code ? codes.find(code->getName()) : nullptr);
    to.ignoreSet() = from.ignoreSet();
    to.reinitSet() = from.reinitSet();
    to.retrySet() = from.retrySet();
    to.setRetryDelay(from.getRetryDelay());
    to.setRetries(from.getRetries());
}

// Makes the working table match the given one without recreating codes that others may point at.
// Every present code is first marked undefined, the given names are then defined, and codes left
// undefined and unused are deleted. With A and B present and A and C given, A and C end up defined
// and B goes if nothing uses it. The given table must not be errorCodes_ itself, whose kinds are
// cleared in the first pass.
void CEditG2DeviceDriverDialog::replaceErrorCodes(g2driverErrorCodeTable& codes)
{
    std::vector<g2driverErrorCode*> working;
    jhashTypedIterator<g2driverErrorCode> it(errorCodes_);
    g2driverErrorCode* code = nullptr;
    while (it.get(code)) {
        code->setDefined(0);
        code->setKind(g2driverErrorCode::unset);
        // Remembered in a vector so that the last pass can remove codes without walking the table
        // it is changing.
        working.push_back(code);
    }
    jhashTypedIterator<g2driverErrorCode> given(codes);
    while (given.get(code)) {
        if (g2driverErrorCode* kept = errorCodes_.define(code->getName()))
            kept->setKind(code->getKind());
    }
    // A code still used keeps its place, so that no user points at a freed
    // code; the Error Handling dialog lets no such code go.
    for (g2driverErrorCode* old : working) {
        if (old->isDefined() || !old->usedBy().isUnused())
            continue;
        // Taken out of the table before it is freed, so the table does not keep a dangling
        // pointer.
        errorCodes_.remove(old);
        delete old;
    }
}

// Seconds become milliseconds with the fraction dropped.
bool CEditG2DeviceDriverDialog::readFields(int32_t& retries, uint32_t& delay)
{
    const gintegerField& retriesField = driverFields::retries;
    // The source's own number goes along as the value shown, or 0 for a new driver; the delay
    // below does the same with notSet.
    if (!fieldEdits::readInteger(*retries_, retriesField, source_ ? source_->getRetries() : 0, 0, retries))
        return refuseField(retriesId, retriesField.refusal);
    const gsecondsField& delayField = driverFields::minimumDelay;
    gmilliseconds shown = source_ ? source_->getDelay() : gmilliseconds::notSet;
    return fieldEdits::readSeconds(*delay_, delayField, shown, -1, delay) || refuseField(delayId, delayField.refusal);
}

// Both numbers are checked before the driver is defined in the station's table, so refused input
// does not leave an empty driver there. Once define has succeeded nothing further can refuse.
void CEditG2DeviceDriverDialog::OnOK()
{
    int32_t retries = 0;
    uint32_t delay = 0;
    if (!readFields(retries, delay))
        return;
    if (!target_) {
        target_ = station::g2Drivers().define(controlText(tagId));
        if (!target_)
            return (void)refuseField(tagId, tagTaken);
    }
    writeBack(retries, delay);
    EndDialog(IDOK);
}

// Moves the working data into the target, which must not be null. The steps are ordered so that
// each table is in place before something that refers to it is written.
void CEditG2DeviceDriverDialog::writeBack(int32_t retries, uint32_t delay)
{
    // A changed name that equals the tag is not stored as a title: for tag "pump", newly typing
    // "pump" as the name stores an empty one.
    gstr name = controlText(nameId);
    // A name left as it was keeps a title that equals the tag.
    if (name != target_->getTitle(false))
        target_->setTitle(name == target_->getTag() ? gstrSlice::empty : gstrSlice(name));
    parameterList_.writeInto(target_->parameters());
    target_->setRetries(retries);
    target_->setDelay(gmilliseconds(delay));
    target_->errorCodes().copyFrom(errorCodes_);
    // The handling is resolved against the target's own codes, so these have to be copied first.
    copyErrorHandling(errorHandling_, target_->errorHandling(), target_->errorCodes());
    // Programs still open in an editor are saved into the working table first; otherwise copyFrom
    // would miss their latest text.
    objectsPage_->saveOpenPrograms();
    target_->programs().copyFrom(programs_);
    target_->replaceTemplates(templates_);
    target_->replaceCommands(commands_);
    target_->replaceDataObjects(dataObjects_);
    for (auto [own, working] : {std::pair{&target_->firstTimeSequence(), &firstTime_},
                                std::pair{&target_->reinitSequence(), &reinit_},
                                std::pair{&target_->commonSequence(), &common_}}) {
        // Each sequence takes over its working counterpart and is then tied to the target driver,
        // which for a new driver did not exist while the sequences were edited.
        own->takeOver(*working);
        own->setDriver(target_);
    }
}
