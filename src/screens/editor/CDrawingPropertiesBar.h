#pragma once

#include "foundation/gstr.h"
#include "platform/CDialog.h"
#include "screens/editor/drawingBarLink.h"
#include "screens/editor/drawingBarLists.h"
#include "screens/model/gdrawingDefaultsHooks.h"
#include "screens/model/screenObjectKinds.h"

#include <QBasicTimer>
#include <QIcon>
#include <array>

class CDrawingPane;
class QComboBox;
class QTabBar;
class gdrawingProperties;
class gregister;

// The dockable bar in which the user sees and changes the properties of
// graphic objects: a user-level list and an icon tab for each kind of
// object, one pane per property set. It follows the active screen view: with objects selected it
// shows their gathered properties and every change applies to them at once;
// otherwise it shows and changes the drawing defaults. Its one-second timer
// makes indicators shown in a blink state blink.
class CDrawingPropertiesBar : public CDialog, public drawingBarTarget, public gdrawingDefaultsHooks {
public:
    static constexpr int tabControlId = 1214;
    static constexpr int userLevelId = 1293;
    // A tab for each kind of screen object (screenObjectKindViews.h).
    static constexpr int tabCount = objectKind::count;

    explicit CDrawingPropertiesBar(QWidget* parent = nullptr);
    ~CDrawingPropertiesBar() override;

    // The bar of the main frame, null while there is none.
    static CDrawingPropertiesBar* instance();

    // drawingBarTarget.
    void showSelection(fscreen& screen) override;
    void showDefaults() override;
    void refreshScreenList() override;

    // A station was closed or opened: lists rebuilt, the defaults shown.
    // Each refresh fills the lists of the pane shown at once, another
    // pane's when it is shown.
    void reset();
    void refreshRegisterLists();
    // One register came, changed (its title was titleBefore) or is about to
    // go (still in memory): the pane shown follows it, another fills again
    // when it is shown.
    void registerAdded(gregister& reg);
    void registerChanged(gregister& reg, const gstrSlice& titleBefore);
    void registerRemoved(gregister& reg);
    // Many registers at once: those leaving (about to go, or renamed) and
    // those entering (added, or renamed).
    void registersReplaced(const std::vector<gregister*>& leaving, const std::vector<gregister*>& entering);
    void refreshImageLists();
    void refreshProgramList();

    // gdrawingDefaultsHooks.
    void resetDefaults() override;
    void refreshDefaults() override;

    gdrawingProperties* record() const { return record_; }
    fscreen* screen() const { return screen_; }
    int currentTab() const { return current_; }
    CDrawingPane* pane(int tab) const { return panes_[tab]; }
    bool isTabDisabled(int tab) const { return disabled_[tab] != 0; }
    QTabBar& tabs() const { return *tabs_; }
    QComboBox& userLevels() const { return *userLevels_; }
    // One tick of the blink timer.
    void blink();

protected:
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildIcons();
    void layOutPanes();
    void setTabDisabled(int tab, bool disabled);
    void tabChanged(int tab);
    void showRecord();
    void userLevelChosen(int item);
    // The lists a pane fills from the station: the bits of stale_.
    enum paneLists : unsigned { registerLists = 1, imageLists = 2, screenLists = 4, programLists = 8 };
    // Every pane's lists of those kinds wait to be filled.
    void markStale(unsigned lists);
    // The shown pane's lists that wait.
    void fillShownLists();
    void moveRegister(int removedAt, int insertedAt, gregister& reg);
    // The pane shown follows a change of the bar's register list, another
    // pane empties its register lists until it is shown; follow tells the
    // pane shown of the change.
    template <class Follow>
    void followRegisters(const Follow& follow);

    QTabBar* tabs_;
    QComboBox* userLevels_;
    int current_ = -1;
    std::array<CDrawingPane*, tabCount> panes_{};
    std::array<QIcon, tabCount> icons_;
    std::array<QIcon, tabCount> disabledIcons_;
    std::array<unsigned char, tabCount> disabled_{};
    // The lists of each pane that wait to be filled from the station: a
    // pane fills them only while it is shown.
    std::array<unsigned, tabCount> stale_{};
    drawingBarLists lists_;
    fscreen* screen_ = nullptr;
    gdrawingProperties* record_;
    QBasicTimer blinkTimer_;
};
