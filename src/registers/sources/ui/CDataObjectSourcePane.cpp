/*
 * Lets the user choose a data object by port, device and name, with its parameter values. make
 * copies an existing source's settings into the pane's held fields, and create lays out and fills
 * the controls. Filling is a cascade from port to device to data object to parameters, and a later
 * change runs it from the box below the one changed. validate brings the controls' state back into
 * the held fields, from which the applyTo methods set up a new source, so it has to succeed first.
 * Derived panes add their own controls and checks through hooks the base calls.
 */
#include "registers/sources/ui/CDataObjectSourcePane.h"

#include "foundation/jhashIterator.h"
#include "g2driver/editor/CAllowedStringsPage.h"
#include "g2driver/editor/CBitMaskPane.h"
#include "g2driver/editor/CParameterValuesPanel.h"
#include "g2driver/model/g2driver.h"
#include "g2driver/model/g2driverDataObject.h"
#include "ports/gdevice.h"
#include "ports/gdeviceRef.h"
#include "ports/gserialPort.h"
#include "ports/portTables.h"
#include "registers/ganalogSupplement.h"
#include "registers/gbistateSupplement.h"
#include "registers/gdigitalSupplement.h"
#include "registers/gstringSupplement.h"
#include "registers/sources/gsourceDataObject.h"
#include "registers/sources/ui/sourcePaneHost.h"
#include "shell/CSpinEdit.h"
#include "shell/objectItems.h"
#include "shell/sortedObjectItems.h"

#include <QComboBox>
#include <QLabel>

namespace {

constexpr int noPorts = 10186;
constexpr int onlyLegacyDevices = 10679;
constexpr int noDevices = 10326;
constexpr int badFactor = 10393;
constexpr int badOffset = 10303;

template <class T>
T* selected(const QComboBox& combo)
{
    // The cast is unchecked, so each combo box must hold objects of the one type it is read as.
    return static_cast<T*>(itemObject(combo, combo.currentIndex()));
}

} // namespace

CDataObjectSourcePane::CDataObjectSourcePane(int templateId, int cx, int cy)
    : CSourcePane(templateId), cx_(cx), cy_(cy)
{
}

CDataObjectSourcePane::~CDataObjectSourcePane() = default;

void CDataObjectSourcePane::holdFrom(const gsourceSerialObject* part)
{
    // Without a part the held fields keep their initial state, as for a new source.
    if (part)
        hold(part->getDevice(), part->getDataObject(), part->reference().values());
}

void CDataObjectSourcePane::hold(gdevice* device, g2driverDataObject* object,
                                 const g2driverParameterValueTable& values)
{
    device_ = device;
    dataObject_ = object;
    // The held values are cleared before the copy, so the table passed in must not be values_
    // itself.
    values_.deleteAll();
    g2driverParameterValue::copyAll(values, values_);
}

void CDataObjectSourcePane::applyLocation(gsourceSerialObject& part) const { part.set(device_, dataObject_, values_); }

QComboBox& CDataObjectSourcePane::combo(int id) const { return *controlAs<QComboBox>(id); }

g2driverDataObject* CDataObjectSourcePane::selectedDataObject() const
{
    // Reads the combo box and not dataObject_, which keeps its earlier value until validate
    // succeeds.
    return selected<g2driverDataObject>(combo(dataObjectId));
}

bool CDataObjectSourcePane::create(sourcePaneHost& dialog)
{
    // The order matters: the controls must exist before fillLocation looks them up, and
    // becomeChildOf comes before it because fillLocation records the pane's size. A false result
    // means there was no port to offer.
    addLocationControls();
    becomeChildOf(dialog, cx_, cy_);
    return fillLocation();
}

void CDataObjectSourcePane::addLocationControls()
{
    addLabel(-1, "&Port:", 0, 2, 50, 8);
    addComboBox(portId, false, 54, 0, 110, 100);
    addLabel(-1, "&Device:", 0, 18, 50, 8);
    addComboBox(deviceId, false, 54, 16, 110, 100);
    addLabel(-1, "Data &object:", 0, 34, 50, 8);
    addComboBox(dataObjectId, false, 54, 32, 110, 100);
    panel_ = addControl(panelId, new CParameterValuesPanel(false), 170, 0, cx_ - 170, 1);
    // Derived controls are added while the held fields are already loaded but before the combo
    // boxes are filled, so an override may read its own settings but not a selection.
    addOwnControls();
}

bool CDataObjectSourcePane::fillLocation()
{
    // Kept as the size without any parameters, from which showParameters works out each new
    // height; it must be read before the first fill resizes the pane.
    base_ = size();
    QComboBox* ports = &combo(portId);
    QComboBox* devices = &combo(deviceId);
    QComboBox* objects = &combo(dataObjectId);

    sortedObjectItems listed;
    jhashTypedIterator<gserialPort> it(station::serialPorts());
    gserialPort* port = nullptr;
    while (it.get(port)) {
        // A port that is no longer defined is still listed when the held device is on it, so that
        // editing an existing source does not silently move it to another port.
        if (port->isDefined() || (device_ && port == device_->getPort()))
            listed.add(port->getTitle(true), port);
    }
    listed.appendTo(*ports);
    if (ports->count() == 0)
        return refuseCreate(noPorts);
    filling_ = true;
    int held = device_ ? findItemObject(*ports, device_->getPort()) : -1;
    ports->setCurrentIndex(held >= 0 ? held : 0);
    filling_ = false;
    fillDevices(true);
    // The values go in after the cascade, which has by then given the panel the parameters of the
    // selected data object.
    panel_->setValues(values_);
    // The handlers are connected after the first fill, which therefore cannot trigger them. Later
    // refills also change the current index, and filling_ keeps those changes from starting the
    // cascade a second time.
    QObject::connect(ports, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            fillDevices(false);
    });
    QObject::connect(devices, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            fillDataObjects(false);
    });
    QObject::connect(objects, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            showParameters(false);
    });
    return true;
}

void CDataObjectSourcePane::fillDevices(bool initial)
{
    QComboBox& devices = combo(deviceId);
    gserialPort* port = selected<gserialPort>(combo(portId));
    gdevice* wanted = device_;
    if (!initial) {
        gdevice* before = selected<gdevice>(devices);
        // After a port change the device of the same name on the new port is preferred. With
        // "Pump" selected, switching to a port that also has a "Pump" selects that one; otherwise
        // the first in the list is taken. The old selection must be read before the box is
        // cleared.
        wanted = before && port ? port->devices().find(before->getName()) : nullptr;
    }
    filling_ = true;
    devices.clear();
    sortedObjectItems listed;
    for (gdeviceRef* ref = port ? port->firstDevice() : nullptr; ref; ref = ref->getNext()) {
        if (gdevice* device = ref->getDevice())
            listed.add(device->getDisplayName(true), device);
    }
    listed.appendTo(devices);
    // On the first fill the held device is added even if the port's list lacks it, so opening the
    // pane does not replace it. A later port change adds nothing.
    if (initial && wanted && findItemObject(devices, wanted) < 0)
        insertSortedItem(devices, wanted->getDisplayName(true), wanted);
    int at = wanted ? findItemObject(devices, wanted) : -1;
    // A wanted device that is not found gives index 0 in a filled list, and -1, meaning no
    // selection, in an empty one.
    devices.setCurrentIndex(at >= 0 || devices.count() == 0 ? at : 0);
    filling_ = false;
    // Called directly because the box's signal was held back by filling_ during the refill.
    fillDataObjects(initial);
}

void CDataObjectSourcePane::fillDataObjects(bool initial)
{
    gdevice* device = selected<gdevice>(combo(deviceId));
    g2driver* driver = device ? device->getDriver() : nullptr;
    // Devices that share a driver offer the same data objects, so switching between them keeps the
    // chosen object and the parameters already entered. The first fill must go on regardless, as
    // it also shows the parameters.
    if (!initial && driver == listedDriver_)
        return;
    QComboBox& objects = combo(dataObjectId);
    g2driverDataObject* wanted = dataObject_;
    if (!initial) {
        g2driverDataObject* before = selectedDataObject();
        // Another driver has its own data objects, so the previous choice is carried over by name
        // and not by pointer.
        wanted = before && driver ? driver->dataObjects().find(before->getName()) : nullptr;
    }
    listedDriver_ = driver;
    filling_ = true;
    objects.clear();
    if (driver) {
        sortedObjectItems listed;
        jhashTypedIterator<g2driverDataObject> it(driver->dataObjects());
        g2driverDataObject* object = nullptr;
        while (it.get(object)) {
            // Objects whose internal flag is 1 are left out, as are those whose type code the
            // derived pane does not accept; the list can therefore be empty even with a driver.
            if (object->getInternal() != 1 && acceptsValueKind(object->getTypeCode()))
                listed.add(object->getName(), object);
        }
        listed.appendTo(objects);
    }
    int at = wanted ? findItemObject(objects, wanted) : -1;
    objects.setCurrentIndex(at >= 0 || objects.count() == 0 ? at : 0);
    filling_ = false;
    showParameters(initial);
}

void CDataObjectSourcePane::showParameters(bool initial)
{
    g2driverDataObject* object = selectedDataObject();
    // With no object selected extra stays 0, which takes the pane back to its base height.
    int extra = 0;
    if (object)
        extra = panel_->setParameters(object->parameters().ordered());
    else
        panel_->clear();
    dataObjectChosen(object);
    placeLowerPane(extra);
    // extra counts from the base size and not from the last one. With a base height of 120 and the
    // panel at the top, an extra of 40 gives 160, and a next object with 10 gives 130, not 170.
    resize(base_.width(), std::max(base_.height() + extra, panel_->y() + extra));
    // During the first fill the host is not asked to fit itself; only later changes of the
    // selection do that.
    if (sourcePaneHost* dialog = initial ? nullptr : host())
        dialog->fitToSourcePane();
}

bool CDataObjectSourcePane::validate()
{
    gserialPort* port = selected<gserialPort>(combo(portId));
    gdevice* device = selected<gdevice>(combo(deviceId));
    if (!device) {
        // An empty device list has two messages, depending on whether the port has legacy devices,
        // which this pane does not list.
        bool legacy = port && port->legacyDevices().count() > 0;
        return refuseFocusOnly(deviceId, legacy ? onlyLegacyDevices : noDevices);
    }
    g2driverDataObject* object = selectedDataObject();
    if (!object)
        return refuseFocusOnly(dataObjectId, noDataObjectsMessage());
    // The values are read into a local table so that a refusal here or in validateOwn leaves the
    // held location unchanged. validateOwn comes last because it may store the derived pane's own
    // settings.
    g2driverParameterValueTable values(5);
    if (!panel_->getValues(values, false))
        return false;
    if (!validateOwn())
        return false;
    device_ = device;
    dataObject_ = object;
    values_.deleteAll();
    g2driverParameterValue::copyAll(values, values_);
    return true;
}

std::unique_ptr<CSourcePane> CDataObjectBistateSourcePane::make(const gregisterSource* source)
{
    auto pane = std::make_unique<CDataObjectBistateSourcePane>();
    if (auto* bistate = dynamic_cast<const gsourceDataObjectBistate*>(source)) {
        pane->holdFrom(&bistate->part());
        // Only 1 counts as inverted; a stored 2, for example, is loaded as 0.
        pane->invert_ = bistate->getInvert() == 1 ? 1 : 0;
    }
    return pane;
}

void CDataObjectBistateSourcePane::addOwnControls()
{
    addCheckBox(invertId, "&Invert the value", 0, 50, 100, 10);
    // create runs this after make has set invert_, so the box shows the loaded state.
    setChecked(invertId, invert_ == 1);
}

bool CDataObjectBistateSourcePane::validateOwn()
{
    invert_ = isChecked(invertId) ? 1 : 0;
    return true;
}

void CDataObjectBistateSourcePane::applyToBistate(gbistateSupplement& supplement)
{
    auto& source = sourceAs<gsourceDataObjectBistate>(supplement.newDataObjectSource());
    applyLocation(source.part());
    source.setInvert(invert_);
}

CDataObjectBitMaskSourcePane::CDataObjectBitMaskSourcePane()
    : CDataObjectSourcePane(832, CBitMaskPane::registerSourceWidth, ownTop + CBitMaskPane::height)
{
}

std::unique_ptr<CSourcePane> CDataObjectBitMaskSourcePane::make(const gregisterSource* source)
{
    auto pane = std::make_unique<CDataObjectBitMaskSourcePane>();
    if (auto* masks = dynamic_cast<const gsourceDataObjectBitMask*>(source)) {
        pane->holdFrom(&masks->part());
        pane->masks_ = masks->masks();
    }
    return pane;
}

void CDataObjectBitMaskSourcePane::addOwnControls()
{
    // The hidden label gives the masks pane its place through its id. The masks pane has to be
    // created here, before the first fill, because that fill calls placeLowerPane, which uses
    // masksPane_ without a null check.
    addLabel(lowerPaneId, "", 0, ownTop, 1, 1)->hide();
    masksPane_ = new CBitMaskPane();
    // A mask of 0 is treated as nothing to show, so the masks pane is then created without initial
    // values.
    masksPane_->create(*this, lowerPaneId, masks_.mask != 0 ? &masks_ : nullptr, true);
}

bool CDataObjectBitMaskSourcePane::validateOwn() { return masksPane_->getValues(masks_); }

void CDataObjectBitMaskSourcePane::placeLowerPane(int extra) { masksPane_->moveBy(extra); }

void CDataObjectBitMaskSourcePane::applyToBistate(gbistateSupplement& supplement)
{
    auto& source = sourceAs<gsourceDataObjectBitMask>(supplement.newDataObjectBitMaskSource());
    applyLocation(source.part());
    source.masks() = masks_;
}

CDataObjectFilterSourcePane::CDataObjectFilterSourcePane()
    : CDataObjectSourcePane(836, 300, ownTop + CAllowedStringsPage::height)
{
}

std::unique_ptr<CSourcePane> CDataObjectFilterSourcePane::make(const gregisterSource* source)
{
    auto pane = std::make_unique<CDataObjectFilterSourcePane>();
    if (auto* filter = dynamic_cast<const gsourceDataObjectFilter*>(source)) {
        pane->holdFrom(&filter->part());
        pane->allowed_ = filter->allowed();
    }
    return pane;
}

void CDataObjectFilterSourcePane::addOwnControls()
{
    // Works like the label in the bit mask pane: it marks the place of the page, which must exist
    // before the first fill moves it.
    addLabel(lowerPaneId, "", 0, ownTop, 1, 1)->hide();
    page_ = new CAllowedStringsPage();
    page_->create(*this, lowerPaneId, &allowed_, true);
}

bool CDataObjectFilterSourcePane::validateOwn() { return page_->collect(allowed_); }

void CDataObjectFilterSourcePane::placeLowerPane(int extra) { page_->moveBy(extra); }

void CDataObjectFilterSourcePane::applyToString(gstringSupplement& supplement)
{
    auto& source = sourceAs<gsourceDataObjectFilter>(supplement.newDataObjectFilterSource());
    applyLocation(source.part());
    source.allowed() = allowed_;
}

std::unique_ptr<CSourcePane> CDataObjectDigitalSourcePane::make(const gregisterSource* source)
{
    auto pane = std::make_unique<CDataObjectDigitalSourcePane>();
    if (auto* digital = dynamic_cast<const gsourceDataObjectDigital*>(source))
        pane->holdFrom(&digital->part());
    return pane;
}

void CDataObjectDigitalSourcePane::applyToDigital(gdigitalSupplement& supplement)
{
    applyLocation(sourceAs<gsourceDataObjectDigital>(supplement.newDataObjectSource()).part());
}

bool CDataObjectDigitalSourcePane::getValueName(gstr& text, uint32_t value) const
{
    // The name comes from the object now selected in the box, so it follows the user's choice
    // before OK. On false, text is left as it was.
    g2driverDataObject* object = selectedDataObject();
    if (!object || object->valueName(value).isEmpty())
        return false;
    text.append(object->valueName(value));
    return true;
}

std::unique_ptr<CSourcePane> CDataObjectAnalogSourcePane::make(const gregisterSource* source)
{
    auto pane = std::make_unique<CDataObjectAnalogSourcePane>();
    if (auto* analog = dynamic_cast<const gsourceDataObjectAnalog*>(source)) {
        pane->holdFrom(&analog->part());
        // An infinite or NaN factor is replaced by 1 and such an offset by 0, so the spin edits
        // start from finite numbers.
        pane->factor_ = std::isfinite(analog->getFactor()) ? analog->getFactor() : 1;
        pane->offset_ = std::isfinite(analog->getOffset()) ? analog->getOffset() : 0;
    }
    return pane;
}

void CDataObjectAnalogSourcePane::addOwnControls()
{
    addLabel(-1, "&Factor:", 0, 52, 50, 8);
    addControl(factorId, new CRealSpinEdit(), 54, 50, 70, 12);
    addLabel(-1, "Off&set:", 0, 68, 50, 8);
    addControl(offsetId, new CRealSpinEdit(), 54, 66, 70, 12);
}

bool CDataObjectAnalogSourcePane::create(sourcePaneHost& dialog)
{
    // The numbers are set only once the base pane has been created; if it refuses, for lack of a
    // port, the spin edits are left alone.
    if (!CDataObjectSourcePane::create(dialog))
        return false;
    controlOf<CRealSpinEdit>(factorId)->setValue(factor_);
    controlOf<CRealSpinEdit>(offsetId)->setValue(offset_);
    return true;
}

bool CDataObjectAnalogSourcePane::validateOwn()
{
    // Both numbers are read before either is stored, so a bad offset does not leave a new factor
    // beside the old offset.
    double factor = 0;
    double offset = 0;
    if (!controlOf<CRealSpinEdit>(factorId)->getValue(factor))
        return refuseField(factorId, badFactor);
    if (!controlOf<CRealSpinEdit>(offsetId)->getValue(offset))
        return refuseField(offsetId, badOffset);
    factor_ = factor;
    offset_ = offset;
    return true;
}

void CDataObjectAnalogSourcePane::applyToAnalog(ganalogSupplement& supplement)
{
    auto& source = sourceAs<gsourceDataObjectAnalog>(supplement.newDataObjectSource());
    applyLocation(source.part());
    source.setFactor(factor_);
    source.setOffset(offset_);
}

int CDataObjectAnalogSourcePane::hasGreaterLess() const
{
    // Answers for the object selected at the moment; no object, or an object without a data
    // source, gives 0.
    g2driverDataObject* object = selectedDataObject();
    g2driverDataSource* source = object ? object->getSource() : nullptr;
    return source && source->hasGreaterLessSymbols() ? 1 : 0;
}

void CDataObjectAnalogSourcePane::dataObjectChosen(g2driverDataObject* object)
{
    // showParameters calls this on the first fill as well as on later changes, so the host's
    // element count follows the selection. Without an object the count shown is not changed.
    if (object && host())
        host()->showElementCount(object->getElements());
}

std::unique_ptr<CSourcePane> CDataObjectStringSourcePane::make(const gregisterSource* source)
{
    auto pane = std::make_unique<CDataObjectStringSourcePane>();
    // A null source or one of another kind gives a pane with no held location, and the first fill
    // then selects the first entry of each list.
    if (auto* string = dynamic_cast<const gsourceDataObjectString*>(source))
        pane->holdFrom(&string->part());
    return pane;
}

void CDataObjectStringSourcePane::applyToString(gstringSupplement& supplement)
{
    // The location is written into the source the supplement has just made, from the fields
    // validate stored and not from the controls.
    applyLocation(sourceAs<gsourceDataObjectString>(supplement.newDataObjectSource()).part());
}
