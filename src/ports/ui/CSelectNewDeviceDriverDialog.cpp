/*
 * Offers the defined legacy drivers that have no defined device in the table passed in, sorted by
 * title, and closes itself with a message if there are none. OnOK keeps the selected driver for
 * getDriver, which returns null until then.
 */
#include "ports/ui/CSelectNewDeviceDriverDialog.h"

#include "foundation/jhashIterator.h"
#include "legacy/glegacyDriver.h"
#include "legacy/legacyTables.h"
#include "platform/modalRun.h"
#include "ports/glegacyDevice.h"
#include "shell/portDialogItems.h"

#include <QLineEdit>

namespace {

constexpr int allDriversUsed = 10220;

} // namespace

CSelectNewDeviceDriverDialog::CSelectNewDeviceDriverDialog(jhashTypedDatabaseTable<glegacyDevice>& devices,
                                                           glegacyDevice* device, QWidget* parent)
    : CDialog(templateId, parent), devices_(devices), device_(device)
{
    setWindowTitle(QStringLiteral("Select New Device Driver"));
    setDialogSize(200, 60);
    addLabel(-1, "&Source driver:", 7, 9, 55, 8);
    addEdit(sourceId, 64, 7, 130, 12)->setReadOnly(true);
    addLabel(-1, "&New driver:", 7, 25, 55, 8);
    addComboBox(driverId, false, 64, 23, 130, 100);
    addButton(IDOK, "OK", 84, 42, 52, 14, true);
    addButton(IDCANCEL, "Cancel", 142, 42, 52, 14);
}

bool CSelectNewDeviceDriverDialog::OnInitDialog()
{
    auto* combo = controlAs<QComboBox>(driverId);
    jhashTypedIterator<glegacyDriver> it(station::legacyDrivers());
    glegacyDriver* driver = nullptr;
    while (it.get(driver)) {
        // Devices are looked up by the driver's tag; a device found but not defined does not block
        // its driver.
        const glegacyDevice* used = devices_.find(driver->getTag());
        if (driver->isDefined() && !(used && used->isDefined()))
            portItems::insertSorted(*combo, driver->getTitle(true), portItems::data(driver));
    }
    if (combo->count() == 0) {
        messageBox(allDriversUsed, gbuttons::ok);
        EndDialog(IDCANCEL);
        return true;
    }
    // The entry where the source driver would sort.
    glegacyDriver* source = device_ ? device_->getDriver() : nullptr;
    gstr sourceText = source ? gstr(source->getTitle(true)) : gstr("");
    // The source title is inserted only to learn its sorted place and then removed. With A, C, D
    // and source B the place is 1, so C gets selected; with source Z it is 3, cut to 2, so D does.
    // The check above ensures that at least one entry remains.
    int place = portItems::insertSorted(*combo, sourceText, QVariant());
    combo->removeItem(place);
    combo->setCurrentIndex(std::min(place, combo->count() - 1));
    setControlText(sourceId, sourceText);
    return true;
}

void CSelectNewDeviceDriverDialog::OnOK()
{
    chosen_ = portItems::selected<glegacyDriver>(*controlAs<QComboBox>(driverId));
    CDialog::OnOK();
}
