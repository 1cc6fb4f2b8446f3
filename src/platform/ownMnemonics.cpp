#include "platform/ownMnemonics.h"

#include "platform/readingOrder.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>

#include <algorithm>
#include <map>
#include <set>

namespace {

// The text the program gave, and the text shown for it.
const char* const ownProperty = "korvelOwnText";
const char* const shownProperty = "korvelShownText";

QString shownText(const QWidget& w)
{
    if (auto* button = qobject_cast<const QAbstractButton*>(&w))
        return button->text();
    if (auto* label = qobject_cast<const QLabel*>(&w))
        return label->text();
    if (auto* box = qobject_cast<const QGroupBox*>(&w))
        return box->title();
    return QString();
}

void show(QWidget& w, const QString& text)
{
    if (auto* button = qobject_cast<QAbstractButton*>(&w))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(&w))
        label->setText(text);
    else if (auto* box = qobject_cast<QGroupBox*>(&w))
        box->setTitle(text);
}

// Where the '&' that marks the mnemonic stands, -1 when none; "&&" shows
// one '&'.
qsizetype markOf(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return i;
        ++i;
    }
    return -1;
}

struct holder {
    QWidget* control;
    QString own;
    qsizetype mark;
    // Where a reader meets what the mnemonic leads to.
    size_t read;
    // The letters of the text by preference: its own mark, the first
    // letters of its words, the others; each with its place in the text
    // without the mark.
    std::vector<std::pair<QChar, qsizetype>> letters;
};

std::vector<std::pair<QChar, qsizetype>> lettersOf(const QString& own, qsizetype mark)
{
    QString plain = own;
    plain.remove(mark, 1);
    std::vector<std::pair<QChar, qsizetype>> first{{plain[mark].toLower(), mark}};
    std::vector<std::pair<QChar, qsizetype>> later;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        QChar c = plain[i];
        if (i == mark || !c.isLetterOrNumber() || (i > 0 && plain[i - 1] == QLatin1Char('&')))
            continue;
        bool startsWord = i == 0 || !plain[i - 1].isLetterOrNumber();
        (startsWord ? first : later).push_back({c.toLower(), i});
    }
    first.insert(first.end(), later.begin(), later.end());
    return first;
}

// Gives as many holders as can be a letter of their own (a matching of
// holders to letters): each in turn keeps its own mark while nobody met
// earlier has it; the others take their first free letter, and only when
// none is free one that another holder gives up for another letter.
class letterMatch {
public:
    // reserved: letters nobody may take.
    letterMatch(const std::vector<holder>& holders, const std::set<QChar>& reserved)
        : holders_(holders), chosen_(holders.size(), -1)
    {
        for (QChar letter : reserved)
            owner_[letter] = reservedLetter;
    }

    void run()
    {
        std::vector<size_t> others;
        for (size_t h = 0; h < holders_.size(); ++h) {
            if (owner_.count(holders_[h].letters.front().first))
                others.push_back(h);
            else
                give(h, 0);
        }
        // Where letters run short, a button, which a mnemonic presses,
        // comes before a label, which only leads to its field.
        std::stable_partition(others.begin(), others.end(), [&](size_t h) {
            return qobject_cast<QAbstractButton*>(holders_[h].control) != nullptr;
        });
        for (size_t h : others) {
            if (!takeFree(h)) {
                std::set<QChar> tried;
                takeFrom(h, tried);
            }
        }
    }

    // The place in the text without the mark of the letter chosen, -1 when
    // none.
    qsizetype placeFor(size_t h) const
    {
        return chosen_[h] < 0 ? -1 : holders_[h].letters[static_cast<size_t>(chosen_[h])].second;
    }

private:
    bool takeFree(size_t h)
    {
        const auto& letters = holders_[h].letters;
        for (size_t i = 0; i < letters.size(); ++i) {
            if (!owner_.count(letters[i].first)) {
                give(h, i);
                return true;
            }
        }
        return false;
    }

    bool takeFrom(size_t h, std::set<QChar>& tried)
    {
        const auto& letters = holders_[h].letters;
        for (size_t i = 0; i < letters.size(); ++i) {
            QChar letter = letters[i].first;
            if (!tried.insert(letter).second)
                continue;
            size_t other = owner_.at(letter);
            if (other == reservedLetter)
                continue;
            if (takeOther(other, tried)) {
                give(h, i);
                return true;
            }
        }
        return false;
    }

    // The holder moves on to another letter, free or taken in turn.
    bool takeOther(size_t h, std::set<QChar>& tried)
    {
        const auto& letters = holders_[h].letters;
        for (size_t i = 0; i < letters.size(); ++i) {
            if (!owner_.count(letters[i].first) && !tried.count(letters[i].first)) {
                give(h, i);
                return true;
            }
        }
        return takeFrom(h, tried);
    }

    void give(size_t h, size_t i)
    {
        owner_[holders_[h].letters[i].first] = h;
        chosen_[h] = static_cast<int>(i);
    }

    static constexpr size_t reservedLetter = static_cast<size_t>(-1);

    const std::vector<holder>& holders_;
    std::vector<int> chosen_;
    std::map<QChar, size_t> owner_;
};

// A bar docked in a window with a menu bar shares the window with the
// menus: their letters are theirs.
std::set<QChar> menuLetters(const QWidget& root)
{
    std::set<QChar> letters;
    if (root.isWindow())
        return letters;
    for (const QMenuBar* menus : root.window()->findChildren<QMenuBar*>(Qt::FindDirectChildrenOnly)) {
        for (const QAction* menu : menus->actions()) {
            if (qsizetype mark = markOf(menu->text()); mark >= 0 && menu->isVisible())
                letters.insert(menu->text()[mark + 1].toLower());
        }
    }
    return letters;
}

} // namespace

QString ownText(const QWidget& control)
{
    QString shown = shownText(control);
    QVariant given = control.property(shownProperty);
    return given.isValid() && given.toString() == shown ? control.property(ownProperty).toString() : shown;
}

void giveOwnMnemonics(QWidget& root)
{
    std::map<const QWidget*, size_t> place;
    std::vector<QWidget*> read = readingOrder(root);
    for (size_t i = 0; i < read.size(); ++i)
        place[read[i]] = i;
    std::vector<holder> holders;
    for (QWidget* w : root.findChildren<QWidget*>()) {
        auto* label = qobject_cast<QLabel*>(w);
        bool holds = qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w) || (label && label->buddy());
        // A dialog the window opens is a window of its own.
        if (!holds || w->window() != root.window() || !w->isVisibleTo(&root))
            continue;
        QString own = ownText(*w);
        qsizetype mark = markOf(own);
        if (mark < 0)
            continue;
        auto at = place.find(label ? label->buddy() : w);
        holders.push_back({w, own, mark, at == place.end() ? read.size() : at->second, lettersOf(own, mark)});
    }
    // The controls met first keep their own letters.
    std::stable_sort(holders.begin(), holders.end(), [](const holder& a, const holder& b) { return a.read < b.read; });
    letterMatch match(holders, menuLetters(root));
    match.run();
    for (size_t h = 0; h < holders.size(); ++h) {
        QWidget& control = *holders[h].control;
        QString text = holders[h].own;
        text.remove(holders[h].mark, 1);
        // A control whose every letter another one has shows none.
        if (qsizetype at = match.placeFor(h); at >= 0)
            text.insert(at, QLatin1Char('&'));
        control.setProperty(ownProperty, holders[h].own);
        control.setProperty(shownProperty, text);
        if (shownText(control) != text)
            show(control, text);
    }
}
