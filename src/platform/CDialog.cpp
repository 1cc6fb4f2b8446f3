#include "platform/CDialog.h"

#include "foundation/wantOfMemory.h"
#include "platform/CUpDownCtrl.h"
#include "platform/dialogScroller.h"
#include "platform/modalRun.h"
#include "platform/ownMnemonics.h"
#include "platform/placedControl.h"
#include "platform/readingOrder.h"
#include "platform/textCodec.h"
#include "platform/textRoom.h"
#include "resources/stringTable.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include <QCheckBox>
#include <QComboBox>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const char* const idProperty = "korvelControlId";

// A multi-line edit breaks lines with CR LF in the model and with LF on
// screen.
QString toEditText(const gstrSlice& text) { return toUiText(text).replace(QLatin1String("\r\n"), QLatin1String("\n")); }

gstr fromEditText(QString text) { return fromUiText(text.replace(QLatin1Char('\n'), QLatin1String("\r\n"))); }

int mulDiv(int value, int numerator, int denominator)
{
    long long v = static_cast<long long>(value) * numerator;
    return static_cast<int>((v >= 0 ? v + denominator / 2 : v - denominator / 2) / denominator);
}

// A control the user types into or chooses from, which a label can name.
bool isField(const QWidget& w)
{
    return !qobject_cast<const QLabel*>(&w) && !qobject_cast<const QAbstractButton*>(&w) &&
           !qobject_cast<const QGroupBox*>(&w) && (w.focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// A label stands where it names a field: left of it on its row, or right
// above it, no more than a line of its own between them.
bool standsBy(const QRect& label, const QRect& field)
{
    bool beside = label.center().y() >= field.top() && label.center().y() <= field.bottom() &&
                  label.center().x() < field.left();
    bool above = label.bottom() < field.top() && field.top() - label.bottom() <= label.height() &&
                 label.left() < field.right() && label.right() > field.left();
    return beside || above;
}

// Whether a label of the dialog leads to the control.
bool ledTo(const QWidget& control)
{
    QWidget* dialog = control.parentWidget();
    const QList<QLabel*> labels =
        dialog ? dialog->findChildren<QLabel*>(Qt::FindDirectChildrenOnly) : QList<QLabel*>();
    return std::any_of(labels.begin(), labels.end(), [&](const QLabel* l) { return l->buddy() == &control; });
}

// The labels and the control made right before a control, in creation
// order (the nearest last), link to it:
//
// - A label with a mnemonic leads to the first control made after it that
//   is not a static text, as on the platform the dialogs were laid out for;
//   only with its buddy does it underline its letter instead of showing the
//   '&'.
// - A label without one names the field after it where it stands by it and
//   no label leads to it yet, and so does a check box or radio button right
//   before the field whose text ends as a label's, so that assistive
//   technology reads the field by them (platform/ownMnemonics.h).
void linkToControl(const std::vector<QPointer<QWidget>>& made, size_t at)
{
    QWidget* next = made[at];
    if (!next || qobject_cast<QLabel*>(next))
        return;
    bool field = isField(*next);
    std::vector<QLabel*> plain;
    for (size_t k = at; k-- > 0;) {
        QWidget* previous = made[k];
        auto* label = qobject_cast<QLabel*>(previous);
        if (label && !label->buddy() && !label->text().isEmpty()) {
            if (label->text().contains(QLatin1Char('&')))
                label->setBuddy(next);
            else if (field && standsBy(label->geometry(), next->geometry()))
                plain.push_back(label);
        }
        auto* button = qobject_cast<QAbstractButton*>(previous);
        if (k + 1 == at && field && (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) &&
            button->text().trimmed().endsWith(QLatin1Char(':')) &&
            standsBy(button->geometry(), next->geometry()))
            nameFieldBy(*next, button->text());
        if (previous && !label)
            break;
    }
    if (!plain.empty() && !ledTo(*next))
        plain.front()->setBuddy(next);
}

// Dialog units scale a template to our font, but our buttons, check boxes
// and texts need more room around their text than the template's platform
// gave them. A control whose text does not fit grows to the right (a
// right-aligned text to the left) and evenly up and down, so that the text
// stays on its line; its text is never cut.
void fitText(QWidget* widget)
{
    if (!widget)
        return;
    QSize room = textRoom(*widget);
    if (!room.isValid())
        return;
    QRect place = widget->geometry();
    if (room.width() > place.width()) {
        auto* label = qobject_cast<QLabel*>(widget);
        if (label && (label->alignment() & Qt::AlignRight))
            place.setLeft(place.right() + 1 - room.width());
        else
            place.setWidth(room.width());
    }
    if (room.height() > place.height()) {
        int extra = room.height() - place.height();
        place.adjust(0, -(extra / 2), 0, extra - extra / 2);
        // Not above the top of its dialog.
        if (place.top() < 0)
            place.moveTop(0);
    }
    widget->setGeometry(place);
}

bool isStretchy(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractScrollArea*>(widget);
}

// Two places share a line when the middle of the lower one lies within the
// height of the other.
bool onOneRow(const QRect& a, const QRect& b)
{
    const QRect& low = a.height() <= b.height() ? a : b;
    const QRect& high = a.height() <= b.height() ? b : a;
    int middle = low.center().y();
    return middle >= high.top() && middle <= high.bottom();
}

// The shown controls of a dialog as its layout moves them: a field with a
// spin's arrows on its right edge moves and gives way together with them,
// so that the arrows never part from their field and a unit after the
// arrows stays after them.
class controlsInPlace {
public:
    explicit controlsInPlace(QWidget& dialog)
    {
        std::vector<QWidget*> all;
        for (QObject* child : dialog.children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (w && !w->isWindow() && !w->isHidden() && !qobject_cast<QGroupBox*>(w) &&
                !dialogScroller::isScrollBar(*w))
                all.push_back(w);
        }
        for (QWidget* w : all) {
            auto* spin = dynamic_cast<CUpDownCtrl*>(w);
            if (spin && spin->buddy() && spin->buddy()->parentWidget() == &dialog && !spin->buddy()->isHidden())
                arrows_[spin->buddy()] = spin;
        }
        for (QWidget* w : all) {
            auto* spin = dynamic_cast<CUpDownCtrl*>(w);
            if (!spin || !arrows_.contains(spin->buddy()))
                shown.push_back(w);
        }
        for (QWidget* w : shown)
            start_[w] = extent(*w);
    }

    // The place of the control with its arrows.
    QRect extent(const QWidget& w) const
    {
        auto it = arrows_.find(&w);
        return it == arrows_.end() ? w.geometry() : w.geometry().adjusted(0, 0, it->second->width(), 0);
    }

    // Moves the control with its arrows onto the place; the arrows keep
    // their width and the field takes the rest.
    void place(QWidget& w, const QRect& extent) const
    {
        auto it = arrows_.find(&w);
        w.setGeometry(it == arrows_.end() ? extent : extent.adjusted(0, 0, -it->second->width(), 0));
    }

    // Whether the two stood on one row before the layout moved them: as
    // the template set them, or, for a control placed in code (the rows of
    // a panel), as they stood when the layout began.
    bool placedOnOneRow(const QWidget& a, const QWidget& b) const
    {
        QRect placedA = placement(a);
        QRect placedB = placement(b);
        if (placedA.isEmpty() || placedB.isEmpty()) {
            placedA = start_.at(&a);
            placedB = start_.at(&b);
        }
        return onOneRow(placedA, placedB);
    }

    std::vector<QWidget*> shown;

private:
    std::map<const QWidget*, CUpDownCtrl*> arrows_;
    std::map<const QWidget*, QRect> start_;
};

// Two controls of about one height whose middles are level stand on one
// row of a template (a label, its field and the field's unit).
bool sameRow(const QRect& a, const QRect& b)
{
    return std::abs(a.center().y() - b.center().y()) <= std::min(a.height(), b.height()) / 3 &&
           a.height() <= 2 * b.height() && b.height() <= 2 * a.height();
}

// Moves next down below grown, and the controls on its row with it, so
// that the row stays level (a unit stays beside its field).
bool lowerRow(const controlsInPlace& controls, const QWidget& grown, QWidget& next, int gapY)
{
    QRect above = controls.extent(grown);
    QRect place = controls.extent(next);
    std::vector<QWidget*> row;
    int top = place.top();
    for (QWidget* w : controls.shown) {
        QRect other = controls.extent(*w);
        if (w == &grown || (w != &next && other.top() <= above.top()) || !sameRow(other, place) ||
            !controls.placedOnOneRow(*w, next))
            continue;
        row.push_back(w);
        top = std::min(top, other.top());
    }
    int dy = above.bottom() + 1 + gapY - top;
    if (dy <= 0)
        return false;
    for (QWidget* w : row)
        controls.place(*w, controls.extent(*w).translated(0, dy));
    return true;
}

// Moves next out of the way of grown, which lies before it: along the row
// when they share one (a field gives up some of its width and keeps its
// right edge, so that fields stay aligned), else down with its row (buttons
// in a column keep their spacing). False when next is not after grown: on a
// shared row the control on the right gives way, even when it stands higher
// (a combo box beside its label), so that a label is never pushed under its
// field.
bool makeWay(const controlsInPlace& controls, const QWidget& grown, QWidget& next, int gapX, int gapY)
{
    QRect a = controls.extent(grown);
    QRect b = controls.extent(next);
    // A control that starts in the lower half of a taller one (a button
    // under a pane that grew) stands below it, not on its row.
    bool below = b.top() > a.top() + a.height() / 2;
    // One that starts at the same left edge as a small square control gives
    // way along the row too.
    bool alongRow = b.left() != a.left() || (b.top() >= a.top() && a.width() < 2 * a.height());
    // Controls the template set on different rows never push each other
    // along a row: when a row moved down onto the next one, the lower row
    // of the template gives way downwards.
    if (!controls.placedOnOneRow(grown, next))
        alongRow = false;
    // Of two at one height, the one the template set lower goes down; a
    // control placed in code (a row's label over its empty stand-in) does
    // not push the other down.
    QRect placedA = placement(grown);
    QRect placedB = placement(next);
    bool placedLower = !placedA.isEmpty() && !placedB.isEmpty() && placedB.top() > placedA.top();
    bool after = b.top() > a.top() || (b.top() == a.top() && placedLower);
    if (alongRow && onOneRow(a, b) && !below) {
        if (b.left() < a.left())
            return false;
        int dx = a.right() + 1 + gapX - b.left();
        if (isStretchy(&next) && 3 * (b.width() - dx) >= 2 * b.width())
            b.setLeft(b.left() + dx);
        else
            b.translate(dx, 0);
    } else if (after) {
        return lowerRow(controls, grown, next, gapY);
    } else {
        return false;
    }
    controls.place(next, b);
    return true;
}

// Push buttons the template stacked at one left edge with one width are a
// column: when one grew to show its text the others grow with it, so that
// the column stays straight.
void evenColumns(const std::vector<QWidget*>& shown)
{
    std::map<std::pair<int, int>, int> widest;
    for (QWidget* w : shown) {
        if (int placed = placedWidth(*w); placed > 0 && qobject_cast<QPushButton*>(w)) {
            int& width = widest[{w->x(), placed}];
            width = std::max(width, w->width());
        }
    }
    for (QWidget* w : shown) {
        if (int placed = placedWidth(*w); placed > 0 && qobject_cast<QPushButton*>(w))
            w->resize(widest[{w->x(), placed}], w->height());
    }
}

// Fields the template gave one left edge and one width are a column: when
// the label of one pushed it right, the others follow, so that the column
// stays straight (and they keep one right edge too). False when all stood
// in line.
bool alignFields(const controlsInPlace& controls)
{
    std::map<std::pair<int, int>, std::vector<QWidget*>> columns;
    for (QWidget* w : controls.shown) {
        QRect placed = placement(*w);
        if (!placed.isEmpty() && isStretchy(w))
            columns[{placed.left(), placed.width()}].push_back(w);
    }
    bool moved = false;
    for (const auto& [key, fields] : columns) {
        if (fields.size() < 2)
            continue;
        int left = 0;
        int right = 0;
        for (QWidget* w : fields) {
            left = std::max(left, controls.extent(*w).left());
            right = std::max(right, controls.extent(*w).right());
        }
        for (QWidget* w : fields) {
            QRect now = controls.extent(*w);
            if (now.left() == left && now.right() == right)
                continue;
            controls.place(*w, QRect(QPoint(left, now.top()), QPoint(right, now.bottom())));
            moved = true;
        }
    }
    return moved;
}

// Moves controls that overlap out of each other's way, in order from the
// top left, a few rounds at most, as each move may reach the next control.
void separate(const controlsInPlace& controls, int gapX, int gapY)
{
    std::vector<QWidget*> shown = controls.shown;
    for (int round = 0; round < 8; ++round) {
        std::sort(shown.begin(), shown.end(), [&](const QWidget* a, const QWidget* b) {
            QRect ea = controls.extent(*a);
            QRect eb = controls.extent(*b);
            return std::pair(ea.y(), ea.x()) < std::pair(eb.y(), eb.x());
        });
        bool moved = false;
        for (QWidget* a : shown) {
            for (QWidget* b : shown) {
                if (a != b && controls.extent(*a).intersects(controls.extent(*b)))
                    moved = makeWay(controls, *a, *b, gapX, gapY) || moved;
            }
        }
        if (!moved)
            return;
    }
}

// Controls that grew to show their text may cover the controls after them
// on their row or below them: those move on, and columns of fields that
// parted line up again.
void makeRoom(QWidget& dialog)
{
    controlsInPlace controls(dialog);
    evenColumns(controls.shown);
    int gapX = dialog.fontMetrics().averageCharWidth() / 2;
    int gapY = dialog.fontMetrics().height() / 4;
    separate(controls, gapX, gapY);
    if (alignFields(controls))
        separate(controls, gapX, gapY);
}

// The dialog whose controls one Tab goes through: the outermost dialog of
// its window (the dialog around a pane, the bar around its page).
QWidget& tabRoot(QWidget& dialog)
{
    QWidget* root = &dialog;
    for (QWidget* w = &dialog; !w->isWindow() && w->parentWidget();) {
        w = w->parentWidget();
        if (dynamic_cast<CDialog*>(w))
            root = w;
    }
    return *root;
}

// A control that grew may reach past the dialog's edge: when it is shown,
// the dialog makes room for it and grows with it.
class dialogFitter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != parent())
            return false;
        auto* dialog = static_cast<QDialog*>(watched);
        // Tab follows the controls where the layout put them, a pane's
        // among its dialog's, the controls shown together keep a mnemonic
        // each, and each field is named by its label. Qt asks a shown
        // dialog to lay out again when one of its controls is shown or
        // hidden or changes its text.
        if (event->type() == QEvent::Show)
            layOut(*dialog);
        else if (event->type() != QEvent::LayoutRequest || !dialog->isVisible())
            return false;
        QWidget& root = tabRoot(*dialog);
        orderTabChain(root);
        giveOwnMnemonics(root);
        nameFieldsByTheirLabels(root);
        return false;
    }

private:
    static void layOut(QDialog& dialog)
    {
        // A sizeable window lays out its controls itself.
        if (dialog.isSizeGripEnabled())
            return;
        makeRoom(dialog);
        if (dialog.isWindow()) {
            keepMargin(dialog);
            fit(dialog);
            return;
        }
        // A pane placed on a dialog grows too, and the dialog around it
        // makes room for it in turn (a bar docked in a frame as well),
        // unless it places the pane itself.
        auto* owner = dynamic_cast<QDialog*>(dialog.parentWidget());
        if (!owner || owner->isSizeGripEnabled())
            return;
        fit(dialog);
        auto* pane = dynamic_cast<CDialog*>(&dialog);
        if (owner->isVisible() && !(pane && pane->isPlacedByOwner())) {
            makeRoom(*owner);
            fit(*owner);
        }
    }

    static std::vector<QWidget*> shownControls(QWidget& dialog)
    {
        std::vector<QWidget*> shown;
        for (QObject* child : dialog.children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (w && !w->isWindow() && !w->isHidden() && !dialogScroller::isScrollBar(*w))
                shown.push_back(w);
        }
        return shown;
    }

    // A page's template, shown as a window of its own, places its controls
    // on the page's edges: the window moves them in from its left and top
    // edges (fit then gives the right and bottom ones).
    static void keepMargin(QWidget& dialog)
    {
        int margin = dialog.fontMetrics().height() / 2;
        std::vector<QWidget*> shown = shownControls(dialog);
        QPoint scrolled = dialogScroller::scrolledBy(dialog);
        QPoint least(margin, margin);
        for (QWidget* w : shown) {
            least.setX(std::min(least.x(), w->x() + scrolled.x()));
            least.setY(std::min(least.y(), w->y() + scrolled.y()));
        }
        QPoint in(least.x() < margin / 2 ? margin - least.x() : 0, least.y() < margin / 2 ? margin - least.y() : 0);
        if (in.isNull())
            return;
        for (QWidget* w : shown)
            w->move(w->pos() + in);
    }

    // A pane grows to hold its controls; a window keeps a margin beyond
    // them as well. A window whose controls scroll holds them in the size
    // they take, not in its own.
    static void fit(QWidget& dialog)
    {
        int margin = dialog.fontMetrics().height() / 2;
        int reach = dialog.isWindow() ? margin : 0;
        QSize held = dialogScroller::contentSize(dialog);
        QPoint scrolled = dialogScroller::scrolledBy(dialog);
        QSize needed = held;
        for (QWidget* w : shownControls(dialog)) {
            QRect place = w->geometry().translated(scrolled);
            if (place.right() + reach >= held.width())
                needed.setWidth(std::max(needed.width(), place.right() + 1 + margin));
            if (place.bottom() + reach >= held.height())
                needed.setHeight(std::max(needed.height(), place.bottom() + 1 + margin));
        }
        if (needed == held)
            return;
        // A layout that holds the dialog (a dock) keeps it at that size.
        if (!dialog.isWindow() && dialog.minimumSize() != QSize(0, 0))
            dialog.setMinimumSize(dialog.minimumSize().expandedTo(needed));
        dialog.resize(needed);
    }
};

// A dialog placed inside another window (a bar, a property page, a pane of
// a dialog) is part of that window: Escape and Enter go on to the window
// around it and never end the pane, whose own handling would hide it.
class paneKeys : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || watched != parent() || static_cast<QWidget*>(watched)->isWindow())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (!enter && !key->matches(QKeySequence::Cancel))
            return false;
        // Ignored, the key goes on to the parent.
        key->ignore();
        return true;
    }
};

} // namespace

CDialog::CDialog(int templateId, QWidget* parent) : QDialog(parent), templateId_(templateId)
{
    // The dialog base units of the dialog's font: the average width of the
    // 52 letters and the height of a line; a horizontal dialog unit is a
    // quarter of the one, a vertical unit an eighth of the other.
    QFontMetrics metrics(font());
    int width = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    baseUnitX_ = (width / 26 + 1) / 2;
    baseUnitY_ = metrics.height();
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    installEventFilter(new dialogFitter(this));
    installEventFilter(new paneKeys(this));
    new dialogScroller(*this);
}

CDialog::~CDialog() { QObject::disconnect(followsFocus_); }

int CDialog::DoModal() { return runModal(*this); }

void CDialog::createModeless()
{
    ensureInitialized();
    show();
}

void CDialog::ensureInitialized()
{
    if (initialized_)
        return;
    initialized_ = true;
    linkMnemonics();
    initializing_ = true;
    bool focusFirst = OnInitDialog();
    initializing_ = false;
    // The texts and tabs the dialog gave its controls as it started.
    for (QObject* child : children())
        fitText(qobject_cast<QWidget*>(child));
    // A pane placed on a window leaves the focus to the window, whose first
    // control may lie anywhere.
    if (focusFirst && isWindow()) {
        for (QWidget* w : readingOrder(*this)) {
            if (w->isEnabled()) {
                w->setFocus();
                break;
            }
        }
    }
}

// The control the dialog chose to start at has the focus as the dialog
// first shows, whatever panes and rows it made after choosing.
void CDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    QWidget* first = firstFocus_;
    firstFocus_ = nullptr;
    if (first && first->isVisibleTo(this) && first->isEnabled())
        first->setFocus(Qt::OtherFocusReason);
}

bool CDialog::focusNextPrevChild(bool next)
{
    // A control shown or moved since the dialog was shown takes its place.
    if (&tabRoot(*this) == this)
        orderTabChain(*this);
    return QDialog::focusNextPrevChild(next);
}

void CDialog::EndDialog(int result)
{
    ended_ = true;
    endResult_ = result;
    QDialog::done(result);
}

QWidget* CDialog::control(int id) const
{
    auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

int CDialog::controlId(const QWidget* widget)
{
    return widget ? widget->property(idProperty).toInt() : 0;
}

// A command that runs out of memory is refused where it is sent, and the
// dialog stays open as the command found it.
void CDialog::sendCommand(int id)
{
    keyboardReturnScope fromHere;
    refuseWithoutMemory([this, id] {
        auto it = handlers_.find(id);
        if (it != handlers_.end())
            it->second();
        else if (id == IDOK)
            OnOK();
        else if (id == IDCANCEL)
            OnCancel();
    });
}

void CDialog::onCommand(int id, std::function<void()> handler) { handlers_[id] = std::move(handler); }

void CDialog::onNotify(int id, int code, notifyHandler handler)
{
    notifyHandlers_[{id, code}] = std::move(handler);
}

bool CDialog::sendNotify(const notifyHeader& record)
{
    auto it = notifyHandlers_.find({record.id, record.code});
    if (it == notifyHandlers_.end())
        return false;
    it->second(record);
    return true;
}

bool CDialog::notifyParent(QWidget* parent, const notifyHeader& record)
{
    auto* dialog = dynamic_cast<CDialog*>(parent);
    return dialog && dialog->sendNotify(record);
}

void CDialog::enableControl(int id, bool enable)
{
    if (QWidget* w = control(id))
        w->setEnabled(enable);
}

bool CDialog::isControlEnabled(int id) const
{
    QWidget* w = control(id);
    return w && w->isEnabled();
}

void CDialog::showControl(int id, bool show)
{
    if (QWidget* w = control(id))
        w->setVisible(show);
}

bool CDialog::isControlShown(int id) const
{
    QWidget* w = control(id);
    return w && !w->isHidden();
}

void CDialog::focusControl(int id)
{
    QWidget* w = control(id);
    if (!w)
        return;
    w->setFocus(Qt::OtherFocusReason);
    if (initializing_ && isWindow())
        firstFocus_ = w;
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->selectAll();
    else if (auto* multi = qobject_cast<QPlainTextEdit*>(w))
        multi->selectAll();
}

bool CDialog::hasFocus(int id) const
{
    QWidget* w = control(id);
    return w && w == focusWidget();
}

void CDialog::setChecked(int id, bool checked)
{
    if (auto* b = controlAs<QAbstractButton>(id))
        b->setChecked(checked);
}

bool CDialog::isChecked(int id) const
{
    auto* b = controlAs<QAbstractButton>(id);
    return b && b->isChecked();
}

void CDialog::checkRadioButton(int firstId, int lastId, int checkedId)
{
    for (int id = firstId; id <= lastId; ++id) {
        auto* b = controlAs<QAbstractButton>(id);
        if (!b)
            continue;
        // Radio buttons of one dialog are not grouped by Qt; the range is.
        bool exclusive = b->autoExclusive();
        b->setAutoExclusive(false);
        b->setChecked(id == checkedId);
        b->setAutoExclusive(exclusive);
    }
}

int CDialog::checkedRadioButton(int firstId, int lastId) const
{
    for (int id = firstId; id <= lastId; ++id) {
        if (isChecked(id))
            return id;
    }
    return 0;
}

void CDialog::setControlText(int id, const gstrSlice& text)
{
    QWidget* w = control(id);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(toUiText(text));
    else if (auto* multi = qobject_cast<QPlainTextEdit*>(w))
        multi->setPlainText(toEditText(text));
    else if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(toUiText(text));
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(toUiText(text));
    else if (auto* group = qobject_cast<QGroupBox*>(w))
        group->setTitle(toUiText(text));
    else if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->isEditable())
        combo->setEditText(toUiText(text));
    fitText(w);
    // A text set while the dialog is up may grow over its neighbours.
    if (isVisible() && !isSizeGripEnabled())
        makeRoom(*this);
}

gstr CDialog::controlText(int id) const
{
    QWidget* w = control(id);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return fromUiText(edit->text());
    if (auto* multi = qobject_cast<QPlainTextEdit*>(w))
        return fromEditText(multi->toPlainText());
    // The text as the dialog gave it, whatever letter its mnemonic shows.
    if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w))
        return fromUiText(ownText(*w));
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return fromUiText(combo->currentText());
    return gstr("");
}

int CDialog::addItem(int id, const gstrSlice& text)
{
    QWidget* w = control(id);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        combo->addItem(toUiText(text));
        return combo->count() - 1;
    }
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        list->addItem(toUiText(text));
        return list->count() - 1;
    }
    return -1;
}

void CDialog::clearItems(int id)
{
    QWidget* w = control(id);
    if (auto* combo = qobject_cast<QComboBox*>(w))
        combo->clear();
    else if (auto* list = qobject_cast<QListWidget*>(w))
        list->clear();
}

// A list box is a list view: a QListWidget or a view of a model of its own.
int CDialog::itemCount(int id) const
{
    QWidget* w = control(id);
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->count();
    if (auto* list = qobject_cast<QListView*>(w))
        return list->model()->rowCount();
    return 0;
}

gstr CDialog::itemText(int id, int index) const
{
    QWidget* w = control(id);
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && index >= 0 && index < combo->count())
        return fromUiText(combo->itemText(index));
    if (auto* list = qobject_cast<QListView*>(w); list && index >= 0 && index < list->model()->rowCount())
        return fromUiText(list->model()->index(index, 0).data().toString());
    return gstr();
}

// As a list box selects a row: alone in a single-selection list, added to
// the selection in a multiple one.
void CDialog::selectItem(int id, int index)
{
    QWidget* w = control(id);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        combo->setCurrentIndex(index);
        return;
    }
    if (auto* listBox = qobject_cast<QListWidget*>(w)) {
        listBox->setCurrentRow(index);
        return;
    }
    auto* list = qobject_cast<QListView*>(w);
    if (!list)
        return;
    QItemSelectionModel::SelectionFlags how = QItemSelectionModel::SelectCurrent;
    if (list->selectionMode() == QAbstractItemView::SingleSelection)
        how = QItemSelectionModel::ClearAndSelect;
    else if (list->selectionMode() == QAbstractItemView::NoSelection)
        how = QItemSelectionModel::NoUpdate;
    list->selectionModel()->setCurrentIndex(list->model()->index(index, 0), how);
}

int CDialog::selectedItem(int id) const
{
    QWidget* w = control(id);
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentIndex();
    if (auto* list = qobject_cast<QListView*>(w)) {
        QModelIndex current = list->currentIndex();
        return current.isValid() && list->selectionModel()->isSelected(current) ? current.row() : -1;
    }
    return -1;
}

bool CDialog::refuseField(int id, int messageId)
{
    return refuseField(id, gstrSlice(stringTableText(messageId)), messageId);
}

bool CDialog::refuseField(int id, const gstrSlice& text, int promptId)
{
    messageBox(text, gbuttons::ok, gicon::warning, promptId);
    focusControl(id);
    return false;
}

bool CDialog::OnInitDialog() { return true; }

void CDialog::OnOK() { EndDialog(IDOK); }

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::setDialogSize(int cx, int cy) { resize(dialogUnitsX(cx), dialogUnitsY(cy)); }

QRect CDialog::dialogUnits(int x, int y, int cx, int cy) const
{
    return {dialogUnitsX(x), dialogUnitsY(y), dialogUnitsX(cx), dialogUnitsY(cy)};
}

int CDialog::dialogUnitsX(int x) const { return mulDiv(x, baseUnitX_, 4); }

int CDialog::dialogUnitsY(int y) const { return mulDiv(y, baseUnitY_, 8); }

void CDialog::placeControl(int id, QWidget* widget, int x, int y, int cx, int cy)
{
    placeControlAt(id, widget, dialogUnits(x, y, cx, cy));
}

void CDialog::placeControlAt(int id, QWidget* widget, const QRect& pixels)
{
    widget->setParent(this);
    widget->setGeometry(pixels);
    // A drop-down combo's template height is that of its open list; the
    // closed box is as high as its font needs.
    if (qobject_cast<QComboBox*>(widget))
        widget->resize(pixels.width(), widget->sizeHint().height());
    rememberPlacement(*widget, widget->geometry());
    // A static text of two lines or more breaks its words.
    if (auto* label = qobject_cast<QLabel*>(widget); label && pixels.height() >= 2 * fontMetrics().height())
        label->setWordWrap(true);
    fitText(widget);
    tag(id, widget);
    if (auto* placed = dynamic_cast<CPlacedControl*>(widget))
        placed->onPlaced();
    // A dialog of Qt's placed as a control (the colour picker) passes Escape
    // and Enter on to this dialog, as a pane does, rather than hide itself.
    if (qobject_cast<QDialog*>(widget) && !dynamic_cast<CDialog*>(widget))
        widget->installEventFilter(new paneKeys(widget));
}

void CDialog::tag(int id, QWidget* widget)
{
    creationOrder_.push_back(widget);
    linkToControl(creationOrder_, creationOrder_.size() - 1);
    if (id <= 0)
        return;
    widget->setProperty(idProperty, id);
    widget->setObjectName(QStringLiteral("control%1").arg(id));
    controls_[id] = widget;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        QObject::connect(button, &QAbstractButton::clicked, this, [this, id] { sendCommand(id); });
    }
}

// A label's mnemonic moves the focus to the control that follows it, as a
// static text's does on the platform the dialogs were laid out for.
void CDialog::linkMnemonics()
{
    for (size_t i = 0; i < creationOrder_.size(); ++i)
        linkToControl(creationOrder_, i);
}

QPushButton* CDialog::addButton(int id, const char* text, int x, int y, int cx, int cy, bool isDefault)
{
    auto* b = addControl(id, new QPushButton(toUiText(text)), x, y, cx, cy);
    // Every button takes Enter while it has the focus and shows the default
    // frame meanwhile. The default button is made so once it is the
    // dialog's own, so that the dialog gives it the frame and Enter back
    // as the focus leaves another button.
    b->setAutoDefault(true);
    if (isDefault) {
        b->setDefault(true);
        defaultButton_ = b;
    }
    return b;
}

void CDialog::nameField(int fieldId, int namerId)
{
    QWidget* field = control(fieldId);
    QWidget* namer = control(namerId);
    if (field && namer)
        nameFieldBy(*field, ownText(*namer));
}

QPushButton* CDialog::addListButton(int id, const char* text, int x, int y, int cx, int cy)
{
    QPushButton* b = addButton(id, text, x, y, cx, cy);
    markAddedLetter(*b);
    return b;
}

QLabel* CDialog::addOwnLabel(int id, const char* text, int x, int y, int cx, int cy)
{
    QLabel* label = addLabel(id, text, x, y, cx, cy);
    markAddedLetter(*label);
    return label;
}

QCheckBox* CDialog::addCheckBox(int id, const char* text, int x, int y, int cx, int cy)
{
    return addControl(id, new QCheckBox(toUiText(text)), x, y, cx, cy);
}

QRadioButton* CDialog::addRadioButton(int id, const char* text, int x, int y, int cx, int cy)
{
    return addControl(id, new QRadioButton(toUiText(text)), x, y, cx, cy);
}

QLabel* CDialog::addLabel(int id, const char* text, int x, int y, int cx, int cy)
{
    return addControl(id, new QLabel(toUiText(text)), x, y, cx, cy);
}

QGroupBox* CDialog::addGroupBox(int id, const char* text, int x, int y, int cx, int cy)
{
    auto* g = new QGroupBox(toUiText(text));
    placeControl(id, g, x, y, cx, cy);
    // Controls drawn over a group box stay children of the dialog.
    g->lower();
    return g;
}

QLineEdit* CDialog::addEdit(int id, int x, int y, int cx, int cy)
{
    return addControl(id, new QLineEdit, x, y, cx, cy);
}

QPlainTextEdit* CDialog::addMultiLineEdit(int id, int x, int y, int cx, int cy, bool readOnly)
{
    auto* e = new QPlainTextEdit;
    e->setReadOnly(readOnly);
    e->setTabChangesFocus(true);
    return addControl(id, e, x, y, cx, cy);
}

QComboBox* CDialog::addComboBox(int id, bool editable, int x, int y, int cx, int cy)
{
    auto* c = new QComboBox;
    c->setEditable(editable);
    return addControl(id, c, x, y, cx, cy);
}

QListWidget* CDialog::addListBox(int id, int x, int y, int cx, int cy)
{
    return addControl(id, new QListWidget, x, y, cx, cy);
}

void CDialog::accept() { sendCommand(IDOK); }

void CDialog::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    if (!visible || !isWindow() || defaultButton_)
        return;
    // Qt gives a window without a default button one: the first button as
    // the window shows, or the first to have the focus, and gives it the
    // default again each time the focus leaves a button. Enter in a field
    // would press it.
    keepDefaultOnFocusOnly();
    if (!followsFocus_) {
        followsFocus_ = QObject::connect(qApp, &QApplication::focusChanged, this, [this] {
            if (isVisible() && !defaultButton_)
                keepDefaultOnFocusOnly();
        });
    }
}

// In a window without a default button, only the button with the focus is
// the default; the dialogs it owns keep theirs.
void CDialog::keepDefaultOnFocusOnly()
{
    for (QPushButton* button : findChildren<QPushButton*>()) {
        if (button->isDefault() && !button->hasFocus() && button->window() == this)
            button->setDefault(false);
    }
}

void CDialog::reject() { sendCommand(IDCANCEL); }
