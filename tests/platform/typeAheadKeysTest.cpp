#include "platform/typeAheadKeys.h"

#include "platform/keyboardRules.h"
#include "platform/sharedListModel.h"
#include "platform/sortedItems.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QStandardItemModel>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Texts of a box filled as the editor fills its sorted boxes: items of its
// own first, then the station's objects in the lists' order.
const QStringList leading = {QStringLiteral("<none>"), QStringLiteral("(all)")};

QStringList sortedTexts()
{
    std::vector<listedItem> items;
    for (const char* text : {"Pump_2", "pump_1", "INLET_1", "inlet", "\xC9lectrovanne", "Electrovanne_9",
                             "electrovanne_10", "AlphaAlarm", "alpha", "GasZone", "cSapat", "zulu", "Zeta", "1_0",
                             "_under", "aaa", "Aab", "ab"})
        items.push_back({QString::fromLatin1(text), {}});
    sortListedItems(items, listOrder::collated);
    QStringList texts = leading;
    for (const listedItem& item : items)
        texts.append(item.text);
    return texts;
}

// A key of the text pressed at the given stamp (0: none).
void press(QWidget& to, QChar c, quint64 at)
{
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    key.setTimestamp(at);
    QApplication::sendEvent(&to, &key);
}

// The row Qt's own type-ahead reaches: the same keys into the same rows,
// through Qt's search of every row, as fast as it takes them.
int qtReaches(const QStringList& texts, int current, const QString& typed)
{
    QListView view;
    QStandardItemModel model;
    for (const QString& text : texts)
        model.appendRow(new QStandardItem(text));
    view.setModel(&model);
    if (current >= 0)
        view.setCurrentIndex(model.index(current, 0));
    for (QChar c : typed)
        view.QAbstractItemView::keyboardSearch(QString(c));
    return view.currentIndex().row();
}

// A list or box of the texts, and what its current row is.
struct box {
    const char* what;
    std::function<std::unique_ptr<QWidget>(const QStringList&)> make;
    std::function<int(QWidget&)> current;
    std::function<void(QWidget&, int)> makeCurrent;
};

std::unique_ptr<QWidget> comboOf(const QStringList& texts, bool shared)
{
    auto combo = std::make_unique<QComboBox>();
    if (shared) {
        CSharedListModel& model = CSharedListModel::install(*combo);
        std::vector<sharedItem> own;
        for (const QString& text : leading)
            own.push_back({text, nullptr});
        model.setLeading(own);
        auto items = std::make_shared<std::vector<sharedItem>>();
        for (qsizetype i = leading.size(); i < texts.size(); ++i)
            items->push_back({texts[i], nullptr});
        model.showAll(items);
    } else {
        combo->addItems(texts);
    }
    return combo;
}

const box boxes[] = {
    {"list box",
     [](const QStringList& texts) {
         auto list = std::make_unique<QListWidget>();
         list->addItems(texts);
         return list;
     },
     [](QWidget& w) { return static_cast<QListWidget&>(w).currentRow(); },
     [](QWidget& w, int row) { static_cast<QListWidget&>(w).setCurrentRow(row); }},
    {"tree",
     [](const QStringList& texts) {
         auto tree = std::make_unique<QTreeWidget>();
         for (const QString& text : texts)
             tree->addTopLevelItem(new QTreeWidgetItem(QStringList{text}));
         return tree;
     },
     [](QWidget& w) { return static_cast<QTreeWidget&>(w).currentIndex().row(); },
     [](QWidget& w, int row) {
         auto& tree = static_cast<QTreeWidget&>(w);
         tree.setCurrentIndex(tree.model()->index(row, 0));
     }},
    {"combo box", [](const QStringList& texts) { return comboOf(texts, false); },
     [](QWidget& w) { return static_cast<QComboBox&>(w).currentIndex(); },
     [](QWidget& w, int row) { static_cast<QComboBox&>(w).setCurrentIndex(row); }},
    {"combo box of shared items", [](const QStringList& texts) { return comboOf(texts, true); },
     [](QWidget& w) { return static_cast<QComboBox&>(w).currentIndex(); },
     [](QWidget& w, int row) { static_cast<QComboBox&>(w).setCurrentIndex(row); }},
    {"the list a combo box drops down",
     [](const QStringList& texts) { return comboOf(texts, false); },
     [](QWidget& w) { return static_cast<QComboBox&>(w).view()->currentIndex().row(); },
     [](QWidget& w, int row) {
         auto& combo = static_cast<QComboBox&>(w);
         combo.view()->setCurrentIndex(combo.model()->index(row, 0));
     }},
};

// The widget the keys go to: a dropped-down list's own view.
QWidget& keysOf(const box& b, QWidget& w)
{
    if (std::string(b.what) == "the list a combo box drops down")
        return *static_cast<QComboBox&>(w).view();
    return w;
}

// Letters typed into every kind of list and box, sorted after items of
// its own, find the row Qt's own type-ahead finds, from the row after the
// current one, case ignored: typed at the user's pace as the keys' stamps
// tell it, one text is typed whole.
TEST(typeAheadKeys, FindTheRowQtsOwnSearchFinds)
{
    installKeyboardRules();
    QStringList texts = sortedTexts();
    const char* const typed[] = {"in", "INL", "\xE9", "\xE9lec", "elec", "electrovanne_1", "alphaa", "gasz", "cs",
                                 "z", "ze", "p", "PUMP_2", "<", "(a", "x", "1", "_", "aab", "ab"};
    for (const box& b : boxes) {
        SCOPED_TRACE(b.what);
        for (int start : {-1, 0, 5, static_cast<int>(texts.size()) - 1}) {
            for (const char* t : typed) {
                QString text = QString::fromLatin1(t);
                std::unique_ptr<QWidget> w = b.make(texts);
                b.makeCurrent(*w, start);
                quint64 at = 5000;
                for (QChar c : text)
                    press(keysOf(b, *w), c, at += 20);
                EXPECT_EQ(b.current(*w), qtReaches(texts, start, text)) << t << " from " << start;
            }
        }
    }
}

// The first row from from on, wrapping, that starts with typed.
int firstStarting(const QStringList& texts, int from, const QString& typed)
{
    for (qsizetype k = 0; k < texts.size(); ++k) {
        qsizetype row = (from + k) % texts.size();
        if (texts[row].startsWith(typed, Qt::CaseInsensitive))
            return static_cast<int>(row);
    }
    return -1;
}

// Whether a letter adds to the typed text or starts it again is the pause
// between the keys as their stamps tell it, however long the editor took
// over each; a key without a stamp counts the time since the last search.
// A combo box tells the row chosen by the keys as a user's choice.
TEST(typeAheadKeys, APauseBetweenTheStampsStartsTheTypedTextAgain)
{
    installKeyboardRules();
    QStringList texts = sortedTexts();
    int interval = QApplication::keyboardInputInterval();
    QApplication::setKeyboardInputInterval(50);
    auto combo = comboOf(texts, false);
    auto& box = static_cast<QComboBox&>(*combo);
    QSignalSpy chosen(&box, &QComboBox::activated);
    press(box, u'i', 1000);
    press(box, u'n', 1030);
    int in = firstStarting(texts, 1, QStringLiteral("in"));
    EXPECT_EQ(box.currentIndex(), in);
    press(box, u'z', 1200);
    int z = firstStarting(texts, in + 1, QStringLiteral("z"));
    EXPECT_EQ(box.currentIndex(), z);
    press(box, u'u', 1300);
    EXPECT_EQ(box.currentIndex(), z) << "u anew after a pause: no row starts with it";
    EXPECT_EQ(chosen.count(), 2);
    QTest::qWait(80);
    press(box, u'g', 0);
    press(box, u'a', 0);
    EXPECT_EQ(box.currentText(), QStringLiteral("GasZone")) << "keys without stamps, at once";
    QApplication::setKeyboardInputInterval(interval);
}

} // namespace
