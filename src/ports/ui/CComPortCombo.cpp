/*
 * Fills a combo box with the paths of the serial devices under the class folder, in the order
 * reported until sortItems() rebuilds the list.
 */
#include "ports/ui/CComPortCombo.h"

#include "platform/sortedItems.h"
#include "platform/textCodec.h"
#include "ports/comPortList.h"

CComPortCombo::CComPortCombo(QWidget* parent, const char* classFolder) : QComboBox(parent), classFolder_(classFolder)
{
    fill();
}

void CComPortCombo::fill()
{
    for (const gstr& path : comPortNames(classFolder_.c_str()))
        addItem(toUiPath(path));
}

void CComPortCombo::sortItems()
{
    std::vector<listedItem> items;
    // The data is saved with its text, since clear() drops both.
    for (int i = 0; i < count(); ++i)
        items.push_back({itemText(i), itemData(i)});
    sortListedItems(items, listOrder::collated);
    clear();
    appendListedItems(*this, items);
}
