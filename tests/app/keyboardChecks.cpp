#include "keyboardChecks.h"

#include "platform/CDialog.h"
#include "platform/dialogScroller.h"
#include "platform/ownMnemonics.h"
#include "platform/recordingResponder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QTabBar>
#include <QtTest/QTest>

#include <algorithm>
#include <map>
#include <set>

namespace {

// A control Tab stops at, as Qt's own Tab walk tells them.
bool tabStop(const QWidget& w, const QWidget& root)
{
    return !w.isWindow() && (w.focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w.focusProxy() &&
           w.isVisibleTo(&root);
}

QRect placeIn(const QWidget& w, const QWidget& root) { return QRect(w.mapTo(&root, QPoint()), w.size()); }

// A control by what the user reads at it: its own text or its label's.
std::string describe(const QWidget& w, const QWidget& root)
{
    QString text;
    if (auto* button = qobject_cast<const QAbstractButton*>(&w))
        text = button->text();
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
    int shared = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1;
    if (2 * shared > std::min(a.height(), b.height()))
        return a.right() <= b.left();
    int across = std::min(a.right(), b.right()) - std::max(a.left(), b.left()) + 1;
    return across > 1 && a.bottom() <= b.top();
}

// A control, or a group of them read as a whole.
struct part {
    QRect place;
    std::vector<QWidget*> stops;
    std::vector<part> inside;
    std::string name;
    // A widget of several controls keeps its own order.
    bool ownOrder = false;
};

class tabOrderCheck {
public:
    tabOrderCheck(QWidget& root, const std::string& where, std::vector<std::string>& faults)
        : root_(root), where_(where), faults_(faults)
    {
        QWidget* window = root.window();
        QWidget* w = window;
        int reached = 0;
        do {
            if (tabStop(*w, root) && (w == &root || root.isAncestorOf(w)))
                place_[w] = reached++;
            w = w->nextInFocusChain();
        } while (w && w != window);
    }

    void run()
    {
        part all;
        all.inside = partsOf(root_);
        check(all);
    }

private:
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
                for (QObject* inner : w->children()) {
                    auto* c = qobject_cast<QWidget*>(inner);
                    if (c && !c->isWindow() && c->isVisibleTo(&root_))
                        shown |= placeIn(*c, root_);
                }
                parts.push_back({shown, stops, partsOf(*w), "the pane " + dialogClass(*w), false});
                continue;
            }
            parts.push_back({placeIn(*w, root_), stops, {}, name, stops.size() > 1});
        }
        std::stable_sort(boxes.begin(), boxes.end(), [](const part& a, const part& b) {
            return 1LL * a.place.width() * a.place.height() < 1LL * b.place.width() * b.place.height();
        });
        for (part& box : boxes) {
            auto drawnOn = std::stable_partition(parts.begin(), parts.end(), [&](const part& p) {
                return !box.place.contains(p.place.center());
            });
            for (auto p = drawnOn; p != parts.end(); ++p) {
                box.stops.insert(box.stops.end(), p->stops.begin(), p->stops.end());
                box.inside.push_back(std::move(*p));
            }
            parts.erase(drawnOn, parts.end());
            if (!box.stops.empty())
                parts.push_back(std::move(box));
        }
        return parts;
    }

    static std::string dialogClass(const QWidget& w) { return readableClassName(typeid(w)); }

    int first(const part& p) const
    {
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
                if (*high - *low + 1 != static_cast<int>(places.size()))
                    faults_.push_back(where_ + ": Tab leaves " + p.name + " before its controls are done");
            }
            if (!p.ownOrder)
                check(p);
        }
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
    std::map<const QWidget*, int> place_;
};

// The letter a text marks with '&' (a doubled '&' shows one), 0 when none.
QChar mnemonicOf(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toLower();
        ++i;
    }
    return QChar();
}

// The controls that show a mnemonic of their own: buttons, check boxes,
// radio buttons, labels that lead to a control and group boxes, shown in
// the window (a dialog it opens is a window of its own).
std::vector<QWidget*> letterHolders(QWidget& window)
{
    std::vector<QWidget*> holders;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        auto* label = qobject_cast<QLabel*>(w);
        bool holds = qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w) || (label && label->buddy());
        if (holds && w->window() == window.window() && w->isVisibleTo(&window))
            holders.push_back(w);
    }
    return holders;
}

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
    return reached->metaObject()->className();
}

} // namespace

void collectTabOrderFaults(QWidget& window, const std::string& where, std::vector<std::string>& faults)
{
    tabOrderCheck(window, where, faults).run();
}

void collectMnemonicFaults(QWidget& window, const std::string& where, std::vector<std::string>& faults)
{
    std::map<QChar, std::vector<QString>> holders;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // A dialog the window opens is a window of its own.
        if (w->window() != window.window() || !w->isVisibleTo(&window))
            continue;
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
    for (const auto& [letter, texts] : holders) {
        if (texts.size() < 2)
            continue;
        std::string fault = where + ": Alt+" + QString(letter).toUpper().toStdString() + " belongs to";
        for (const QString& text : texts)
            fault += " \"" + text.toStdString() + "\"";
        faults.push_back(fault);
    }
}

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
            bool shownByOther = std::any_of(sharing.begin(), sharing.end(),
                                            [&](QWidget* other) { return other != w && shownLetter(*other) == own; });
            if (!shownByOther)
                faults.push_back(where + ": " + quoted(*w) + " does not show Alt+" + upper(own) +
                                 ", which its text gives it and no other control shows");
        }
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
    top->activateWindow();
    QApplication::processEvents();
    if (QApplication::activeWindow() != top) {
        faults.push_back(where + ": the window could not be made active to press its letters");
        return;
    }
    shortcutCatcher catcher;
    qApp->installEventFilter(&catcher);
    auto press = [&](QChar letter) {
        catcher.reached = nullptr;
        catcher.ambiguous = false;
        QWidget* focused = top->focusWidget();
        QTest::keyClick(focused ? focused : top, static_cast<Qt::Key>(keyOf(letter)), Qt::AltModifier);
    };
    std::set<QChar> shown = reservedLetters(window);
    for (QWidget* w : letterHolders(window)) {
        QChar letter = shownLetter(*w);
        shown.insert(letter);
        if (!keyOf(letter) || !w->isEnabled())
            continue;
        press(letter);
        std::string pressed = where + ": Alt+" + upper(letter);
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

void collectGivenLetterFaults(QWidget& window, const std::string& where, const std::vector<givenLetterRow>& rows,
                              std::vector<bool>& met, std::vector<std::string>& faults)
{
    for (QWidget* w : letterHolders(window)) {
        QWidget* dialog = w->parentWidget();
        while (dialog && !dynamic_cast<CDialog*>(dialog))
            dialog = dialog->parentWidget();
        if (!dialog)
            continue;
        std::string dialogClass = readableClassName(typeid(*dialog));
        QString own = ownText(*w);
        for (size_t i = 0; i < rows.size(); ++i) {
            if (dialogClass != rows[i].dialog || own != QLatin1String(rows[i].text))
                continue;
            met[i] = true;
            QChar shown = shownLetter(*w);
            QChar letter = QLatin1Char(rows[i].letter);
            if (shown == letter)
                continue;
            std::string fault = where + ": " + dialogClass + " " + quoted(*w) + " shows Alt+" +
                                (shown.isNull() ? std::string("nothing") : upper(shown)) + ", not Alt+" + upper(letter);
            for (QWidget* other : letterHolders(window)) {
                if (shownLetter(*other) == letter)
                    fault += ", which " + quoted(*other) + " shows";
            }
            faults.push_back(fault);
        }
    }
}
