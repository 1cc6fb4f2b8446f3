/*
 * Ties a user-level combo and a row of icon tabs to one current record: the selection record of a
 * screen, or the drawing defaults while screen_ is null. showSelection and showDefaults choose the
 * record, and showRecord hands it to the current pane. Lists taken from the station are filled
 * lazily: changes set bits in stale_, and fillShownLists works them off for the current pane once
 * the bar is visible. Register changes go first to the shared list in lists_, then to the panes,
 * so the indexes passed on match it. A timer flips the blink phase and reports the affected kinds
 * of object.
 */
#include "screens/editor/CDrawingPropertiesBar.h"

#include "platform/systemColours.h"
#include "registers/gregister.h"
#include "screens/editor/CDrawingPane.h"
#include "screens/editor/screenObjectKindViews.h"
#include "screens/editor/screenObjectSigns.h"
#include "screens/model/fscreen.h"
#include "screens/model/gdrawingProperties.h"
#include "screens/model/gpreviewValues.h"
#include "shell/CAutoWidthCombo.h"
#include "store/gstationState.h"
#include "store/stationNotifications.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QTabBar>
#include <QTimerEvent>

namespace {

// The bar constructed last. The destructor clears it only if it still points to the bar being
// destroyed.
CDrawingPropertiesBar* theBar = nullptr;

constexpr int iconSize = objectSigns::tabSignSize;
// In milliseconds between phase flips, so a full on and off cycle takes two ticks, 2000 ms.
constexpr int blinkPeriod = 1000;
// The position gives the stored level: item 0 is level 1, item 12 is level 13. A text added or
// removed here also needs the upper limit 13 in showRecord changed, and one inserted in between
// shifts the meaning of stored levels.
constexpr const char* userLevelTexts[] = {
    "Show always",
    "Operator clearance",
    "Supervisor clearance",
    "Administrator clearance",
    "Acknowledge privileges",
    "Control privileges",
    "Calibration privileges",
    "Set high/low limits privileges",
    "Set response times privileges",
    "Disable drivers privileges",
    "Port diagnostics privileges",
    "Mask data privileges",
    "Change names privileges",
};

// The tab icons: a small picture of each kind of object, in the 3D colours
// (normal) or as an engraved grey shape (disabled).
QPixmap tabPicture(int tab, bool disabled)
{
    QImage image(iconSize, iconSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    QColor ink = disabled ? systemColour(sysColour::buttonShadow) : QColor(Qt::black);
    QColor fill = disabled ? systemColour(sysColour::buttonShadow) : QColor(0, 128, 0);
    p.setPen(ink);
    QFont font = QApplication::font();
    font.setPixelSize(9);
    p.setFont(font);
    kindViewOfTab(tab).tabSign(p, ink, fill);
    return QPixmap::fromImage(image);
}

// The property-set bit of the objects whose pane a tab shows.
int tabMask(int tab) { return findScreenObjectKind(kindViewOfTab(tab).kind)->mask; }

} // namespace

CDrawingPropertiesBar* CDrawingPropertiesBar::instance() { return theBar; }

CDrawingPropertiesBar::CDrawingPropertiesBar(QWidget* parent) : CDialog(580, parent), record_(&drawingDefaults())
{
    // Makes the dialog an embedded child widget instead of a window of its own; the panes get the
    // same below.
    setWindowFlags(Qt::Widget);
    userLevels_ = addControl(userLevelId, new CAutoWidthCombo, 3, 3, 105, 12);
    for (const char* text : userLevelTexts)
        userLevels_->addItem(QString::fromLatin1(text));
    tabs_ = addControl(tabControlId, new QTabBar, 3, 17, 105, 12);
    tabs_->setIconSize(QSize(iconSize, iconSize));
    tabs_->setExpanding(false);
    tabs_->setUsesScrollButtons(false);
    tabs_->setDrawBase(false);
    // Icon tabs of 22 by 17 pixels, the icon without horizontal room.
    tabs_->setStyleSheet(QStringLiteral("QTabBar::tab { width: 22px; height: 17px; padding: 0px; margin: 0px; }"));
    buildIcons();
    for (int i = 0; i < tabCount; ++i) {
        tabs_->addTab(icons_[i], QString());
        panes_[i] = kindViewOfTab(i).makePane(this);
        panes_[i]->setWindowFlags(Qt::Widget);
        panes_[i]->setSharedLists(&lists_);
        panes_[i]->hide();
    }
    layOutPanes();
    // No pane has filled a list yet, so all of them start out waiting. The first fill comes when
    // the bar is visible and the pane is current.
    stale_.fill(registerLists | imageLists | screenLists | programLists);
    current_ = 0;
    tabs_->setCurrentIndex(0);
    panes_[0]->show();
    // Connected only after the tabs are in place: QTabBar reports a current change when the first
    // tab is added, and tabChanged would then index panes_ with the initial current_ of -1.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int tab) { tabChanged(tab); });
    // activated comes from user choices only, so setCurrentIndex in showRecord does not write back
    // into the record.
    connect(userLevels_, &QComboBox::activated, this, [this](int item) { userLevelChosen(item); });
    showRecord();
    blinkTimer_.start(blinkPeriod, this);
    theBar = this;
    // Installed last, so that calls arriving through these links meet a bar with its panes and
    // record in place.
    installDrawingBar(this);
    installDrawingDefaultsHooks(this);
}

CDrawingPropertiesBar::~CDrawingPropertiesBar()
{
    if (theBar == this) {
        theBar = nullptr;
        installDrawingBar(nullptr);
        installDrawingDefaultsHooks(nullptr);
    }
}

void CDrawingPropertiesBar::buildIcons()
{
    for (int i = 0; i < tabCount; ++i) {
        icons_[i] = QIcon(tabPicture(i, false));
        disabledIcons_[i] = QIcon(tabPicture(i, true));
    }
}

// The panes lie below the tabs in the space the largest one needs.
void CDrawingPropertiesBar::layOutPanes()
{
    QSize area(0, 0);
    for (CDrawingPane* p : panes_)
        area = area.expandedTo(p->size());
    int top = tabs_->geometry().bottom() + 1;
    int width = std::max(area.width(), tabs_->sizeHint().width());
    tabs_->setGeometry(tabs_->x(), tabs_->y(), width, tabs_->sizeHint().height());
    // bottom() is the last pixel row inside the tabs, so adding 2 leaves one row free: tabs at y
    // 40 with height 17 end at 56, and the panes start at 58.
    top = tabs_->geometry().bottom() + 2;
    userLevels_->setGeometry(userLevels_->x(), userLevels_->y(), width, userLevels_->height());
    for (CDrawingPane* p : panes_)
        p->move(tabs_->x(), top);
    setMinimumSize(tabs_->x() + width + 3, top + area.height() + 3);
}

void CDrawingPropertiesBar::setTabDisabled(int tab, bool disabled)
{
    // An unchanged state returns early and leaves the icon alone. Only the icon tells the states
    // apart; a disabled tab can still be clicked.
    if ((disabled_[tab] != 0) == disabled)
        return;
    disabled_[tab] = disabled ? 1 : 0;
    tabs_->setTabIcon(tab, disabled ? disabledIcons_[tab] : icons_[tab]);
}

void CDrawingPropertiesBar::showSelection(fscreen& screen)
{
    int mask = screen.getSelectionMask();
    if (mask == 0) {
        showDefaults();
        return;
    }
    screen_ = &screen;
    record_ = &screen.getSelectionProperties();
    for (int i = 0; i < tabCount; ++i)
        setTabDisabled(i, (tabMask(i) & mask) == 0);
    // When the current tab's kind is not in the selection, the first tab whose kind is takes over.
    // setCurrentIndex runs tabChanged at once, which commits the pane being left and updates
    // current_ before showRecord below uses it.
    if ((tabMask(current_) & mask) == 0) {
        for (int i = 0; i < tabCount; ++i) {
            if (tabMask(i) & mask) {
                tabs_->setCurrentIndex(i);
                break;
            }
        }
    }
    showRecord();
}

void CDrawingPropertiesBar::showDefaults()
{
    screen_ = nullptr;
    record_ = &drawingDefaults();
    for (int i = 0; i < tabCount; ++i)
        setTabDisabled(i, false);
    showRecord();
}

// The user level and the current pane from the record.
void CDrawingPropertiesBar::showRecord()
{
    const gtriInt& level = record_->userLevel;
    int32_t value = 0;
    level.getOr(value, 0);
    // Level 1 shows item 0 and level 13 item 12; 0, 14 or a level without a value shows no item.
    userLevels_->setCurrentIndex(level.hasValue() && value >= 1 && value <= 13 ? value - 1 : -1);
    userLevels_->setEnabled(level.isSet() != 0);
    // The pane gets its record before its waiting lists are filled, so the refill works with the
    // new record.
    panes_[current_]->setObject(record_, screen_);
    fillShownLists();
}

void CDrawingPropertiesBar::tabChanged(int tab)
{
    // QTabBar reports -1 when it has no current tab; that and the tab already shown are ignored.
    if (tab < 0 || tab >= tabCount || tab == current_)
        return;
    CDrawingPane* leaving = panes_[current_];
    // Read before the pane is hidden, because hiding moves the focus away from its controls.
    bool hadFocus = leaving->isAncestorOf(QApplication::focusWidget());
    leaving->commitEdits();
    leaving->hide();
    // Must change before fillShownLists, which fills the pane that current_ names.
    current_ = tab;
    CDrawingPane* coming = panes_[tab];
    coming->setObject(record_, screen_);
    fillShownLists();
    coming->show();
    if (hadFocus)
        coming->setFocus();
}

void CDrawingPropertiesBar::userLevelChosen(int item)
{
    if (item < 0)
        return;
    // The inverse of showRecord: item 0 stores level 1. With the defaults the change ends here;
    // with a screen it also goes to the selected objects and marks the station modified.
    record_->userLevel.set(item + 1);
    if (!screen_)
        return;
    screen_->applyUserLevelToSelection();
    stationState().modified = 1;
}

void CDrawingPropertiesBar::reset()
{
    record_ = nullptr;
    screen_ = nullptr;
    // Marked before showDefaults, whose showRecord fills the visible pane's waiting lists. Image
    // lists are left out; resetDefaults and refreshDefaults renew them separately.
    markStale(registerLists | screenLists | programLists);
    showDefaults();
}

// A pane's register lists show the bar's list of registers, which changes
// where it stands: a pane not shown shows none of it meanwhile.
void CDrawingPropertiesBar::markStale(unsigned lists)
{
    for (int i = 0; i < tabCount; ++i) {
        // A pane whose register bit is already set was emptied earlier or never filled, so it is
        // not emptied again. The test has to precede setting the bits.
        if ((lists & registerLists) && !(stale_[i] & registerLists))
            panes_[i]->emptyRegisterLists();
        stale_[i] |= lists;
    }
}

// A pane fills its lists once it shows, the register lists from the list of
// registers made once for all panes.
void CDrawingPropertiesBar::fillShownLists()
{
    unsigned lists = stale_[current_];
    // While the bar is hidden the bits stay set, and showEvent picks them up.
    if (!isVisible() || lists == 0)
        return;
    // Cleared before the refills, so a bit set again during them is kept for the next fill.
    stale_[current_] = 0;
    CDrawingPane* pane = panes_[current_];
    if (lists & registerLists)
        pane->refillRegisterList();
    if (lists & imageLists)
        pane->refillImageList();
    if (lists & screenLists)
        pane->refillScreenList();
    if (lists & programLists)
        pane->refillProgramList();
}

void CDrawingPropertiesBar::refreshRegisterLists()
{
    // Dropped first, because fillShownLists may refill the visible pane from the shared list right
    // away.
    lists_.registers.drop();
    markStale(registerLists);
    fillShownLists();
}

// Only the pane shown follows the list where it changes; the others show
// none until they are shown.
template <class Follow>
void CDrawingPropertiesBar::followRegisters(const Follow& follow)
{
    for (int i = 0; i < tabCount; ++i) {
        // This pane already shows no registers and will be filled from the changed list later;
        // following a single move would apply indexes to lists that lack the items.
        if (stale_[i] & registerLists)
            continue;
        if (i == current_ && isVisible()) {
            follow(*panes_[i]);
            continue;
        }
        stale_[i] |= registerLists;
        panes_[i]->emptyRegisterLists();
    }
}

void CDrawingPropertiesBar::moveRegister(int removedAt, int insertedAt, gregister& reg)
{
    // Neither removed nor inserted: the shared list did not change, so the panes keep what they
    // show.
    if (removedAt < 0 && insertedAt < 0)
        return;
    followRegisters([&](CDrawingPane& pane) { pane.registerMoved(removedAt, insertedAt, reg); });
}

void CDrawingPropertiesBar::registerAdded(gregister& reg) { moveRegister(-1, lists_.registers.insert(reg), reg); }

void CDrawingPropertiesBar::registerChanged(gregister& reg, const gstrSlice& titleBefore)
{
    // The register already carries its new title, so the old one is passed to find its place.
    // Removal comes before insertion, so insertedAt counts in the list without it: a rename may
    // give removedAt 7 and insertedAt 2.
    int removedAt = lists_.registers.remove(reg, titleBefore);
    moveRegister(removedAt, lists_.registers.insert(reg), reg);
}

void CDrawingPropertiesBar::registerRemoved(gregister& reg)
{
    moveRegister(lists_.registers.remove(reg, reg.getTitle(true)), -1, reg);
}

void CDrawingPropertiesBar::registersReplaced(const std::vector<gregister*>& leaving,
                                              const std::vector<gregister*>& entering)
{
    if (!lists_.registers.isMade())
        return;
    // What the pane shown shows is read before the items it reads change.
    std::vector<const void*> shown = panes_[current_]->shownRegisters();
    lists_.registers.replace(leaving, entering);
    // The callback runs before this method returns, so capturing shown by reference holds. It
    // reaches the current pane only, the one shown was read from.
    followRegisters([&shown](CDrawingPane& pane) { pane.showRegisters(shown); });
}

void CDrawingPropertiesBar::refreshImageLists()
{
    lists_.images.drop();
    markStale(imageLists);
    fillShownLists();
}

void CDrawingPropertiesBar::refreshScreenList()
{
    markStale(screenLists);
    fillShownLists();
}

void CDrawingPropertiesBar::refreshProgramList()
{
    markStale(programLists);
    fillShownLists();
}

// The station's registers are about to go: the register lists keep none
// of them rather than all of them once more.
void CDrawingPropertiesBar::resetDefaults()
{
    // Has to precede reset, which may refill the visible pane at once from this list.
    lists_.registers.makeEmpty();
    reset();
    refreshImageLists();
}

void CDrawingPropertiesBar::refreshDefaults()
{
    // Dropped rather than emptied, unlike in resetDefaults, so that the refill in reset makes the
    // list anew from the station's registers.
    lists_.registers.drop();
    reset();
    refreshImageLists();
}

void CDrawingPropertiesBar::blink()
{
    gpreviewValues& v = previewValues();
    // Alternates between 0 and 1, and flips before the kinds are asked. Their bits are gathered
    // into one mask, so a tick sends at most one notification, and none when nothing blinks.
    v.blinkPhase ^= 1;
    int mask = 0;
    for (const screenObjectKindRow& kind : screenObjectKinds()) {
        if (kind.previewBlinks && kind.previewBlinks(v))
            mask |= kind.mask;
    }
    if (mask != 0)
        notifyScreenObjectsChanged(1, mask);
}

void CDrawingPropertiesBar::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == blinkTimer_.timerId())
        blink();
    else
        CDialog::timerEvent(event);
}

void CDrawingPropertiesBar::showEvent(QShowEvent* event)
{
    CDialog::showEvent(event);
    // The widget already counts as visible here, so lists marked while the bar was hidden are
    // filled now.
    fillShownLists();
}

// The system colours changed: the icons follow.
void CDrawingPropertiesBar::changeEvent(QEvent* event)
{
    CDialog::changeEvent(event);
    if (event->type() != QEvent::PaletteChange)
        return;
    buildIcons();
    // Set directly, since setTabDisabled would skip tabs whose state has not changed and leave
    // their old icons.
    for (int i = 0; i < tabCount; ++i)
        tabs_->setTabIcon(i, disabled_[i] ? disabledIcons_[i] : icons_[i]);
}
