#include "screenEditorFixture.h"

#include "registers/gregister.h"
#include "registers/registerTables.h"
#include "screens/editor/CControlPropertiesPane.h"
#include "screens/editor/CDrawingPropertiesBar.h"
#include "screens/model/gdrawingProperties.h"
#include "screens/model/ggraphObject.h"
#include "screens/model/gpreviewValues.h"
#include "screens/editor/CBistatePropertiesPane.h"
#include "screens/editor/CDrawingPane.h"
#include "shell/screenEditorServices.h"
#include "store/gobjectType.h"
#include "store/stationNotifications.h"

#include <QComboBox>
#include <QTabBar>
#include <QtTest/QTest>

#include <functional>
#include <vector>

namespace {

constexpr int staticTab = 0;
constexpr int bistateTab = 1;
constexpr int graphTab = 4;
constexpr int analogTab = 8;
constexpr int registerListId = CBistatePropertiesPane::registerList;

// What a register list shows: each row's text and data, and the row shown.
struct shownList {
    std::vector<std::pair<QString, void*>> rows;
    int current = -1;
    bool operator==(const shownList&) const = default;
};

void PrintTo(const shownList& shown, std::ostream* out)
{
    for (const auto& [text, data] : shown.rows)
        *out << "\n  " << text.toStdString() << " " << data;
    *out << "\n  shown: " << shown.current;
}

shownList shownBy(const QComboBox& list)
{
    shownList shown;
    for (int i = 0; i < list.count(); ++i)
        shown.rows.emplace_back(list.itemText(i), list.itemData(i).value<void*>());
    shown.current = list.currentIndex();
    return shown;
}

// The first object of the screen whose property-set mask is exactly mask.
ggraphObject* objectOfKind(const fscreen& screen, int mask)
{
    for (ggraphObject* o = screen.firstObject(); o; o = o->getNext()) {
        if (o->getPropertyMask() == mask)
            return o;
    }
    return nullptr;
}

} // namespace

class drawingBar : public screenEditorTest {
protected:
    void SetUp() override
    {
        screenEditorTest::SetUp();
        bar = CDrawingPropertiesBar::instance();
        ASSERT_NE(bar, nullptr);
    }

    void select(fscreen& screen, std::initializer_list<ggraphObject*> objects)
    {
        screen.emptySelection();
        for (ggraphObject* o : objects)
            screen.selectObject(o);
        screen.gatherSelection();
        bar->showSelection(screen);
    }

    std::vector<int> disabledTabs() const
    {
        std::vector<int> tabs;
        for (int i = 0; i < CDrawingPropertiesBar::tabCount; ++i) {
            if (bar->isTabDisabled(i))
                tabs.push_back(i);
        }
        return tabs;
    }

    // The user picks an item of the user-level list.
    void choose(int item)
    {
        bar->userLevels().setCurrentIndex(item);
        emit bar->userLevels().activated(item);
    }

    CDrawingPropertiesBar* bar = nullptr;
};

TEST_F(drawingBar, ARectangleAloneGreysEveryOtherTabAndTakesTheStaticPane)
{
    fscreen& overview = screenOf("Overview");
    openView(overview);
    ggraphObject* rectangle = objectOfKind(overview, ggraphObject::maskStatic);
    ASSERT_NE(rectangle, nullptr);
    bar->tabs().setCurrentIndex(graphTab);
    ASSERT_EQ(bar->currentTab(), graphTab);
    select(overview, {rectangle});
    EXPECT_EQ(bar->currentTab(), staticTab);
    EXPECT_EQ(disabledTabs().size(), 11u);
    EXPECT_FALSE(bar->isTabDisabled(staticTab));
    EXPECT_EQ(bar->record(), &overview.getSelectionProperties());
    EXPECT_EQ(bar->screen(), &overview);
    EXPECT_EQ(bar->pane(staticTab)->record(), &overview.getSelectionProperties());
    EXPECT_TRUE(bar->pane(staticTab)->isVisible());
    EXPECT_FALSE(bar->pane(graphTab)->isVisible());

    // A bistate indicator beside it: both tabs normal, the current one stays.
    ggraphObject* bistate = objectOfKind(overview, ggraphObject::maskBistate);
    ASSERT_NE(bistate, nullptr);
    bar->tabs().setCurrentIndex(bistateTab);
    select(overview, {rectangle, bistate});
    EXPECT_EQ(bar->currentTab(), bistateTab);
    EXPECT_FALSE(bar->isTabDisabled(staticTab));
    EXPECT_FALSE(bar->isTabDisabled(bistateTab));
    EXPECT_EQ(disabledTabs().size(), 10u);

    // A greyed tab can still be chosen; nothing selected shows the defaults.
    bar->tabs().setCurrentIndex(graphTab);
    EXPECT_EQ(bar->currentTab(), graphTab);
    select(overview, {});
    EXPECT_EQ(bar->record(), &drawingDefaults());
    EXPECT_EQ(bar->screen(), nullptr);
    EXPECT_TRUE(disabledTabs().empty());
}

// A screen added shows in the control pane's list of screens at once.
TEST_F(drawingBar, TheScreenListFollowsTheStationsScreens)
{
    fscreen& overview = screenOf("Overview");
    openView(overview);
    int controlTab = -1;
    for (int i = 0; i < CDrawingPropertiesBar::tabCount; ++i) {
        if (dynamic_cast<CControlPropertiesPane*>(bar->pane(i)))
            controlTab = i;
    }
    ASSERT_GE(controlTab, 0);
    bar->tabs().setCurrentIndex(controlTab);
    auto* screens = bar->pane(controlTab)->controlAs<QComboBox>(CControlPropertiesPane::screenList);
    const int before = screens->count();
    station::screens().define("Added");
    bar->refreshScreenList();
    EXPECT_EQ(screens->count(), before + 1);
}

TEST_F(drawingBar, TheUserLevelGoesToEverySelectedObjectOrToTheDefaults)
{
    fscreen& overview = screenOf("Overview");
    openView(overview);
    std::vector<ggraphObject*> three;
    for (ggraphObject* o = overview.firstObject(); o && three.size() < 3; o = o->getNext())
        three.push_back(o);
    ASSERT_EQ(three.size(), 3u);
    select(overview, {three[0], three[1], three[2]});
    stationState().modified = 0;
    choose(5);
    for (ggraphObject* o : three)
        EXPECT_EQ(o->getUserLevel(), 6);
    EXPECT_EQ(stationState().modified, 1);

    select(overview, {});
    stationState().modified = 0;
    int32_t before = three[0]->getUserLevel();
    choose(2);
    int32_t level = 0;
    drawingDefaults().userLevel.getOr(level, 0);
    EXPECT_EQ(level, 3);
    EXPECT_EQ(three[0]->getUserLevel(), before);
    EXPECT_EQ(stationState().modified, 0);
    EXPECT_EQ(bar->userLevels().currentIndex(), 2);
}

TEST_F(drawingBar, TheBarFollowsTheActiveScreenWindow)
{
    fscreen& overview = screenOf("Overview");
    fscreen& detail = screenOf("Detail");
    CScreenView& first = openView(overview);
    select(overview, {overview.firstObject()});
    EXPECT_EQ(CScreenView::followed(), &first);
    CScreenView& second = openView(detail);
    EXPECT_EQ(CScreenView::followed(), &second);
    EXPECT_EQ(bar->record(), &drawingDefaults());
    frame->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(first.parentWidget()));
    EXPECT_EQ(CScreenView::followed(), &first);
    EXPECT_EQ(bar->screen(), &overview);
    // No window active, the bar shows the defaults; the window active again,
    // its selection.
    frame->mdiArea()->setActiveSubWindow(nullptr);
    EXPECT_EQ(CScreenView::followed(), nullptr);
    EXPECT_EQ(bar->record(), &drawingDefaults());
    frame->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(first.parentWidget()));
    EXPECT_EQ(CScreenView::followed(), &first);
    EXPECT_EQ(bar->screen(), &overview);
}

// A screen window that goes while the bar follows it, as its screen is
// deleted or the station closed, leaves the bar on the defaults and no
// window followed: one still named would be a window gone, and a window
// later made where it lay would count as followed already and never be.
TEST_F(drawingBar, TheFollowedWindowGoneLeavesTheDefaults)
{
    const std::vector<std::pair<const char*, std::function<void(fscreen&)>>> ways = {
        {"screen's window closed", [](fscreen& s) { closeScreenDocument(s); }},
        {"station closed", [this](fscreen&) { ASSERT_TRUE(frame->closeStation()); }},
    };
    for (const auto& [way, close] : ways) {
        SCOPED_TRACE(way);
        fscreen& overview = screenOf("Overview");
        CScreenView& view = openView(overview);
        select(overview, {overview.firstObject()});
        ASSERT_EQ(CScreenView::followed(), &view);
        ASSERT_EQ(bar->screen(), &overview);
        stationState().modified = 0;
        close(overview);
        EXPECT_EQ(CScreenView::followed(), nullptr);
        EXPECT_EQ(bar->screen(), nullptr);
        EXPECT_EQ(bar->record(), &drawingDefaults());
    }
}

TEST_F(drawingBar, ClosingTheStationShowsTheDefaultsAndTheTimerBlinks)
{
    fscreen& overview = screenOf("Overview");
    openView(overview);
    select(overview, {overview.firstObject()});
    ASSERT_EQ(bar->screen(), &overview);
    bar->tabs().setCurrentIndex(bistateTab);
    auto* registers = bar->pane(bistateTab)->controlAs<QComboBox>(CBistatePropertiesPane::registerList);
    ASSERT_GT(registers->count(), 0);
    stationState().modified = 0;
    ASSERT_TRUE(frame->closeStation());
    EXPECT_EQ(bar->screen(), nullptr);
    EXPECT_EQ(bar->record(), &drawingDefaults());
    // The register lists hold none of the registers that went with it.
    EXPECT_EQ(registers->count(), 0);

    previewValues().bistateState = 2;
    int phase = previewValues().blinkPhase;
    bar->blink();
    EXPECT_NE(previewValues().blinkPhase, phase);
    previewValues() = gpreviewValues{};
}

// Each tick redraws the kinds whose previewed state blinks, and only those.
TEST_F(drawingBar, TheTimerRedrawsTheKindsPreviewedBlinking)
{
    struct heardMasks : stationListener {
        std::vector<unsigned> masks;
        void screenObjectsChanged(int, unsigned kindMask) override { masks.push_back(kindMask); }
    } heard;
    subscribeToStation(heard);
    bar->blink();
    gpreviewValues& v = previewValues();
    v.multistateState = 0;
    v.analogState = 2;
    v.dialState = 5;
    v.markerState = 2;
    bar->blink();
    v.dialState = 8;
    v.markerState = 3;
    v.stringState = 2;
    v.digitalState = 2;
    bar->blink();
    unsubscribeFromStation(heard);
    previewValues() = gpreviewValues{};
    using go = ggraphObject;
    // Nothing but the multistate indicators blinks in the preview's
    // initial states.
    EXPECT_EQ(heard.masks, (std::vector<unsigned>{go::maskMultistate, go::maskAnalog | go::maskDial | go::maskMarker,
                                                  go::maskAnalog | go::maskDial | go::maskDigital | go::maskString}));
}

TEST_F(drawingBar, GetPropertiesFromSelectionMakesTheBistateToolAvailable)
{
    fscreen& overview = screenOf("Overview");
    openView(overview);
    drawingDefaults().reset();
    drawingDefaults().userLevel.set(4);
    EXPECT_FALSE(enabled(32792));
    EXPECT_FALSE(enabled(32804));
    ggraphObject* bistate = objectOfKind(overview, ggraphObject::maskBistate);
    ASSERT_NE(bistate, nullptr);
    select(overview, {bistate});
    ASSERT_TRUE(enabled(32804));
    frame->routeCommand(32804);
    EXPECT_TRUE(enabled(32792));
    EXPECT_TRUE(drawingDefaults().isComplete(4));
    int32_t level = 0;
    drawingDefaults().userLevel.getOr(level, 0);
    EXPECT_EQ(level, 4);

    // The default's register follows its tag into the next station.
    ASSERT_TRUE(frame->closeStation());
    EXPECT_FALSE(drawingDefaults().isComplete(4));
    ASSERT_EQ(frame->openFile(fixtureFile()), 0);
    EXPECT_TRUE(drawingDefaults().isComplete(4));
    EXPECT_EQ(bar->record(), &drawingDefaults());
    drawingDefaults().reset();
}

// The pane shown follows each register added, renamed or deleted where it
// changes, one at a time or many at once; every step leaves the rows, their order (equal titles in the
// register table's order) and the row shown that filling the list again
// from the station gives. A pane not shown fills when it is shown.
TEST_F(drawingBar, RegisterListsFollowEachChangeAsAFullRefillWouldShowThem)
{
    gregister* level = station::registers().find("Level");
    ASSERT_NE(level, nullptr);
    auto define = [](const char* tag, const gobjectType& type, const char* title) {
        gregister* reg = station::registers().define(tag);
        reg->setObjectType(type);
        if (title)
            reg->setTitle(title);
        return reg;
    };
    EXPECT_EQ(bar->pane(analogTab)->controlAs<QComboBox>(registerListId)->count(), 0) << "filled before shown";
    for (int tab : {bistateTab, analogTab}) {
        bar->tabs().setCurrentIndex(tab);
        auto* list = bar->pane(tab)->controlAs<QComboBox>(registerListId);
        ASSERT_NE(list, nullptr);
        int shown = list->findData(QVariant::fromValue<void*>(tab == bistateTab ? static_cast<void*>(level)
                                                                                : level->getAnalogSupplement()));
        ASSERT_GE(shown, 0);
        list->setCurrentIndex(shown);
        emit list->activated(shown);
        auto sameAsRefill = [&](const char* step) {
            shownList followed = shownBy(*list);
            bar->refreshRegisterLists();
            EXPECT_EQ(followed, shownBy(*list)) << step << " in tab " << tab;
        };
        std::string suffix = std::to_string(tab);
        std::vector<gregister*> made;
        for (const char* title : {"Tank level", "tank LEVEL", "aaa", static_cast<const char*>(nullptr)}) {
            std::string tag = "Copy" + std::to_string(made.size()) + "_" + suffix;
            made.push_back(define(tag.c_str(), objectTypes::analogRegister(), title));
            screenEditor()->registerAdded(*made.back());
            sameAsRefill("added");
        }
        gstr before(level->getTitle(true));
        level->setTitle("Zulu");
        screenEditor()->registerChanged(*level, before);
        sameAsRefill("renamed");
        level->setTitle(before);
        screenEditor()->registerChanged(*level, gstrSlice("Zulu"));
        sameAsRefill("renamed back");
        for (gregister* reg : made) {
            station::registers().remove(reg);
            drawingDefaults().forgetRegister(reg);
            screenEditor()->registerRemoved(*reg);
            delete reg;
            sameAsRefill("deleted");
        }
        // Many at once, as Modify Registers adds, renames and deletes them:
        // equal titles among themselves and with the registers kept, and the
        // register shown renamed among them.
        made.clear();
        for (const char* title : {"Tank level", "zz", "tank LEVEL", "Tank level", static_cast<const char*>(nullptr),
                                  "aaa", "zz"})
            made.push_back(define(("Many" + std::to_string(made.size()) + "_" + suffix).c_str(),
                                  objectTypes::analogRegister(), title));
        screenEditor()->registersReplaced({}, made);
        sameAsRefill("added many");
        std::vector<gregister*> renamed{made[1], level, made[4], made[6]};
        std::vector<gstr> titles;
        for (gregister* reg : renamed) {
            titles.emplace_back(reg->getTitle(true));
            reg->setTitle("Tank level");
        }
        screenEditor()->registersReplaced(renamed, renamed);
        sameAsRefill("renamed many");
        for (size_t i = 0; i < renamed.size(); ++i)
            renamed[i]->setTitle(titles[i]);
        screenEditor()->registersReplaced(renamed, renamed);
        sameAsRefill("renamed many back");
        screenEditor()->registersReplaced(made, {});
        for (gregister* reg : made) {
            station::registers().remove(reg);
            drawingDefaults().forgetRegister(reg);
            delete reg;
        }
        sameAsRefill("deleted many");
        // The register shown goes: none is shown.
        gregister* going = define(("Going" + suffix).c_str(), objectTypes::analogRegister(), "Going");
        screenEditor()->registerAdded(*going);
        int row = list->findData(QVariant::fromValue<void*>(tab == bistateTab ? static_cast<void*>(going)
                                                                              : going->getAnalogSupplement()));
        list->setCurrentIndex(row);
        emit list->activated(row);
        station::registers().remove(going);
        drawingDefaults().forgetRegister(going);
        screenEditor()->registerRemoved(*going);
        delete going;
        EXPECT_EQ(list->currentIndex(), -1);
        sameAsRefill("deleted the shown");
    }
}

// Escape and Enter typed into the bar, into its own list or a pane's, belong
// to the frame: the bar keeps its panes, and a register can still be picked.
TEST_F(drawingBar, EscapeAndEnterLeaveTheBarWhole)
{
    bar->tabs().setCurrentIndex(bistateTab);
    CDrawingPane* pane = bar->pane(bistateTab);
    QWidget* targets[] = {&bar->userLevels(), pane->control(registerListId), &bar->tabs()};
    for (QWidget* target : targets) {
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
            QTest::keyClick(target, key);
            SCOPED_TRACE(testing::Message() << target->metaObject()->className() << " key " << key);
            EXPECT_TRUE(bar->isVisible());
            EXPECT_TRUE(pane->isVisible());
            EXPECT_FALSE(bar->hasEnded());
            EXPECT_FALSE(pane->hasEnded());
        }
    }
    EXPECT_GT(pane->controlAs<QComboBox>(registerListId)->count(), 0);
}

// The bar is as wide as its widest pane: a pane wider than its controls
// would widen the bar and leave every tab with an empty band at its right.
TEST_F(drawingBar, EachPaneIsAsWideAsItsControls)
{
    for (int tab = 0; tab < CDrawingPropertiesBar::tabCount; ++tab) {
        bar->tabs().setCurrentIndex(tab);
        QApplication::processEvents();
        CDrawingPane* pane = bar->pane(tab);
        int right = 0;
        for (QWidget* w : pane->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w->isVisibleTo(pane))
                right = std::max(right, w->geometry().right() + 1);
        }
        EXPECT_LE(pane->width() - right, 2 * pane->fontMetrics().averageCharWidth()) << "tab " << tab;
    }
}

TEST_F(drawingBar, BarPictureForAPerson)
{
    fscreen& overview = screenOf("Overview");
    openView(overview);
    select(overview, {objectOfKind(overview, ggraphObject::maskBistate)});
    EXPECT_TRUE(saveScreenshot(frame->grab(), "drawing-properties-bar.png"));
}
