/*
 * Extends the batch list dialog for registers with options that change the ports, devices, serial
 * objects and legacy buffer offsets in their sources. Settings and port combos are filled first,
 * because the chosen ports decide which names the other combos offer. On a run, gatherChange
 * checks the controls and stores them in change_, and applyChange then applies that to each
 * register. The delete hooks detach registers from summaries, screen editor and table before they
 * are destroyed. Optional legacy controls exist only when legacyLayout_ is set, so code that
 * touches them tests it first.
 */
#include "batch/ui/CModifyRegistersDialog.h"

#include "foundation/charClasses.h"
#include "foundation/jhashIterator.h"
#include "g2driver/model/g2driver.h"
#include "legacy/glegacyDriver.h"
#include "legacy/legacyTables.h"
#include "platform/settingsStore.h"
#include "platform/sortedItems.h"
#include "platform/textCodec.h"
#include "ports/gserialPort.h"
#include "ports/portTables.h"
#include "registers/gregister.h"
#include "registers/gregisterSet.h"
#include "registers/registerTables.h"
#include "registers/sources/gsourceSummary.h"
#include "shell/CIconListBox.h"
#include "shell/CObjectListCtrl.h"
#include "shell/mainWindow.h"
#include "shell/ownerDrawItems.h"
#include "shell/screenEditorServices.h"
#include "store/stationNotifications.h"

#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QStringListModel>
#include <algorithm>
#include <charconv>
#include <unordered_set>

namespace {

using dialog = CModifyRegistersDialog;

constexpr int addNotANumber = 10098;
constexpr int minimumNotANumber = 10099;
constexpr int portRole = Qt::UserRole;
// The options' rows under the list (dialog units): one option each, with
// its fields on a row below; the legacy offsets take a row more. With them
// under the list beside the scopes, the dialog keeps to a small screen.
constexpr int ownRowsWidth = 323;
// Three options take 3 * 28 = 84 units, and with the legacy offsets 84 + 44 = 128. registerSpec
// reserves that height and buildOptions steps through it, so both must use the same constants.
constexpr int optionPitch = 28;
// The second field row starts 29 units down and is 12 high, ending at 41, which fits in 44.
constexpr int legacyOptionHeight = 44;

const gbatchTexts registerTexts{10192, 10202, 10141, 20154, 20162, 20123, 20139, 20158, 20166,
                                20127, 10031, 10032, 10033, 10018, 10019};

const gbatchKindOf<gregister>& registerKind()
{
    // A register counts as in use when its used-by list is not empty. deletableOf looks closer and
    // frees those that only summaries use.
    static const gbatchKindOf<gregister> kind(registerTexts, station::registers,
                                              [](const gregister& r) { return !r.usedBy().isUnused(); });
    return kind;
}

batchDialogSpec registerSpec(bool legacyLayout)
{
    // The layout arrives as an argument because this runs while the base class is being
    // constructed, before the dialog's own members exist.
    return {legacyLayout ? 852 : 534,
            "Modify/Duplicate Registers",
            "Regi&sters:",
            "Settings\\Batch Dialogs\\Register List",
            mainWindow::registers,
            {{CBatchListDialog::namesId, "&Names", "ChangeName", 1},
             {dialog::logStringsId, "&Log strings", "ChangeLogStrings", 1},
             {dialog::controlsId, "A&utomatic controls", "ChangeControls", 1},
             {dialog::controlArgumentsId, "Arguments of automatic controls", "ChangeControlArguments", 0},
             {dialog::objectParametersId, "Parameters of serial objects in sources", "ChangeSourceObjectParameters", 1},
             {dialog::sourceRegistersId, "Registers &in sources", "ChangeSourceRegisters", 1},
             {dialog::sourceProgramsId, "Pr&ograms in sources", "ChangeSourcePrograms", 0},
             {dialog::sourceProgramArgumentsId, "Arguments of programs in sources", "ChangeSourceProgramArguments", 0},
             {dialog::sourceParametersId, "Param&eters in parameter sources", "ChangeSourceParameters", 0}},
            true,
            ownRowsWidth,
            optionPitch * 3 + (legacyLayout ? legacyOptionHeight : 0)};
}

// An optional sign and digits, nothing else, within 32 bits.
bool parseWhole(const gstrSlice& text, int32_t& value)
{
    const char* first = text.data();
    const char* last = text.end();
    // Steps over one leading sign, so "-" alone and empty text have no digits left and are
    // refused.
    const char* digits = first != last && (*first == '+' || *first == '-') ? first + 1 : first;
    if (digits == last || !std::all_of(digits, last, [](char c) { return charClass::isDigit(c); }))
        return false;
    // std::from_chars accepts a minus but no plus, so for "+12" it starts at the 1 and for "-12"
    // at the sign. A number such as 2147483648 passes the digit test but is out of range for 32
    // bits and is refused by the error check.
    auto [end, error] = std::from_chars(*first == '+' ? digits : first, last, value);
    return error == std::errc() && end == last;
}

// Every defined object of the table.
template <class E, class F>
void eachOf(jhashTypedDatabaseTable<E>& table, F f)
{
    // Undefined entries are skipped here, so the callbacks need no test of their own.
    jhashTypedIterator<E> it(table);
    E* object = nullptr;
    while (it.get(object)) {
        if (object->isDefined())
            f(*object);
    }
}

// The names of the devices, serial objects or data buffers of one port, or
// of the whole station without one; repeats are left to refill. A driver
// many devices share is listed once.
struct sourceNames {
    std::vector<gstrSlice> devices;
    std::vector<gstrSlice> dataObjects;
    std::vector<gstrSlice> responses;
    std::unordered_set<const void*> drivers;
};

void addDriverObjects(sourceNames& names, g2driver* driver)
{
    // The insert succeeds just once per driver, so ten devices sharing one driver add its objects
    // a single time. A device without a driver adds none.
    if (driver && names.drivers.insert(driver).second)
        eachOf(driver->dataObjects(), [&](auto& o) { names.dataObjects.emplace_back(o.getName()); });
}

void addResponses(sourceNames& names, glegacyDriver* driver)
{
    // Uses the same set of visited drivers as addDriverObjects; storing plain addresses lets one
    // set serve both driver types.
    if (driver && names.drivers.insert(driver).second)
        eachOf(driver->responses(), [&](auto& r) { names.responses.emplace_back(r.getName()); });
}

sourceNames namesOf(gserialPort* port)
{
    sourceNames names;
    // Collects the device names of one port and, through their drivers, the names of serial
    // objects. With legacyToo it adds the legacy devices of the port and their data buffers.
    auto portNames = [&](gserialPort& p, bool legacyToo) {
        eachOf(p.devices(), [&](gdevice& d) {
            names.devices.emplace_back(d.getName());
            addDriverObjects(names, d.getDriver());
        });
        if (!legacyToo)
            return;
        eachOf(p.legacyDevices(), [&](glegacyDevice& d) {
            names.devices.emplace_back(d.getName());
            addResponses(names, d.getDriver());
        });
    };
    // A given port contributes both sorts of device. Without a port, the walk below covers the
    // whole station.
    if (port) {
        portNames(*port, true);
        return names;
    }
    // Legacy devices are left out of this pass because the next one lists the legacy drivers
    // themselves from the station's table.
    eachOf(station::serialPorts(), [&](gserialPort& p) { portNames(p, false); });
    eachOf(station::legacyDrivers(), [&](glegacyDriver& driver) {
        names.devices.emplace_back(driver.getName());
        addResponses(names, &driver);
    });
    return names;
}

// The texts sorted as a sorted box sorts them and without repeats (letter
// case aside; the first spelling found stays). Texts equal but for case
// stand together in that order.
QStringList listed(std::vector<gstrSlice> texts)
{
    // Sorts index numbers rather than the texts, so the original position of each text is still
    // known when repeats are dropped.
    std::vector<uint32_t> order =
        sortedOrder(texts.size(), [&texts](size_t i) { return texts[i]; }, listOrder::collated);
    std::vector<gstrSlice> sorted;
    sorted.reserve(texts.size());
    // Each pass takes one run of texts that are equal apart from case and keeps the one with the
    // lowest index. For "Pump", "PLC", "pump" the run of indexes 0 and 2 keeps "Pump", and the
    // result is PLC, Pump.
    for (size_t run = 0; run < order.size();) {
        uint32_t first = order[run];
        size_t end = run + 1;
        for (; end < order.size() && texts[order[end]].compareNoCase(texts[first]) == 0; ++end)
            first = std::min(first, order[end]);
        sorted.push_back(texts[first]);
        run = end;
    }
    texts = std::move(sorted);
    QStringList list;
    list.reserve(static_cast<qsizetype>(texts.size()));
    for (const gstrSlice& t : texts)
        list.append(toUiText(t));
    return list;
}

// Refills an editable combo; the text typed in it stays. The combos of a
// dialog share their lists, which a station of thousands of devices makes
// long: a list of texts each, as a combo's own items take what the user
// types in.
void refill(QComboBox* combo, const QStringList& texts)
{
    // The text is saved first because changing the model or the current index can overwrite the
    // edit field. Restoring it last also keeps the texts that loadSettings put there.
    QString typed = combo->currentText();
    auto* model = qobject_cast<QStringListModel*>(combo->model());
    // The first refill swaps the combo's own model for a string list model; later ones find it and
    // just exchange its list. The combo is the parent and deletes it.
    if (!model) {
        model = new QStringListModel(combo);
        combo->setModel(model);
    }
    model->setStringList(texts);
    // No row may stay current, or the combo would show a listed name in place of the typed one.
    combo->setCurrentIndex(-1);
    combo->setEditText(typed);
}

void updateProgramViews()
{
    notifyStationObjectsChanged();
}

} // namespace

// The spec is built from the constructor argument, not from legacyLayout_, since base classes are
// initialised before members.
CModifyRegistersDialog::CModifyRegistersDialog(bool withLegacyDrivers, QWidget* parent)
    : CBatchListDialog(registerSpec(withLegacyDrivers), registerKind(), parent), legacyLayout_(withLegacyDrivers),
      images_(12, 10)
{
    // The base constructor has already made the list and its scopes, so the extra rows can be
    // placed below them.
    buildOptions();
    images_.addStrip(registerRowStrip(), iconMaskColour);
    std::vector<QIcon> icons;
    for (int i = 0; i < images_.count(); ++i)
        icons.emplace_back(QPixmap::fromImage(images_.masked(i)));
    list().setIconSize(QSize(images_.width(), images_.height()));
    // The callback returns an index into the icons just built, one for each image of the strip, so
    // the two must keep the same order. The cast holds because this dialog's table contains
    // registers.
    list().setRowImages(std::move(icons), [](const gtitledObject& object) {
        return registerIconIndex(static_cast<const gregister&>(object));
    });
}

void CModifyRegistersDialog::addOptionLabel(int optionId, const char* text, int x, int y, int cx)
{
    // The label is remembered with its option so that enableOption can grey it together with the
    // fields. Two units are added to y to line the text up with the field beside it.
    optionLabels_.emplace_back(optionId, addLabel(-1, text, x, y + 2, cx, 8));
}

void CModifyRegistersDialog::buildOptions()
{
    int y = extraTop();
    // Makes the check box of an option. Toggling it first enables or disables its fields and then
    // works out the buttons again.
    auto option = [this](int id, const char* text, int top) {
        auto* box = addCheckBox(id, text, 7, top, 198, 10);
        QObject::connect(box, &QCheckBox::toggled, this, [this, id] {
            enableOption(id);
            updateButtons();
        });
    };
    // Makes an editable combo whose text counts for Replace All and Duplicate, so every edit
    // updates the buttons.
    auto editCombo = [this](int id, int x, int top) {
        auto* combo = addComboBox(id, true, x, top, 105, 60);
        QObject::connect(combo, &QComboBox::editTextChanged, this, [this] { updateButtons(); });
    };
    option(portsId, "C&hange serial ports in sources:", y);
    addOptionLabel(portsId, "From:", 17, y + 13, 30);
    auto* from = addComboBox(fromPortId, false, 50, y + 13, 105, 60);
    addOptionLabel(portsId, "To:", 165, y + 13, 20);
    auto* to = addComboBox(toPortId, false, 190, y + 13, 105, 60);
    // A new From port changes what can be found, and the To port below changes what can be offered
    // as replacement, so each refills its own side only.
    QObject::connect(from, &QComboBox::currentIndexChanged, this,
                     [this] { fillFindCombos(listsOf(chosenPort(fromPortId))); });
    QObject::connect(to, &QComboBox::currentIndexChanged, this,
                     [this] { fillReplaceCombos(listsOf(chosenPort(toPortId))); });
    y += optionPitch;
    option(devicesId, "Change de&vices in sources:", y);
    addOptionLabel(devicesId, "Find:", 17, y + 13, 30);
    editCombo(deviceFindId, 50, y + 13);
    addOptionLabel(devicesId, "Replace with:", 160, y + 13, 45);
    editCombo(deviceReplaceId, 208, y + 13);
    // The matching options stand on the option's own row, so that the
    // dialog with every option keeps to a small screen.
    addCheckBox(deviceMatchCaseId, "Match case", 208, y, 60, 10);
    addCheckBox(deviceWholeWordId, "Whole word", 270, y, 60, 10);
    y += optionPitch;
    option(objectsId,
           legacyLayout_ ? "Chan&ge serial objects and device data buffers in sources:"
                         : "Chan&ge serial objects in sources:",
           y);
    addOptionLabel(objectsId, "Find:", 17, y + 13, 30);
    editCombo(objectFindId, 50, y + 13);
    addOptionLabel(objectsId, "Replace with:", 160, y + 13, 45);
    editCombo(objectReplaceId, 208, y + 13);
    addCheckBox(objectMatchCaseId, "Match case", 208, y, 60, 10);
    addCheckBox(objectWholeWordId, "Whole word", 270, y, 60, 10);
    y += optionPitch;
    // The offset controls are not created without the legacy layout. Other methods must test
    // legacyLayout_ or control() before using their ids.
    if (!legacyLayout_)
        return;
    option(offsetsId, "Change device data buffer offsets in sources:", y);
    addOptionLabel(offsetsId, "Data buffer:", 17, y + 13, 45);
    addComboBox(offsetBufferId, true, 65, y + 13, 90, 60);
    // These fields take free text; gatherChange checks that they hold whole numbers when the run
    // starts.
    addOptionLabel(offsetsId, "Add", 160, y + 13, 15);
    addEdit(offsetAddId, 178, y + 13, 40, 12);
    addOptionLabel(offsetsId, "to offsets greater than or equat to", 17, y + 29, 130);
    addEdit(offsetMinimumId, 150, y + 29, 40, 12);
}

bool CModifyRegistersDialog::OnInitDialog()
{
    CBatchListDialog::OnInitDialog();
    // Must precede chosenPort: it fills the combos, selects the saved ports and clears the port
    // option if the station has no ports. Its signals are blocked, so the name lists are filled
    // explicitly below.
    fillPortCombos();
    gserialPort* from = chosenPort(fromPortId);
    gserialPort* to = chosenPort(toPortId);
    sourceLists fromLists = listsOf(from);
    fillFindCombos(fromLists);
    // Equal ports, including none on both sides, share one set of lists, which saves a second walk
    // through the devices.
    fillReplaceCombos(from == to ? fromLists : listsOf(to));
    // Brings fields and labels in line with the restored check boxes, which need not have sent a
    // toggled signal.
    for (int id : {portsId, devicesId, objectsId, offsetsId})
        enableOption(id);
    updateButtons();
    return true;
}

void CModifyRegistersDialog::enableOption(int optionId)
{
    // The offsets option is missing from the plain layout, so calling this for it does nothing.
    if (!control(optionId))
        return;
    // A ticked option that is itself disabled still has its fields switched off.
    bool on = isChecked(optionId) && isControlEnabled(optionId);
    // Lists the fields that belong to each option. A field added in buildOptions needs its id here
    // too, or it stays enabled while its option is off.
    static const std::vector<std::pair<int, std::vector<int>>> parts{
        {portsId, {fromPortId, toPortId}},
        {devicesId, {deviceFindId, deviceReplaceId, deviceMatchCaseId, deviceWholeWordId}},
        {objectsId, {objectFindId, objectReplaceId, objectMatchCaseId, objectWholeWordId}},
        {offsetsId, {offsetBufferId, offsetAddId, offsetMinimumId}}};
    for (const auto& [option, ids] : parts) {
        if (option != optionId)
            continue;
        for (int id : ids)
            enableControl(id, on);
    }
    for (auto& [option, label] : optionLabels_) {
        if (option == optionId)
            label->setEnabled(on);
    }
}

void CModifyRegistersDialog::fillPortCombos()
{
    std::vector<gserialPort*> ports;
    eachOf(station::serialPorts(), [&](gserialPort& p) { ports.push_back(&p); });
    std::vector<gserialPort*> sorted;
    sorted.reserve(ports.size());
    // Puts the port pointers in the order of their titles, so that position i in the vector and
    // row i in both combos mean the same port.
    for (uint32_t i : sortedOrder(
             ports.size(), [&ports](size_t i) -> gstrSlice { return ports[i]->getTitle(true); }, listOrder::collated))
        sorted.push_back(ports[i]);
    ports = std::move(sorted);
    // Made once for both combos, each taking them in one go.
    std::vector<listedItem> items;
    items.reserve(ports.size());
    for (gserialPort* port : ports)
        items.push_back({toUiText(port->getTitle(true)), QVariant::fromValue(reinterpret_cast<quintptr>(port))});
    // Both combos go through the same steps, each paired with the tag saved for it.
    for (auto [id, saved] : {std::pair<int, const gstr*>{fromPortId, &savedFromPort_}, {toPortId, &savedToPort_}}) {
        auto* combo = controlAs<QComboBox>(id);
        // Without the blocker, clearing and filling would set off the currentIndexChanged handlers
        // and rebuild the name lists several times.
        QSignalBlocker quiet(combo);
        combo->clear();
        appendListedItems(*combo, items);
        // The first port is the fallback when the saved tag matches none, for example after that
        // port was renamed or removed.
        int chosen = 0;
        for (size_t i = 0; i < ports.size(); ++i) {
            if (ports[i]->getTag() == *saved)
                chosen = static_cast<int>(i);
        }
        // Index -1 means no selection, and portOf turns it into a null port.
        combo->setCurrentIndex(ports.empty() ? -1 : chosen);
    }
    // With no ports there is nothing to change, so the option is cleared as well as disabled;
    // chosenPort then gives null and the lists cover the whole station.
    if (ports.empty()) {
        setChecked(portsId, false);
        enableControl(portsId, false);
    }
}

gserialPort* CModifyRegistersDialog::portOf(int comboId) const
{
    auto* combo = controlAs<QComboBox>(comboId);
    int index = combo->currentIndex();
    // The combo stores the port's address as a number and does not own the port.
    return index < 0 ? nullptr : reinterpret_cast<gserialPort*>(combo->itemData(index, portRole).value<quintptr>());
}

gserialPort* CModifyRegistersDialog::chosenPort(int comboId) const
{
    // The selected port counts only while the port option is ticked; null makes listsOf cover the
    // whole station. Use portOf where the selection matters regardless of the option.
    return isChecked(portsId) ? portOf(comboId) : nullptr;
}

CModifyRegistersDialog::sourceLists CModifyRegistersDialog::listsOf(gserialPort* port)
{
    sourceNames names = namesOf(port);
    // Serial objects and legacy data buffers are joined into one list, and the buffers are also
    // kept on their own. A name found in both appears once in the joined list, since listed drops
    // repeats.
    std::vector<gstrSlice> objects = names.dataObjects;
    objects.insert(objects.end(), names.responses.begin(), names.responses.end());
    return {listed(names.devices), listed(std::move(objects)), listed(names.responses)};
}

void CModifyRegistersDialog::fillFindCombos(const sourceLists& lists)
{
    refill(controlAs<QComboBox>(deviceFindId), lists.devices);
    refill(controlAs<QComboBox>(objectFindId), lists.objects);
    // The buffer combo of the offsets exists in the legacy layout alone.
    if (legacyLayout_)
        refill(controlAs<QComboBox>(offsetBufferId), lists.objects);
}

void CModifyRegistersDialog::fillReplaceCombos(const sourceLists& lists)
{
    refill(controlAs<QComboBox>(deviceReplaceId), lists.devices);
    refill(controlAs<QComboBox>(objectReplaceId), lists.buffers);
}

void CModifyRegistersDialog::loadSettings()
{
    CBatchListDialog::loadSettings();
    setChecked(portsId, profileInt(section, "ChangeSourcePorts", 0) != 0);
    // The tags are kept in members because the combos may have no rows yet; fillPortCombos looks
    // them up later.
    savedFromPort_ = profileString(section, "FromPort", "");
    savedToPort_ = profileString(section, "ToPort", "");
    // The stored names say Driver and Response where the controls say device and object. They must
    // stay the same here and in saveSettings, or existing settings would no longer be found.
    setChecked(devicesId, profileInt(section, "ChangeSourceDrivers", 0) != 0);
    setControlText(deviceFindId, profileString(section, "FindDriver", ""));
    setControlText(deviceReplaceId, profileString(section, "ReplaceDriver", ""));
    setChecked(deviceMatchCaseId, profileInt(section, "MatchDriverCase", 1) != 0);
    setChecked(deviceWholeWordId, profileInt(section, "MatchDriverWord", 1) != 0);
    setChecked(objectsId, profileInt(section, "ChangeSourceResponses", 0) != 0);
    setControlText(objectFindId, profileString(section, "ResponseFindText", ""));
    setControlText(objectReplaceId, profileString(section, "ResponseReplaceText", ""));
    setChecked(objectMatchCaseId, profileInt(section, "MatchResponseCase", 1) != 0);
    setChecked(objectWholeWordId, profileInt(section, "MatchResponseWord", 1) != 0);
    // Without the legacy layout the offset settings are neither read nor written, so values stored
    // by the legacy dialog are kept.
    if (!legacyLayout_)
        return;
    setChecked(offsetsId, profileInt(section, "ChangeSourceOffsets", 0) != 0);
    setControlText(offsetBufferId, profileString(section, "OffsetResponseFindText", ""));
    setControlText(offsetAddId, profileString(section, "OffsetAdd", ""));
    setControlText(offsetMinimumId, profileString(section, "OffsetMinimum", ""));
}

void CModifyRegistersDialog::saveSettings()
{
    CBatchListDialog::saveSettings();
    writeProfileInt(section, "ChangeSourcePorts", isChecked(portsId) ? 1 : 0);
    // Reads the combos through portOf, so the selected ports are remembered even while the port
    // option is off. No selection is stored as empty text.
    gserialPort* from = portOf(fromPortId);
    gserialPort* to = portOf(toPortId);
    writeProfileString(section, "FromPort", from ? gstrSlice(from->getTag()) : gstrSlice::empty);
    writeProfileString(section, "ToPort", to ? gstrSlice(to->getTag()) : gstrSlice::empty);
    writeProfileInt(section, "ChangeSourceDrivers", isChecked(devicesId) ? 1 : 0);
    writeProfileString(section, "FindDriver", controlText(deviceFindId));
    writeProfileString(section, "ReplaceDriver", controlText(deviceReplaceId));
    writeProfileInt(section, "MatchDriverCase", isChecked(deviceMatchCaseId) ? 1 : 0);
    writeProfileInt(section, "MatchDriverWord", isChecked(deviceWholeWordId) ? 1 : 0);
    writeProfileInt(section, "ChangeSourceResponses", isChecked(objectsId) ? 1 : 0);
    writeProfileString(section, "ResponseFindText", controlText(objectFindId));
    writeProfileString(section, "ResponseReplaceText", controlText(objectReplaceId));
    writeProfileInt(section, "MatchResponseCase", isChecked(objectMatchCaseId) ? 1 : 0);
    writeProfileInt(section, "MatchResponseWord", isChecked(objectWholeWordId) ? 1 : 0);
    if (!legacyLayout_)
        return;
    writeProfileInt(section, "ChangeSourceOffsets", isChecked(offsetsId) ? 1 : 0);
    writeProfileString(section, "OffsetResponseFindText", controlText(offsetBufferId));
    writeProfileString(section, "OffsetAdd", controlText(offsetAddId));
    writeProfileString(section, "OffsetMinimum", controlText(offsetMinimumId));
}

bool CModifyRegistersDialog::gatherChange()
{
    // Everything is gathered in a local object first, so a refused field leaves the earlier
    // change_ as it was.
    gregisterBatchOptions o;
    gbatchFind find = currentFind();
    o.find = find.find;
    o.replace = find.replace;
    o.wholeWord = find.wholeWord;
    o.matchCase = find.matchCase;
    o.names = isChecked(namesId);
    o.logStrings = isChecked(logStringsId);
    o.automaticControls = isChecked(controlsId);
    o.controlArguments = isChecked(controlArgumentsId);
    o.serialObjectParameters = isChecked(objectParametersId);
    o.registersInSources = isChecked(sourceRegistersId);
    o.programsInSources = isChecked(sourceProgramsId);
    o.programArgumentsInSources = isChecked(sourceProgramArgumentsId);
    o.parametersInParameterSources = isChecked(sourceParametersId);
    // If the option is off, both ports keep their initial values in the options.
    if (isChecked(portsId)) {
        o.fromPort = portOf(fromPortId);
        o.toPort = portOf(toPortId);
    }
    // The members are filled by position: on, find, replace, whole word, match case. The last two
    // are both bool, so the compiler would not notice if they were swapped.
    if (isChecked(devicesId))
        o.devices = {true, controlText(deviceFindId), controlText(deviceReplaceId), isChecked(deviceWholeWordId),
                     isChecked(deviceMatchCaseId)};
    if (isChecked(objectsId))
        o.serialObjects = {true, controlText(objectFindId), controlText(objectReplaceId),
                           isChecked(objectWholeWordId), isChecked(objectMatchCaseId)};
    if (legacyLayout_ && isChecked(offsetsId)) {
        o.dataBufferName = controlText(offsetBufferId);
        // Text that is not a whole number stops the run with a message for this field. "+8" here
        // and "100" in the next field give a shift of 8 and a minimum of 100.
        if (!parseWhole(controlText(offsetAddId), o.offsetShift))
            return refuseField(offsetAddId, addNotANumber);
        if (!parseWhole(controlText(offsetMinimumId), o.minimumOffset))
            return refuseField(offsetMinimumId, minimumNotANumber);
    }
    // Stored once for the whole run; applyChange reads change_ for every register instead of
    // asking the controls again.
    change_ = std::move(o);
    return true;
}

int CModifyRegistersDialog::applyChange(gtitledObject& object, const gbatchFind& find, gstr& log,
                                        jhashDatabaseTable* newObjects)
{
    auto& reg = static_cast<gregister&>(object);
    // The title follows the batch tools' matching rules here.
    gregisterBatchOptions options = change_;
    options.names = false;
    int count = change_.names ? replaceInOwnTitle(reg, find) : 0;
    // The cast requires the caller to pass a table of registers or null, which stays null.
    auto* copies = static_cast<jhashTypedDatabaseTable<gregister>*>(newObjects);
    return count + reg.replaceText(options, log, copies);
}

bool CModifyRegistersDialog::changesCopies() const
{
    // Relies on change_ for the source options, so gatherChange has to run before the answer can
    // be used.
    return anyScopeChecked() || change_.fromPort || change_.devices.on || change_.serialObjects.on;
}

bool CModifyRegistersDialog::sourceOptionsComplete() const
{
    // A ticked option needs both its find and its replacement text, while an unticked one counts
    // as complete. Offsets are not tested here because gatherChange checks their numbers.
    if (isChecked(devicesId) && (comboEmpty(deviceFindId) || comboEmpty(deviceReplaceId)))
        return false;
    return !isChecked(objectsId) || (!comboEmpty(objectFindId) && !comboEmpty(objectReplaceId));
}

void CModifyRegistersDialog::updateButtons()
{
    // The base class sets its buttons first; the two set below then get the stricter rules of this
    // dialog.
    CBatchListDialog::updateButtons();
    if (!control(objectReplaceId))
        return; // still being built
    bool rows = anyRowSelected();
    bool scope = anyScopeChecked();
    bool offsets = legacyLayout_ && isChecked(offsetsId);
    bool something = scope || isChecked(portsId) || isChecked(objectsId) || offsets;
    // The general find text is needed only if a scope is ticked. With rows selected and just the
    // port option on, the button is enabled although the find field is empty.
    enableControl(replaceAllId,
                  rows && (!scope || !findTextEmpty()) && sourceOptionsComplete() && something);
    // Duplicating needs a find text in every case, even when no scope is ticked.
    enableControl(duplicateId, rows && !findTextEmpty() && sourceOptionsComplete());
}

void CModifyRegistersDialog::afterReplace(const std::vector<gtitledObject*>& processed, int total, bool names)
{
    // Renamed registers are reported as both leaving and entering, so the editor can take them out
    // of its lists and put them back under their new names.
    if (names && total > 0)
        tellScreenEditor(processed, processed);
    // Done after every replacement, since a row's icon is worked out from the register and may
    // differ once its source has changed.
    list().refreshRowImages();
}

void CModifyRegistersDialog::afterDuplicate(const std::vector<gtitledObject*>& added)
{
    if (added.empty())
        return;
    // New registers only enter, so the leaving list is empty.
    tellScreenEditor({}, added);
    updateProgramViews();
}

// The drawing bar's register lists follow the registers that left and
// entered them, rather than sorting every register of the station again.
void CModifyRegistersDialog::tellScreenEditor(const std::vector<gtitledObject*>& leaving,
                                             const std::vector<gtitledObject*>& entering)
{
    screenEditorServices* editor = screenEditor();
    // Without a screen editor there are no lists to update.
    if (!editor)
        return;
    // The batch dialog passes titled objects and the editor expects registers. The casts hold
    // because the objects come from the register table.
    auto registers = [](const std::vector<gtitledObject*>& objects) {
        std::vector<gregister*> regs;
        regs.reserve(objects.size());
        for (gtitledObject* object : objects)
            regs.push_back(static_cast<gregister*>(object));
        return regs;
    };
    editor->registersReplaced(registers(leaving), registers(entering));
}

// A register that only summaries list goes: the summaries let it go.
std::vector<gtitledObject*> CModifyRegistersDialog::deletableOf(const std::vector<gtitledObject*>& selected)
{
    std::vector<gregister*> candidates;
    for (gtitledObject* object : selected)
        candidates.push_back(static_cast<gregister*>(object));
    // Leaves out the registers that something other than a summary still uses, so the result can
    // be shorter than the selection or empty.
    std::vector<gregister*> free = registersOnlySummariesUse(candidates);
    return std::vector<gtitledObject*>(free.begin(), free.end());
}

// Summary sources drop the registers about to go; a summary left with none
// goes too. The summaries are those the registers' used-by lists name.
void CModifyRegistersDialog::beforeDelete(const std::vector<gtitledObject*>& going)
{
    std::vector<gregister*> registers;
    registers.reserve(going.size());
    for (gtitledObject* object : going)
        registers.push_back(static_cast<gregister*>(object));
    // The set lets each summary check its listed registers against those that are going.
    gregisterSet set(registers.begin(), registers.end());
    // The summaries are collected once before the first of them changes, so the loop does not
    // depend on used-by lists that its own steps may alter.
    for (gregister* summary : summariesListing(registers))
        summary->dropSourceIfEmptied(set);
    // The editor is told while the registers still exist, because it receives pointers to them.
    tellScreenEditor(going, {});
}

void CModifyRegistersDialog::destroyObject(gtitledObject* object)
{
    auto* reg = static_cast<gregister*>(object);
    // The register leaves the table before it is deleted, so the table never holds a dangling
    // pointer.
    station::registers().remove(reg);
    // Copied screen objects and the drawing defaults hold registers by
    // pointer without being listed as users.
    if (screenEditorServices* editor = screenEditor()) {
        // The whole clipboard is emptied if anything in it uses this register; a clipboard without
        // it is kept.
        if (editor->clipboardUsesRegister(*reg))
            editor->emptyClipboard();
        editor->forgetRegister(*reg);
    }
    // The last step: the calls above still need the register, and nothing may use the pointer
    // after this.
    delete reg;
}

void CModifyRegistersDialog::afterDelete(int deleted)
{
    // When nothing was deleted the names known to the programs are the same, so no notice is sent.
    if (deleted == 0)
        return;
    updateProgramViews();
}
