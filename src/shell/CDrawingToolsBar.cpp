/*
 * Keeps one shared table of commands by position and builds a tool button for each position except
 * the separator. placeCategory fills slots of the table; create takes the actions, makes the
 * buttons and lays them out. A change of orientation or floating runs layOut again, which arranges
 * the same buttons in the order that rows computes and remembers it for currentRows. A lock mark
 * only swaps a button's image.
 */
#include "shell/CDrawingToolsBar.h"

#include "shell/commandIds.h"
#include "shell/toolbarImages.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QToolButton>

namespace {

constexpr std::array<int, CDrawingToolsBar::positionCount> fixedCommands()
{
    std::array<int, CDrawingToolsBar::positionCount> fixed{};
    fixed[0] = commandIds::selectTool;
    fixed[1] = commandIds::reshapeButton;
    constexpr int shapes[CDrawingToolsBar::shapeButtonCount] = {
        commandIds::drawLines, commandIds::drawSplines, commandIds::drawRectangles,
        commandIds::drawEllipses, commandIds::drawText, commandIds::drawImages,
    };
    for (int i = 0; i < CDrawingToolsBar::shapeButtonCount; ++i)
        fixed[CDrawingToolsBar::separatorPosition + 1 + i] = shapes[i];
    return fixed;
}

// The initialiser is a constant expression, so the table is filled before any dynamic
// initialisation, and a placeCategory call made even from a static initialiser is not overwritten.
std::array<int, CDrawingToolsBar::positionCount> positionCommands = fixedCommands();

// The images of the positions, the separator having none; the locked
// images of the object tools follow them.
constexpr int lockedImageOffset = CDrawingToolsBar::positionCount - 1 - CDrawingToolsBar::firstCategory;

// Two in a row down to the object tools' last row, which takes the
// separator, then two in a row again.
bool wrapsWhenVertical(int position)
{
    constexpr int separator = CDrawingToolsBar::separatorPosition;
    // With the separator at 12, position 11 does not wrap and the row is 10, 11, 12; with it at
    // 13, 11 wraps and the row is 12, 13.
    if (position < separator)
        return position % 2 == 1 && position + 1 != separator;
    return (position - separator) % 2 == 0;
}

} // namespace

const std::array<int, CDrawingToolsBar::positionCount>& CDrawingToolsBar::commands = positionCommands;

void CDrawingToolsBar::placeCategory(int position, int command) { positionCommands[position] = command; }

CDrawingToolsBar::CDrawingToolsBar(QWidget* parent) : QToolBar(parent)
{
    grid_ = new QWidget(this);
    addWidget(grid_);
    QObject::connect(this, &QToolBar::orientationChanged, this, [this](Qt::Orientation o) { layOut(o); });
    // A bar can start or stop floating with its orientation unchanged, so this signal needs its
    // own connection.
    QObject::connect(this, &QToolBar::topLevelChanged, this, [this](bool) { layOut(orientation()); });
}

bool CDrawingToolsBar::create(const std::array<QAction*, positionCount>& actions)
{
    locked_.fill(0);
    for (int p = 0; p < positionCount; ++p) {
        if (p == separatorPosition)
            continue;
        if (!actions[p])
            return false;
        buttons_[p] = new QToolButton(grid_);
        buttons_[p]->setDefaultAction(actions[p]);
        buttons_[p]->setAutoRaise(true);
        // setDefaultAction copies the action's icon to the button, so the position's own image has
        // to be set after it.
        buttons_[p]->setIcon(drawingToolImage(p, false));
    }
    layOut(orientation());
    return true;
}

void CDrawingToolsBar::setCategoryLocked(int position, bool locked)
{
    if (!isCategory(position) || locked_[position] == locked)
        return;
    // The button is used here, so create must have made it before a tool can be locked.
    locked_[position] = locked;
    buttons_[position]->setIcon(drawingToolImage(position, locked));
}

bool CDrawingToolsBar::isLocked(int position) const { return isCategory(position) && locked_[position]; }

int CDrawingToolsBar::imageIndex(int position) const
{
    return position + (isLocked(position) ? lockedImageOffset : 0);
}

std::vector<std::vector<int>> CDrawingToolsBar::rows(bool horizontal)
{
    std::vector<std::vector<int>> out(1);
    for (int p = 0; p < positionCount; ++p) {
        out.back().push_back(p);
        // The last position also counts as a row end; the bound keeps it from adding an empty row.
        if (!horizontal && wrapsWhenVertical(p) && p + 1 < positionCount)
            out.emplace_back();
    }
    return out;
}

std::vector<std::vector<int>> CDrawingToolsBar::currentRows() const { return laidOut_; }

void CDrawingToolsBar::layOut(Qt::Orientation orientation)
{
    // A widget takes a new layout only once the old one is gone. Deleting a layout leaves the
    // buttons alive, as grid_ is their parent.
    delete grid_->layout();
    auto* layout = new QGridLayout(grid_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bool horizontal = orientation == Qt::Horizontal && !isFloating();
    laidOut_ = rows(horizontal);
    for (int r = 0; r < static_cast<int>(laidOut_.size()); ++r) {
        int column = 0;
        for (int p : laidOut_[r]) {
            if (p == separatorPosition) {
                // Across a row the separator is a gap; down a column none.
                if (horizontal) {
                    auto* line = new QFrame(grid_);
                    line->setFrameShape(QFrame::VLine);
                    line->setFrameShadow(QFrame::Sunken);
                    layout->addWidget(line, r, column++);
                }
                continue;
            }
            // A signal can bring layOut here before create has made the buttons; an empty widget
            // then holds the cell.
            layout->addWidget(buttons_[p] ? static_cast<QWidget*>(buttons_[p]) : new QWidget(grid_), r, column++);
        }
    }
    grid_->adjustSize();
}
