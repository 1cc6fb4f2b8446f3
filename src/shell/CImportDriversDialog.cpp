/*
 * Gathers the drivers of two library tables into one list sorted by title and, on OK, has each
 * selected driver import itself into the station. OnInitDialog fills the list through collect and
 * addDriver; each row carries its driver's address, which driverOf reads back in OnOK. The rows
 * own nothing, so the drivers must stay alive while the list shows them.
 */
#include "shell/CImportDriversDialog.h"

#include "foundation/jhashIterator.h"
#include "g2driver/model/g2driver.h"
#include "g2driver/model/g2driverTables.h"
#include "legacy/glegacyDriver.h"
#include "legacy/legacyTables.h"
#include "platform/selectedRows.h"
#include "platform/sortedItems.h"
#include "platform/textCodec.h"
#include "store/stationNotifications.h"

#include <QListWidget>
#include <algorithm>
#include <vector>

namespace {

struct listedDriver {
    gstr title;
    gimportableDriver* driver;
};

template <class Driver>
void collect(jhashTypedDatabaseTable<Driver>& table, std::vector<listedDriver>& into)
{
    jhashTypedIterator<Driver> it(table);
    Driver* driver = nullptr;
    while (it.get(driver))
        into.push_back({driver->getTitle(true), driver});
}

// addDriver stored the address as a gimportableDriver pointer, so the cast must go back to that
// same type; the address of a derived object may differ from that of its base.
gimportableDriver* driverOf(const QListWidgetItem* item)
{
    return reinterpret_cast<gimportableDriver*>(item->data(Qt::UserRole).value<quintptr>());
}

} // namespace

CImportDriversDialog::CImportDriversDialog(QWidget* parent) : CDialog(templateId, parent)
{
    setWindowTitle(QStringLiteral("Import Device Drivers"));
    setDialogSize(246, 241);
    addLabel(-1, "&Select device drivers to import:", 7, 7, 232, 8);
    list_ = addListBox(listId, 7, 18, 232, 195);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    addButton(IDOK, "&Import", 135, 220, 50, 14, true);
    addButton(IDCANCEL, "Cancel", 189, 220, 50, 14);
    QObject::connect(list_, &QListWidget::itemSelectionChanged, this, [this] { selectionChanged(); });
}

// Legacy drivers first, then the current generation, each in table order;
// the list shows them sorted by text as the list box sorted them.
bool CImportDriversDialog::OnInitDialog()
{
    std::vector<listedDriver> drivers;
    collect(driverLibrary::legacyDrivers(), drivers);
    collect(driverLibrary::g2Drivers(), drivers);
    // The sort is stable, so a legacy driver stays ahead of a current one whose title compares
    // equal.
    std::stable_sort(drivers.begin(), drivers.end(), [](const listedDriver& a, const listedDriver& b) {
        return compareListed(a.title, b.title, listOrder::collated) < 0;
    });
    for (const listedDriver& d : drivers)
        addDriver(d.title, d.driver);
    // The selection signal comes only with a change, so the button's first state is set here.
    enableControl(IDOK, false);
    return true;
}

void CImportDriversDialog::addDriver(const gstr& title, gimportableDriver* driver)
{
    auto* item = new QListWidgetItem(toUiText(title), list_);
    item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(driver)));
}

void CImportDriversDialog::selectionChanged() { enableControl(IDOK, !list_->selectedItems().isEmpty()); }

// Last to first, as the list box was walked. Enter reaches here while the
// button is disabled: then nothing happens.
void CImportDriversDialog::OnOK()
{
    if (!isControlEnabled(IDOK))
        return;
    std::vector<int> rows = selectedRowsOf(*list_);
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        driverOf(list_->item(*row))->importIntoStation();
    // One notice follows the whole batch, not one for each driver.
    notifyStationObjectsChanged();
    CDialog::OnOK();
}
