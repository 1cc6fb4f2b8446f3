/*
 * Holds a section of a G2 bit collection as a plain working record and edits it in a modal dialog.
 * The record is read from a source section, shown through describe and written back with applyTo.
 * The dialog takes its location controls from the data object pane and adds the masks below them;
 * OnOK copies the held location and the masks into the record.
 */
#include "registers/sources/ui/CDataObjectBitSectionPage.h"

#include "g2driver/model/gdataObjectRef.h"
#include "platform/textCodec.h"
#include "ports/gdevice.h"
#include "ports/gserialPort.h"
#include "registers/sources/gsourceDataObjectBitCollection.h"

#include <QLabel>

namespace {

constexpr int newSectionTitle = 10660;
constexpr int locationWidth = 300;

} // namespace

dataObjectBitSection::dataObjectBitSection(const gsourceDataObjectBitSection& section)
    : device(section.part().getDevice()), object(section.part().getDataObject()), masks(section.masks())
{
    g2driverParameterValue::copyAll(section.part().reference().values(), values);
}

gstr dataObjectBitSection::describe() const
{
    gstr text;
    if (!device)
        return text;
    if (gserialPort* port = device->getPort())
        text.assign(port->getTitle(true));
    text.append(" - ");
    text.append(device->getDisplayName(true));
    text.append(" - ");
    // A temporary reference is built just for its text; the driver, the object and the values are
    // set before describe is called.
    gdataObjectRef reference(-1, false);
    reference.bindDriver(device->getDriver());
    reference.setDataObject(object);
    reference.copyValues(values);
    text.append(reference.describe());
    return text;
}

void dataObjectBitSection::applyTo(gsourceDataObjectBitSection& section) const
{
    section.part().set(device, object, values);
    section.masks() = masks;
}

CDataObjectBitSectionPage::CDataObjectBitSectionPage(const dataObjectBitSection* fillFrom,
                                                     dataObjectBitSection* target, QWidget* parent)
    : CDataObjectSourcePane(839, locationWidth, ownTop + CBitSectionMasksPane::height), fillFrom_(fillFrom),
      target_(target)
{
    setParent(parent, Qt::Dialog);
    setWindowTitle("Bit Section");
    if (fillFrom)
        hold(fillFrom->device, fillFrom->object, fillFrom->values);
    // This reaches addOwnControls, which already resolves to this class's version because the
    // constructor body is running.
    addLocationControls();
    addButton(IDOK, "OK", locationWidth + 8, 0, 50, 14, true);
    addButton(IDCANCEL, "Cancel", locationWidth + 8, 18, 50, 14);
    setDialogSize(locationWidth + 64, ownTop + CBitSectionMasksPane::height + 4);
}

CDataObjectBitSectionPage::~CDataObjectBitSectionPage() = default;

void CDataObjectBitSectionPage::addOwnControls()
{
    addLabel(masksPlaceholderId, "", 0, ownTop, 1, 1)->hide();
}

bool CDataObjectBitSectionPage::OnInitDialog()
{
    // The masks pane must exist before fillLocation, whose first pass ends in placeLowerPane and
    // moves it.
    masks_.create(*this, masksPlaceholderId, fillFrom_ ? &fillFrom_->masks : nullptr, false);
    if (!target_)
        setWindowTitle(toUiText(gstr().loadString(newSectionTitle)));
    if (!fillLocation()) {
        EndDialog(IDCANCEL);
        return false;
    }
    return true;
}

void CDataObjectBitSectionPage::OnOK()
{
    gbitSectionMasks masks;
    // validate already updates the page's held location, so a refusal by the masks leaves that
    // changed but the target untouched.
    if (!validate() || !masks_.validate(masks))
        return;
    if (!target_) {
        made_ = std::make_unique<dataObjectBitSection>();
        target_ = made_.get();
    }
    target_->device = heldDevice();
    target_->object = heldDataObject();
    // On Edit the template and the target are the same record; clearing its values loses nothing,
    // since the page has held its own copy since the constructor.
    target_->values.deleteAll();
    g2driverParameterValue::copyAll(heldValues(), target_->values);
    target_->masks = masks;
    CDialog::OnOK();
}
