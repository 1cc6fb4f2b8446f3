#include "shell/CSelectDialog.h"

#include "foundation/jhashTable.h"
#include "platform/screenFit.h"
#include "shell/CObjectListCtrl.h"
#include "shell/listWindowState.h"
#include "shell/mainWindow.h"
#include "shell/toolbarImages.h"
#include "store/gstationState.h"
#include "store/stationNotifications.h"
#include "store/gtitledObject.h"

#include <QItemSelectionModel>
#include <QResizeEvent>
#include <QScreen>

#include <algorithm>

namespace {

// The template: client 220 x 150 dialog units, the list on the left and the
// buttons in a column on the right, New lowest.
constexpr int templateWidth = 220;
constexpr int templateHeight = 150;
constexpr int buttonX = 176;
constexpr int buttonWidth = 40;
constexpr int buttonHeight = 14;
// From the top of one button to the top of the next.
constexpr int buttonPitch = 18;

// Buttons keep their order from the top and measure their right offsets
// again where they now stand.
void lineUp(std::vector<CAnchoredButton*> buttons, int right, int top, int spacing, int clientWidth)
{
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](const CAnchoredButton* a, const CAnchoredButton* b) { return a->y() < b->y(); });
    int widest = 0;
    for (CAnchoredButton* b : buttons)
        widest = std::max(widest, b->width());
    for (CAnchoredButton* b : buttons) {
        b->setGeometry(right - widest, top, widest, b->height());
        b->attach(clientWidth);
        top += b->height() + spacing;
    }
}

// The table's defined objects in its order, its chains walked side by side.
std::vector<gtitledObject*> definedObjects(const jhashTable& table)
{
    std::vector<gtitledObject*> objects = table.entriesInWalkOrder(
        [](jhashObject* entry) { return static_cast<gtitledObject*>(static_cast<jhashDatabaseObject*>(entry)); });
    std::erase_if(objects, [](const gtitledObject* object) { return !object->isDefined(); });
    return objects;
}

} // namespace

void CAnchoredButton::attach(int clientWidth)
{
    rightOffset_ = x() - clientWidth;
    top_ = y();
}

void CAnchoredButton::followRightEdge(int clientWidth, int)
{
    move(clientWidth + rightOffset_, top_);
}

CSelectDialog::CSelectDialog(const char* section, int dialogId, int iconId, const char* title)
    : CDialog(dialogId, nullptr), section_(section), iconId_(iconId)
{
    setWindowTitle(QString::fromLatin1(title));
    setWindowIcon(listWindowImage(iconId));
    setDialogSize(templateWidth, templateHeight);
    list_ = addControl(listId, new CFittedListCtrl, 4, 4, buttonX - 8, templateHeight - 8);
    // No label names the list: the window's title does.
    list_->setAccessibleName(QString::fromLatin1(title));
    addAnchoredButton(closeId, "Close", buttonX, 4, buttonWidth, buttonHeight);
    addAnchoredButton(editId, "&Edit...", buttonX, 22, buttonWidth, buttonHeight);
    addAnchoredButton(deleteId, "&Delete", buttonX, 40, buttonWidth, buttonHeight);
    addAnchoredButton(duplicateId, "D&uplicate...", buttonX, 58, buttonWidth, buttonHeight);
    addAnchoredButton(newId, "&New...", buttonX, 76, buttonWidth, buttonHeight);
    onCommand(closeId, [this] { hide(); });
    onCommand(editId, [this] { OnEdit(); });
    onCommand(deleteId, [this] { OnDelete(); });
    onCommand(duplicateId, [this] { OnDuplicate(); });
    onCommand(newId, [this] { OnNew(); });
    // A row opened as the desktop opens one, by a double click or by Enter
    // on the current row (selected or not), is edited.
    QObject::connect(list_, &QAbstractItemView::activated, this, [this](const QModelIndex& row) {
        list_->selectRow(row.row());
        sendCommand(editId);
    });
    // Edit, Delete and Duplicate act on the selected row: without one they
    // would do nothing, so they are disabled.
    QObject::connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                     [this] { enableSelectionButtons(list_->getSelectedIndex() >= 0); });
}

// The window saves its placement and columns as it goes; one the user never
// saw has nothing to tell, and its section keeps the place of an earlier
// session.
CSelectDialog::~CSelectDialog()
{
    if (shown_)
        saveWindowState(*this, *list_, section_, restored_);
}

CAnchoredButton* CSelectDialog::addAnchoredButton(int id, const char* text, int x, int y, int cx, int cy)
{
    auto* button = addControl(id, new CAnchoredButton(QString::fromLatin1(text)), x, y, cx, cy);
    button->attach(width());
    buttons_.push_back(button);
    return button;
}

void CSelectDialog::create(mainWindow* parent, int cascadeStep)
{
    // A dialog-kind window is transient for its parent on X, so the window
    // manager keeps it above the main frame, as an owned window stays above
    // its owner.
    setParent(parent ? parent->widget() : nullptr, Qt::Dialog);
    setSizeGripEnabled(true);
    cascadeStep_ = cascadeStep;
    // Buttons that grew to show their texts stay one column of one width at
    // the template's right edge, with the template's spacing, and the list
    // ends before them.
    lineUp(buttons_, dialogUnitsX(buttonX + buttonWidth), dialogUnitsY(4), dialogUnitsY(buttonPitch - buttonHeight),
           width());
    list_->resize(buttons_.front()->x() - dialogUnitsX(4) - list_->x(), list_->height());
    list_->setUpColumns();
    list_->attach(width(), height());
    attached_ = true;
    emptyList();
    setMinimumLayout();
    ensureInitialized();
    restored_ = restoreWindowState(*this, *list_, section_);
}

// The smallest size shows every button whole and each column's header: two
// New buttons wide at least, down to the lowest button's bottom and once
// more the margin above Close.
void CSelectDialog::setMinimumLayout()
{
    int lowest = 0;
    for (CAnchoredButton* b : buttons_)
        lowest = std::max(lowest, b->geometry().bottom() + 1);
    int beside = width() - buttons_.front()->x() + dialogUnitsX(4);
    minWidth_ = std::max(2 * control(newId)->width(), list_->x() + list_->headersWidth() + beside);
    minHeight_ = lowest + control(closeId)->y();
    setMinimumSize(minWidth_, minHeight_);
}

void CSelectDialog::emptyList()
{
    sortPending_ = false;
    list_->clear();
    enableSelectionButtons(false);
}

void CSelectDialog::listDefinedObjects(const jhashTable& table) { list_->insertObjects(definedObjects(table)); }

void CSelectDialog::refresh()
{
    mainWindow* frame = theMainWindow();
    if (!isShownInLibraryMode() && frame && frame->libraryMode()) {
        hide();
        return;
    }
    setUpdatesEnabled(false);
    sortPending_ = false;
    fillList();
    if (isVisible()) {
        sortFilledList();
    } else {
        sortPending_ = true;
        enableSelectionButtons(list_->rowCount() > 0);
    }
    setUpdatesEnabled(true);
}

void CSelectDialog::sortFilledList()
{
    list_->sort();
    sortPending_ = false;
    if (list_->rowCount() > 0) {
        list_->selectRow(0);
        enableSelectionButtons(true);
    } else {
        enableSelectionButtons(false);
    }
}

int CSelectDialog::rowCount() const { return list_->rowCount(); }

CFittedListCtrl& CSelectDialog::list() const
{
    if (sortPending_)
        const_cast<CSelectDialog*>(this)->sortFilledList();
    return *list_;
}

bool CSelectDialog::isShownInLibraryMode() const { return false; }

bool CSelectDialog::canCreateObjects() const { return false; }

void CSelectDialog::enableSelectionButtons(bool enable)
{
    enableControl(deleteId, enable);
    enableControl(duplicateId, enable);
    enableControl(editId, enable);
}

void CSelectDialog::addNewObject(gtitledObject* object)
{
    stationState().modified = 1;
    list().insertObject(object, true);
    enableSelectionButtons(true);
    notifyStationObjectsChanged();
}

void CSelectDialog::OnNew() {}

void CSelectDialog::OnEdit() {}

void CSelectDialog::OnDelete() {}

void CSelectDialog::OnDuplicate() {}

void CSelectDialog::setVisible(bool visible)
{
    if (visible && sortPending_)
        sortFilledList();
    if (visible && !isVisible() && !testAttribute(Qt::WA_Moved))
        placeInCascade();
    // Closed, the list gives the keyboard back to the main window it
    // belongs to, whichever window the window system would choose: asked
    // for before the list goes, so that a window manager that gives the
    // keyboard to a window of its own choice when the active one goes has
    // no active window to replace.
    QWidget* frame = parentWidget() ? parentWidget()->window() : nullptr;
    if (!visible && isVisible() && isActiveWindow() && frame && frame->isVisible())
        frame->activateWindow();
    CDialog::setVisible(visible);
}

// Centred over the frame, the steps of all the kinds go down and to the
// right by a title bar and frame each, so that each window leaves the title
// bar and left edge of the others in sight. A screen too small for all the
// steps starts again from the first.
void CSelectDialog::placeInCascade()
{
    QWidget* frame = parentWidget();
    QScreen* screen = frame ? frame->screen() : nullptr;
    if (!screen)
        return;
    QRect room = screen->availableGeometry();
    QSize outer = size() + windowDecoration(*this);
    int step = windowDecoration(*this).height() + dialogUnitsY(4);
    int steps = std::min({static_cast<int>(mainWindow::listWindowCount), (room.width() - outer.width()) / step + 1,
                          (room.height() - outer.height()) / step + 1});
    steps = std::max(steps, 1);
    QSize all = outer + QSize(step, step) * (steps - 1);
    QPoint first = frame->frameGeometry().center() - QPoint(all.width() / 2, all.height() / 2);
    first.setX(std::clamp(first.x(), room.left(), std::max(room.left(), room.right() + 1 - all.width())));
    first.setY(std::clamp(first.y(), room.top(), std::max(room.top(), room.bottom() + 1 - all.height())));
    move(first + QPoint(step, step) * (cascadeStep_ % steps));
}

void CSelectDialog::showEvent(QShowEvent* event)
{
    CDialog::showEvent(event);
    shown_ = true;
}

void CSelectDialog::resizeEvent(QResizeEvent* event)
{
    CDialog::resizeEvent(event);
    layOut(event->size().width(), event->size().height());
}

void CSelectDialog::layOut(int clientWidth, int clientHeight)
{
    if (!attached_)
        return;
    for (CAnchoredButton* b : buttons_)
        b->followRightEdge(clientWidth, clientHeight);
    list_->fitToParent(clientWidth, clientHeight);
    // The template's usual offset, taken for a far one, would reach under
    // buttons that grew to show their texts.
    int room = buttons_.front()->x() - dialogUnitsX(4) - list_->x();
    if (list_->width() > room)
        list_->resize(room, list_->height());
}
