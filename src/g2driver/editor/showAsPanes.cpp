/*
 * Lays out a pair of radio buttons under a values panel and turns clicks on them into mode
 * switches. The base class handles the layout, the placement and the button state; each derived
 * pane supplies its ids and texts and a switchTo() that passes the mode on. Clicks count only
 * after create(), which connects the buttons once the first mode is shown.
 */
#include "g2driver/editor/showAsPanes.h"

#include "g2driver/editor/CParameterValuesPanel.h"

#include <algorithm>

CShowAsPaneBase::CShowAsPaneBase(int templateId, int firstId, const char* firstText, int cx, int hexX)
    : CDialog(templateId), firstId_(firstId)
{
    setDialogSize(cx, 12);
    // The first button stops 4 units short of the hex button: with cx 122 and hexX 64 they are 60
    // and 58 wide.
    addRadioButton(firstId, firstText, 0, 1, hexX - 4, 10);
    addRadioButton(hexId, "Show as &hex", hexX, 1, cx - hexX, 10);
}

void CShowAsPaneBase::create(QWidget* host, QWidget* after, QPoint& position, int width, int mode)
{
    setParent(host, Qt::Widget);
    placedByOwner();
    ensureInitialized();
    showMode(mode);
    if (this->width() > width)
        stackButtons();
    if (after)
        stackUnder(after);
    // Shown on a dialog that is up, it grows to hold its texts as it
    // shows: its right edge goes where it belongs after that.
    show();
    move(position.x() + width - this->width(), position.y());
    position.ry() += height();
    onCommand(firstId_, [this] { clicked(); });
    onCommand(hexId, [this] { clicked(); });
}

// The second button under the first, the pane as narrow as they are.
void CShowAsPaneBase::stackButtons()
{
    QWidget* first = control(firstId_);
    QWidget* hex = control(hexId);
    // Qt's bottom() and right() name the last pixel inside, hence the + 1: a button at y 2 and 20
    // high has bottom 21, and the next starts at 22.
    hex->move(first->x(), first->geometry().bottom() + 1);
    resize(std::max(first->geometry().right(), hex->geometry().right()) + 1, hex->geometry().bottom() + 1 + first->y());
}

void CShowAsPaneBase::showMode(int mode)
{
    // The range runs from the lower id to the higher, and the hex id 1434 lies below both 1435 and
    // 2065.
    checkRadioButton(std::min(firstId_, hexId), std::max(firstId_, hexId), mode ? hexId : firstId_);
}

void CShowAsPaneBase::clicked()
{
    int mode = isChecked(hexId) ? 1 : 0;
    if (!switchTo(mode))
        showMode(mode ? 0 : 1);
}

CDecimalHexPane::CDecimalHexPane(CParameterValuesPanel& panel)
    : CShowAsPaneBase(869, decimalId, "Show as &decimal", 122, 64), panel_(panel)
{
}

bool CDecimalHexPane::switchTo(int mode)
{
    panel_.setDecimalHexMode(mode);
    return true;
}

CTextHexPane::CTextHexPane(CParameterValuesPanel& panel)
    : CShowAsPaneBase(763, textId, "Show as te&xt", 122, 64), panel_(panel)
{
}

bool CTextHexPane::switchTo(int mode) { return panel_.setTextHexMode(mode); }

CCodeTextHexPane::CCodeTextHexPane(std::function<bool(int)> setHexMode)
    : CShowAsPaneBase(781, textId, "Show as te&xt", 150, 80), setHexMode_(std::move(setHexMode))
{
}

void CCodeTextHexPane::create(QWidget* host, QWidget* after, QPoint& position, int& width, int mode)
{
    // width refers to the caller's variable, so the host learns the raised value.
    width = std::max(width, this->width());
    CShowAsPaneBase::create(host, after, position, width, mode);
}

// An empty function counts as a refusal.
bool CCodeTextHexPane::switchTo(int mode) { return setHexMode_ && setHexMode_(mode); }
