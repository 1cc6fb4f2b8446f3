/*
 * Paints the toolbar, list-window and program icons at run time instead of loading image files. A
 * command id is looked up in the sign tables, and the sign found draws itself through a painter
 * scaled from a 16-unit square, so one drawing serves several pixel sizes. commandImage,
 * drawingToolImage and listWindowImage all go through picture, which also puts the plus on the New
 * commands. programIcon paints its own shapes and stands in for a list window whose icon id is
 * unknown.
 */
#include "shell/toolbarImages.h"

#include "shell/CDrawingToolsBar.h"
#include "shell/commandIds.h"
#include "shell/drawingToolKinds.h"
#include "shell/toolbarSigns.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <utility>

namespace {

constexpr int side = 16;

// The tables are searched in the order listed and the first match wins. The pointer leads into the
// table behind a span, not into the temporary span itself.
const toolbarSign* findSign(int command)
{
    for (auto table : {documentSigns(), drawingSigns(), drawingToolKindSigns(), arrangingSigns()}) {
        for (const toolbarSign& s : table) {
            if (s.command == command)
                return &s;
        }
    }
    return nullptr;
}

// A New command shows the picture of its kind with a plus in its corner.
constexpr std::pair<int, int> newCommands[] = {
    {commandIds::newDeviceDriver, commandIds::viewDeviceDrivers}, {commandIds::newPort, commandIds::viewPorts},
    {commandIds::newRegister, commandIds::viewRegisters}, {commandIds::newScreen, commandIds::viewScreens},
    {commandIds::newProgram, commandIds::viewPrograms}, {commandIds::newSabusRequest, commandIds::viewSabusRequests},
    {commandIds::newLegacyMask, commandIds::viewLegacyMasks},
    {commandIds::newLegacyDeviceDriver, commandIds::viewLegacyDeviceDrivers},
    {commandIds::newLegacyParameter, commandIds::viewLegacyParameters}
};

// 0 stands for "not a New command"; picture tests it as false, so no kind may have the id 0.
int newKind(int command)
{
    for (auto [made, kind] : newCommands) {
        if (made == command)
            return kind;
    }
    return 0;
}

void drawPlus(QPainter& p)
{
    // This replaces the painter's pen, so the plus has to come after the sign, which relies on the
    // black or white pen; drawn last, it also lies on top.
    p.setPen(QPen(QColor(0, 153, 0), 2));
    p.drawLine(12, 9, 12, 15);
    p.drawLine(9, 12, 15, 12);
}

// Null for a command without a sign of its own or of its kind.
QPixmap picture(int command, bool dark, int size = side)
{
    int kind = newKind(command);
    const toolbarSign* sign = findSign(kind ? kind : command);
    if (!sign)
        return {};
    QPixmap pixmap(size, size);
    // A new pixmap's content is undefined, so the ground is filled before anything is drawn.
    pixmap.fill(dark ? QColor(51, 51, 51) : QColor(0, 0, 0, 0));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The signs keep their 16-unit coordinates at every size: at 48 pixels the factor is 3, and
    // the plus's bar from 9 to 15 runs from 27 to 45. Dividing by a double keeps fractional
    // factors.
    p.scale(size / double(side), size / double(side));
    p.setPen(dark ? Qt::white : Qt::black);
    sign->draw(p);
    if (kind)
        drawPlus(p);
    return pixmap;
}

// The desktop's own pictures for the standard commands, where its icon
// theme has them; ours otherwise.
const char* themeName(int command)
{
    static constexpr std::pair<int, const char*> names[] = {
        {commandIds::fileNew, "document-new"}, {commandIds::fileOpen, "document-open"},
        {commandIds::fileSave, "document-save"}, {commandIds::cut, "edit-cut"}, {commandIds::copy, "edit-copy"},
        {commandIds::paste, "edit-paste"}, {commandIds::print, "document-print"},
        {commandIds::helpContents, "help-contents"}
    };
    for (auto [id, name] : names) {
        if (id == command)
            return name;
    }
    return nullptr;
}

} // namespace

QIcon commandImage(int command)
{
    // The program's own picture decides whether there is an icon at all; the theme's picture only
    // replaces it, with ours as the fallback.
    QPixmap drawn = picture(command, false);
    if (drawn.isNull())
        return {};
    QIcon own(drawn);
    const char* name = themeName(command);
    return name ? QIcon::fromTheme(QString::fromLatin1(name), own) : own;
}

QIcon drawingToolImage(int position, bool locked)
{
    // The position indexes the bar's command array directly, so it must be below
    // CDrawingToolsBar::positionCount and not negative.
    return QIcon(picture(CDrawingToolsBar::commands[position], locked));
}

QIcon listWindowImage(int iconId)
{
    // The list windows' icons show the sign of the command that shows the
    // window; the legacy drivers share the drivers' icon.
    static constexpr std::pair<int, int> lists[] = {
        {632, commandIds::viewDeviceDrivers}, {634, commandIds::viewLegacyMasks},
        {636, commandIds::viewLegacyParameters}, {637, commandIds::viewPorts}, {638, commandIds::viewPrograms},
        {639, commandIds::viewRegisters}, {640, commandIds::viewScreens}, {642, commandIds::viewSabusRequests}
    };
    for (auto [icon, command] : lists) {
        if (icon != iconId)
            continue;
        QIcon image;
        for (int size : {16, 32, 48})
            image.addPixmap(picture(command, false, size));
        return image;
    }
    return programIcon();
}

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 16.0, size / 16.0);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 51, 102));
        p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(Qt::NoBrush);
        // Qt counts angles in sixteenths of a degree from three o'clock, so 180 * 16 gives the
        // upper half of the circle. Its centre is (8, 9), where the needle below starts.
        p.drawArc(QRectF(3, 4, 10, 10), 0, 180 * 16);
        p.setPen(QPen(QColor(255, 204, 51), 1.5));
        p.drawLine(QPointF(8, 9), QPointF(11.5, 5.5));
        icon.addPixmap(pixmap);
    }
    return icon;
}
