#include "legacy/glegacyMask.h"
#include "legacy/legacyTables.h"
#include "mainFrameFixture.h"
#include "platform/chosenPlace.h"
#include "platform/recordingResponder.h"
#include "platform/settingsStore.h"
#include "platform/sortedItems.h"
#include "shell/CMainFrame.h"
#include "shell/CObjectListCtrl.h"
#include "shell/CSelectDialog.h"
#include "shell/CStationEditorApp.h"
#include "shell/commandIds.h"
#include "shell/listWindowState.h"
#include "shell/objectListSelection.h"
#include "shell/sortedObjectOrders.h"
#include "store/gstationState.h"

#include "support/ui/temporarySettings.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QApplication>
#include <QTest>
#include <QKeyEvent>
#include <QScreen>
#include <QStringList>
#include <climits>
#include <fstream>
#include <functional>
#include <memory>
#include <tuple>
#include <gtest/gtest.h>

namespace {

// A list window over the station's masks that counts what its buttons asked.
class maskList : public CSelectDialog {
public:
    maskList() : CSelectDialog("Select Dialogs\\Masks", 597, 634, "Legacy Data Masks") {}

    bool isShownInLibraryMode() const override { return true; }
    void fillList() override
    {
        for (glegacyMask* m : masks)
            list().insertObject(m, false);
    }

    std::vector<glegacyMask*> masks;
    int edits = 0;
    int deletes = 0;

protected:
    void OnEdit() override { ++edits; }
    void OnDelete() override { ++deletes; }
};

// The objects of the list's rows, top down.
std::vector<gtitledObject*> rowsOf(const CObjectListCtrl& list)
{
    std::vector<gtitledObject*> rows;
    for (int i = 0; i < list.rowCount(); ++i)
        rows.push_back(list.objectAt(i));
    return rows;
}

// The rows as a stable sort by tags or by names orders them.
std::vector<gtitledObject*> stableSorted(std::vector<gtitledObject*> rows, bool byTag)
{
    auto text = [byTag](const gtitledObject* o) { return byTag ? gstrSlice(o->getTag()) : gstrSlice(o->getTitle(true)); };
    std::stable_sort(rows.begin(), rows.end(), [&](const gtitledObject* a, const gtitledObject* b) {
        return compareListed(text(a), text(b), listOrder::collated) < 0;
    });
    return rows;
}

class selectDialog : public testing::Test {
protected:
    void SetUp() override { station::legacyMasks().deleteAll(); }
    void TearDown() override
    {
        station::legacyMasks().deleteAll();
        stationState() = gstationState{};
    }

    glegacyMask* mask(const char* tag, const char* title = nullptr)
    {
        glegacyMask* m = station::legacyMasks().define(tag);
        if (title)
            m->setTitle(title);
        return m;
    }

    static std::vector<std::string> names(const CObjectListCtrl& list)
    {
        std::vector<std::string> out;
        for (int i = 0; i < list.rowCount(); ++i)
            out.emplace_back(list.nameAt(i).view());
        return out;
    }

    temporarySettings temp;
    recordingResponder user;
};

TEST_F(selectDialog, SelectedInsertLandsInSortOrder)
{
    maskList window;
    window.create(nullptr);
    window.masks = {mask("T3", "c"), mask("T1", "A")};
    window.refresh();
    CObjectListCtrl& list = window.list();
    EXPECT_EQ(names(list), (std::vector<std::string>{"A", "c"}));
    EXPECT_EQ(list.getSelectedIndex(), 0);

    EXPECT_EQ(list.insertObject(mask("T2", "b"), true), 1);
    EXPECT_EQ(names(list), (std::vector<std::string>{"A", "b", "c"}));
    EXPECT_EQ(list.getSelectedObject()->getTag().view(), "T2");

    // A row without a title shows its tag; by tag the tags decide.
    list.setSortByTag(true);
    list.sort();
    EXPECT_EQ(list.insertObject(mask("T0"), true), 0);
    EXPECT_EQ(list.nameAt(0).view(), "T0");
    EXPECT_EQ(list.tagAt(3).view(), "T3");
}

// Rows added in one go sort as rows added one by one: equal names keep the
// order the one-by-one insertion gave them, and names that differ only by
// case stand in the collation's order of the cases (capitals first in the
// C locale's order of codes), whatever order they came in.
TEST_F(selectDialog, RowsAddedInOneGoSortAsRowsAddedOneByOne)
{
    std::vector<gtitledObject*> objects = {mask("T1", "same"), mask("T2", "b"), mask("T3", "Same"),
                                           mask("T4", "a"), mask("T5", "same")};
    CObjectListCtrl oneByOne;
    for (gtitledObject* object : objects)
        oneByOne.insertObject(object, false);
    oneByOne.sort();
    CObjectListCtrl together;
    together.insertObjects(objects);
    together.sort();
    std::vector<std::string> tags;
    for (int i = 0; i < together.rowCount(); ++i) {
        EXPECT_EQ(together.objectAt(i), oneByOne.objectAt(i)) << i;
        tags.emplace_back(together.tagAt(i).view());
    }
    EXPECT_EQ(tags, (std::vector<std::string>{"T4", "T2", "T3", "T5", "T1"}));
}

// A window filled while hidden sorts nothing until it is shown or its list
// is read; then its rows and selection are those of a window filled in
// sight.
TEST_F(selectDialog, HiddenWindowSortsWhenShownOrRead)
{
    std::vector<glegacyMask*> masks = {mask("T3", "c"), mask("T1", "A"), mask("T4", "B"), mask("T2", "b")};
    maskList inSight;
    maskList shownLater;
    maskList readLater;
    for (maskList* window : {&inSight, &shownLater, &readLater}) {
        window->create(nullptr);
        window->masks = masks;
    }
    inSight.show();
    long sorts = sortedObjectOrders::sortsMade();
    shownLater.refresh();
    readLater.refresh();
    EXPECT_EQ(sortedObjectOrders::sortsMade(), sorts);
    EXPECT_TRUE(shownLater.isControlEnabled(CSelectDialog::editId));
    inSight.refresh();
    EXPECT_GT(sortedObjectOrders::sortsMade(), sorts);

    sorts = sortedObjectOrders::sortsMade();
    shownLater.show();
    EXPECT_GT(sortedObjectOrders::sortsMade(), sorts);
    for (maskList* window : {&shownLater, &readLater}) {
        EXPECT_EQ(rowsOf(window->list()), rowsOf(inSight.list()));
        EXPECT_EQ(window->list().selectedObjects(), inSight.list().selectedObjects());
    }
    EXPECT_EQ(readLater.list().nameAt(0).view(), "A");
    EXPECT_EQ(readLater.list().nameAt(3).view(), "c");
}

// A key typed into the list, pressed at the time the window system stamps
// on it (0: none).
void typeKey(CObjectListCtrl& list, QChar c, quint64 pressedAt)
{
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    key.setTimestamp(pressedAt);
    QApplication::sendEvent(&list, &key);
}

// Typing finds the first row, from the one after the current row on, whose
// text in the column the list is sorted by starts with what was typed, case
// ignored; a letter typed again goes on to the next row that starts with it
// where none starts with the letters typed. Whether a letter adds to the
// typed text is the user's pace, as the key presses were stamped, however
// long the editor took over each; keys without a stamp count the time since
// the last search ended.
TEST_F(selectDialog, TypingFindsARowByTheSortedColumnAtTheUsersPace)
{
    int interval = QApplication::keyboardInputInterval();
    struct row {
        const char* what;
        bool byTag;
        const char* typed;
        int apart; // ms between the stamps; 0: no stamps
        const char* found; // the tag of the current row after
    };
    const row rows[] = {
        {"a tag, at the user's pace", true, "__SUM", 10, "__SUMREG"},
        {"a tag, each letter anew", true, "__SUM", 100, "M7"},
        {"a name, at the user's pace", false, "sumi", 10, "PUMP_1"},
        {"a name, case ignored", false, "SUMIFHAM", 10, "PUMP_1"},
        {"nothing starts so", true, "__SUX", 10, "__SUB"},
        {"a letter again, a row starts so", true, "mm", 10, "MM"},
        {"a letter again, none starts so", true, "ss", 10, "SUMIFHAM"},
        {"keys without stamps", true, "__SUM", 0, "__SUMREG"},
    };
    std::vector<gtitledObject*> objects = {mask("PUMP_1", "sumifham muwho"), mask("SUMIFHAM", "alpha"),
                                           mask("__SUMREG"), mask("__SUB", "zulu"), mask("M7", "Mixer"),
                                           mask("MM", "Mm"), mask("\xE9T", "Sum"), mask("S2", "s2")};
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        // Stamped keys wait longer than the pause that starts a search
        // anew, as keys wait for a slow editor.
        QApplication::setKeyboardInputInterval(r.apart != 0 ? 40 : 5000);
        CObjectListCtrl list;
        list.setSortByTag(r.byTag);
        list.fillSorted(objects);
        list.setCurrentIndex(list.model()->index(list.rowCount() - 1, 0));
        quint64 at = 1000;
        for (QChar c : QString::fromLatin1(r.typed)) {
            if (r.apart != 0)
                QTest::qWait(60);
            typeKey(list, c, r.apart != 0 ? at += static_cast<quint64>(r.apart) : 0);
        }
        EXPECT_EQ(gstr(list.objectAt(list.currentIndex().row())->getTag()).view(), r.found);
    }
    QApplication::setKeyboardInputInterval(interval);
}

TEST_F(selectDialog, DeleteReselectsAndReportsAnEmptyList)
{
    maskList window;
    window.create(nullptr);
    window.masks = {mask("a"), mask("b"), mask("c")};
    window.refresh();
    CObjectListCtrl& list = window.list();
    list.selectRow(2);
    EXPECT_EQ(list.deleteRow(2, true), 0);
    EXPECT_EQ(list.getSelectedIndex(), 1);
    EXPECT_EQ(list.deleteObjectRow(window.masks[0], false), 0);
    EXPECT_EQ(list.getSelectedIndex(), 0);
    EXPECT_EQ(list.deleteRow(0, true), 1);
    EXPECT_EQ(list.rowCount(), 0);
}

// Rows deleted in one go, a few or many, from a list that shows a shared
// order or one sorted of its own: the rows left keep their selection, runs
// that come to touch as one, and the current row stays on its object.
TEST_F(selectDialog, DeletedRowsLeaveTheSelectionOnTheRowsLeft)
{
    std::vector<gtitledObject*> objects;
    for (int i = 0; i < 40; ++i)
        objects.push_back(mask(("T" + std::to_string(100 + i)).c_str()));
    std::vector<int> everyOther;
    for (int i = 0; i < 40; i += 2)
        everyOther.push_back(i);
    struct row {
        const char* what;
        std::vector<int> selected;
        int current;
        std::vector<int> going;
        bool shared;
        int ranges;
    };
    const row rows[] = {
        {"a few from a shared order", {1, 2, 3, 10, 11}, 3, {2, 5}, true, 2},
        {"a few from an order of its own", {1, 2, 3, 10, 11}, 10, {2, 5}, false, 2},
        {"runs that come to touch", {1, 3, 5}, 1, {2, 4}, true, 1},
        // A list that shows its shared order again has lost the selection
        // Qt kept: a lone run comes back as well as several.
        {"one run from a shared order", {4, 5, 6}, 5, {2, 5}, true, 1},
        {"one row from a shared order", {7}, 7, {0}, true, 1},
        {"one run from an order of its own", {4, 5, 6}, 4, {2, 5}, false, 1},
        {"rows selected from the bottom up", {11, 10, 3, 1}, 10, {2}, false, 2},
        {"the current row goes", {4, 5}, 5, {5, 39}, false, 1},
        {"many", {0, 1, 2, 3, 20, 21, 22}, 21, everyOther, true, 2},
        {"many, nothing selected", {}, -1, everyOther, false, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        CObjectListCtrl window;
        window.fillSorted(objects);
        CObjectListCtrl list;
        list.setSelectionMode(QAbstractItemView::ExtendedSelection);
        if (r.shared) {
            ASSERT_TRUE(list.fillShared(window));
        } else {
            list.insertObjects(objects);
            list.sort();
        }
        for (int i : r.selected)
            list.selectionModel()->select(list.model()->index(i, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        if (r.current >= 0)
            list.selectionModel()->setCurrentIndex(list.model()->index(r.current, 0), QItemSelectionModel::NoUpdate);
        std::vector<gtitledObject*> going;
        for (int i : r.going)
            going.push_back(objects[static_cast<size_t>(i)]);
        auto stays = [&](int i) { return std::find(r.going.begin(), r.going.end(), i) == r.going.end(); };
        std::vector<gtitledObject*> left;
        std::vector<gtitledObject*> selected;
        for (int i = 0; i < 40; ++i) {
            if (stays(i))
                left.push_back(objects[static_cast<size_t>(i)]);
            if (stays(i) && std::find(r.selected.begin(), r.selected.end(), i) != r.selected.end())
                selected.push_back(objects[static_cast<size_t>(i)]);
        }
        list.deleteObjectRows(going);
        std::vector<gtitledObject*> shown;
        for (int i = 0; i < list.rowCount(); ++i)
            shown.push_back(list.objectAt(i));
        EXPECT_EQ(shown, left);
        EXPECT_EQ(list.selectedObjects(), selected);
        EXPECT_EQ(list.selectionModel()->selection().size(), r.ranges);
        gtitledObject* current = r.current >= 0 && stays(r.current) ? objects[static_cast<size_t>(r.current)] : nullptr;
        EXPECT_EQ(list.objectAt(list.currentIndex().row()), current);
    }
}

TEST_F(selectDialog, RenamedObjectMovesToItsPlace)
{
    maskList window;
    window.create(nullptr);
    glegacyMask* first = mask("a", "Alpha");
    window.masks = {first, mask("b", "Beta")};
    window.refresh();
    CObjectListCtrl& list = window.list();
    first->setTitle("Zulu");
    EXPECT_EQ(list.updateRow(0), 1);
    EXPECT_EQ(names(list), (std::vector<std::string>{"Beta", "Zulu"}));
    first->setTitle("Omega");
    list.renameObjectRow(first);
    EXPECT_EQ(list.nameAt(1).view(), "Omega");
}

// A row renamed, inserted or deleted one at a time lands where a stable sort
// of the rows puts it (equal names keep their order, an inserted row goes
// after its equals), with the selection and the current row on the same
// objects; its row is found by its object whether or not its name changed.
TEST_F(selectDialog, EachChangeLeavesTheRowsAsSortingTheWholeListWould)
{
    const char* names[] = {"Pump", "pump", "Alpha", "Valve", "alpha", "Tank level", "Zeta", "\xE9t\xE9"};
    std::vector<gtitledObject*> objects;
    for (int i = 0; i < 40; ++i)
        objects.push_back(mask(("T" + std::to_string(i)).c_str(), names[(i * 5) % std::size(names)]));
    CObjectListCtrl list;
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    list.fillSorted(objects);
    std::vector<gtitledObject*> expected = stableSorted({objects.rbegin(), objects.rend()}, false);
    ASSERT_EQ(rowsOf(list), expected);
    std::vector<gtitledObject*> selected = {objects[3], objects[17], objects[30]};
    gtitledObject* current = objects[17];
    selectObjects(list, selected);
    list.selectionModel()->setCurrentIndex(list.model()->index(list.indexOf(current), 0),
                                           QItemSelectionModel::NoUpdate);
    auto selectedInOrder = [&] {
        std::vector<gtitledObject*> inOrder;
        for (gtitledObject* object : expected) {
            if (std::find(selected.begin(), selected.end(), object) != selected.end())
                inOrder.push_back(object);
        }
        return inOrder;
    };
    const char* renames[] = {"pump", "Aardvark", "Zulu", "PUMP", "Tank Level", "alpha", "\xE9T\xE9", "Zeta"};
    for (int step = 0; step < 24; ++step) {
        gtitledObject* object = objects[static_cast<size_t>(step * 7 % objects.size())];
        object->setTitle(renames[step % std::size(renames)]);
        int at = list.updateRow(list.indexOf(object));
        EXPECT_EQ(list.objectAt(at), object);
        expected = stableSorted(expected, false);
        if (step % 6 == 5) {
            gtitledObject* made = mask(("N" + std::to_string(step)).c_str(), names[step % std::size(names)]);
            int row = list.insertObject(made, false);
            EXPECT_EQ(list.objectAt(row), made);
            expected.push_back(made);
            expected = stableSorted(expected, false);
        }
        if (step % 8 == 7) {
            list.deleteObjectRow(object, true);
            std::erase(expected, object);
        }
        ASSERT_EQ(rowsOf(list), expected) << "step " << step;
        EXPECT_EQ(list.selectedObjects(), selectedInOrder()) << "step " << step;
        EXPECT_EQ(list.objectAt(list.currentIndex().row()), current) << "step " << step;
    }
}

// Whatever order of a set a list takes from the orders it shares with
// other lists of the set, its rows are those a plain stable sort of its
// previous rows by the clicked column gives; a list filled from the shared
// orders holds what sorting the objects afresh gives. Equal names in any
// letter case and tags equal but for case are the rows where a shared
// order could differ; texts longer than a sort key holds, alike for that
// length, and texts beyond ASCII are those whose order the keys leave open.
TEST_F(selectDialog, SharedOrdersAreThoseAPlainStableSortGives)
{
    const char* titles[] = {"Pump", "pump", nullptr, "Valve", "\xE9t\xE9", "PUMP", "Alpha", "valve",
                            "Boiler feed pump running", "BOILER FEED PUMP RUNNING", "Boiler feed pump runnin",
                            "Boiler feed pump r\xE9gl\xE9" "e"};
    const char* tags[] = {"T3", "t3", "B1", "b1", "A9", "\xC9t", "Z", "T1", "Boiler_feed_pump_A", "BOILER_FEED_PUMP_a"};
    std::vector<gtitledObject*> objects;
    for (int round = 0; round < 6; ++round) {
        for (size_t i = 0; i < std::size(tags); ++i) {
            std::string tag = std::string(tags[i]) + std::to_string(round);
            objects.push_back(mask(tag.c_str(), titles[(i + static_cast<size_t>(round)) % std::size(titles)]));
        }
    }
    std::vector<gtitledObject*> gathered(objects.rbegin(), objects.rend());
    // Each list's columns: the column it is filled in, then the clicks.
    struct sequence {
        bool filledByTag;
        std::vector<bool> clicks;
    };
    const sequence sequences[] = {
        {false, {true, false, true, false}},
        {true, {false, true, false}},
        {false, {false, true, true, false, false}},
    };
    for (const sequence& seq : sequences) {
        CObjectListCtrl window;
        window.setSortByTag(seq.filledByTag);
        window.insertObjects(objects);
        window.sort();
        ASSERT_EQ(rowsOf(window), stableSorted(gathered, seq.filledByTag));
        for (bool byTag : seq.clicks) {
            std::vector<gtitledObject*> before = rowsOf(window);
            window.setSortByTag(byTag);
            window.sort();
            ASSERT_EQ(rowsOf(window), stableSorted(before, byTag)) << seq.filledByTag << " then " << byTag;
            for (bool dialogByTag : {false, true}) {
                CObjectListCtrl dialog;
                dialog.setSortByTag(dialogByTag);
                ASSERT_TRUE(dialog.fillShared(window));
                EXPECT_EQ(rowsOf(dialog), stableSorted(gathered, dialogByTag)) << dialogByTag;
                dialog.setSortByTag(!dialogByTag);
                dialog.sort();
                EXPECT_EQ(rowsOf(dialog), stableSorted(stableSorted(gathered, dialogByTag), !dialogByTag));
            }
        }
    }
}

// A list tells the orders it shares of every change to its objects: a list
// filled from them after the change sorts nothing and shows the rows the
// changed list shows, and so does a list that took its rows from them
// before. Another list told of the same change, as a batch dialog tells its
// list and the window's, changes nothing more, and a click on either sorts
// as a stable sort does. A list never sorted since its objects came has
// nothing to share.
TEST_F(selectDialog, ChangedListsKeepSharingTheirOrders)
{
    const char* names[] = {"Pump", "pump", "Alpha", "Valve", "\xE9t\xE9", "Zeta"};
    std::vector<gtitledObject*> objects;
    for (int i = 0; i < 30; ++i)
        objects.push_back(mask(("T" + std::to_string(i)).c_str(), names[i % std::size(names)]));
    auto byName = [](const gtitledObject* a, const gtitledObject* b) {
        return compareListed(a->getTitle(true), b->getTitle(true), listOrder::collated) < 0;
    };
    auto sameObjects = [](std::vector<gtitledObject*> a, std::vector<gtitledObject*> b) {
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        return a == b;
    };
    auto made = [&](const char* prefix, int count) {
        std::vector<gtitledObject*> masks;
        for (int i = 0; i < count; ++i)
            masks.push_back(mask((prefix + std::to_string(i)).c_str(), names[i % std::size(names)]));
        return masks;
    };
    struct change {
        const char* what;
        std::function<void(CObjectListCtrl&)> make;
    };
    const change changes[] = {
        {"one inserted", [&](CObjectListCtrl& l) { l.insertObject(made("N", 1).front(), true); }},
        {"one deleted", [](CObjectListCtrl& l) { l.deleteRow(3, true); }},
        {"one deleted by its object", [&](CObjectListCtrl& l) { l.deleteObjectRow(objects[7], false); }},
        {"one renamed",
         [&](CObjectListCtrl& l) {
             objects[4]->setTitle("Pump");
             l.updateRow(l.indexOf(objects[4]));
         }},
        {"many inserted",
         [&](CObjectListCtrl& l) {
             l.insertObjects(made("M", 20));
             l.sort();
         }},
        {"many deleted", [&](CObjectListCtrl& l) { l.deleteObjectRows({objects.begin() + 5, objects.begin() + 27}); }},
        {"many renamed",
         [&](CObjectListCtrl& l) {
             std::vector<gtitledObject*> renamed(objects.begin() + 2, objects.begin() + 25);
             for (gtitledObject* object : renamed)
                 object->setTitle(names[(object->getTag().length() * 5) % std::size(names)]);
             l.renameObjectRows(renamed);
             l.sort();
         }},
    };
    for (const change& c : changes) {
        SCOPED_TRACE(c.what);
        CObjectListCtrl window;
        window.fillSorted(objects);
        CObjectListCtrl before;
        ASSERT_TRUE(before.fillShared(window));
        long sorts = sortedObjectOrders::sortsMade();
        c.make(window);
        EXPECT_EQ(rowsOf(before), rowsOf(window));
        CObjectListCtrl dialog;
        ASSERT_TRUE(dialog.fillShared(window));
        EXPECT_EQ(sortedObjectOrders::sortsMade(), sorts);
        std::vector<gtitledObject*> shown = rowsOf(dialog);
        EXPECT_EQ(shown, rowsOf(window));
        EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end(), byName));
    }

    // Changes made as a batch dialog makes them, in its list and then in
    // the window's; each list then sorts by tag what it shows.
    CObjectListCtrl window;
    window.fillSorted(objects);
    CObjectListCtrl dialog;
    ASSERT_TRUE(dialog.fillShared(window));
    std::vector<gtitledObject*> added = made("D", 6);
    std::vector<gtitledObject*> going(objects.begin() + 1, objects.begin() + 4);
    for (CObjectListCtrl* list : {&dialog, &window}) {
        list->insertObjects(added);
        list->sort();
        list->deleteObjectRows(going);
        list->renameObjectRows({objects[9]});
        list->sort();
    }
    objects[9]->setTitle("Alpha");
    for (CObjectListCtrl* list : {&dialog, &window}) {
        list->renameObjectRows({objects[9]});
        list->sort();
        std::vector<gtitledObject*> byTag = rowsOf(*list);
        std::stable_sort(byTag.begin(), byTag.end(), [](const gtitledObject* a, const gtitledObject* b) {
            return compareListed(a->getTag(), b->getTag(), listOrder::collated) < 0;
        });
        list->setSortByTag(true);
        list->sort();
        EXPECT_EQ(rowsOf(*list), byTag);
    }
    CObjectListCtrl after;
    ASSERT_TRUE(after.fillShared(window));
    EXPECT_TRUE(sameObjects(rowsOf(after), rowsOf(window)));
    CObjectListCtrl unsorted;
    unsorted.insertObjects(objects);
    CObjectListCtrl other;
    EXPECT_FALSE(other.fillShared(unsorted));
    unsorted.sort();
    EXPECT_TRUE(other.fillShared(unsorted));
    unsorted.clear();
    EXPECT_FALSE(other.fillShared(unsorted));
}

// The orders clicks made follow the changes to the set without a sort: each
// is what a stable sort of the other column's order, as the change left
// it, gives, and where the texts of a column are distinct, what sorting the
// objects afresh gives. A list window that showed one and made a one-row
// change alike shows it still: its next click sorts nothing where the tags
// are distinct, and always gives the rows a stable sort of its rows gives.
TEST_F(selectDialog, ClickOrdersFollowChangesAsAFreshSortOrdersThem)
{
    const char* names[] = {"Pump", "pump", "Alpha", "Valve", "\xE9t\xE9", "Zeta"};
    using column = sortedObjectOrders::column;
    using source = sortedObjectOrders::source;
    struct kind {
        const char* what;
        bool distinctTags;
        bool distinctNames;
    };
    const kind kinds[] = {{"distinct tags", true, false}, {"distinct names", false, true}, {"neither", false, false}};
    for (const kind& k : kinds) {
        SCOPED_TRACE(k.what);
        station::legacyMasks().deleteAll();
        int count = 0;
        // Tags equal but for case where they are not distinct.
        auto tagOf = [&](int n) { return (k.distinctTags || n % 2 ? "T" : "t") + std::to_string(k.distinctTags ? n : n / 2); };
        auto nameOf = [&](int n) { return k.distinctNames ? "Name " + std::to_string(n) : std::string(names[n % std::size(names)]); };
        auto make = [&](int n) {
            std::vector<gtitledObject*> masks;
            for (int i = 0; i < n; ++i, ++count)
                masks.push_back(mask(tagOf(count).c_str(), nameOf(count).c_str()));
            return masks;
        };
        std::vector<gtitledObject*> objects = make(40);
        sortedObjectOrders orders(objects);
        orders.rows(column::name, source::filled);
        orders.rows(column::tag, source::filled);
        orders.rows(column::tag, source::resorted);
        orders.rows(column::name, source::resorted);
        // Each to a new name, or to the name of the object before it.
        auto rename = [&](std::vector<gtitledObject*> renamed, bool toEqual) {
            for (gtitledObject* object : renamed) {
                auto at = std::find(objects.begin(), objects.end(), object);
                object->setTitle(toEqual ? gstr((*(at - 1))->getTitle(true)) : gstr(("Renamed " + std::to_string(++count)).c_str()));
            }
            orders.rename(renamed);
        };
        struct change {
            const char* what;
            std::function<void()> make;
            bool keepsDistinct;
        };
        const change changes[] = {
            {"one inserted",
             [&] {
                 std::vector<gtitledObject*> added = make(1);
                 orders.insert(added);
                 objects.push_back(added.front());
             },
             true},
            {"one deleted", [&] { orders.erase({objects[5]}); objects.erase(objects.begin() + 5); }, true},
            {"one renamed", [&] { rename({objects[7]}, false); }, true},
            {"many inserted",
             [&] {
                 std::vector<gtitledObject*> added = make(20);
                 orders.insert(added);
                 objects.insert(objects.end(), added.begin(), added.end());
             },
             true},
            {"many deleted",
             [&] {
                 orders.erase({objects.begin() + 10, objects.begin() + 28});
                 objects.erase(objects.begin() + 10, objects.begin() + 28);
             },
             true},
            {"many renamed", [&] { rename({objects.begin() + 3, objects.begin() + 20}, false); }, true},
            {"one renamed to another's name", [&] { rename({objects[2]}, true); }, false},
        };
        bool distinct = true;
        for (const change& c : changes) {
            SCOPED_TRACE(c.what);
            c.make();
            distinct = distinct && c.keepsDistinct;
            for (bool byTag : {true, false}) {
                long sorts = sortedObjectOrders::sortsMade();
                std::vector<gtitledObject*> got = orders.rows(byTag ? column::tag : column::name, source::resorted);
                EXPECT_EQ(sortedObjectOrders::sortsMade(), sorts) << byTag;
                EXPECT_EQ(got, stableSorted(orders.rows(byTag ? column::name : column::tag, source::filled), byTag));
                if (k.distinctTags || (k.distinctNames && distinct)) {
                    EXPECT_EQ(got, stableSorted(stableSorted(objects, !byTag), byTag)) << byTag;
                }
            }
        }

        CObjectListCtrl window;
        window.fillSorted(objects);
        for (bool byTag : {true, false}) {
            window.setSortByTag(byTag);
            window.sort();
        }
        const std::function<void()> edits[] = {
            [&] { window.deleteRow(4, true); },
            [&] {
                window.objectAt(6)->setTitle(("Renamed " + std::to_string(++count)).c_str());
                window.updateRow(6);
            },
            [&] {
                ++count;
                window.insertObject(mask(("N" + std::to_string(count)).c_str(), ("New " + std::to_string(count)).c_str()), true);
            },
        };
        for (const auto& edit : edits) {
            for (bool byTag : {true, false}) {
                window.setSortByTag(!byTag);
                window.sort();
                edit();
                std::vector<gtitledObject*> before = rowsOf(window);
                long sorts = sortedObjectOrders::sortsMade();
                window.setSortByTag(byTag);
                window.sort();
                EXPECT_EQ(rowsOf(window), stableSorted(before, byTag)) << byTag;
                if (k.distinctTags) {
                    EXPECT_EQ(sortedObjectOrders::sortsMade(), sorts) << byTag;
                }
            }
        }
    }
}

TEST_F(selectDialog, ButtonsFollowTheSelectionAndTheKeyboard)
{
    maskList window;
    window.create(nullptr);
    EXPECT_FALSE(window.isControlEnabled(CSelectDialog::editId));
    window.masks = {mask("a")};
    window.refresh();
    EXPECT_TRUE(window.isControlEnabled(CSelectDialog::editId));
    EXPECT_TRUE(window.isControlEnabled(CSelectDialog::deleteId));
    window.list().clearSelection();
    EXPECT_FALSE(window.isControlEnabled(CSelectDialog::editId));
    EXPECT_FALSE(window.isControlEnabled(CSelectDialog::deleteId));
    window.list().selectRow(0);
    EXPECT_TRUE(window.isControlEnabled(CSelectDialog::editId));
    window.emptyList();
    EXPECT_FALSE(window.isControlEnabled(CSelectDialog::duplicateId));
    EXPECT_EQ(window.list().rowCount(), 0);

    // A double click and Enter on the current row open it, as Qt's item
    // views activate a row; Enter opens a row not selected too, and selects
    // it.
    window.refresh();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QRect first = window.list().visualRect(window.list().model()->index(0, 0));
    QTest::mouseClick(window.list().viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseDClick(window.list().viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(window.edits, 1);
    window.list().clearSelection();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&window.list(), &enter);
    EXPECT_EQ(window.edits, 2);
    EXPECT_EQ(window.list().getSelectedIndex(), 0);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(&window.list(), &del);
    EXPECT_EQ(window.deletes, 1);
    window.sendCommand(CSelectDialog::closeId);
    EXPECT_TRUE(window.isHidden());
}

TEST_F(selectDialog, NewObjectIsSelectedAndTheStationModified)
{
    maskList window;
    window.create(nullptr);
    window.addNewObject(mask("n", "New one"));
    EXPECT_EQ(stationState().modified, 1);
    EXPECT_EQ(window.list().getSelectedIndex(), 0);
    EXPECT_TRUE(window.isControlEnabled(CSelectDialog::editId));
}

TEST_F(selectDialog, ColumnsAndSortOrderAreRemembered)
{
    writeProfileInt("Select Dialogs\\Masks", "SortByTag", 1);
    writeProfileInt("Select Dialogs\\Masks", "Column1", 150);
    int widths[2] = {};
    {
        maskList window;
        window.create(nullptr);
        EXPECT_TRUE(window.list().sortByTag());
        EXPECT_EQ(window.list().columnWidth(0), 150);
        // A click on the Name header sorts by name.
        emit window.list().header()->sectionClicked(0);
        EXPECT_FALSE(window.list().sortByTag());
        window.show();
        widths[0] = window.list().columnWidth(0);
        widths[1] = window.list().columnWidth(1);
    }
    EXPECT_EQ(profileInt("Select Dialogs\\Masks", "SortByTag", -1), 0);
    EXPECT_EQ(profileInt("Select Dialogs\\Masks", "Column1", -1), widths[0]);
    EXPECT_EQ(profileInt("Select Dialogs\\Masks", "Column2", -1), widths[1]);
}

// Sessions in which the user never opened a list window must not leave it a
// place: the next session would take that for one the user chose.
TEST_F(selectDialog, AWindowNeverShownLeavesItsSectionAsItWas)
{
    const char* section = "Select Dialogs\\Masks";
    const char* values[] = {"PosX", "PosY", "SizeX", "SizeY", "Column1", "Column2", "SortByTag"};
    for (bool placed : {false, true}) {
        SCOPED_TRACE(placed ? "placed before" : "nothing saved");
        if (placed) {
            for (const char* value : values)
                writeProfileInt(section, value, 1);
        }
        {
            maskList window;
            window.create(nullptr);
            window.refresh();
        }
        for (const char* value : values)
            EXPECT_EQ(profileInt(section, value, -1), placed ? 1 : -1) << value;
    }
}

// The place saved is the frame's, which restoring moves back to: the title
// bar comes back where the user left it, session after session.
TEST_F(selectDialog, AShownWindowComesBackWhereTheUserLeftIt)
{
    const char* section = "Select Dialogs\\Masks";
    QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    QRect left;
    {
        maskList window;
        window.create(nullptr);
        window.show();
        window.move(room.topLeft() + QPoint(30, 40));
        window.resize(320, 260);
        QCoreApplication::processEvents();
        left = window.frameGeometry();
    }
    EXPECT_EQ(profileInt(section, "PosX", -1), left.x());
    EXPECT_EQ(profileInt(section, "PosY", -1), left.y());
    EXPECT_EQ(profileInt(section, "SizeX", -1), 320);
    EXPECT_EQ(profileInt(section, "SizeY", -1), 260);
    for (int session = 2; session <= 3; ++session) {
        SCOPED_TRACE(session);
        maskList window;
        window.create(nullptr);
        window.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(window.frameGeometry(), left);
        EXPECT_EQ(window.size(), QSize(320, 260));
    }
    EXPECT_EQ(profileInt(section, "PosX", -1), left.x());
    EXPECT_EQ(profileInt(section, "PosY", -1), left.y());
    EXPECT_EQ(profileInt(section, "SizeX", -1), 320);
    EXPECT_EQ(profileInt(section, "SizeY", -1), 260);
}

// A monitor that is gone or a smaller screen must not leave a window where
// the user cannot take hold of it; one the user can still drag stays put.
TEST_F(selectDialog, APlaceWhoseTitleBarNoScreenShowsComesOntoTheScreen)
{
    QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    struct placeCase {
        const char* name;
        QPoint at;
        QSize size;
        bool stays;
    } cases[] = {
        {"top left corner", room.topLeft(), {300, 200}, true},
        {"half beyond the right edge", {room.right() - 150, room.top() + 50}, {300, 200}, true},
        {"on a monitor to the right", {room.right() + 400, room.top() + 100}, {300, 200}, false},
        {"below the bottom edge", {room.left() + 20, room.bottom() + 1}, {300, 200}, false},
        {"title bar cut by the bottom edge", {room.left() + 20, room.bottom() - 4}, {300, 200}, false},
        {"larger than the screen, far away", {4 * room.width(), 4 * room.height()}, 2 * room.size(), false},
        {"at the end of the numbers", {INT_MAX, INT_MAX}, {INT_MAX, INT_MAX}, false},
    };
    for (const placeCase& c : cases) {
        SCOPED_TRACE(c.name);
        writeProfileInt("Select Dialogs\\Masks", "PosX", c.at.x());
        writeProfileInt("Select Dialogs\\Masks", "PosY", c.at.y());
        writeProfileInt("Select Dialogs\\Masks", "SizeX", c.size.width());
        writeProfileInt("Select Dialogs\\Masks", "SizeY", c.size.height());
        maskList window;
        window.create(nullptr);
        window.show();
        QCoreApplication::processEvents();
        QRect frame = window.frameGeometry();
        if (c.stays) {
            EXPECT_EQ(frame.topLeft(), c.at);
            EXPECT_EQ(window.size(), c.size);
            continue;
        }
        EXPECT_TRUE(room.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        EXPECT_GE(window.width(), window.minimumWidth());
    }
}

// A first session that opened two list windows and never the others; in
// the next every list window opens wholly on the screen, the two where the
// user left them.
TEST_F(mainFrameTest, ListWindowsNeverShownOpenOnTheScreenInTheNextSession)
{
    QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    frame->routeCommand(commandIds::viewPorts);
    frame->routeCommand(commandIds::viewRegisters);
    CSelectDialog* ports = frame->listWindowAt(mainWindow::serialPorts);
    ports->move(room.topLeft() + QPoint(room.width() / 3, room.height() / 4));
    QCoreApplication::processEvents();
    QRect portsLeft = ports->frameGeometry();
    app.reset();

    for (const char* shown : {"Select Dialogs\\Ports", "Select Dialogs\\Registers"})
        EXPECT_GE(profileInt(shown, "PosX", -1), 0) << shown;
    for (const char* unseen : {"Select Dialogs\\Screens", "Select Dialogs\\Programs", "Select Dialogs\\Devices",
                               "Select Dialogs\\Requests", "Select Dialogs\\Parameters", "Select Dialogs\\Masks",
                               "Select Dialogs\\Drivers"}) {
        for (const char* value : {"PosX", "PosY", "SizeX", "SizeY"})
            EXPECT_EQ(profileInt(unseen, value, -1), -1) << unseen << " " << value;
    }

    app = std::make_unique<CStationEditorApp>();
    ASSERT_TRUE(app->InitInstance({"-nologo"}));
    frame = app->mainFrame();
    for (int which = 0; which < mainWindow::listWindowCount; ++which) {
        CSelectDialog* window = frame->listWindowAt(static_cast<mainWindow::listWindow>(which));
        window->show();
        QCoreApplication::processEvents();
        QRect at = window->frameGeometry();
        EXPECT_TRUE(room.contains(at)) << window->section() << " at " << at.x() << "," << at.y();
    }
    EXPECT_EQ(frame->listWindowAt(mainWindow::serialPorts)->frameGeometry(), portsLeft);
}

// A place saved before each section kept its screen was saved on the main
// frame's screen of that session. From a screen half as wide it keeps its
// share of the screen; its size and columns are the program's pixels,
// whatever the screen.
TEST_F(selectDialog, APlaceFromAnotherScreenKeepsItsShareAndItsSize)
{
    QSize screen = placeScreenSize();
    writeProfileInt(barSummarySection, "ScreenCX", screen.width() / 2);
    writeProfileInt(barSummarySection, "ScreenCY", screen.height());
    writeProfileInt("Select Dialogs\\Masks", "PosX", 100);
    writeProfileInt("Select Dialogs\\Masks", "PosY", 60);
    writeProfileInt("Select Dialogs\\Masks", "SizeX", 400);
    writeProfileInt("Select Dialogs\\Masks", "SizeY", 300);
    writeProfileInt("Select Dialogs\\Masks", "Column2", 60);
    maskList window;
    window.create(nullptr);
    EXPECT_NEAR(window.x(), 200, 1);
    EXPECT_EQ(window.y(), 60);
    EXPECT_EQ(window.size(), QSize(400, 300));
    EXPECT_EQ(window.list().columnWidth(1), 60);
}

TEST_F(selectDialog, WithoutAFullPlacementTheWindowKeepsItsOwnButItsColumns)
{
    writeProfileInt("Select Dialogs\\Masks", "PosX", 100);
    writeProfileInt("Select Dialogs\\Masks", "Column1", 77);
    maskList plain;
    QRect own = plain.geometry();
    maskList window;
    window.create(nullptr);
    EXPECT_EQ(window.geometry(), own);
    EXPECT_EQ(window.list().columnWidth(0), 77);
}

TEST_F(selectDialog, ResizingKeepsButtonsAtTheRightEdgeAboveTheMinimum)
{
    maskList window;
    window.create(nullptr);
    window.show();
    QWidget* close = window.control(CSelectDialog::closeId);
    int rightGap = window.width() - close->x();
    int listGap = window.width() - window.list().geometry().right();
    window.resize(window.width() + 120, window.height() + 80);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.width() - close->x(), rightGap);
    EXPECT_EQ(window.width() - window.list().geometry().right(), listGap);
    EXPECT_EQ(window.minimumSize(), window.minimumTrackSize());
    QWidget* newButton = window.control(CSelectDialog::newId);
    EXPECT_GE(window.minimumTrackSize().width(), 2 * newButton->width());
    EXPECT_EQ(window.minimumTrackSize().height(), newButton->geometry().bottom() + 1 + close->y());
    // At its smallest the list still shows each column's header beside the
    // buttons.
    window.resize(window.minimumSize());
    QCoreApplication::processEvents();
    QHeaderView& header = *window.list().header();
    int headers = header.sectionSizeHint(0) + header.sectionSizeHint(1);
    EXPECT_GE(window.list().viewport()->width(), headers);
    EXPECT_LT(window.list().geometry().right(), close->x());
}

TEST_F(selectDialog, FarOffsetsAreTakenAsTheTemplatesOwn)
{
    EXPECT_EQ(CFittedListCtrl::fittedWidthOffset(-101), -83);
    EXPECT_EQ(CFittedListCtrl::fittedWidthOffset(-100), -100);
    EXPECT_EQ(CFittedListCtrl::fittedHeightOffset(-150), -2);
    EXPECT_EQ(CFittedListCtrl::fittedHeightOffset(-8), -8);
}

TEST_F(selectDialog, LibraryModeHidesTheStationListsAndFillsTheDriverLists)
{
    std::string library = temp.folder() + "/drivers.korvel-drivers";
    std::ofstream(library) << "MASK M1\n\tTITLE\t\t\"Mask one\"\n\tPATTERN2\t#\n\tBUFFER_SIZE\t8\n\tTIMEOUT\t\t1\nEND\n";
    CStationEditorApp app;
    ASSERT_TRUE(app.InitInstance({"-nologo", QString::fromStdString(library)}));
    CMainFrame* frame = app.mainFrame();
    frame->listWindowAt(CMainFrame::registers)->show();
    frame->listWindowAt(CMainFrame::registers)->refresh();
    EXPECT_TRUE(frame->listWindowAt(CMainFrame::registers)->isHidden());
    // Opening the library filled the driver lists.
    CSelectDialog* masks = frame->listWindowAt(CMainFrame::legacyDataMasks);
    ASSERT_EQ(masks->list().rowCount(), 1);
    EXPECT_EQ(masks->list().nameAt(0).view(), "Mask one");
}

} // namespace
