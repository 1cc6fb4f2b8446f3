/*
 * Supplies register lists for combos and a printable-only filter for text fields. registerItems
 * walks the station's registers once and returns a sorted, read-only vector, which showRegisters
 * passes to the combo's list model. The entries hold plain register pointers, so they must not be
 * used once a register is gone.
 */
#include "sabus/ui/sabusDialogItems.h"

#include "foundation/charClasses.h"
#include "foundation/jhashIterator.h"
#include "platform/CDialog.h"
#include "platform/sortedItems.h"
#include "platform/textCodec.h"
#include "registers/gregister.h"
#include "registers/registerTables.h"

#include <QLineEdit>
#include <QValidator>

namespace sabusItems {

namespace {

// Refuses text that holds anything but printable characters; the field keeps
// what it had.
class printableValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        gstr bytes = fromUiText(input);
        // The length test also refuses text whose conversion gives more or fewer bytes than it has
        // characters.
        return bytes.isPrintable() && bytes.length() == input.size() ? Acceptable : Invalid;
    }
};

} // namespace

// setValidator does not take ownership; the field as parent deletes the validator.
void acceptPrintableOnly(QLineEdit& edit) { edit.setValidator(new printableValidator(&edit)); }

sharedItems registerItems(int classCode)
{
    std::vector<sharedItem> items;
    jhashTypedIterator<gregister> it(station::registers());
    gregister* reg = nullptr;
    while (it.get(reg)) {
        int code = gregister::classCode(*reg);
        // Registers of class code 0 are left out even when any class is asked for.
        if (reg->isDefined() && code != 0 && (classCode == 0 || code == classCode))
            items.push_back({toUiText(reg->getTitle(true)), reg});
    }
    sortListedItems(items, [&items](size_t i) -> gstrSlice {
        return static_cast<const gregister*>(items[i].object)->getTitle(true);
    });
    return std::make_shared<const std::vector<sharedItem>>(std::move(items));
}

void showRegisters(QComboBox& combo, sharedItems registers, std::vector<sharedItem> leading)
{
    CSharedListModel& model = CSharedListModel::install(combo);
    model.setLeading(std::move(leading));
    model.showAll(std::move(registers));
}

void fillRegisters(QComboBox& combo, int classCode) { showRegisters(combo, registerItems(classCode)); }

} // namespace sabusItems
