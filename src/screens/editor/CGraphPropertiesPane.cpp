/*
 * Edits the graph values of the pane's drawing-properties record. A control's handler writes into
 * the record's gpropGraph first and then names the changed property through applyChange or
 * applyProperty. loadFromObject goes the other way, from the record to the controls, and gives
 * empty values to the sections the graph type does not use. The line, fill and image values are
 * handed out by editedLine, editedFill and editedImage.
 */
#include "screens/editor/CGraphPropertiesPane.h"

#include "platform/modalRun.h"
#include "platform/systemColours.h"
#include "registers/gregister.h"
#include "screens/model/gdrawingProperties.h"
#include "screens/model/ggraphObject.h"
#include "shell/CAutoWidthCombo.h"
#include "shell/CSpinEdit.h"
#include "shell/CStateIconCtrl.h"

#include <QComboBox>
#include <QEvent>
#include <QPainter>
#include <QRadioButton>

namespace {

constexpr int topMessage = 10741, bottomMessage = 10742;
constexpr QRgb maskColour = qRgb(255, 0, 255);

// Chooses the pointer each register row carries. chooseRegister casts it back to
// ganalogSupplement, so the two must agree on the type.
void* analogPart(gregister& reg) { return reg.getAnalogSupplement(); }

// These three tests decide which sections loadFromObject fills: type 4 has line, fill and markers,
// type 7 has markers alone, and type 5 has only the line.
bool drawsLine(int type) { return type != 7; }
bool isFilled(int type) { return type == 2 || type == 4 || type == 6; }
bool hasMarkers(int type) { return type == 3 || type == 4 || type == 7; }

// One icon of a graph type in the given colours.
void drawTypeIcon(QPainter& p, int x, int type, const QColor& line, const QColor& fill)
{
    // Five points inside a cell 24 wide and 14 high, shared by all the types, so that the icons
    // differ only in how the same values are drawn.
    const QPoint zigzag[] = {{x + 1, 11}, {x + 6, 5}, {x + 11, 8}, {x + 16, 2}, {x + 22, 6}};
    if (type == 2 || type == 4) {
        QPolygon area;
        // The area is closed along y 13, straight below the first and the last point.
        area << QPoint(x + 1, 13);
        for (const QPoint& point : zigzag)
            area << point;
        area << QPoint(x + 22, 13);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawPolygon(area);
    }
    p.setPen(line);
    p.setBrush(Qt::NoBrush);
    if (type >= 1 && type <= 4)
        p.drawPolyline(zigzag, 5);
    if (type == 3 || type == 4 || type == 7) {
        for (const QPoint& point : zigzag)
            p.fillRect(point.x() - 1, point.y() - 1, 3, 3, line);
    }
    // The type test sits in the loop condition, so other types skip the loop. Bars start at x + 2
    // and lie 4 apart; the last covers x + 18 to x + 20. The first has its top at 11 and height 3,
    // which ends it on row 13.
    for (int i = 0; i < 5 && (type == 5 || type == 6 || type == 8); ++i) {
        int cx = x + 2 + i * 4;
        int top = zigzag[i].y();
        if (type == 5)
            p.drawLine(cx, top, cx, 13);
        else if (type == 6)
            p.fillRect(cx, top, 3, 14 - top, fill);
        else
            p.drawLine(cx - 1, top, cx + 2, top);
    }
}

} // namespace

CGraphPropertiesPane::CGraphPropertiesPane(QWidget* parent)
    : CAppearancePane(templateId, ggraphObject::maskGraph, parent)
{
    setDialogSize(87, 233);
    buildIcons();
    auto* registers = addControl(registerList, new CAutoWidthCombo, 2, 2, 83, 12);
    doubleDropDownWidth(registerList);
    QObject::connect(registers, &QComboBox::activated, this, [this](int item) { chooseRegister(item); });
    addGroupBox(typeGroup, "Graph type", 2, 16, 83, 64);
    for (int i = 0; i < 8; ++i) {
        int x = i < 4 ? 6 : 46;
        int y = 26 + (i % 4) * 13;
        auto* button = addRadioButton(typeButtons[i], "", x, y, 10, 10);
        // The pane checks the buttons: a mixed type checks none.
        button->setAutoExclusive(false);
        // Image i is the normal icon and i + 8 the shadowed one, in the order buildIcons draws
        // them.
        addControl(typeIcons[i], new CStateIconCtrl(&icons_, i, i + 8), x + 12, y, 20, 10);
        onCommand(typeButtons[i], [this, i] { chooseType(i + 1); });
    }
    addRealField(topLabel, "&Top:", topField, 84);
    addRealField(bottomLabel, "&Bottom:", bottomField, 98);
    addLineControls(112, graphLabel, "Graph");
    addFillControls(138);
    addImageControls(154, markerLabel, "&Marker");
}

// Lays 16 cells side by side: type 1 goes to cells 0 and 8, type 8 to cells 7 and 15. Pixels left
// undrawn keep the mask colour that addStrip is given.
void CGraphPropertiesPane::buildIcons()
{
    QImage strip(24 * 16, 14, QImage::Format_RGB32);
    strip.fill(maskColour);
    QPainter p(&strip);
    QColor shadow = systemColour(sysColour::buttonShadow);
    for (int type = 1; type <= 8; ++type) {
        drawTypeIcon(p, (type - 1) * 24, type, systemColour(sysColour::buttonText), QColor(255, 255, 0));
        drawTypeIcon(p, (type + 7) * 24, type, shadow, shadow);
    }
    // Painting has to end before the strip is read as an image.
    p.end();
    // The member is assigned in place, so the address the icon controls received stays valid.
    icons_ = CImageList(24, 14);
    icons_.addStrip(strip, maskColour);
}

void CGraphPropertiesPane::changeEvent(QEvent* event)
{
    CAppearancePane::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        onSysColorChange();
}

void CGraphPropertiesPane::onSysColorChange()
{
    buildIcons();
    update();
}

// An id other than topField is taken as the bottom field.
void CGraphPropertiesPane::realStepped(int id, double value)
{
    bool top = id == topField;
    (top ? record()->get<gpropGraph>().top : record()->get<gpropGraph>().bottom).set(value);
    applyChange(top ? gprop::maximum : gprop::minimum);
}

// The answer is null without a record, so a caller has to test it.
gpropLineValues* CGraphPropertiesPane::editedLine() { return record() ? &record()->get<gpropGraph>().line : nullptr; }
gpropFillValues* CGraphPropertiesPane::editedFill() { return record() ? &record()->get<gpropGraph>().fill : nullptr; }
gpropImageValue* CGraphPropertiesPane::editedImage() { return record() ? &record()->get<gpropGraph>().image : nullptr; }

// Drops the result of applyProperty; chooseType needs that result and calls it directly.
void CGraphPropertiesPane::applyChange(int id) { applyProperty(id); }

// hasValue decides what is shown and isSet whether the control is enabled. A property that is set
// but has no single value therefore shows no choice and can still be given one.
void CGraphPropertiesPane::loadFromObject()
{
    const gpropGraph& set = record()->get<gpropGraph>();
    showItem(registerList, set.reg.hasValue() ? findItemData(registerList, referredObject(set.reg)) : -1);
    enableControl(registerList, set.reg.isSet());
    enableControl(typeGroup, set.type.isSet());
    for (int i = 0; i < 8; ++i) {
        setChecked(typeButtons[i], set.type.hasValue() && set.type.get() == i + 1);
        enableControl(typeButtons[i], set.type.isSet());
        enableControl(typeIcons[i], set.type.isSet());
    }
    showReal(topField, topLabel, set.top);
    showReal(bottomField, bottomLabel, set.bottom);
    // A mixed or unset type keeps every section available.
    int type = set.type.hasValue() ? set.type.get() : 0;
    loadLine(type == 0 || drawsLine(type) ? set.line : gpropLineValues{});
    if (type == 0 || isFilled(type)) {
        loadFill(set.fill);
    } else {
        loadFill(gpropFillValues{});
        // Done after loadFill, so that this has the last word on both buttons.
        enableControl(fillForegroundButton, false);
        enableControl(fillBackgroundButton, false);
    }
    loadImage(type == 0 || hasMarkers(type) ? set.image : gpropImageValue{});
}

void CGraphPropertiesPane::commitEdits()
{
    if (!record())
        return;
    // Each property is applied only if its own commitReal says so. A field that is turned down
    // does not keep the other one or the base pane from their turn.
    if (commitReal(topField, topLabel, topMessage, record()->get<gpropGraph>().top))
        applyChange(gprop::maximum);
    if (commitReal(bottomField, bottomLabel, bottomMessage, record()->get<gpropGraph>().bottom))
        applyChange(gprop::minimum);
    CAppearancePane::commitEdits();
}

// Codes are one above the button's index. The buttons are not exclusive, so a click leaves the
// former choice checked; when applyProperty answers false, the reload puts the buttons back in
// line with the record.
void CGraphPropertiesPane::chooseType(int code)
{
    if (!record())
        return;
    record()->get<gpropGraph>().type.set(code);
    if (!applyProperty(gprop::graphType))
        loadFromObject();
}

void CGraphPropertiesPane::chooseRegister(int item)
{
    // A row without a pointer names no register and changes nothing.
    void* part = itemData(registerList, item);
    if (!part || !record())
        return;
    record()->get<gpropGraph>().reg.set(static_cast<ganalogSupplement*>(part));
    applyChange(gprop::registerRef);
}

void CGraphPropertiesPane::refillRegisterList()
{
    fillRegisterList(registerList, record() ? referredObject(record()->get<gpropGraph>().reg) : nullptr, analogPart);
}
