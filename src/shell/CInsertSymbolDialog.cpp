/*
 * Lays out a grid of symbol buttons and ends the dialog with the character code of the one
 * pressed. The constructor places the cells in dialog units; OnInitDialog then enlarges the font
 * and lays the grid out again in pixels, so a change to the grid must be made in both.
 */
#include "shell/CInsertSymbolDialog.h"

#include "platform/textRoom.h"

namespace {

constexpr int columns = 19;
constexpr int margin = 3;

} // namespace

CInsertSymbolDialog::CInsertSymbolDialog(QWidget* parent) : CDialog(563, parent)
{
    setWindowTitle("Insert Symbol");
    setDialogSize(310, 81);
    for (int k = 0; k <= lastButtonId - firstButtonId; ++k) {
        // For k = 20 the code is 0xB5, in column 1 of row 1, at 19, 18 in dialog units.
        char symbol = static_cast<char>(0xA1 + k);
        int id = firstButtonId + k;
        addButton(id, "", margin + (k % columns) * 16, margin + (k / columns) * 15, 16, 15);
        setControlText(id, gstrSlice(&symbol, 1));
        onCommand(id, [this, k] { EndDialog(0xA1 + k); });
    }
}

CInsertSymbolDialog::~CInsertSymbolDialog() = default;

bool CInsertSymbolDialog::OnInitDialog()
{
    symbolFont_ = std::make_unique<QFont>(font());
    // A QFont sized in points answers -1 as its pixel size, so the size is scaled in the unit the
    // font uses: 13 becomes 19.
    if (symbolFont_->pixelSize() > 0)
        symbolFont_->setPixelSize(symbolFontSize(symbolFont_->pixelSize()));
    else
        symbolFont_->setPointSize(symbolFontSize(symbolFont_->pointSize()));
    for (auto* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setFont(*symbolFont_);
    // In the larger font the symbols may need larger cells: the grid grows
    // as a whole, every cell as large as the largest symbol needs.
    QSize cell(dialogUnitsX(16), dialogUnitsY(15));
    for (int id = firstButtonId; id <= lastButtonId; ++id)
        cell = cell.expandedTo(textRoom(*control(id)));
    QPoint corner(dialogUnitsX(margin), dialogUnitsY(margin));
    for (int k = 0; k <= lastButtonId - firstButtonId; ++k)
        control(firstButtonId + k)
            ->setGeometry(QRect(corner + QPoint(k % columns * cell.width(), k / columns * cell.height()), cell));
    int rows = (lastButtonId - firstButtonId) / columns + 1;
    resize(2 * corner.x() + columns * cell.width(), 2 * corner.y() + rows * cell.height());
    return true;
}
