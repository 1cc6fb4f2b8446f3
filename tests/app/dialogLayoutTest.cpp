// Opens every window the editor shows: the object-list windows and, through
// them, every dialog the station's objects open (the dialogs their "..."
// buttons open on each tab with the first row of each list selected, three
// dialogs deep, the window Edit... opens for each further row when it is of a
// kind not yet seen, each source kind's pane with the dialogs its buttons open,
// and the Test Port's Sending Commands), the screen and program windows with
// the dialogs of their commands and their Find and Replace, the driver program
// editor, the menus' tools and choices of a new object's type, Import Device
// Drivers, Insert Symbol, the notice about new log strings, a program's coder
// of each kind, Loading Station, Enter Text, the warning lists and the drawing
// properties bar at each of its tabs with the dialogs its buttons open. Then it
// checks the layout widget by widget: no visible control overlaps a sibling
// (group boxes and helpers that draw nothing excepted), every button, check
// box, radio button and label shows its whole text (a button no more than twice
// as high as its line needs) and every tab strip its whole tabs, every control
// lies inside its dialog (a window's with a margin), a combo box shows its
// current text, a label stands beside or right above its own field and a unit
// stays after its field, a spin's arrows stay on their field, a control stays
// in its group box, a column of buttons or of fields stays straight and a
// field beside its label starts right after it or in a column of fields, the
// fullest tab of a dialog leaves little empty above its buttons, a window fits
// a 1024x768 screen (a 1366x768 one at the larger font, and the screen it opens
// on at any scale) without scrolling, no picture shows its mask colour and each
// run of program text takes no more than the cells its characters stand in, nor
// loses the ink its last letter puts past them. Then the keyboard: Tab reaches
// the controls in the order a reader sees them, no two controls shown together
// share a mnemonic, each shows the letter its own text gives it unless another
// control given the same letter shows it, Alt with each letter shown
// reaches its control, and the keys that move through a list select the row
// they lead to, though it was current and not selected; each control whose text the table of the design's
// letters holds (designLetters.txt) shows the letter and words the design gives
// it (of two given one letter, a pair designLetterPairs.txt names, the first a
// reader meets), no control of the program's own shows a letter the design
// gives one shown with it, every input control has a name for assistive
// technology unless a table names it as one no label names, and every text it
// reads (a field's, a program's) answers for each piece at its ends and middle
// as the whole text has it, at the default font (keyboardChecks.h);
// the dialogs of a table start at the control their design names, and Tab goes
// down a column of fields where a table says so. Each runs at the default font
// and at one a quarter larger (and again at the default font on a screen scaled
// by 1.5, as CTest's app_scaled), and leaves a picture of every window in
// build/tests/screenshots/.
#include "shell/mainFrameFixture.h"

#include "keyboardChecks.h"

#include "formats/gcoderKind.h"
#include "formats/ui/gcoderEditors.h"
#include "foundation/gmessageService.h"
#include "g2driver/editor/CDataSourcePane.h"
#include "g2driver/editor/CSourceTypeHostPane.h"
#include "legacy/ui/CEditLegacyDriverDialog.h"
#include "platform/CRowListView.h"
#include "platform/CUpDownCtrl.h"
#include "platform/dialogScroller.h"
#include "platform/screenFit.h"
#include "platform/textCodec.h"
#include "platform/textRoom.h"
#include "ports/ui/CEditDeviceDialog.h"
#include "ports/ui/CEditSerialPortDialog.h"
#include "ports/ui/CSendingCommandsDialog.h"
#include "ports/ui/CTestPortDialog.h"
#include "registers/ui/CNewLogStringsNotice.h"
#include "scl/gsclTokenizer.h"
#include "scl/ui/CG2DriverProgramEditor.h"
#include "scl/ui/CG2DriverProgramEditorThread.h"
#include "scl/ui/sclColourTable.h"
#include "screens/editor/CColorDialog.h"
#include "screens/editor/CDrawingPropertiesBar.h"
#include "shell/CColorButton.h"
#include "shell/CLoadingStationDialog.h"
#include "shell/CObjectListCtrl.h"
#include "shell/CSelectDialog.h"
#include "shell/commandIds.h"
#include "sourceedit/CSourceDoc.h"
#include "sourceedit/CSourceTokenizer.h"
#include "sourceedit/ui/CColourCombo.h"
#include "sourceedit/ui/CFindReplaceDialog.h"
#include "sourceedit/ui/CSourceTokenInfo.h"
#include "sourceedit/ui/CSourceViewMfc.h"
#include "support/ui/screenshots.h"
#include "support/ui/widgetPlacement.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSizeGrip>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTreeView>
#include <QtTest/QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

namespace {

// Whether the whole text of a button or label fits its place.
bool textFits(const QWidget* w)
{
    QSize room = textRoom(*w);
    return !room.isValid() || (room.width() <= w->width() && room.height() <= w->height());
}

// A button, check box or radio button shows one line of text. One more
// than twice as high as that line needs had its width and height swapped:
// the dialog makes way for it and grows around it, so that no overlap or
// control outside the dialog shows the slip.
bool tallerThanItsText(const QWidget* w)
{
    if (!qobject_cast<const QAbstractButton*>(w))
        return false;
    QSize room = textRoom(*w);
    return room.isValid() && w->height() > 2 * room.height();
}

// A label names the field after it: it stands on the field's row to its
// left, or right above it (a line's height between them at most).
bool standsBy(const QRect& label, const QRect& field)
{
    bool beside = label.center().y() >= field.top() && label.center().y() <= field.bottom() &&
                  label.center().x() < field.left();
    bool above = label.bottom() <= field.top() + field.height() / 2 && label.bottom() >= field.top() - label.height() &&
                 label.left() < field.right() && label.right() > field.left() - label.height();
    return beside || above;
}

// A label the template set right after a field on its row (a unit) stays
// there.
bool leftItsField(const QWidget& label, const QWidget& field)
{
    QRect was = placement(label);
    QRect fieldWas = placement(field);
    if (was.isEmpty() || fieldWas.isEmpty() || was.left() <= fieldWas.right() ||
        was.left() - fieldWas.right() > label.fontMetrics().averageCharWidth() * 2 ||
        was.center().y() < fieldWas.top() || was.center().y() > fieldWas.bottom())
        return false;
    QRect now = label.geometry();
    QRect fieldNow = field.geometry();
    return now.left() <= fieldNow.right() || now.center().y() < fieldNow.top() || now.center().y() > fieldNow.bottom();
}

// A spin's arrows stand on their field's right edge, as high as the field.
bool arrowsOnField(const CUpDownCtrl& arrows)
{
    QRect field = arrows.buddy()->geometry();
    return arrows.geometry() == QRect(field.right() + 1, field.top(), arrows.width(), field.height());
}

// A control the template placed in a group box stays in the box.
bool leftItsBox(const QWidget& control, const QGroupBox& box)
{
    QRect placed = placement(control);
    return !placed.isEmpty() && placement(box).contains(placed) && !box.geometry().contains(control.geometry());
}

// A tab strip shows every tab whole, without scrolling.
bool tabsFit(const QTabBar& tabs) { return tabs.count() == 0 || tabs.sizeHint().width() <= tabs.width(); }

// A closed combo box as high as its font needs, so that its current text
// shows (a template gives it the height of its open list).
bool comboShowsText(const QComboBox* c) { return c->height() >= c->sizeHint().height(); }

// Push buttons that stand at one left edge are a column, and a column is
// one width: one that grew for its text and left the others narrower sticks
// out of it. The column is read from where the buttons stand, not from the
// template's widths: a button whose template is too narrow grows just
// enough for its text, and a template that put it out of its place grows
// the window around it, so that only its width shows the slip.
void collectRaggedColumns(const std::vector<QWidget*>& shown, const std::string& where,
                          std::vector<std::string>& faults)
{
    std::map<int, std::vector<QWidget*>> columns;
    for (QWidget* w : shown) {
        if (qobject_cast<QPushButton*>(w))
            columns[w->x()].push_back(w);
    }
    for (const auto& [left, buttons] : columns) {
        for (QWidget* b : buttons) {
            if (b->width() != buttons.front()->width())
                faults.push_back(where + ": " + nameOf(b) + " " + rectText(b->geometry()) + " is not as wide as " +
                                 nameOf(buttons.front()) + " " + rectText(buttons.front()->geometry()));
        }
    }
}

// Fields the template set at one left edge with one width are a column:
// one pushed right by its longer label leaves the others out of line.
void collectRaggedFields(const std::vector<QWidget*>& shown, const std::string& where,
                         std::vector<std::string>& faults)
{
    std::map<std::pair<int, int>, std::vector<QWidget*>> columns;
    for (QWidget* w : shown) {
        QRect placed = placement(*w);
        if (!placed.isEmpty() && (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)))
            columns[{placed.left(), placed.width()}].push_back(w);
    }
    for (const auto& [left, fields] : columns) {
        for (QWidget* f : fields) {
            if (f->x() != fields.front()->x())
                faults.push_back(where + ": " + nameOf(f) + " " + rectText(f->geometry()) + " is out of line with " +
                                 nameOf(fields.front()) + " " + rectText(fields.front()->geometry()));
        }
    }
}

// A field the user types into or chooses from, which a label names.
bool isField(const QWidget* w)
{
    return !qobject_cast<const QLabel*>(w) && !qobject_cast<const QAbstractButton*>(w) &&
           !qobject_cast<const QGroupBox*>(w) && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// A field beside its label starts right after it, or stands in line with
// another field, in a column of fields whose labels differ in width. One
// that does neither was pushed off its column (by its template or by the
// layout) and leaves an empty stretch after its label that belongs to no
// column, as a field moved four characters right of the field above it.
void collectStrayFields(const std::vector<QWidget*>& shown, const std::string& where,
                        std::vector<std::string>& faults)
{
    for (QWidget* w : shown) {
        auto* label = qobject_cast<QLabel*>(w);
        QWidget* field = label ? label->buddy() : nullptr;
        if (!field || !isField(field) || std::find(shown.begin(), shown.end(), field) == shown.end())
            continue;
        QRect at = label->geometry();
        QRect fieldAt = field->geometry();
        bool beside = at.center().y() >= fieldAt.top() && at.center().y() <= fieldAt.bottom() &&
                      at.right() < fieldAt.left();
        if (!beside || fieldAt.left() - at.right() - 1 <= 2 * label->fontMetrics().averageCharWidth())
            continue;
        bool inColumn = std::any_of(shown.begin(), shown.end(), [field](const QWidget* other) {
            return other != field && isField(other) && other->x() == field->x();
        });
        if (!inColumn)
            faults.push_back(where + ": " + nameOf(field) + " " + rectText(fieldAt) + " stands off its label " +
                             nameOf(label) + " " + rectText(at) + " and in line with no other field");
    }
}

// The layout faults of one dialog or page and the pages inside it.
void collectFaults(const QWidget& dialog, const std::string& where, std::vector<std::string>& faults)
{
    std::vector<QWidget*> shown;
    for (QObject* o : dialog.children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->isWindow() && w->isVisibleTo(&dialog) && !qobject_cast<QSizeGrip*>(w))
            shown.push_back(w);
    }
    // A window keeps a margin around its controls; a page placed on a
    // dialog may reach its own edges, and a sizeable window lays out its
    // controls itself.
    auto* asDialog = qobject_cast<const QDialog*>(&dialog);
    bool sizeable = asDialog && asDialog->isSizeGripEnabled();
    int margin = dialog.isWindow() && !sizeable ? dialog.fontMetrics().height() / 4 : 0;
    QRect inside = dialog.rect().adjusted(margin, margin, -margin, -margin);
    for (size_t i = 0; i < shown.size(); ++i) {
        QWidget* w = shown[i];
        if (!inside.contains(w->geometry()))
            faults.push_back(where + ": " + nameOf(w) + " " + rectText(w->geometry()) + " outside " + rectText(inside));
        if (!textFits(w))
            faults.push_back(where + ": " + nameOf(w) + " " + rectText(w->geometry()) + " cuts its text, needs " +
                             rectText(QRect(QPoint(), textRoom(*w))));
        if (tallerThanItsText(w))
            faults.push_back(where + ": " + nameOf(w) + " " + rectText(w->geometry()) +
                             " is far taller than its text, which needs " + rectText(QRect(QPoint(), textRoom(*w))));
        // A label whose letter leads on to a button (no field follows it)
        // names no field.
        if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy() && l->buddy()->parentWidget() == &dialog &&
                                                 !l->buddy()->isHidden() &&
                                                 !qobject_cast<QAbstractButton*>(l->buddy()) &&
                                                 !standsBy(l->geometry(), l->buddy()->geometry()))
            faults.push_back(where + ": " + nameOf(w) + " " + rectText(w->geometry()) +
                             " stands neither beside nor above " + nameOf(l->buddy()) + " " +
                             rectText(l->buddy()->geometry()));

        for (QWidget* field : shown) {
            if (qobject_cast<QLabel*>(w) && !qobject_cast<QLabel*>(field) && field != w && leftItsField(*w, *field))
                faults.push_back(where + ": " + nameOf(w) + " " + rectText(w->geometry()) + " no longer follows " +
                                 nameOf(field) + " " + rectText(field->geometry()) + " on its row");
        }
        if (auto* arrows = dynamic_cast<CUpDownCtrl*>(w);
            arrows && arrows->buddy() && arrows->buddy()->parentWidget() == &dialog && !arrowsOnField(*arrows))
            faults.push_back(where + ": the arrows " + rectText(w->geometry()) + " stand off their field " +
                             nameOf(arrows->buddy()) + " " + rectText(arrows->buddy()->geometry()));
        if (auto* box = qobject_cast<QGroupBox*>(w)) {
            for (QWidget* inside : shown) {
                if (inside != w && leftItsBox(*inside, *box))
                    faults.push_back(where + ": " + nameOf(inside) + " " + rectText(inside->geometry()) +
                                     " leaves its group box " + nameOf(box) + " " + rectText(box->geometry()));
            }
        }
        if (auto* c = qobject_cast<QComboBox*>(w); c && !comboShowsText(c))
            faults.push_back(where + ": " + nameOf(w) + " " + rectText(w->geometry()) + " hides its text");
        if (dynamic_cast<CDialog*>(w))
            collectFaults(*w, where + " > " + w->metaObject()->className(), faults);
    }
    collectOverlaps(shown, where, faults);
    collectRaggedColumns(shown, where, faults);
    collectRaggedFields(shown, where, faults);
    collectStrayFields(shown, where, faults);
}

// The height of the empty band between a dialog's lowest control and its
// row of OK and Cancel; -1 without an OK button.
int emptyBand(QWidget& window)
{
    QWidget* ok = nullptr;
    for (QPushButton* b : window.findChildren<QPushButton*>()) {
        if (CDialog::controlId(b) == IDOK && b->parentWidget() == &window)
            ok = b;
    }
    if (!ok || !ok->isVisibleTo(&window))
        return -1;
    int lowest = 0;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window) || dynamic_cast<CDialog*>(w) || drawsNothing(w))
            continue;
        QRect place(w->mapTo(&window, QPoint()), w->size());
        if (place.top() < ok->y() - ok->height() / 2)
            lowest = std::max(lowest, place.bottom());
    }
    return ok->y() - lowest;
}

// The screen a window must fit: 1024x768 at the default font, a laptop's
// 1366x768 at the larger one, and never more than the screen it opens on
// (a 1600x1000 one at a scale of 1.5 leaves 1067x667).
QSize screenToFit(const QWidget& window, int percent)
{
    QSize least = percent == 100 ? QSize(1024, 768) : QSize(1366, 768);
    return least.boundedTo(window.screen()->availableGeometry().size());
}

// The window with its title bar and frame fits that screen, every control
// in sight: it did not have to scroll them.
bool fitsItsScreen(const QWidget& window, int percent)
{
    QSize whole = dialogScroller::contentSize(window) + windowDecoration(window);
    QSize room = screenToFit(window, percent);
    return whole.width() <= room.width() && whole.height() <= room.height();
}

std::string screenFault(const QWidget& window, int percent)
{
    QSize room = screenToFit(window, percent);
    QSize whole = dialogScroller::contentSize(window) + windowDecoration(window);
    return std::to_string(whole.width()) + "x" + std::to_string(whole.height()) +
           " with its title bar does not fit a screen of " + std::to_string(room.width()) + "x" +
           std::to_string(room.height()) + " at " + std::to_string(percent) + "%";
}

// What the pictures of a setting add to a window's name: the larger font,
// or the screen's scale.
QString settingSuffix(int percent)
{
    qreal scale = QGuiApplication::primaryScreen()->devicePixelRatio();
    if (scale != 1)
        return QStringLiteral("@x%1").arg(scale);
    return percent == 100 ? QString() : QStringLiteral("@%1").arg(percent);
}

// Controls that show a colour the user chose, which may be the mask colour.
bool showsChosenColour(const QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        if (dynamic_cast<const CColourCombo*>(w) || dynamic_cast<const CColorButton*>(w) ||
            dynamic_cast<const CColorDialog*>(w))
            return true;
    }
    return false;
}

// A picture drawn without its mask shows the mask colour, magenta.
void collectMaskColour(const QWidget& window, const QImage& shot, const std::string& where,
                       std::vector<std::string>& faults)
{
    QImage rgb = shot.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width();
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if ((line[x] & 0xFFFFFF) != 0xFF00FF)
                continue;
            QPoint at(x * window.width() / rgb.width(), y * window.height() / rgb.height());
            const QWidget* under = window.childAt(at);
            if (showsChosenColour(under))
                continue;
            faults.push_back(where + ": the mask colour shows at " + std::to_string(at.x()) + "," +
                             std::to_string(at.y()) + " in " + (under ? nameOf(under) : std::string("the window")));
            return;
        }
    }
}

// The font a source view draws a token kind in.
QFont runFont(CSourceView& view, int kind)
{
    QFont font;
    const CSourceTokenStyle* style = view.getTokenStyle(kind);
    if (!style || !style->getFont(font, 0))
        view.getDefaultStyle().getFont(font, 0);
    return font;
}

// Each run of one token kind is drawn in the cells of its characters, the
// next run's background after it: its font's advance of the text must not
// reach past them, or the next run covers its last letter.
void collectCutRuns(CSourceViewMfc& view, const std::string& where, std::vector<std::string>& faults)
{
    CSourceDoc* doc = view.getDocument();
    CSourceTokenizer* tokenizer = doc ? doc->getTokenizer() : nullptr;
    if (!tokenizer)
        return;
    for (int32_t line = 0; line < std::min(doc->getLineCount(), 40); ++line) {
        tokenizer->beginLine(*doc, line);
        int32_t start, length;
        while (int kind = tokenizer->nextToken(start, length)) {
            QString text = toUiText(gstrSlice(doc->lineText(line) + start, length));
            if (text.contains(QLatin1Char('\t')))
                continue;
            int advance = QFontMetrics(runFont(view, kind), view.viewport()).horizontalAdvance(text);
            if (advance > length * view.charWidth)
                faults.push_back(where + ": line " + std::to_string(line + 1) + " \"" + text.toStdString() +
                                 "\" is " + std::to_string(advance) + " pixels wide in " +
                                 std::to_string(length * view.charWidth));
        }
        tokenizer->endLine();
    }
}

// A slanted letter's ink reaches past its cell into the next: the view must
// not paint the next cell's background over it. The last letter of each
// run is drawn alone, black on white, as the view places it; wherever that
// shows ink beyond the run's cells, the view's picture must not show the
// bare background of the next cell.
void collectCutOverhangs(CSourceViewMfc& view, const std::string& where, std::vector<std::string>& faults)
{
    CSourceDoc* doc = view.getDocument();
    CSourceTokenizer* tokenizer = doc ? doc->getTokenizer() : nullptr;
    if (!tokenizer || view.charWidth <= 0 || view.lineHeight <= 0)
        return;
    QImage shown = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // On a scaled screen the picture has more pixels than the view has
    // places: compare pixel by pixel, the letter drawn at the same scale.
    qreal scale = shown.devicePixelRatio();
    auto pixel = [scale](int place) { return int(std::lround(place * scale)); };
    int32_t firstColumn, firstLine;
    view.getScrollPosition(firstColumn, firstLine);
    int32_t lines = std::min(doc->getLineCount(), firstLine + pixel(shown.height()) / pixel(view.lineHeight));
    for (int32_t line = firstLine; line < lines; ++line) {
        tokenizer->beginLine(*doc, line);
        int32_t start, length;
        while (int kind = tokenizer->nextToken(start, length)) {
            char last = doc->lineText(line)[start + length - 1];
            if (last == '\t' || last == ' ')
                continue;
            QFont font = runFont(view, kind);
            QFontMetrics metrics(font, view.viewport());
            QString letter = toUiText(gstrSlice(&last, 1));
            QPoint cell = view.positionToPoint(view.textToDisplay(start + length - 1, line), line);
            int cellEnd = cell.x() + view.charWidth;
            int inkEnd = cell.x() + metrics.boundingRect(letter).right() + 1;
            QPoint nextCorner(pixel(cellEnd + view.charWidth) - 1, pixel(cell.y()));
            if (inkEnd <= cellEnd || cell.x() < 0 || !shown.rect().contains(nextCorner))
                continue;
            QPixmap alone(QSize(inkEnd - cell.x(), view.lineHeight) * scale);
            alone.setDevicePixelRatio(scale);
            alone.fill(Qt::white);
            QPainter painter(&alone);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(0, metrics.ascent(), letter);
            painter.end();
            QImage ink = alone.toImage();
            QRgb nextBackground = shown.pixel(nextCorner);
            int cut = 0;
            int left = pixel(cell.x()), top = pixel(cell.y());
            int right = std::min(left + ink.width(), int(shown.width()));
            // A scale such as 1.5 puts the view's letter up to half a pixel
            // from where the letter alone lies: there a pixel is lost only
            // when its neighbours are bare background too.
            int slack = scale == std::floor(scale) ? 0 : 1;
            auto bare = [&](int x, int y) {
                for (int at = std::max(x - slack, 0); at <= std::min(x + slack, int(shown.width()) - 1); ++at) {
                    if (shown.pixel(at, y) != nextBackground)
                        return false;
                }
                return true;
            };
            for (int y = 0; y < ink.height() && top + y < shown.height(); ++y) {
                for (int x = pixel(cellEnd); x < right; ++x) {
                    if (qGray(ink.pixel(x - left, y)) < 128 && bare(x, top + y))
                        ++cut;
                }
            }
            if (cut > 0)
                faults.push_back(where + ": line " + std::to_string(line + 1) + " loses " + std::to_string(cut) +
                                 " pixels of the " + std::string(1, last) + " that ends \"" +
                                 std::string(doc->lineText(line) + start, size_t(length)) + "\"");
        }
        tokenizer->endLine();
    }
}

// A closed combo box shows its whole value: the current text (and icon)
// fits the field the style draws it in. An owner-drawn entry without a text
// is the combo's own to size.
bool comboShowsWholeValue(const QComboBox& combo)
{
    if (combo.isEditable() || combo.currentText().isEmpty())
        return true;
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = false;
    option.currentText = combo.currentText();
    option.currentIcon = combo.itemIcon(combo.currentIndex());
    option.iconSize = combo.iconSize();
    QRect field = combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    int needed = combo.fontMetrics().horizontalAdvance(combo.currentText());
    if (!option.currentIcon.isNull())
        needed += option.iconSize.width() + 4;
    return needed <= field.width();
}

// The columns of a list that cut their values ("..."), while the list has
// the room to show them: beside its last column, or in the columns wider
// than their values and their headings (only the rows in sight count).
std::vector<int> columnsCutWithRoom(const QAbstractItemView& list, const QHeaderView& header)
{
    int room = list.viewport()->width() - header.length();
    std::vector<int> cut;
    std::vector<int> short_;
    for (int column = 0; column < header.count(); ++column) {
        if (header.isSectionHidden(column))
            continue;
        // A column gives room only beyond what its heading needs too: to
        // show another column's values it would otherwise cut its own heading.
        int values = list.sizeHintForColumn(column);
        if (header.sectionSize(column) < values)
            short_.push_back(column);
        else
            room += std::max(0, header.sectionSize(column) - std::max(values, header.sectionSizeHint(column)));
    }
    for (int column : short_) {
        if (list.sizeHintForColumn(column) - header.sectionSize(column) <= room)
            cut.push_back(column);
    }
    return cut;
}

// Values cut while their control has the room to show them whole: in a
// closed combo box, in the columns of a list.
void collectCutValues(const QWidget& window, const std::string& where, std::vector<std::string>& faults)
{
    for (const QComboBox* combo : window.findChildren<QComboBox*>()) {
        if (combo->isVisibleTo(&window) && !comboShowsWholeValue(*combo))
            faults.push_back(where + ": " + nameOf(combo) + " " + rectText(combo->geometry()) + " cuts its value");
    }
    for (const QAbstractItemView* list : window.findChildren<QAbstractItemView*>()) {
        const QHeaderView* header = nullptr;
        if (auto* tree = qobject_cast<const QTreeView*>(list))
            header = tree->header();
        else if (auto* rows = dynamic_cast<const CRowListView*>(list))
            header = rows->header();
        if (!header || header->isHidden() || !list->isVisibleTo(&window) || !list->model())
            continue;
        for (int column : columnsCutWithRoom(*list, *header))
            faults.push_back(where + ": " + nameOf(list) + " cuts the values of its column \"" +
                             list->model()->headerData(column, Qt::Horizontal).toString().toStdString() +
                             "\" though it has room");
    }
}

// The letters each window's design gives its controls.
const designLetterTable& designLetters()
{
    static const designLetterTable table =
        designLetterTable::read(std::string(KORVEL_TEST_DATA_DIR) + "/app/designLetters.txt");
    return table;
}

// Controls of one window that the design gives one letter; the first in
// reading order keeps it.
const sharedDesignLetters& sharedLetters()
{
    static const sharedDesignLetters pairs =
        sharedDesignLetters::read(std::string(KORVEL_TEST_DATA_DIR) + "/app/designLetterPairs.txt");
    return pairs;
}

// Input controls that no label names on screen: the drawing properties
// bar's choices of register, state, fill, line and user level and its
// pictured graph kinds, the choices and fields of a response element's
// condition, the Label and Lines dialog's state, text, font and lines, a
// log format's mode and a value log's values, the lists of the registers to
// add and of a multiple source's members, and the text of Enter Text and of
// the warning list.
const std::vector<unlabelledInput> unlabelledInputs = {
    {"CAddRegistersDialog", {1308}},
    {"CAnalogLogFormatPane", {2038}},
    {"CAnalogPropertiesPane", {1389, 1459}},
    {"CBistatePropertiesPane", {1261, 1389, 1459, 1510}},
    {"CDialPropertiesPane", {1261, 1301, 1389, 1459, 1510}},
    {"CDigitalPropertiesPane", {1389, 1459}},
    {"CDrawingPropertiesBar", {1293}},
    {"CEnterTextDialog", {1465}},
    {"CGraphPropertiesPane", {1261, 1389, 1510, 2102, 2103, 2104, 2105, 2114, 2115, 2116, 2117}},
    {"CLabelAndLinesDialog", {1268, 1301, 1302, 1303, 1459, 1510, 1511, 1512, 2139}},
    {"CLabelPropertiesPane", {1389}},
    {"CMarkerPropertiesPane", {1279, 1389, 1459}},
    {"CMultipleDataSourcePane", {2003}},
    {"CMultistatePropertiesPane", {1261, 1389, 1459, 1510}},
    {"CResponseElementConditionDialog", {1718, 1719, 1866, 1868}},
    {"CStaticPropertiesPane", {1261, 1510}},
    {"CStringPropertiesPane", {1389, 1459}},
    {"CValueLogStringsPane", {1532}},
    {"CWarningDialog", {1320}},
};

// Controls whose design letters the program's own letters, the menus of the
// window a bar is docked in and a pane shown beside them once took away:
// the walk over rowsFixture meets each.
const std::vector<std::pair<const char*, const char*>> reachedRows = {
    {"CEditLegacyDriverDialog", "&Tag:"},
    {"CEditLegacyDriverDialog", "&Name:"},
    {"CEditLegacyDriverDialog", "Response &prefix:"},
    {"CEditLegacyDriverDialog", "Response &suffix:"},
    {"CEditLegacyDriverDialog", "&Delay after commands with no response:"},
    {"CEditLegacyDriverDialog", "&Error pattern:"},
    {"CEditLegacyDriverDialog", "Rep&lace..."},
    {"CLegacyDriverPane", "&Responses:"},
    {"CLegacyDriverPane", "&Commands:"},
    {"CLegacyDriverPane", "&Messages:"},
    {"CLegacyDriverPane", "&Replies:"},
    {"CEditDeviceDialog", "&Custom retries:"},
    {"CEditDeviceDialog", "Don't &use the device driver's init sequences"},
    {"CEditDeviceDialog", "Di&sable device:"},
    {"CEditDeviceDialog", "En&able device:"},
    {"CEditDeviceDialog", "Receive &message:"},
    {"CDeviceCommandsToSendPage", "&Edit..."},
    {"CDeviceCommandsToSendPage", "De&lete"},
    {"CDeviceCommandsToSendPage", "&New..."},
    {"CEditG2DeviceDriverDialog", "Number of &retries (including first try):"},
    {"CEditG2DeviceDriverDialog", "Minimum &delay between commands:"},
    {"CEditG2DeviceDriverDialog", "&Error Handling..."},
    {"CEditG2DeviceDriverDialog", "&Init Sequence..."},
    {"CDriverCommandsPane", "Command &templates:"},
    {"CDriverCommandsPane", "&Commands:"},
    {"CDriverObjectsPage", "&Objects:"},
    {"CDriverObjectsPage", "&Programs:"},
    {"CEditDataObjectDialog", "T&ype:"},
    {"CEditDataObjectDialog", "For &internal use only"},
    {"CEditDataObjectDialog", "&Value Names..."},
    {"CEditAnalogRegisterDialog", "&Name:"},
    {"CEditDigitalRegisterDialog", "&Source type:"},
    {"CDigitalPropertiesPane", "&Bold"},
    {"CMarkerPropertiesPane", "&Left:"},
    {"CMarkerPropertiesPane", "&Top:"},
    {"CControlPropertiesPane", "&Caption:"},
    {"C3dRectPropertiesPane", "&Cutout area"},
    {"CDialPropertiesPane", "&Left and right"},
};

const char* const rowsFixture = "registers/fixtures/dataObjectKinds.stn";

// The control a dialog's design starts at, by the dialog's class and title;
// the walk over the row's fixture meets the dialog.
struct firstFocusRow {
    const char* dialog;
    const char* title;
    int control;
    const char* fixture;
};

const std::vector<firstFocusRow> firstFocus = {
    {"CEditDeviceDialog", "Edit Device", CEditDeviceDialog::nameId, rowsFixture},
    {"CEditDeviceDialog", "New Device", CEditDeviceDialog::tagId, rowsFixture},
    {"CEditSerialPortDialog", "Edit Serial Port", CEditSerialPortDialog::nameId, rowsFixture},
    {"CEditSerialPortDialog", "New Serial Port", CEditSerialPortDialog::tagId, rowsFixture},
    {"CEditLegacyDriverDialog", "Edit Device Driver", CEditLegacyDriverDialog::nameId, "store/fixtures/everyType.stn"},
    {"CEditLegacyDriverDialog", "New Device Driver", CEditLegacyDriverDialog::tagId, rowsFixture},
};

// Where Tab goes from a control: down a column of fields before the
// controls beside it.
struct tabStepRow {
    const char* dialog;
    int from;
    int to;
};

const std::vector<tabStepRow> tabSteps = {
    {"CEditSerialPortDialog", CEditSerialPortDialog::baudId, CEditSerialPortDialog::dataFormatId},
    {"CEditSerialPortDialog", CEditSerialPortDialog::dataFormatId, CEditSerialPortDialog::flowId},
};

// Looks over every dialog it is asked to run, opens those its "..."
// buttons open and cancels each.
class layoutInspector final : public modalResponder {
public:
    layoutInspector(QString suffix) : suffix_(std::move(suffix)), previous_(installedModalResponder())
    {
        installModalResponder(this);
    }
    ~layoutInspector() override { installModalResponder(previous_); }

    ganswer answerMessage(const shownMessage& message) override
    {
        ++messageCount_;
        switch (message.buttons) {
        case gbuttons::ok: return ganswer::ok;
        case gbuttons::yesNo: return switchingKinds_ ? ganswer::yes : ganswer::no;
        case gbuttons::okCancel: return switchingKinds_ ? ganswer::ok : ganswer::cancel;
        case gbuttons::abortRetryIgnore: return ganswer::abort;
        default: return ganswer::cancel;
        }
    }

    std::optional<gstr> answerFileDialog(const fileDialogRequest&) override
    {
        if (chosenFiles.empty())
            return std::nullopt;
        gstr chosen(chosenFiles.front().c_str());
        chosenFiles.pop_front();
        return chosen;
    }

    int runDialog(CDialog& dialog) override
    {
        dialog.show();
        checkFirstFocus(dialog);
        checkTabSteps(dialog);
        // A further row opens a window of a kind already looked at as often
        // as not: only a new kind is looked at again.
        bool furtherRow = editingFurtherRow_;
        editingFurtherRow_ = false;
        bool look = opened_.insert(kindOf(dialog)).second || !furtherRow;
        if (look) {
            inspect(dialog);
            lookAtSourcePanes(dialog, furtherRow);
            lookAtSendingCommands(dialog);
        }
        if (look && depth_ < maxDepth) {
            ++depth_;
            openSubdialogs(dialog);
            --depth_;
        }
        if (!dialog.hasEnded())
            dialog.sendCommand(IDCANCEL);
        if (!dialog.hasEnded())
            dialog.EndDialog(IDCANCEL);
        return IDCANCEL;
    }

    // Checks the window as it stands and each tab of its tab strips; the
    // fullest tab leaves no more than a fifth of it, or a few lines, empty
    // above the buttons.
    void inspect(QWidget& window)
    {
        QApplication::processEvents();
        look(window, window.windowTitle());
        int leastEmpty = emptyBand(window);
        for (QTabBar* tabs : window.findChildren<QTabBar*>()) {
            if (!tabs->isVisibleTo(&window) || qobject_cast<QWidget*>(tabs->parent()) != &window)
                continue;
            int was = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                QApplication::processEvents();
                look(window, window.windowTitle() + " - " + tabs->tabText(i));
                leastEmpty = std::min(leastEmpty, emptyBand(window));
            }
            tabs->setCurrentIndex(was);
        }
        if (leastEmpty > 4 * window.fontMetrics().height() && 5 * leastEmpty > window.height())
            faults.push_back(window.windowTitle().toStdString() + ": " + std::to_string(leastEmpty) + " of " +
                             std::to_string(window.height()) + " pixels stand empty above the buttons");
    }

    // On each tab, with the first row of each list selected, presses every
    // enabled button whose text promises a window.
    void openSubdialogs(CDialog& dialog)
    {
        std::vector<QTabBar*> strips;
        for (QTabBar* tabs : dialog.findChildren<QTabBar*>()) {
            if (tabs->isVisibleTo(&dialog))
                strips.push_back(tabs);
        }
        if (strips.empty()) {
            pressButtons(dialog);
            return;
        }
        for (QTabBar* tabs : strips) {
            for (int i = 0; i < tabs->count() && !dialog.hasEnded(); ++i) {
                tabs->setCurrentIndex(i);
                QApplication::processEvents();
                pressButtons(dialog);
            }
        }
    }

    std::deque<std::string> chosenFiles;
    std::set<std::pair<std::string, QString>> designRowsMet;
    std::vector<bool> firstFocusMet = std::vector<bool>(firstFocus.size(), false);
    // The font's size against the default's, in percent.
    int percent = 100;
    std::vector<std::string> faults;
    std::set<QString> seen;

    // What a reader is told of a text does not depend on the font or the
    // screen's scale: the texts are read at the default setting only.
    bool readsTexts() const { return percent == 100 && QGuiApplication::primaryScreen()->devicePixelRatio() == 1; }

    // A dialog or page: its controls one by one, then the whole window.
    void look(QWidget& window, QString title)
    {
        title.remove(QLatin1Char('&'));
        collectFaults(window, title.toStdString(), faults);
        collectCutValues(window, title.toStdString(), faults);
        collectTabOrderFaults(window, title.toStdString(), faults);
        collectMnemonicFaults(window, title.toStdString(), faults);
        collectOwnLetterFaults(window, title.toStdString(), faults);
        collectAltLetterFaults(window, title.toStdString(), faults);
        collectListKeyFaults(window, title.toStdString(), faults);
        collectDesignLetterFaults(window, title.toStdString(), designLetters(), sharedLetters(), designRowsMet, faults);
        collectUnnamedInputFaults(window, title.toStdString(), unlabelledInputs, faults);
        if (readsTexts())
            collectTextReadingFaults(window, title.toStdString(), faults);
        lookAtWindow(window, title);
    }

    // What any window must show right: its tab strips, its size, its
    // pictures and its program text; and its picture is kept.
    void lookAtWindow(QWidget& window, QString title)
    {
        QApplication::processEvents();
        std::string where = title.toStdString();
        seen.insert(title);
        for (QTabBar* tabs : window.findChildren<QTabBar*>()) {
            if (tabs->isVisibleTo(&window) && !tabsFit(*tabs))
                faults.push_back(where + ": " + nameOf(tabs) + " " + rectText(tabs->geometry()) +
                                 " cuts its tabs, needs " + std::to_string(tabs->sizeHint().width()));
        }
        if (window.isWindow() && !fitsItsScreen(window, percent))
            faults.push_back(where + ": " + screenFault(window, percent));
        QImage shot = window.grab().toImage();
        collectMaskColour(window, shot, where, faults);
        for (QAbstractScrollArea* area : window.findChildren<QAbstractScrollArea*>()) {
            if (auto* view = dynamic_cast<CSourceViewMfc*>(area)) {
                collectCutRuns(*view, where, faults);
                collectCutOverhangs(*view, where, faults);
            }
        }
        title.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9 ._()-]")), QStringLiteral("_"));
        saveScreenshot(shot, title + suffix_ + ".png");
    }

    // The windows of an MDI area, the dialogs their commands open (given
    // each window active) and the Find and Replace dialogs of those that
    // show program text.
    void lookAtDocuments(QMdiArea& area, const QString& owner, const std::function<void()>& commands = {})
    {
        for (QMdiSubWindow* window : area.subWindowList()) {
            area.setActiveSubWindow(window);
            lookAtWindow(*window, owner + window->windowTitle());
            if (readsTexts())
                collectTextReadingFaults(*window, (owner + window->windowTitle()).toStdString(), faults);
            if (commands)
                commands();
            auto* view = dynamic_cast<CSourceViewMfc*>(window->widget());
            if (!view)
                continue;
            for (int command : {commandIds::find, commandIds::replace}) {
                view->onCommand(command);
                if (CFindReplaceDialog* find = CSourceViewMfc::findDialog()) {
                    inspect(*find);
                    find->close();
                }
            }
        }
    }

private:
    void checkFirstFocus(CDialog& dialog)
    {
        QApplication::processEvents();
        std::string dialogClass = readableClassName(typeid(dialog));
        for (size_t i = 0; i < firstFocus.size(); ++i) {
            const firstFocusRow& row = firstFocus[i];
            if (dialogClass != row.dialog || dialog.windowTitle() != QLatin1String(row.title))
                continue;
            firstFocusMet[i] = true;
            if (!dialog.hasFocus(row.control))
                faults.push_back(dialog.windowTitle().toStdString() + ": starts with the focus on " +
                                 (dialog.focusWidget() ? nameOf(dialog.focusWidget()) : std::string("nothing")) +
                                 ", not on control " + std::to_string(row.control));
        }
    }

    void checkTabSteps(CDialog& dialog)
    {
        std::string dialogClass = readableClassName(typeid(dialog));
        for (const tabStepRow& row : tabSteps) {
            if (dialogClass != row.dialog)
                continue;
            dialog.focusControl(row.from);
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
            if (!dialog.hasFocus(row.to))
                faults.push_back(dialog.windowTitle().toStdString() + ": Tab goes from control " +
                                 std::to_string(row.from) + " to " +
                                 (dialog.focusWidget() ? nameOf(dialog.focusWidget()) : std::string("nothing")) +
                                 ", not to control " + std::to_string(row.to));
        }
    }

    // Each kind of source the dialog offers, with its pane; a further row's
    // dialog offers the kinds another one showed already.
    void lookAtSourcePanes(CDialog& dialog, bool furtherRow)
    {
        QComboBox* kinds = sourceKinds(dialog);
        if (!kinds)
            return;
        QString offered = dialog.windowTitle();
        for (int i = 0; i < kinds->count(); ++i)
            offered += QLatin1Char('\n') + kinds->itemText(i);
        if (!offeredKinds_.insert(offered).second && furtherRow)
            return;
        // The pane shown gives way without keeping what it showed.
        switchingKinds_ = true;
        int was = kinds->currentIndex();
        for (int i = 0; i < kinds->count(); ++i) {
            int messages = messageCount_;
            kinds->setCurrentIndex(i);
            QApplication::processEvents();
            QString title = dialog.windowTitle() + " - " + kinds->itemText(i);
            // A kind whose pane cannot be made (nothing in the driver for it
            // to read) says why and leaves the last pane shown.
            if (kinds->currentIndex() != i) {
                if (messageCount_ == messages)
                    faults.push_back(title.toStdString() + ": its pane does not open, and nothing says why");
                continue;
            }
            look(dialog, title);
            // The windows of a pane the dialog does not show first.
            if (CDialog* pane = shownPane(dialog); pane && i != was && depth_ < maxDepth) {
                switchingKinds_ = false;
                ++depth_;
                openSubdialogs(*pane);
                --depth_;
                switchingKinds_ = true;
            }
        }
        kinds->setCurrentIndex(was);
        switchingKinds_ = false;
    }

    static QComboBox* sourceKinds(CDialog& dialog)
    {
        auto* host = dynamic_cast<CSourceTypeHostPane*>(&dialog);
        return host ? host->controlAs<QComboBox>(CSourceTypeHostPane::sourceTypeId) : nullptr;
    }

    static CDialog* shownPane(CDialog& dialog)
    {
        auto* host = dynamic_cast<CSourceTypeHostPane*>(&dialog);
        return host ? host->currentPane() : nullptr;
    }

    void pressButtons(CDialog& dialog)
    {
        for (QAbstractItemView* list : dialog.findChildren<QAbstractItemView*>()) {
            if (list->isVisibleTo(&dialog) && list->model() && list->model()->rowCount() > 0 &&
                !list->selectionModel()->hasSelection())
                list->setCurrentIndex(list->model()->index(0, 0));
        }
        for (const QPointer<QPushButton>& button : buttonsOf(dialog)) {
            if (button && opensWindow(dialog, *button))
                press(*button);
        }
        editFurtherRows(dialog);
    }

    // The rows after the first of a list may be of other kinds (a driver's
    // data objects by source, a template's elements), each with its own
    // window: Edit... on each of them.
    void editFurtherRows(CDialog& dialog)
    {
        std::vector<QPointer<QAbstractItemView>> lists;
        for (QAbstractItemView* list : dialog.findChildren<QAbstractItemView*>()) {
            if (list->isVisibleTo(&dialog) && list->model() && list->model()->rowCount() > 1)
                lists.emplace_back(list);
        }
        for (const QPointer<QAbstractItemView>& list : lists) {
            for (int row = 1; list && list->model() && row < list->model()->rowCount() && !dialog.hasEnded(); ++row) {
                list->setCurrentIndex(list->model()->index(row, 0));
                QPointer<QPushButton> edit = editButtonOf(dialog, *list);
                if (!edit)
                    break;
                editingFurtherRow_ = true;
                press(*edit);
                editingFurtherRow_ = false;
            }
        }
    }

    // The list's own Edit... (or Modify...): the nearest one to its right
    // beside its rows.
    static QPushButton* editButtonOf(CDialog& dialog, const QAbstractItemView& list)
    {
        QPushButton* nearest = nullptr;
        QWidget* parent = list.parentWidget();
        for (QPushButton* button : parent->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
            QString text = button->text().remove(QLatin1Char('&'));
            bool edits = text == QLatin1String("Edit...") || text == QLatin1String("Modify...");
            if (!edits || !opensWindow(dialog, *button) || button->x() < list.geometry().right() ||
                button->y() < list.y() || button->y() > list.geometry().bottom())
                continue;
            if (!nearest || button->x() < nearest->x())
                nearest = button;
        }
        return nearest;
    }

    // What tells one kind of window from another: its class, its title and
    // the source kind it shows.
    static QString kindOf(CDialog& dialog)
    {
        QComboBox* kinds = sourceKinds(dialog);
        return QString::fromLatin1(dialog.metaObject()->className()) + " " + dialog.windowTitle() + " " +
               (kinds ? kinds->currentText() : QString());
    }

    // The progress window of the Test Port's runs sends as soon as it is
    // shown and needs a device that answers: it is shown here as a run
    // fills it, on the device and command the Test Port shows.
    void lookAtSendingCommands(CDialog& dialog)
    {
        auto* port = dynamic_cast<CTestPortDialog*>(&dialog);
        if (!port)
            return;
        CSendingCommandsDialog sending(*port, 0);
        sending.ensureInitialized();
        sending.setControlText(CSendingCommandsDialog::deviceId, port->controlText(CTestPortDialog::deviceId));
        sending.setControlText(CSendingCommandsDialog::commandId, port->controlText(CTestPortDialog::commandId));
        constexpr int waitingForResponse = 10309;
        sending.setControlText(CSendingCommandsDialog::statusId, gstr().loadString(waitingForResponse));
        sending.show();
        inspect(sending);
        sending.hide();
    }

    // A window may build its controls anew while another one runs.
    static std::vector<QPointer<QPushButton>> buttonsOf(CDialog& dialog)
    {
        std::vector<QPointer<QPushButton>> buttons;
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            buttons.emplace_back(button);
        return buttons;
    }

    // An enabled button of the dialog whose text promises a window.
    static bool opensWindow(CDialog& dialog, const QPushButton& button)
    {
        int id = CDialog::controlId(&button);
        return id != IDOK && id != IDCANCEL && !dialog.hasEnded() && button.isVisibleTo(&dialog) &&
               button.isEnabled() && button.text().endsWith(QLatin1String("..."));
    }

    void press(QPushButton& button)
    {
        button.click();
        // A button may open the driver program editor, a window of its own
        // beside the dialog.
        if (CG2DriverProgramEditorThread* editor = CG2DriverProgramEditorThread::current()) {
            lookAtWindow(editor->frame(), editor->frame().windowTitle());
            lookAtDocuments(*editor->frame().mdiArea(), QStringLiteral("Driver program "));
        }
    }

    QString suffix_;
    std::set<QString> opened_;
    std::set<QString> offeredKinds_;
    bool editingFurtherRow_ = false;
    bool switchingKinds_ = false;
    int messageCount_ = 0;
    modalResponder* previous_;
    int depth_ = 0;
    static constexpr int maxDepth = 3;
};

struct layoutCase {
    const char* fixture;
    int percent;
};

class dialogLayout : public mainFrameTest, public testing::WithParamInterface<layoutCase> {
protected:
    void SetUp() override
    {
        defaultFont = QApplication::font();
        QFont font = defaultFont;
        font.setPointSizeF(font.pointSizeF() * GetParam().percent / 100.0);
        QApplication::setFont(font);
        mainFrameTest::SetUp();
        frame->resize(1200, 800);
    }

    void TearDown() override
    {
        mainFrameTest::TearDown();
        QApplication::setFont(defaultFont);
    }

    QFont defaultFont;
};

TEST_P(dialogLayout, EveryWindowFitsItsTexts)
{
    layoutInspector inspector(settingSuffix(GetParam().percent));
    inspector.percent = GetParam().percent;
    // Remarks in italics, as a user may choose them, show a slanted run.
    CSourceTokenInfo& remarks = sclColourTable()[sclColour::remarks];
    int remarksStyle = remarks.getFontStyle(0);
    remarks.setFontStyle(CSourceTokenStyle::fontItalic, 0);
    inspector.chosenFiles.push_back(std::string(KORVEL_TEST_DATA_DIR) + "/" + GetParam().fixture);
    frame->routeCommand(32849);
    for (int w = 0; w < CMainFrame::listWindowCount; ++w) {
        CSelectDialog* window = frame->listWindowAt(CMainFrame::listWindow(w));
        ASSERT_NE(window, nullptr);
        window->show();
        inspector.inspect(*window);
        for (int row = 0; row < window->list().rowCount(); ++row) {
            window->list().selectRow(row);
            window->sendCommand(CSelectDialog::editId);
        }
        // Each New of the window: the Registers window has one per class
        // of register, the SABus Requests window one per kind of request.
        if (window->canCreateObjects()) {
            for (QPushButton* button : window->findChildren<QPushButton*>()) {
                if (button->text().remove(QLatin1Char('&')).startsWith(QLatin1String("New")) && button->isEnabled())
                    button->click();
            }
        }
        window->hide();
    }
    // The screen and program windows the lists opened.
    frame->show();
    // Menu commands that open a dialog about the active window: pasting
    // tags and going to a line in a program, the grid, aligning and
    // changing objects on a screen (with all its objects selected).
    auto windowCommands = [this] {
        for (int id : {57642, 32836, 32838, 32837, 32833, 32832, 32927, 32929, 32839, 32908, 32909, 32835, 32829, 32892,
                       32771, 32840, 32879}) {
            if (enabled(id))
                frame->routeCommand(id);
        }
    };
    inspector.lookAtDocuments(*frame->mdiArea(), QString(), windowCommands);
    // The tools of the menus, the syntax colours, indicator values, the
    // choice of a new register's and a new SABus request's type and About.
    for (int id : {32878, 32877, 32876, 32913, 32874, 32873, 32842, 32893, 32865, 32912, 57664}) {
        if (enabled(id))
            frame->routeCommand(id);
    }
    // Save Device Drivers writes the station's drivers as a library, which
    // Import Device Drivers offers; Insert Symbol; the warning lists with
    // and without a question.
    if (enabled(32882) && enabled(32881)) {
        inspector.chosenFiles = {path("drivers.kdl"), path("drivers.kdl")};
        frame->routeCommand(32882);
        frame->routeCommand(32881);
        inspector.chosenFiles.clear();
    }
    frame->insertSymbol(nullptr);
    // The notice that an alarm register's default log strings changed shows
    // only on OK of a new register, which the walk never presses.
    CNewLogStringsNotice(gstrSlice("Pump running"), frame).DoModal();
    // A program's coders of each kind, as the New command of its coders
    // pane makes them once a kind is chosen (the walk cancels the choice),
    // with the windows their buttons open; and the Loading Station window,
    // which shows only while a file loads.
    for (int kind = gcoderKind::bistate; kind <= gcoderKind::string; ++kind) {
        gdecoderEditor::makeDialog(kind, nullptr, 0, nullptr, true)->DoModal();
        gencoderEditor::makeDialog(kind, nullptr, 0, nullptr, true)->DoModal();
    }
    {
        CLoadingStationDialog loading(frame);
        inspector.inspect(loading);
    }
    for (bool question : {true, false})
        messageService().warningList(gstrSlice("Pump running is used by:\r\nScreen Main screen"), question);
    for (bool withCancel : {true, false}) {
        gstr text("Tank 1");
        messageService().enterText(text, withCancel);
    }
    // The drawing properties bar's page of each tab, as the frame shows it.
    auto* bar = CDrawingPropertiesBar::instance();
    ASSERT_NE(bar, nullptr);
    for (int tab = 0; tab < bar->tabs().count(); ++tab) {
        bar->tabs().setCurrentIndex(tab);
        QApplication::processEvents();
        inspector.look(*bar, QStringLiteral("Drawing Properties %1").arg(tab));
    }
    // The dialogs its tabs open about the objects selected last.
    inspector.openSubdialogs(*bar);
    remarks.setFontStyle(static_cast<uint8_t>(remarksStyle), 0, remarksStyle != 0);
    EXPECT_GT(inspector.seen.size(), CMainFrame::listWindowCount);
    for (const auto& [dialog, text] : reachedRows) {
        EXPECT_TRUE(inspector.designRowsMet.count({dialog, QString::fromLatin1(text)}) ||
                    GetParam().fixture != std::string(rowsFixture))
            << dialog << " " << text;
    }
    for (size_t i = 0; i < firstFocus.size(); ++i) {
        EXPECT_TRUE(inspector.firstFocusMet[i] || GetParam().fixture != std::string(firstFocus[i].fixture))
            << firstFocus[i].dialog << " " << firstFocus[i].title;
    }
    std::string all;
    for (const std::string& fault : inspector.faults)
        all += fault + "\n";
    EXPECT_TRUE(inspector.faults.empty()) << all;
}

INSTANTIATE_TEST_SUITE_P(fixtures, dialogLayout,
                         testing::Values(layoutCase{"store/fixtures/everyType.stn", 100},
                                         layoutCase{"store/fixtures/everyType.stn", 125},
                                         layoutCase{"registers/fixtures/registers.stn", 100},
                                         layoutCase{"registers/fixtures/registers.stn", 125},
                                         layoutCase{"registers/fixtures/registerSources.stn", 100},
                                         layoutCase{"registers/fixtures/registerSources.stn", 125},
                                         layoutCase{"registers/fixtures/legacySources.stn", 100},
                                         layoutCase{"registers/fixtures/legacySources.stn", 125},
                                         layoutCase{"registers/fixtures/dataObjectKinds.stn", 100},
                                         layoutCase{"registers/fixtures/dataObjectKinds.stn", 125},
                                         layoutCase{"sabus/fixtures/requests.stn", 100},
                                         layoutCase{"sabus/fixtures/requests.stn", 125},
                                         layoutCase{"scl/fixtures/programs.stn", 100},
                                         layoutCase{"scl/fixtures/programs.stn", 125},
                                         layoutCase{"ports/fixtures/plant.stn", 100},
                                         layoutCase{"ports/fixtures/plant.stn", 125},
                                         layoutCase{"g2driver/model/fixtures/meter.stn", 100},
                                         layoutCase{"g2driver/model/fixtures/meter.stn", 125},
                                         layoutCase{"registers/sources/fixtures/dataObjectSources.stn", 100},
                                         layoutCase{"registers/sources/fixtures/dataObjectSources.stn", 125},
                                         layoutCase{"screens/editor/fixtures/twoObjects.stn", 100},
                                         layoutCase{"screens/editor/fixtures/twoObjects.stn", 125}),
                         [](const testing::TestParamInfo<layoutCase>& info) {
                             std::string name = info.param.fixture;
                             name = name.substr(name.rfind('/') + 1);
                             name = name.substr(0, name.find('.'));
                             return name + "At" + std::to_string(info.param.percent);
                         });

} // namespace
