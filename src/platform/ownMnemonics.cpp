#include "platform/ownMnemonics.h"

#include "platform/readingOrder.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QTabBar>

#include <algorithm>
#include <map>
#include <set>

namespace {

// The text the program gave, the text shown for it, and whether its letter
// is the program's own addition.
const char* const ownProperty = "korvelOwnText";
const char* const shownProperty = "korvelShownText";
const char* const addedProperty = "korvelAddedLetter";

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
    bool added;
};

// The places of the letters a text may show instead of its own, in the
// text without the mark: the first letters of its words, then the others.
std::vector<qsizetype> otherPlaces(const QString& plain)
{
    std::vector<qsizetype> first;
    std::vector<qsizetype> later;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        QChar c = plain[i];
        if (!c.isLetterOrNumber() || (i > 0 && plain[i - 1] == QLatin1Char('&')))
            continue;
        bool startsWord = i == 0 || !plain[i - 1].isLetterOrNumber();
        (startsWord ? first : later).push_back(i);
    }
    first.insert(first.end(), later.begin(), later.end());
    return first;
}

QString withoutMark(const holder& h)
{
    QString plain = h.own;
    plain.remove(h.mark, 1);
    return plain;
}

// Which letter each holder shows, the holders in reading order: the
// design's letters first, then the added ones that take no letter the
// design gives, then the rest from the letters nobody shows or is given.
class letterChoice {
public:
    // reserved: letters the window's menus or tab strips have.
    letterChoice(const std::vector<holder>& holders, const std::set<QChar>& reserved)
        : holders_(holders), places_(holders.size(), -1), given_(reserved), taken_(reserved)
    {
        for (const holder& h : holders) {
            if (!h.added)
                given_.insert(letterOf(h));
        }
    }

    void run()
    {
        for (size_t h = 0; h < holders_.size(); ++h) {
            if (!holders_[h].added && !taken_.count(letterOf(holders_[h])))
                keepOwn(h);
        }
        for (size_t h = 0; h < holders_.size(); ++h) {
            if (holders_[h].added && !given_.count(letterOf(holders_[h])) && !taken_.count(letterOf(holders_[h])))
                keepOwn(h);
        }
        for (bool added : {false, true}) {
            for (size_t h = 0; h < holders_.size(); ++h) {
                if (holders_[h].added == added && places_[h] < 0)
                    takeFree(h);
            }
        }
    }

    // The place in the text without the mark of the letter shown, -1 when
    // none.
    qsizetype placeFor(size_t h) const { return places_[h]; }

private:
    static QChar letterOf(const holder& h) { return h.own[h.mark + 1].toLower(); }

    void keepOwn(size_t h)
    {
        places_[h] = holders_[h].mark;
        taken_.insert(letterOf(holders_[h]));
    }

    void takeFree(size_t h)
    {
        QString plain = withoutMark(holders_[h]);
        for (qsizetype at : otherPlaces(plain)) {
            QChar letter = plain[at].toLower();
            if (!given_.count(letter) && !taken_.count(letter)) {
                places_[h] = at;
                taken_.insert(letter);
                return;
            }
        }
    }

    const std::vector<holder>& holders_;
    std::vector<qsizetype> places_;
    std::set<QChar> given_;
    std::set<QChar> taken_;
};

void addLetterOf(const QString& text, std::set<QChar>& letters)
{
    if (QChar letter = mnemonicLetter(text); !letter.isNull())
        letters.insert(letter);
}

// The letters of the window's tab strips are theirs; a bar docked in a
// window with a menu bar shares the window with the menus, whose letters
// are theirs too.
std::set<QChar> reservedLetters(QWidget& root)
{
    std::set<QChar> letters;
    for (const QTabBar* tabs : root.findChildren<QTabBar*>()) {
        if (tabs->window() != root.window() || !tabs->isVisibleTo(&root))
            continue;
        for (int i = 0; i < tabs->count(); ++i)
            addLetterOf(tabs->tabText(i), letters);
    }
    if (root.isWindow())
        return letters;
    for (const QMenuBar* menus : root.window()->findChildren<QMenuBar*>(Qt::FindDirectChildrenOnly)) {
        for (const QAction* menu : menus->actions()) {
            if (menu->isVisible())
                addLetterOf(menu->text(), letters);
        }
    }
    return letters;
}

// The name a label gave its field, so that a later text of the label
// replaces it and a name the dialog gave stays.
const char* const labelNameProperty = "korvelLabelName";

// The label's text as a reader hears it: without the mark of its mnemonic,
// "&&" read as one '&'.
QString spoken(const QString& text)
{
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        plain += text[i];
    }
    return plain.simplified();
}

bool holdsLetter(QWidget& w)
{
    auto* label = qobject_cast<QLabel*>(&w);
    return qobject_cast<QAbstractButton*>(&w) || qobject_cast<QGroupBox*>(&w) || (label && label->buddy());
}

} // namespace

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

QChar mnemonicLetter(const QString& text)
{
    qsizetype mark = markOf(text);
    return mark < 0 ? QChar() : text[mark + 1].toLower();
}

void markAddedLetter(QWidget& control) { control.setProperty(addedProperty, true); }

bool hasAddedLetter(const QWidget& control) { return control.property(addedProperty).toBool(); }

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
        // A dialog the window opens is a window of its own.
        if (!holdsLetter(*w) || w->window() != root.window() || !w->isVisibleTo(&root))
            continue;
        QString own = ownText(*w);
        qsizetype mark = markOf(own);
        if (mark < 0)
            continue;
        auto* label = qobject_cast<QLabel*>(w);
        auto at = place.find(label ? label->buddy() : w);
        holders.push_back({w, own, mark, at == place.end() ? read.size() : at->second, hasAddedLetter(*w)});
    }
    std::stable_sort(holders.begin(), holders.end(), [](const holder& a, const holder& b) { return a.read < b.read; });
    letterChoice choice(holders, reservedLetters(root));
    choice.run();
    for (size_t h = 0; h < holders.size(); ++h) {
        QWidget& control = *holders[h].control;
        QString text = withoutMark(holders[h]);
        // A control whose every letter another one has shows none.
        if (qsizetype at = choice.placeFor(h); at >= 0)
            text.insert(at, QLatin1Char('&'));
        control.setProperty(ownProperty, holders[h].own);
        control.setProperty(shownProperty, text);
        if (shownText(control) != text)
            show(control, text);
    }
}

void nameFieldBy(QWidget& field, const QString& text)
{
    QString given = field.property(labelNameProperty).toString();
    if (!field.accessibleName().isEmpty() && field.accessibleName() != given)
        return;
    QString name = spoken(text);
    if (name.isEmpty() || name == field.accessibleName())
        return;
    field.setAccessibleName(name);
    field.setProperty(labelNameProperty, name);
}

void nameFieldsByTheirLabels(QWidget& root)
{
    for (QLabel* label : root.findChildren<QLabel*>()) {
        QWidget* field = label->buddy();
        // A button or box reads its own text.
        if (field && label->window() == root.window() && !qobject_cast<QAbstractButton*>(field) &&
            !qobject_cast<QGroupBox*>(field))
            nameFieldBy(*field, ownText(*label));
    }
}
