/*
 * Inspects a built Qt window for what a keyboard or screen reader user would stumble on: Tab
 * order, Alt letters, list keys, unnamed inputs and text that reads wrongly. Each collect function
 * walks the widgets under the given window and appends sentences that start with the caller's
 * prefix to the caller's list, which is only added to. collectAltLetterFaults and
 * collectListKeyFaults press real keys, so they depend on activation and focus; the second puts
 * focus, current row and selection back afterwards. collectDesignLetterFaults compares with two
 * tables that must be read first. A window that is not top level counts as a bar docked in one and
 * shares the letters of its menus.
 */
#include "keyboardChecks.h"

#include "platform/CDialog.h"
#include "platform/dialogScroller.h"
#include "platform/ownMnemonics.h"
#include "platform/recordingResponder.h"

#include "platform/readingOrder.h"

#include "support/ui/textPieceOracle.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTabBar>
#include <QTextEdit>
#include <QtTest/QTest>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

namespace {

// A control Tab stops at, as Qt's own Tab walk tells them.
bool tabStop(const QWidget& w, const QWidget& root)
{
    // A widget with a focus proxy passes its focus on, so the proxy counts as the stop instead.
    // isVisibleTo asks whether the widget would show if root did, so root itself need not be on
    // screen.
    return !w.isWindow() && (w.focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w.focusProxy() &&
           w.isVisibleTo(&root);
}

// Rectangles of widgets with different parents can be compared only in one coordinate system, that
// of root. mapTo needs root to be the widget itself or one of its ancestors.
QRect placeIn(const QWidget& w, const QWidget& root) { return QRect(w.mapTo(&root, QPoint()), w.size()); }

// A control by what the user reads at it: its own text or its label's.
std::string describe(const QWidget& w, const QWidget& root)
{
    QString text;
    if (auto* button = qobject_cast<const QAbstractButton*>(&w))
        text = button->text();
    // A label's text is used only while the text is still empty, so a button keeps its own and the
    // first buddy label with a text wins.
    for (const QLabel* label : root.findChildren<QLabel*>()) {
        if (text.isEmpty() && label->buddy() == &w)
            text = label->text();
    }
    QRect r = placeIn(w, root);
    return (QStringLiteral("%1 \"%2\" (%3,%4)")
                .arg(QString::fromLatin1(w.metaObject()->className()), text)
                .arg(r.x())
                .arg(r.y()))
        .toStdString();
}

// On one row (sharing more than half the lower one's height) a stands left
// of b; else a stands above b in a column they share. A pixel of overlap
// from a grown text does not count.
bool readFirst(const QRect& a, const QRect& b)
{
    // QRect's bottom is top + height - 1, hence the + 1. With a on rows 10 to 29 and b on rows 15
    // to 34, shared is 29 - 15 + 1 = 15, and 30 > 20 puts them on one row.
    int shared = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1;
    if (2 * shared > std::min(a.height(), b.height()))
        return a.right() <= b.left();
    int across = std::min(a.right(), b.right()) - std::max(a.left(), b.left()) + 1;
    // When neither rule holds in either direction, as for two controls placed diagonally, the pair
    // has no reading order and the caller demands none.
    return across > 1 && a.bottom() <= b.top();
}

// A control, or a group of them read as a whole.
struct part {
    // In the coordinates of the checked root. For a pane it is the area its visible children
    // cover, not the pane's own rectangle.
    QRect place;
    // Every Tab stop beneath the part, those of nested parts included.
    std::vector<QWidget*> stops;
    // The parts one level down, each checked in its turn; empty for a plain control.
    std::vector<part> inside;
    std::string name;
    // A widget of several controls keeps its own order.
    bool ownOrder = false;
};

// Compares the order in which Tab reaches controls with the order in which they are read. The
// constructor numbers the stops, partsOf builds a tree of what is seen together, and check walks
// that tree. The prefix and the fault list are held by reference, so both must outlive the object.
class tabOrderCheck {
public:
    tabOrderCheck(QWidget& root, const std::string& where, std::vector<std::string>& faults)
        : root_(root), where_(where), faults_(faults)
    {
        QWidget* window = root.window();
        QWidget* w = window;
        int reached = 0;
        // The focus chain is a ring, so the walk ends when it is back at the window. Only stops at
        // or under root take a number; stops elsewhere in the window leave no gap, and the numbers
        // run 0, 1, 2 without holes.
        do {
            if (tabStop(*w, root) && (w == &root || root.isAncestorOf(w)))
                place_[w] = reached++;
            w = w->nextInFocusChain();
        } while (w && w != window);
    }

    // The outermost part has no name and no stops of its own. That does no harm, because check
    // reads only what is inside the group it is given.
    void run()
    {
        part all;
        all.inside = partsOf(root_);
        check(all);
    }

private:
    // Takes only widgets the constructor numbered, which is why the later place_.at calls on these
    // stops always find an entry.
    std::vector<QWidget*> stopsUnder(QWidget& w) const
    {
        std::vector<QWidget*> stops;
        if (place_.count(&w))
            stops.push_back(&w);
        for (QWidget* inner : w.findChildren<QWidget*>()) {
            if (place_.count(inner))
                stops.push_back(inner);
        }
        return stops;
    }

    // Group boxes are often siblings of the controls drawn on them, so the widget tree alone does
    // not show what belongs together. Controls and panes are gathered first, then each box takes
    // the parts whose centre lies on it.
    std::vector<part> partsOf(QWidget& scope) const
    {
        std::vector<part> parts;
        std::vector<part> boxes;
        for (QObject* child : scope.children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (!w || w->isWindow() || !w->isVisibleTo(&root_) || dialogScroller::isScrollBar(*w))
                continue;
            std::string name = describe(*w, root_);
            if (auto* box = qobject_cast<QGroupBox*>(w)) {
                // A box is kept here even without stops under it, since siblings drawn on it may
                // still bring some.
                boxes.push_back({placeIn(*w, root_), stopsUnder(*w), partsOf(*w),
                                 "the group box \"" + box->title().toStdString() + "\"", false});
                continue;
            }
            std::vector<QWidget*> stops = stopsUnder(*w);
            if (stops.empty())
                continue;
            if (dynamic_cast<CDialog*>(w)) {
                // What the reader sees of a pane is what it shows.
                QRect shown;
                // United from an empty rectangle, which Qt ignores in a union, so the result
                // covers just the visible children. A pane larger than its contents would
                // otherwise seem to overlap its neighbours.
                for (QObject* inner : w->children()) {
                    auto* c = qobject_cast<QWidget*>(inner);
                    if (c && !c->isWindow() && c->isVisibleTo(&root_))
                        shown |= placeIn(*c, root_);
                }
                parts.push_back({shown, stops, partsOf(*w), "the pane " + dialogClass(*w), false});
                continue;
            }
            // A widget with several stops, such as a composite control, becomes one part without
            // inner parts. Its stops must still follow one another, but their order among
            // themselves is not judged.
            parts.push_back({placeIn(*w, root_), stops, {}, name, stops.size() > 1});
        }
        // Smallest area first, so an inner box takes its controls before the box around it does. A
        // box of 100 by 50 (5000) comes before one of 300 by 200 (60000). The 1LL makes the
        // product 64 bits wide.
        std::stable_sort(boxes.begin(), boxes.end(), [](const part& a, const part& b) {
            return 1LL * a.place.width() * a.place.height() < 1LL * b.place.width() * b.place.height();
        });
        for (part& box : boxes) {
            // Moves the parts lying on the box to the end, from drawnOn on, and keeps the order
            // within both halves.
            auto drawnOn = std::stable_partition(parts.begin(), parts.end(), [&](const part& p) {
                return !box.place.contains(p.place.center());
            });
            for (auto p = drawnOn; p != parts.end(); ++p) {
                // The stops must be copied before the part is moved on the next line, which leaves
                // its vectors without their contents.
                box.stops.insert(box.stops.end(), p->stops.begin(), p->stops.end());
                box.inside.push_back(std::move(*p));
            }
            parts.erase(drawnOn, parts.end());
            // Once filled, the box joins the parts and can be taken by a larger box in a later
            // round. A box without any stop is dropped, so every part returned has at least one.
            if (!box.stops.empty())
                parts.push_back(std::move(box));
        }
        return parts;
    }

    static std::string dialogClass(const QWidget& w) { return readableClassName(typeid(w)); }

    int first(const part& p) const
    {
        // -1 means that no stop has been looked at yet. Parts from partsOf have stops, so the
        // result is the number of the one Tab reaches first.
        int least = -1;
        for (QWidget* stop : p.stops)
            least = least < 0 ? place_.at(stop) : std::min(least, place_.at(stop));
        return least;
    }

    void check(const part& group)
    {
        for (const part& p : group.inside) {
            if (p.stops.size() > 1) {
                std::vector<int> places;
                for (QWidget* stop : p.stops)
                    places.push_back(place_.at(stop));
                auto [low, high] = std::minmax_element(places.begin(), places.end());
                // The numbers are distinct, so they are consecutive exactly when the span equals
                // the count. Stops 3, 4, 5 span 3 and pass; 3, 4, 6 span 4 with three stops, so
                // Tab went elsewhere in between.
                if (*high - *low + 1 != static_cast<int>(places.size()))
                    faults_.push_back(where_ + ": Tab leaves " + p.name + " before its controls are done");
            }
            if (!p.ownOrder)
                check(p);
        }
        // Each pair is tried both ways round. Only the first stop of each part counts here; that
        // the remaining stops follow it is the business of the loop above.
        for (const part& a : group.inside) {
            for (const part& b : group.inside) {
                if (&a != &b && readFirst(a.place, b.place) && first(a) > first(b))
                    faults_.push_back(where_ + ": Tab reaches " + b.name + " before " + a.name);
            }
        }
    }

    QWidget& root_;
    const std::string& where_;
    std::vector<std::string>& faults_;
    // The position of each stop in the Tab walk, filled by the constructor and only read
    // afterwards.
    std::map<const QWidget*, int> place_;
};

// The letter a text marks with '&' (a doubled '&' shows one), 0 when none.
QChar mnemonicOf(const QString& text)
{
    // Stops one short of the end, so a lone '&' as the last character marks nothing.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toLower();
        // Steps over the second '&' of a pair. In "R&&D" it would otherwise be taken as the mark
        // of the letter d.
        ++i;
    }
    return QChar();
}

// A text as it reads: without the '&' that marks its mnemonic ("&&" reads
// as one '&').
QString withoutMnemonic(const QString& text)
{
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skips the mark and keeps what follows it: "&File" gives "File" and "R&&D" gives "R&D". A
        // '&' at the very end has nothing to mark and stays.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        plain += text[i];
    }
    return plain;
}

// The controls that show a mnemonic of their own: buttons, check boxes,
// radio buttons, labels that lead to a control and group boxes, shown in
// the window (a dialog it opens is a window of its own).
std::vector<QWidget*> letterHolders(QWidget& window)
{
    std::vector<QWidget*> holders;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        auto* label = qobject_cast<QLabel*>(w);
        // A label without a buddy is left out, because its letter would lead nowhere. Tab strips
        // are not holders either; their letters come from reservedLetters.
        bool holds = qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w) || (label && label->buddy());
        if (holds && w->window() == window.window() && w->isVisibleTo(&window))
            holders.push_back(w);
    }
    return holders;
}

// This letter can differ from the one givenLetter returns, since the program may add a letter or
// show none. The checks below rest on comparing the two.
QChar shownLetter(const QWidget& w) { return mnemonicLetter(shownText(w)); }

// The letter the control's own text marks; none for a letter the program
// added.
QChar givenLetter(const QWidget& w) { return hasAddedLetter(w) ? QChar() : mnemonicLetter(ownText(w)); }

// The letters the window's tab strips show and, for a bar docked in a
// window, its menus.
std::set<QChar> reservedLetters(QWidget& window)
{
    std::set<QChar> letters;
    for (const QTabBar* tabs : window.findChildren<QTabBar*>()) {
        if (tabs->window() != window.window() || !tabs->isVisibleTo(&window))
            continue;
        for (int i = 0; i < tabs->count(); ++i) {
            if (QChar letter = mnemonicLetter(tabs->tabText(i)); !letter.isNull())
                letters.insert(letter);
        }
    }
    // For a top level window only the tab strips count. The menus are added just for a docked bar,
    // whose letters compete with those of the window around it.
    if (window.isWindow())
        return letters;
    for (const QMenuBar* menus : window.window()->findChildren<QMenuBar*>(Qt::FindDirectChildrenOnly)) {
        for (const QAction* menu : menus->actions()) {
            if (QChar letter = mnemonicLetter(menu->text()); !letter.isNull() && menu->isVisible())
                letters.insert(letter);
        }
    }
    return letters;
}

std::string quoted(const QWidget& w) { return "\"" + shownText(w).toStdString() + "\""; }

std::string upper(QChar letter) { return QString(letter).toUpper().toStdString(); }

// The key that types a letter or digit, 0 for one of another alphabet.
int keyOf(QChar letter)
{
    // Expects a lower case letter; an upper case one gives 0. Qt numbers its letter keys in
    // sequence, so 'c' gives Key_A + 2, which is Key_C. Callers take 0 as a letter they cannot
    // press.
    char16_t c = letter.unicode();
    if (c >= u'a' && c <= u'z')
        return Qt::Key_A + (c - u'a');
    if (c >= u'0' && c <= u'9')
        return Qt::Key_0 + (c - u'0');
    return 0;
}

// Catches the shortcut a key sets off before it acts.
class shortcutCatcher final : public QObject {
public:
    // Returning true stops the event, so the button is not clicked and no dialog opens. Any other
    // event passes through untouched.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Shortcut)
            return false;
        reached = watched;
        ambiguous = static_cast<QShortcutEvent*>(event)->isAmbiguous();
        return true;
    }

    QObject* reached = nullptr;
    bool ambiguous = false;
};

std::string describeReached(QObject* reached, QWidget& window)
{
    if (!reached)
        return "nothing";
    if (auto* w = qobject_cast<QWidget*>(reached))
        return describe(*w, window);
    // A shortcut can belong to an object that is no widget, such as an action, which has no place
    // in the window; its class name has to do.
    return reached->metaObject()->className();
}

} // namespace

void collectTabOrderFaults(QWidget& window, const std::string& where, std::vector<std::string>& faults)
{
    tabOrderCheck(window, where, faults).run();
}

void collectMnemonicFaults(QWidget& window, const std::string& where, std::vector<std::string>& faults)
{
    // Keyed by the lower case letter, so "&Save" and "&sort" meet under s. Each entry lists every
    // text that claims the letter, a repeated text once per control.
    std::map<QChar, std::vector<QString>> holders;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // A dialog the window opens is a window of its own.
        if (w->window() != window.window() || !w->isVisibleTo(&window))
            continue;
        // One text for a button, buddy label or group box, one per tab for a tab strip, and none
        // for other widgets.
        std::vector<QString> texts;
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            texts.push_back(button->text());
        else if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy())
            texts.push_back(label->text());
        else if (auto* box = qobject_cast<QGroupBox*>(w))
            texts.push_back(box->title());
        else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                texts.push_back(tabs->tabText(i));
        }
        for (const QString& text : texts) {
            if (QChar letter = mnemonicOf(text); !letter.isNull())
                holders[letter].push_back(text);
        }
    }
    // A bar docked in a window shares the window's letters with its menus.
    if (!window.isWindow()) {
        for (const QMenuBar* menus : window.window()->findChildren<QMenuBar*>(Qt::FindDirectChildrenOnly)) {
            for (const QAction* menu : menus->actions()) {
                if (QChar letter = mnemonicOf(menu->text()); !letter.isNull() && menu->isVisible())
                    holders[letter].push_back(menu->text() + QStringLiteral(" (menu)"));
            }
        }
    }
    // With "&Save" and "&Sort" in one window the fault says that Alt+S belongs to both, quoting
    // the texts with their marks.
    for (const auto& [letter, texts] : holders) {
        if (texts.size() < 2)
            continue;
        std::string fault = where + ": Alt+" + QString(letter).toUpper().toStdString() + " belongs to";
        for (const QString& text : texts)
            fault += " \"" + text.toStdString() + "\"";
        faults.push_back(fault);
    }
}

// Holds two rules. A letter given by a control's own text must be shown by it, by another control
// given the same letter, or be reserved by tabs or menus. And no control may show a letter that
// another control is given.
void collectOwnLetterFaults(QWidget& window, const std::string& where, std::vector<std::string>& faults)
{
    std::vector<QWidget*> holders = letterHolders(window);
    std::set<QChar> reserved = reservedLetters(window);
    std::map<QChar, std::vector<QWidget*>> given;
    for (QWidget* w : holders) {
        if (QChar letter = givenLetter(*w); !letter.isNull())
            given[letter].push_back(w);
    }
    for (QWidget* w : holders) {
        QChar own = givenLetter(*w);
        QChar shown = shownLetter(*w);
        if (!own.isNull() && shown != own && !reserved.count(own)) {
            const std::vector<QWidget*>& sharing = given[own];
            // If "&Open" and "&Options" are both given o, it is enough that one shows it. If
            // neither does and o is not reserved, both are reported.
            bool shownByOther = std::any_of(sharing.begin(), sharing.end(),
                                            [&](QWidget* other) { return other != w && shownLetter(*other) == own; });
            if (!shownByOther)
                faults.push_back(where + ": " + quoted(*w) + " does not show Alt+" + upper(own) +
                                 ", which its text gives it and no other control shows");
        }
        // From here on the control shows a letter other than its own, so it may be taking one that
        // belongs to somebody else.
        if (shown.isNull() || shown == own)
            continue;
        for (QWidget* other : given[shown]) {
            if (other != w)
                faults.push_back(where + ": " + quoted(*w) + " shows Alt+" + upper(shown) + ", which " + quoted(*other) +
                                 " is given");
        }
    }
}

void collectAltLetterFaults(QWidget& window, const std::string& where, std::vector<std::string>& faults)
{
    QWidget* top = window.window();
    // Qt fires window shortcuts only in the active window, and activation takes effect once its
    // events are handled. Without it each letter would seem to reach nothing, so failure is
    // reported and the presses are skipped.
    top->activateWindow();
    QApplication::processEvents();
    if (QApplication::activeWindow() != top) {
        faults.push_back(where + ": the window could not be made active to press its letters");
        return;
    }
    shortcutCatcher catcher;
    // Installed on the application, the filter sees a shortcut whichever object owns it. It stays
    // in place until every letter has been pressed, so that no press has an effect.
    qApp->installEventFilter(&catcher);
    auto press = [&](QChar letter) {
        // Cleared before each press, because a letter that triggers nothing sends no event and
        // would otherwise leave the previous result standing.
        catcher.reached = nullptr;
        catcher.ambiguous = false;
        QWidget* focused = top->focusWidget();
        QTest::keyClick(focused ? focused : top, static_cast<Qt::Key>(keyOf(letter)), Qt::AltModifier);
    };
    std::set<QChar> shown = reservedLetters(window);
    for (QWidget* w : letterHolders(window)) {
        QChar letter = shownLetter(*w);
        // Added before the test below, so the letter of a disabled control also counts as shown
        // and the second loop does not press it.
        shown.insert(letter);
        if (!keyOf(letter) || !w->isEnabled())
            continue;
        press(letter);
        std::string pressed = where + ": Alt+" + upper(letter);
        // Qt sends a label's shortcut to the label, which would then focus its buddy. The filter
        // stops it before that, so a label too is compared with itself.
        if (catcher.reached != w)
            faults.push_back(pressed + " reaches " + describeReached(catcher.reached, window) + ", not " +
                             describe(*w, window));
        else if (catcher.ambiguous)
            faults.push_back(pressed + " reaches " + describe(*w, window) + " and another control");
    }
    // In a window of its own a letter nobody shows reaches nothing; a bar
    // shares its window with others.
    for (QChar letter : QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789")) {
        if (shown.count(letter) || !window.isWindow())
            continue;
        press(letter);
        if (catcher.reached)
            faults.push_back(where + ": Alt+" + upper(letter) + " reaches " +
                             describeReached(catcher.reached, window) + ", though no control shows it");
    }
    qApp->removeEventFilter(&catcher);
}

namespace {

// A list whose moves select as they go, which the keyboard reaches: not a
// header, nor the open list of a combo box.
bool selectsByKeys(const QAbstractItemView& list, const QWidget& window)
{
    // In the other modes, no selection and multiple selection, moving the current row is not meant
    // to select it, so such lists are left out.
    QAbstractItemView::SelectionMode mode = list.selectionMode();
    bool selects = mode == QAbstractItemView::SingleSelection || mode == QAbstractItemView::ExtendedSelection ||
                   mode == QAbstractItemView::ContiguousSelection;
    return selects && list.window() == window.window() && list.isVisibleTo(&window) && list.isEnabled() &&
           (list.focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !qobject_cast<const QHeaderView*>(&list) &&
           list.model() && list.selectionModel() && list.model()->rowCount(list.rootIndex()) > 0;
}

bool selectable(const QModelIndex& index)
{
    // An invalid index, as for an empty cell or no current row, counts as not selectable.
    return index.isValid() && index.flags().testFlag(Qt::ItemIsSelectable) && index.flags().testFlag(Qt::ItemIsEnabled);
}

} // namespace

// Puts the current row on a row that is not selected, presses each movement key and expects the
// row it lands on to be selected. That includes keys that cannot move, such as Up on the first
// row.
void collectListKeyFaults(QWidget& window, const std::string& where, std::vector<std::string>& faults)
{
    const std::pair<Qt::Key, const char*> keys[] = {{Qt::Key_Up, "Up"},         {Qt::Key_Down, "Down"},
                                                    {Qt::Key_Home, "Home"},     {Qt::Key_End, "End"},
                                                    {Qt::Key_PageUp, "Page Up"}, {Qt::Key_PageDown, "Page Down"}};
    for (QAbstractItemView* list : window.findChildren<QAbstractItemView*>()) {
        if (!selectsByKeys(*list, window))
            continue;
        QItemSelectionModel& selection = *list->selectionModel();
        // The guarded pointer turns null if the widget goes away, and the persistent index follows
        // its row if the model changes while keys are pressed.
        QPointer<QWidget> focused = QApplication::focusWidget();
        QPersistentModelIndex wasCurrent = list->currentIndex();
        QItemSelection wasSelected = selection.selection();
        int rows = list->model()->rowCount(list->rootIndex());
        for (int row : {0, rows - 1}) {
            QModelIndex start = list->model()->index(row, 0, list->rootIndex());
            if (!selectable(start))
                continue;
            for (const auto& [key, name] : keys) {
                // Repeated for every key, since the last press moved the current row and selected.
                // Clear empties the selection while start still becomes current.
                selection.setCurrentIndex(start, QItemSelectionModel::Clear);
                list->setFocus(Qt::OtherFocusReason);
                QTest::keyClick(list, key);
                QModelIndex reached = list->currentIndex();
                // Landing on a row that cannot be selected is no fault. The message counts rows
                // from 1, so row 0 reads as row 1.
                if (selectable(reached) && !selection.isSelected(reached))
                    faults.push_back(where + ": " + name + " in " + describe(*list, window) + " from its row " +
                                     std::to_string(row + 1) + ", current and not selected, leaves row " +
                                     std::to_string(reached.row() + 1) + " unselected");
            }
        }
        // NoUpdate makes the old row current without touching the selection, which the next line
        // then replaces as a whole. The focus goes back last.
        selection.setCurrentIndex(wasCurrent, QItemSelectionModel::NoUpdate);
        selection.select(wasSelected, QItemSelectionModel::ClearAndSelect);
        if (focused)
            focused->setFocus(Qt::OtherFocusReason);
    }
}

namespace {

// The lines of a table of the walk, each cut at its tabs into the fields it
// must have; '#' starts a remark.
std::vector<QStringList> tableLines(const std::string& path, int fields)
{
    // Throws when the file cannot be opened or a line is malformed, so a damaged table stops the
    // run instead of quietly checking less.
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read " + path);
    std::vector<QStringList> lines;
    while (!file.atEnd()) {
        QString line = QString::fromUtf8(file.readLine());
        // The last line may lack the line end, so it is cut only where there is one. Nothing else
        // is trimmed; blanks stay part of a field.
        if (line.endsWith(QLatin1Char('\n')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QStringList parts = line.split(QLatin1Char('\t'));
        // An empty field is refused as well as a wrong count: "a", two tabs and "b" make three
        // fields, but the middle one is empty.
        if (parts.size() != fields || parts.contains(QString()))
            throw std::runtime_error("the line \"" + line.toStdString() + "\" of " + path + " does not have " +
                                     std::to_string(fields) + " fields");
        lines.push_back(parts);
    }
    return lines;
}

} // namespace

designLetterTable designLetterTable::read(const std::string& path)
{
    designLetterTable table;
    // The first field names the dialog, the second holds the control's text with its '&'. Rows of
    // one dialog are grouped and keep the order of the file.
    for (const QStringList& line : tableLines(path, 2))
        table.rows_[line[0].toStdString()].push_back({line[0].toStdString(), line[1]});
    return table;
}

sharedDesignLetters sharedDesignLetters::read(const std::string& path)
{
    sharedDesignLetters pairs;
    for (const QStringList& line : tableLines(path, 4)) {
        std::pair<std::string, QString> first{line[0].toStdString(), line[1]};
        std::pair<std::string, QString> second{line[2].toStdString(), line[3]};
        // Stored both ways round, so that named finds the pair whichever control the caller puts
        // first.
        pairs.pairs_.insert({first, second});
        pairs.pairs_.insert({second, first});
    }
    return pairs;
}

bool sharedDesignLetters::named(const std::string& dialog, const QString& text, const std::string& otherDialog,
                                const QString& otherText) const
{
    // Compares the texts exactly, marks included, so a pair whose text has changed in the design
    // table no longer matches.
    return pairs_.count({{dialog, text}, {otherDialog, otherText}}) > 0;
}

namespace {

// A control's words: its text without the mnemonic and a trailing "...".
QString wordsOf(const QString& text)
{
    // "&Open..." becomes "Open". The dots go before the trimming, so a blank in front of them
    // disappears too.
    QString plain = withoutMnemonic(text);
    if (plain.endsWith(QLatin1String("...")))
        plain.chop(3);
    return plain.trimmed();
}

} // namespace

// Looks for the exact text first and falls back on the words. The pointer returned leads into this
// table, so it is valid only as long as the table is; null means the control is not the design's.
const designLetterTable::row* designLetterTable::find(const std::string& dialog, const QString& own) const
{
    auto rows = rows_.find(dialog);
    if (rows == rows_.end())
        return nullptr;
    const row* same = nullptr;
    int alike = 0;
    for (const row& r : rows->second) {
        // An exact match wins even after rows alike in words were met, which is why the loop does
        // not stop at those.
        if (r.text == own)
            return &r;
        // A control without a letter is the design's only by its text.
        if (!mnemonicLetter(own).isNull() && wordsOf(r.text) == wordsOf(own)) {
            same = &r;
            ++alike;
        }
    }
    // Two rows with the same words leave open which is meant, so neither is taken. With the single
    // row "&Open..." a control "O&pen" finds it, while "Open" without a letter does not.
    return alike == 1 ? same : nullptr;
}

namespace {

// The class of the dialog or pane that makes a control, as the table names
// it.
std::string makerOf(const QWidget& w)
{
    // Starts at the parent, so a pane is attributed to the dialog that holds it and not to itself.
    // A control outside any CDialog gives an empty name.
    const QWidget* dialog = w.parentWidget();
    while (dialog && !dynamic_cast<const CDialog*>(dialog))
        dialog = dialog->parentWidget();
    if (!dialog)
        return std::string();
    std::string name = readableClassName(typeid(*dialog));
    const std::string unnamed = "(anonymous namespace)::";
    // Only a prefix at the very start is cut, so the table can name a class in an anonymous
    // namespace plainly.
    if (name.compare(0, unnamed.size(), unnamed) == 0)
        name.erase(0, unnamed.size());
    return name;
}

// Where a reader meets what a control's letter leads to: a label's field.
std::map<const QWidget*, size_t> readingPlaces(QWidget& window, const std::vector<QWidget*>& holders)
{
    std::map<const QWidget*, size_t> read;
    std::vector<QWidget*> order = readingOrder(window);
    for (size_t i = 0; i < order.size(); ++i)
        read[order[i]] = i;
    std::map<const QWidget*, size_t> places;
    for (QWidget* w : holders) {
        auto* label = qobject_cast<QLabel*>(w);
        // A control missing from the reading order gets order.size(), one past the last place, and
        // so sorts behind those that have one.
        auto at = read.find(label ? label->buddy() : w);
        places[w] = at == read.end() ? order.size() : at->second;
    }
    return places;
}

// A control together with the table row it was matched to. The row is not owned; it lies in the
// table handed to collectDesignLetterFaults.
struct designed {
    QWidget* control;
    const designLetterTable::row* row;
    std::string dialog;
};

bool namedPair(const sharedDesignLetters& pairs, const designed& first, const designed& second)
{
    return pairs.named(first.dialog, first.row->text, second.dialog, second.row->text);
}

} // namespace

// Splits the letter holders into those the design knows and those the program added, then judges
// each group by its own rule: the first must show the designed letter, the second must keep off
// it.
void collectDesignLetterFaults(QWidget& window, const std::string& where, const designLetterTable& table,
                               const sharedDesignLetters& pairs,
                               std::set<std::pair<std::string, QString>>& met, std::vector<std::string>& faults)
{
    std::vector<QWidget*> holders = letterHolders(window);
    std::map<const QWidget*, size_t> places = readingPlaces(window, holders);
    // Sorting by reading place decides who has the first claim to a shared letter, because the
    // lists built below keep this order.
    std::stable_sort(holders.begin(), holders.end(),
                     [&](const QWidget* a, const QWidget* b) { return places[a] < places[b]; });
    std::set<QChar> reserved = reservedLetters(window);
    std::vector<designed> design;
    std::vector<QWidget*> own;
    for (QWidget* w : holders) {
        std::string dialog = makerOf(*w);
        if (const designLetterTable::row* row = table.find(dialog, ownText(*w))) {
            design.push_back({w, row, dialog});
            // Records the row's own text, not the control's. The set is only added to, so one set
            // can serve several windows.
            met.insert({row->dialog, row->text});
        } else {
            own.push_back(w);
        }
    }
    // Holds pointers into design, which must not grow from here on, or they would dangle.
    std::map<QChar, std::vector<const designed*>> given;
    for (const designed& d : design)
        given[mnemonicLetter(d.row->text)].push_back(&d);
    for (const designed& d : design) {
        QChar letter = mnemonicLetter(d.row->text);
        std::string control = d.dialog + " " + quoted(*d.control);
        // find also accepts a match by words, so a control "&Open" can be matched to "&Open..."
        // and is reported here for the missing dots.
        if (withoutMnemonic(ownText(*d.control)) != withoutMnemonic(d.row->text))
            faults.push_back(where + ": " + control + " reads otherwise than \"" + d.row->text.toStdString() +
                             "\", which the design gives it");
        const std::vector<const designed*>& sharing = given[letter];
        // Never empty, since d itself was filed under this letter. The front one is read first and
        // holds the claim.
        const designed* first = sharing.front();
        // The message ends in the four fields, parted by tabs, that a line read by
        // sharedDesignLetters::read consists of.
        if (first != &d && !namedPair(pairs, *first, d))
            faults.push_back(where + ": the design gives Alt+" + upper(letter) +
                             " to two controls shown together, a pair designLetterPairs.txt does not name: " +
                             first->dialog + "\t" + first->row->text.toStdString() + "\t" + d.dialog + "\t" +
                             d.row->text.toStdString());
        // Only the first claimant has to show the letter, and not even that one when a tab strip
        // or menu has reserved it.
        if (shownLetter(*d.control) == letter || first != &d || reserved.count(letter))
            continue;
        std::string fault = where + ": " + control + " shows Alt+" +
                            (shownLetter(*d.control).isNull() ? std::string("nothing") : upper(shownLetter(*d.control))) +
                            ", not Alt+" + upper(letter) + " as the design gives it";
        // Names whoever shows the letter instead, which points to the control that took it.
        for (QWidget* other : holders) {
            if (other != d.control && shownLetter(*other) == letter)
                fault += ", which " + quoted(*other) + " shows";
        }
        faults.push_back(fault);
    }
    for (QWidget* w : own) {
        QChar shown = shownLetter(*w);
        // Asks with count because given[shown] would add an empty entry, and front() below needs a
        // filled one.
        if (shown.isNull() || !given.count(shown))
            continue;
        faults.push_back(where + ": the program's " + makerOf(*w) + " " + quoted(*w) + " shows Alt+" + upper(shown) +
                         ", which the design gives \"" + given[shown].front()->row->text.toStdString() + "\"");
    }
}

namespace {

// A label that names a field on screen: on the field's row just left of
// it, or right above it over its left part, a line's height between them
// at most.
bool namesOnScreen(const QRect& label, const QRect& field)
{
    int gap = label.height();
    // The label's middle line must cross the field. With a label 16 high whose right edge is 100,
    // the field's left edge may lie from 93 to 132: less than half a height of overlap, two
    // heights of distance at most.
    bool beside = label.center().y() >= field.top() && label.center().y() <= field.bottom() &&
                  label.right() < field.left() + gap / 2 && field.left() - label.right() <= 2 * gap;
    // With the same height and a bottom edge at 40, the field's top may lie from 33 to 56. The two
    // must also overlap sideways, or a label over the next column would count.
    bool above = label.bottom() < field.top() + gap / 2 && field.top() - label.bottom() <= gap &&
                 label.left() < field.right() && label.right() > field.left();
    return beside || above;
}

// A control the user types into or chooses from, as assistive technology
// announces it: an edit or spin box's own line edit is part of it.
bool isInput(const QWidget& w)
{
    const QWidget* parent = w.parentWidget();
    if (qobject_cast<const QLineEdit*>(&w))
        return !qobject_cast<const QComboBox*>(parent) && !qobject_cast<const QAbstractSpinBox*>(parent);
    // The list a combo box opens sits in a container whose parent is the combo box, so the
    // grandparent is tested too. The combo box itself is the input that needs the name.
    if (auto* view = qobject_cast<const QAbstractItemView*>(&w))
        return !qobject_cast<const QHeaderView*>(view) && !qobject_cast<const QComboBox*>(parent) &&
               !(parent && qobject_cast<const QComboBox*>(parent->parentWidget()));
    return qobject_cast<const QComboBox*>(&w) || qobject_cast<const QAbstractSpinBox*>(&w) ||
           qobject_cast<const QPlainTextEdit*>(&w) || qobject_cast<const QTextEdit*>(&w) ||
           qobject_cast<const QCheckBox*>(&w) || qobject_cast<const QRadioButton*>(&w);
}

// What assistive technology names the control by: a name of its own, the
// text of a check box or radio button, or a label it is labelled by. (A
// combo box's name is its current value: its label counts only as the
// relation.)
bool named(QWidget& w)
{
    // A name of blanks only does not count, as it would be read out as nothing.
    if (!w.accessibleName().trimmed().isEmpty())
        return true;
    if (auto* button = qobject_cast<QAbstractButton*>(&w); button && !withoutMnemonic(button->text()).trimmed().isEmpty())
        return true;
    // Qt derives this relation from a label whose buddy is the control, so a label that merely
    // stands beside it does not help here.
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&w);
    return reader && !reader->relations(QAccessible::Label).isEmpty();
}

// The label that stands by the control on screen, none when no label does.
const QLabel* labelOnScreen(QWidget& window, const QWidget& input)
{
    QRect field = placeIn(input, window);
    // Takes the first label in child order that fits, not the nearest. The result only serves the
    // messages and the check on exceptions; it does not make a control count as named.
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        // A label that leads to another control names that one.
        bool other = label->buddy() && label->buddy() != &input;
        if (label->window() == window.window() && label->isVisibleTo(&window) && !label->text().trimmed().isEmpty() &&
            !other && namesOnScreen(placeIn(*label, window), field))
            return label;
    }
    return nullptr;
}

} // namespace

void collectUnnamedInputFaults(QWidget& window, const std::string& where, const std::vector<unlabelledInput>& exceptions,
                               std::vector<std::string>& faults)
{
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->window() != window.window() || !w->isVisibleTo(&window) || !isInput(*w))
            continue;
        std::string dialog = makerOf(*w);
        int id = CDialog::controlId(w);
        bool excepted = std::any_of(exceptions.begin(), exceptions.end(), [&](const unlabelledInput& e) {
            return e.dialog == dialog && std::find(e.controls.begin(), e.controls.end(), id) != e.controls.end();
        });
        const QLabel* label = labelOnScreen(window, *w);
        // Keeps the list of exceptions honest: one that does have a label beside it is a fault,
        // even if the control has a name. An exception without a label passes.
        if (excepted && label)
            faults.push_back(where + ": " + dialog + " control " + std::to_string(id) + ", named as unlabelled, stands by the label \"" +
                             label->text().toStdString() + "\"");
        if (!excepted && !named(*w))
            faults.push_back(where + ": " + dialog + " " + describe(*w, window) + " (control " + std::to_string(id) +
                             ") has no name for assistive technology" +
                             (label ? ", though the label \"" + label->text().toStdString() + "\" stands by it"
                                    : std::string(", and no label")));
    }
}

// Covers each visible widget whose accessibility interface offers text, whatever its class, and
// skips the others.
void collectTextReadingFaults(QWidget& window, const std::string& where, std::vector<std::string>& faults)
{
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->window() != window.window() || !w->isVisibleTo(&window))
            continue;
        QAccessibleInterface* reading = QAccessible::queryAccessibleInterface(w);
        QAccessibleTextInterface* text = reading ? reading->textInterface() : nullptr;
        if (!text)
            continue;
        int count = text->characterCount();
        QString shown = text->text(0, count);
        auto* box = qobject_cast<QPlainTextEdit*>(w);
        // Only a plain text edit supplies its rows as shown on screen; for other widgets the list
        // stays empty.
        std::vector<int> rows = box ? shownRows(*box) : std::vector<int>{};
        // Tries the start, the middle, the end and three offsets outside the text. For five
        // characters these are 0, 2, 5, -1, -2 and 6; for an empty text the first three are all 0.
        for (int offset : {0, count / 2, count, -1, -2, count + 1}) {
            for (const std::string& fault : pieceFaultsAt(text, shown, offset, rows))
                faults.push_back(where + ": " + makerOf(*w) + " " + describe(*w, window) + ": " + fault);
        }
    }
}
