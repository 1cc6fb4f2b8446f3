#pragma once

#include "screens/model/screenObjectKinds.h"

#include <QToolBar>
#include <array>
#include <cstddef>
#include <vector>

class QAction;
class QToolButton;

// The Drawing Tools toolbar: the select and reshape buttons, a button for
// the tool of each kind of screen object (its slot is the tool's number),
// a separator and the six shape buttons. The object tools' buttons show a
// second image while the active screen's tool is locked on them. Docked
// left or right, or floating, it lays its buttons out two in a row.
class CDrawingToolsBar : public QToolBar {
public:
    static constexpr int firstCategory = objectKind::first;
    static constexpr int separatorPosition = objectKind::end;
    static constexpr int shapeButtonCount = 6;
    static constexpr int positionCount = separatorPosition + 1 + shapeButtonCount;
    // The command of each position, 0 for the separator and for an object
    // tool that no part registered.
    static const std::array<int, positionCount>& commands;

    explicit CDrawingToolsBar(QWidget* parent = nullptr);

    static bool isCategory(int position) { return position >= firstCategory && position < separatorPosition; }
    // An object tool's button takes its slot (drawingToolKinds.h).
    static void placeCategory(int position, int command);

    // Sets the buttons from the frame's actions (by command); false when one
    // is missing. Every lock mark is cleared.
    bool create(const std::array<QAction*, positionCount>& actions);

    // Locked when a screen is given, its current tool is locked, and that
    // tool is this position.
    template <class Screen>
    void setCategoryState(int position, const Screen* screen)
    {
        setCategoryLocked(position, screen && screen->isToolLocked() && screen->getTool() == position);
    }
    void setCategoryState(int position, std::nullptr_t) { setCategoryLocked(position, false); }
    void setCategoryLocked(int position, bool locked);

    bool isLocked(int position) const;
    // The image a position shows: its own; while locked, the object tool's
    // second image, which follow the images of all positions.
    int imageIndex(int position) const;

    // The positions row by row: one row when horizontal; otherwise two in a
    // row, the separator joining the last object tools' row.
    static std::vector<std::vector<int>> rows(bool horizontal);
    std::vector<std::vector<int>> currentRows() const;

private:
    void layOut(Qt::Orientation orientation);

    std::array<unsigned char, positionCount> locked_{};
    std::array<QToolButton*, positionCount> buttons_{};
    QWidget* grid_ = nullptr;
    std::vector<std::vector<int>> laidOut_;
};
