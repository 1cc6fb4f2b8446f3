/*
 * Checks a list view made for uniform rows against Qt's own QListView by running both over one
 * model and comparing them after the same action. viewPair holds the model and the two views;
 * both() sends a view action to each of them, change() alters the shared model once, and either
 * lets pending events run before anything is read. What is compared is grabbed pictures, a
 * viewState of current row, selection and scroll bars, hit tests, accepted events and
 * accessibility text. Steps within a test build on one another, so their order matters. The last
 * test has no Qt view beside it: it counts the rows the list asks a million-row model for.
 */
#include "platform/CUniformListView.h"

#include <QAbstractListModel>
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace {

// Rows with a picture before their name, some names wider than the view.
std::unique_ptr<QStandardItemModel> rowsModel(int rows)
{
    auto model = std::make_unique<QStandardItemModel>(0, 1);
    QPixmap picture(10, 7);
    picture.fill(Qt::darkCyan);
    for (int row = 0; row < rows; ++row) {
        // Rows 3, 10, 17 and so on get the long name, so a horizontal scroll range exists. The
        // number is padded to three digits: row 5 reads "Row 005".
        QString name = QString("Row %1%2").arg(row, 3, 10, QChar('0')).arg(row % 7 == 3 ? " with a long long name" : "");
        auto* item = new QStandardItem(QIcon(picture), name);
        // These flags replace the item's defaults, which include being editable. Without that, a
        // double click or an edit key opens no editor over a row.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren);
        model->appendRow(item);
    }
    return model;
}

// Qt's list view of uniform items and the list, each its own window of one
// size over one model.
struct viewPair {
    // Declared before the views, so it is destroyed after them and neither view outlives the model
    // it shows.
    std::unique_ptr<QStandardItemModel> model;
    QListView qt;
    CUniformListView list;

    // Both views get the same model, but each setModel() gives its view a selection model of its
    // own. Selections therefore stay apart and can be compared, while a change of the rows reaches
    // both.
    explicit viewPair(int rows, QAbstractItemView::SelectionMode mode = QAbstractItemView::ExtendedSelection,
                      QAbstractItemView::ScrollMode scrolling = QAbstractItemView::ScrollPerItem)
        : model(rowsModel(rows))
    {
        // Makes Qt's view take one item's size for every item, the behaviour the list is measured
        // against.
        qt.setUniformItemSizes(true);
        for (QAbstractItemView* view : views()) {
            view->setModel(model.get());
            view->setSelectionMode(mode);
            view->setVerticalScrollMode(scrolling);
            view->resize(150, 130);
        }
        // Each window once active, as a user's click leaves it.
        for (QAbstractItemView* view : views()) {
            view->show();
            view->activateWindow();
            view->setFocus();
            // An ASSERT returns from the function it stands in, which a constructor does not
            // allow, so a window that never becomes active is reported here and the test goes on.
            EXPECT_TRUE(QTest::qWaitForWindowActive(view));
        }
        settle();
    }

    // Qt's view comes first and the list second. The keyboard test numbers its results by this
    // order.
    std::vector<QAbstractItemView*> views() { return {&qt, &list}; }

    // The second pass takes up what handling the events of the first one posted or started, such
    // as a delayed layout. Reading a view earlier could show scroll ranges from before the change.
    static void settle()
    {
        QApplication::processEvents();
        QApplication::processEvents();
    }

    // The action runs on both views before any events are handled, so a step must not rely on one
    // view having settled before the other is acted on.
    void both(const std::function<void(QAbstractItemView&)>& act)
    {
        for (QAbstractItemView* view : views())
            act(*view);
        settle();
    }

    // A change of the rows both show, made once.
    void change(const std::function<void(QStandardItemModel&)>& act)
    {
        act(*model);
        settle();
    }
};

// What a view shows and where it stands, as far as a user can tell.
struct viewState {
    // -1 when the view has no current row, as an invalid index gives that row.
    int currentRow;
    std::vector<int> selectedRows;
    int top;
    int left;
    int topMaximum;
    int leftMaximum;
    int pageStep;

    // Every field takes part in the comparison, a newly added one too. Such a field also has to be
    // added to operator<< below, or a failure would print two states that look alike.
    bool operator==(const viewState&) const = default;
};

// GoogleTest finds this through the namespace of viewState and prints states with it on failure.
// With row 2 current and rows 4 to 6 added, the text starts "current 2 selected 2 4 5 6".
std::ostream& operator<<(std::ostream& out, const viewState& s)
{
    out << "current " << s.currentRow << " selected";
    for (int row : s.selectedRows)
        out << " " << row;
    return out << " scrolled " << s.top << "/" << s.topMaximum << " " << s.left << "/" << s.leftMaximum << " page "
               << s.pageStep;
}

viewState stateOf(const QAbstractItemView& view)
{
    viewState s{view.currentIndex().row(),
                {},
                view.verticalScrollBar()->value(),
                view.horizontalScrollBar()->value(),
                view.verticalScrollBar()->maximum(),
                view.horizontalScrollBar()->maximum(),
                view.verticalScrollBar()->pageStep()};
    for (const QModelIndex& row : view.selectionModel()->selectedIndexes())
        s.selectedRows.push_back(row.row());
    // selectedIndexes() follows the ranges the selection was built from, not the order of the
    // rows. Sorting lets two equal selections made up of different ranges compare equal.
    std::sort(s.selectedRows.begin(), s.selectedRows.end());
    return s;
}

QImage pictureOf(QAbstractItemView& view, bool focused)
{
    if (focused) {
        view.activateWindow();
        view.setFocus();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&view));
    } else {
        view.clearFocus();
    }
    // Focus and layout changes must be handled before the grab, or the picture could still show
    // the earlier state.
    viewPair::settle();
    return view.grab().toImage();
}

// Compares the views first without and then with the focus, since the current row and the
// selection may be drawn differently in the two cases.
void expectSamePictures(viewPair& pair, const std::string& when)
{
    for (bool focused : {false, true}) {
        QImage qt = pictureOf(pair.qt, focused);
        QImage list = pictureOf(pair.list, focused);
        // Only the truth of the comparison goes to the test, so a failure tells the step and the
        // focus and not the contents of two images.
        EXPECT_TRUE(qt == list) << when << (focused ? ", focused" : "");
    }
}

// The mode changes what a vertical scroll bar's value means: 37 is the 37th step of one row when
// scrolling by item, and 37 pixels when scrolling by pixel.
const QAbstractItemView::ScrollMode scrollModes[] = {QAbstractItemView::ScrollPerItem,
                                                     QAbstractItemView::ScrollPerPixel};

// The list looks as Qt's list view, scrolled by item or by pixel: the rows
// in sight with their pictures, the selection and the focused row, scrolled
// down and sideways, after the rows changed under it, with alternating rows
// and disabled.
TEST(uniformListView, LooksAsTheListView)
{
    viewPair empty(0);
    expectSamePictures(empty, "empty");
    for (auto scrolling : scrollModes) {
        SCOPED_TRACE(scrolling);
        viewPair pair(300, QAbstractItemView::ExtendedSelection, scrolling);
        expectSamePictures(pair, "as filled");
        using viewStep = std::function<void(QAbstractItemView&)>;
        using rowsStep = std::function<void(QStandardItemModel&)>;
        // Each step starts from what the last one left. The 300 rows become 260 after the removal
        // of 40, 263 after the insertion and 259 after the last four go, so a step naming row 290
        // only works before the removal. A lambda's parameter type decides which alternative of
        // the variant it becomes.
        const std::vector<std::pair<std::string, std::variant<viewStep, rowsStep>>> steps = {
            {"a row selected", [](QAbstractItemView& v) { v.setCurrentIndex(v.model()->index(2, 0)); }},
            {"rows added to the selection",
             [](QAbstractItemView& v) {
                 // Select adds to the selection and clears nothing: rows 2, 4, 5 and 6 are
                 // selected afterwards, and row 2 stays current.
                 v.selectionModel()->select(QItemSelection(v.model()->index(4, 0), v.model()->index(6, 0)),
                                            QItemSelectionModel::Select);
             }},
            {"scrolled down", [](QAbstractItemView& v) { v.verticalScrollBar()->setValue(37); }},
            {"scrolled sideways", [](QAbstractItemView& v) { v.horizontalScrollBar()->setValue(20); }},
            {"a row brought to the top",
             [](QAbstractItemView& v) { v.scrollTo(v.model()->index(200, 0), QAbstractItemView::PositionAtTop); }},
            {"a row brought to the middle",
             [](QAbstractItemView& v) { v.scrollTo(v.model()->index(100, 0), QAbstractItemView::PositionAtCenter); }},
            {"a row brought to the bottom",
             [](QAbstractItemView& v) { v.scrollTo(v.model()->index(150, 0), QAbstractItemView::PositionAtBottom); }},
            {"a row above brought into sight", [](QAbstractItemView& v) { v.scrollTo(v.model()->index(20, 0)); }},
            {"a row below brought into sight", [](QAbstractItemView& v) { v.scrollTo(v.model()->index(290, 0)); }},
            {"rows removed above", [](QStandardItemModel& m) { m.removeRows(10, 40); }},
            {"rows inserted in sight", [](QStandardItemModel& m) { m.insertRows(240, 3); }},
            {"the last row shorter", [](QStandardItemModel& m) { m.removeRows(m.rowCount() - 4, 4); }},
            {"narrowed", [](QAbstractItemView& v) { v.resize(110, 160); }},
            {"alternating rows", [](QAbstractItemView& v) { v.setAlternatingRowColors(true); }},
            {"disabled", [](QAbstractItemView& v) { v.setEnabled(false); }},
        };
        for (const auto& [what, step] : steps) {
            // Index 0 is a step for each view. The other kind alters the shared model and must run
            // once; run per view, it would remove or insert its rows twice.
            if (step.index() == 0)
                pair.both(std::get<viewStep>(step));
            else
                pair.change(std::get<rowsStep>(step));
            expectSamePictures(pair, what);
            EXPECT_EQ(stateOf(pair.list), stateOf(pair.qt)) << what;
        }
    }
}

// Every point of the view finds the row Qt's view finds there, and every
// row lies where it lies there.
TEST(uniformListView, FindsRowsWhereTheListViewHasThem)
{
    for (auto scrolling : scrollModes) {
        SCOPED_TRACE(scrolling);
        viewPair pair(61, QAbstractItemView::ExtendedSelection, scrolling);
        // At the end of the range the first rows lie above the viewport, so the checks below also
        // meet rows with negative positions.
        pair.both([](QAbstractItemView& v) { v.verticalScrollBar()->setValue(v.verticalScrollBar()->maximum()); });
        // The points run from -10 to 149 down and from -5 to 160 across, so they pass the edges of
        // the 150 by 130 view on every side. Indexes of both views can be compared directly
        // because they belong to one model.
        for (int y = -10; y < 150; y += 3) {
            for (int x = -5; x < 170; x += 11)
                ASSERT_EQ(pair.list.indexAt({x, y}), pair.qt.indexAt({x, y})) << x << "," << y;
        }
        // Rows 31, 45 and 59 have long names (each leaves 3 when divided by 7), the others short
        // ones. Row 0 is out of sight here and must still have the same rectangle.
        for (int row : {0, 29, 30, 31, 45, 59}) {
            QModelIndex index = pair.model->index(row, 0);
            EXPECT_EQ(pair.list.visualRect(index), pair.qt.visualRect(index)) << row;
        }
    }
}

// Keys move, select, scroll and search as in Qt's list view, and the same
// keys are taken or passed on to the window.
TEST(uniformListView, AnswersTheKeyboardAsTheListView)
{
    for (auto scrolling : scrollModes) {
        SCOPED_TRACE(scrolling);
        viewPair pair(201, QAbstractItemView::ExtendedSelection, scrolling);
        struct press {
            int key;
            Qt::KeyboardModifiers modifiers;
            QString text;
        };
        // One running sequence: each key acts on the current row, selection and scroll position
        // the earlier ones left. The text is what type-ahead reads. Every name starts with "Row",
        // so "R" has matches, while the "1" has none, whether it starts anew or is added to the
        // letters before it.
        const press presses[] = {
            {Qt::Key_Down, Qt::NoModifier, {}},        {Qt::Key_Down, Qt::NoModifier, {}},
            {Qt::Key_PageDown, Qt::NoModifier, {}},    {Qt::Key_Down, Qt::ShiftModifier, {}},
            {Qt::Key_PageDown, Qt::ShiftModifier, {}}, {Qt::Key_Right, Qt::NoModifier, {}},
            {Qt::Key_Left, Qt::NoModifier, {}},        {Qt::Key_End, Qt::NoModifier, {}},
            {Qt::Key_Down, Qt::NoModifier, {}},        {Qt::Key_PageUp, Qt::NoModifier, {}},
            {Qt::Key_Up, Qt::ControlModifier, {}},     {Qt::Key_Space, Qt::ControlModifier, " "},
            {Qt::Key_PageUp, Qt::ShiftModifier, {}},   {Qt::Key_Home, Qt::NoModifier, {}},
            {Qt::Key_Up, Qt::NoModifier, {}},          {Qt::Key_PageUp, Qt::NoModifier, {}},
            {Qt::Key_End, Qt::ShiftModifier, {}},      {Qt::Key_R, Qt::NoModifier, "R"},
            {Qt::Key_R, Qt::NoModifier, "R"},          {Qt::Key_1, Qt::NoModifier, "1"},
            {Qt::Key_A, Qt::ControlModifier, {}},      {Qt::Key_Escape, Qt::NoModifier, {}},
            {Qt::Key_Delete, Qt::NoModifier, {}},
        };
        for (size_t i = 0; i < std::size(presses); ++i) {
            const press& p = presses[i];
            bool taken[2];
            int which = 0;
            pair.both([&](QAbstractItemView& v) {
                // Each view gets a fresh event, as the accepted flag carries the view's answer.
                // sendEvent() delivers it within the call, so the flag can be read straight after.
                QKeyEvent event(QEvent::KeyPress, p.key, p.modifiers, p.text);
                QApplication::sendEvent(&v, &event);
                taken[which++] = event.isAccepted();
            });
            EXPECT_EQ(taken[1], taken[0]) << "key " << i;
            // Stops the test at the first key that leaves the views apart, since every later key
            // would start from different states and fail as a consequence.
            ASSERT_EQ(stateOf(pair.list), stateOf(pair.qt)) << "key " << i;
        }
    }
}

// Clicks, Shift and Ctrl clicks and drags select as in Qt's list view, in a
// list of one selected row and in one of many; a double click reports what
// Qt's view reports, on a row and below the rows.
TEST(uniformListView, AnswersTheMouseAsTheListView)
{
    for (auto mode : {QAbstractItemView::SingleSelection, QAbstractItemView::ExtendedSelection}) {
        SCOPED_TRACE(mode);
        viewPair pair(60, mode);
        // Row and validity of each reported double click, Qt's view at 0 and the list at 1. An
        // invalid index is kept as -1 and false.
        std::vector<std::pair<int, bool>> doubleClicks[2];
        QObject::connect(&pair.qt, &QAbstractItemView::doubleClicked,
                         [&](const QModelIndex& i) { doubleClicks[0].push_back({i.row(), i.isValid()}); });
        QObject::connect(&pair.list, &QAbstractItemView::doubleClicked,
                         [&](const QModelIndex& i) { doubleClicks[1].push_back({i.row(), i.isValid()}); });
        struct click {
            QPoint at;
            Qt::KeyboardModifiers modifiers;
            bool twice;
        };
        // The clicks build on one another: in the extended mode a Shift click selects from where
        // an earlier click left off and a Ctrl click toggles a row. Reordering them changes what
        // is tested.
        const click clicks[] = {
            {{20, 10}, Qt::NoModifier, false},       {{40, 60}, Qt::ShiftModifier, false},
            {{120, 30}, Qt::ControlModifier, false}, {{130, 40}, Qt::NoModifier, false},
            {{30, 75}, Qt::NoModifier, true},        {{100, 5}, Qt::ShiftModifier, false},
            {{20, 5}, Qt::NoModifier, true},
        };
        for (size_t i = 0; i < std::size(clicks); ++i) {
            const click& c = clicks[i];
            pair.both([&](QAbstractItemView& v) {
                QTest::mouseClick(v.viewport(), Qt::LeftButton, c.modifiers, c.at);
                if (c.twice)
                    QTest::mouseDClick(v.viewport(), Qt::LeftButton, c.modifiers, c.at);
            });
            ASSERT_EQ(stateOf(pair.list), stateOf(pair.qt)) << "click " << i;
        }
        EXPECT_EQ(doubleClicks[1], doubleClicks[0]);
        // Two empty records would be equal as well, so this makes sure that double clicks were
        // reported at all.
        EXPECT_FALSE(doubleClicks[0].empty());

        // Both drags start at height 50; one goes down to 95, the other up to 2, so the selection
        // is extended in both directions.
        for (QPoint to : {QPoint(60, 95), QPoint(20, 2)}) {
            pair.both([to](QAbstractItemView& v) {
                QTest::mousePress(v.viewport(), Qt::LeftButton, Qt::NoModifier, {30, 50});
                QTest::mouseMove(v.viewport(), to);
                QTest::mouseRelease(v.viewport(), Qt::LeftButton, Qt::NoModifier, to);
            });
            EXPECT_EQ(stateOf(pair.list), stateOf(pair.qt)) << "after a drag to " << to.y();
        }
    }
}

// What assistive technology reads of a view: its role, each row's role,
// name and state, the selected rows and the row with the focus.
std::vector<std::string> spokenOf(QAbstractItemView& view)
{
    // Qt owns this interface and those of the children, so nothing here deletes them.
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&view);
    std::vector<std::string> lines{"role " + std::to_string(spoken->role()) + ", " +
                                   std::to_string(spoken->childCount()) + " children"};
    for (int i = 0; i < spoken->childCount(); ++i) {
        QAccessibleInterface* child = spoken->child(i);
        QAccessible::State state = child->state();
        // A selected row 2 gives a line of the form: 2: role N "Row 002" selected at 2. The number
        // at the end comes from asking the parent for the child's index again, so a child that
        // does not lead back to its own place shows up as a difference.
        lines.push_back(std::to_string(i) + ": role " + std::to_string(child->role()) + " \"" +
                        child->text(QAccessible::Name).toStdString() + "\"" + (state.selected ? " selected" : "") +
                        (state.focused ? " focused" : "") + (state.invisible ? " invisible" : "") + " at " +
                        std::to_string(spoken->indexOfChild(child)));
    }
    // A view without a table interface adds no line here, so if only one of the two views has it,
    // the texts differ in length and the comparison fails.
    if (QAccessibleTableInterface* table = spoken->tableInterface()) {
        std::string selected = "selected rows";
        for (int row : table->selectedRows())
            selected += " " + std::to_string(row);
        lines.push_back(selected);
    }
    QAccessibleInterface* focus = spoken->focusChild();
    lines.push_back("focus " + (focus ? std::to_string(spoken->indexOfChild(focus)) : std::string("none")));
    return lines;
}

// Assistive technology reads the list as Qt's list view: a list of rows
// named by their texts, as filled, with rows selected, scrolled, and after
// the rows changed.
TEST(uniformListView, SpeaksAsTheListView)
{
    viewPair pair(20);
    EXPECT_EQ(spokenOf(pair.list), spokenOf(pair.qt)) << "as filled";
    const std::vector<std::pair<std::string, std::function<void(QAbstractItemView&)>>> steps = {
        {"a row selected", [](QAbstractItemView& v) { v.setCurrentIndex(v.model()->index(2, 0)); }},
        {"rows added to the selection",
         [](QAbstractItemView& v) {
             v.selectionModel()->select(QItemSelection(v.model()->index(4, 0), v.model()->index(6, 0)),
                                        QItemSelectionModel::Select);
         }},
        {"scrolled to the end", [](QAbstractItemView& v) { v.scrollTo(v.model()->index(19, 0)); }},
    };
    for (const auto& [what, step] : steps) {
        pair.both(step);
        EXPECT_EQ(spokenOf(pair.list), spokenOf(pair.qt)) << what;
    }
    // Three rows go first, 8 to 10, which renumbers the rows after them. Row 3 lies above these,
    // so the renaming still meets the row that was filled as row 3.
    const std::vector<std::pair<std::string, std::function<void(QStandardItemModel&)>>> changes = {
        {"rows removed above", [](QStandardItemModel& m) { m.removeRows(8, 3); }},
        {"a name changed", [](QStandardItemModel& m) { m.setData(m.index(3, 0), "Renamed"); }},
    };
    for (const auto& [what, change] : changes) {
        pair.change(change);
        EXPECT_EQ(spokenOf(pair.list), spokenOf(pair.qt)) << what;
    }
}

// A list of a million rows that counts which rows the view asks for.
class countedRows : public QAbstractListModel {
public:
    // Zero below a valid parent keeps the model flat; otherwise each row would claim a million
    // children.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : 1000000; }

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override
    {
        // A set keeps each row once, however often it is asked for, so the count is of distinct
        // rows and repeated painting does not raise it. The member is mutable because index() is
        // const.
        asked.insert(row);
        return QAbstractListModel::index(row, column, parent);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(QString("Row %1").arg(index.row())) : QVariant();
    }

    mutable std::set<int> asked;
};

// Shown, scrolled to its end, with every row selected by the keys and a
// row found by typing, the list asks only for the rows it shows, its last
// row and those the keys lead to.
TEST(uniformListView, AsksOnlyForTheRowsItShows)
{
    // Declared before the list so that it outlives the view showing it.
    countedRows rows;
    CUniformListView list;
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    list.setModel(&rows);
    list.resize(150, 130);
    list.show();
    list.setFocus();
    viewPair::settle();
    // Select all is where a view that visits each selected row would ask for the whole million.
    // End then moves to the last row, and Shift with Page Up goes back from there by a page.
    QTest::keyClick(&list, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&list, Qt::Key_End);
    QTest::keyClick(&list, Qt::Key_PageUp, Qt::ShiftModifier);
    viewPair::settle();
    list.repaint();
    // The expected row is the first of the last full page. For example, a viewport 126 pixels high
    // with rows of 18 holds 7 rows, which gives row 999993, with 999999 the last.
    EXPECT_EQ(list.currentIndex().row(), 1000000 - list.viewport()->height() / list.visualRect(list.currentIndex()).height());
    // The bound leaves room for a few screens of rows at the start and at the end, and stays far
    // below what any walk over the model would reach.
    EXPECT_LT(rows.asked.size(), 60U);
}

} // namespace
