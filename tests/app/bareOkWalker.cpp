#include "bareOkWalker.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <typeinfo>

namespace {

// The label of a button as the user reads it: without its mnemonic mark.
std::string labelOf(const QPushButton& button)
{
    std::string label = button.text().toStdString();
    label.erase(std::remove(label.begin(), label.end(), '&'), label.end());
    return label;
}

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A button that opens a dialog in which the user looks at or changes what
// exists; buttons that make, copy, remove, import or test something are not
// part of a bare OK.
bool looksLikeOpener(const std::string& label)
{
    bool opens = endsWith(label, "...") || startsWith(label, "Edit") || startsWith(label, "Modify")
                 || startsWith(label, "Properties");
    for (const char* verb : {"New", "Add", "Dup", "Delete", "Remove", "Import", "Insert", "Paste", "Copy", "Test"}) {
        if (startsWith(label, verb))
            return false;
    }
    return opens;
}

int rowCount(QWidget* list)
{
    auto* view = qobject_cast<QAbstractItemView*>(list);
    return view && view->model() ? view->model()->rowCount() : 0;
}

void selectRow(QWidget* list, int row)
{
    auto* view = qobject_cast<QAbstractItemView*>(list);
    QModelIndex index = view->model()->index(row, 0);
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// The dialog itself and the pages and panes inside it; dialogs of their own
// that it parents are left to their own runs.
std::vector<CDialog*> pagesOf(CDialog& dialog)
{
    std::vector<CDialog*> pages{&dialog};
    // CDialog has no meta-object of its own: a cast through Qt would take
    // any QDialog inside for one.
    for (QWidget* child : dialog.findChildren<QWidget*>()) {
        auto* page = dynamic_cast<CDialog*>(child);
        if (page && !page->isWindow())
            pages.push_back(page);
    }
    return pages;
}

// Tab from where the window's focus is until the button has it; false when
// Tab never reaches it.
bool tabTo(QPushButton& button)
{
    QWidget* window = button.window();
    qsizetype controls = window->findChildren<QWidget*>().size();
    for (qsizetype presses = 0; presses <= controls; ++presses) {
        QWidget* focus = window->focusWidget();
        if (focus == &button)
            return true;
        QTest::keyClick(focus ? focus : window, Qt::Key_Tab);
    }
    return window->focusWidget() == &button;
}

// A change a user makes before he thinks better of it: a digit typed at the
// end of the first text field, else the first check box turned over.
void change(CDialog& dialog)
{
    auto usable = [&](QWidget* w) { return w->isVisibleTo(&dialog) && w->isEnabled(); };
    for (QLineEdit* field : dialog.findChildren<QLineEdit*>()) {
        if (usable(field) && !field->isReadOnly() && field->window() == &dialog) {
            field->setFocus(Qt::TabFocusReason);
            QTest::keyClick(field, Qt::Key_End);
            QTest::keyClick(field, Qt::Key_7);
            return;
        }
    }
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
        if (usable(box) && box->window() == &dialog) {
            box->setFocus(Qt::TabFocusReason);
            QTest::keyClick(box, Qt::Key_Space);
            return;
        }
    }
}

// Holds back the keys that reach a window, so that a walk goes on.
class keyCatcher : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        caught.push_back(static_cast<QKeyEvent*>(event)->key());
        event->accept();
        return true;
    }

    std::vector<int> caught;
};

} // namespace

std::string dialogClassName(const CDialog& dialog) { return readableClassName(typeid(dialog)); }

std::function<void(CDialog&)> bareOkWalker::script()
{
    return [this](CDialog& dialog) {
        bool outer = path_.empty();
        // The responder records a run before its script starts.
        size_t run = user_.dialogs.size() - 1;
        walkInside(dialog);
        if (outer ? leaveOuter : leaveInner) {
            if (outer)
                pressEveryButton(dialog);
            leave(dialog, run);
            return;
        }
        confirm(dialog);
        ++reached[dialogClassName(dialog)];
    };
}

void bareOkWalker::confirm(CDialog& dialog)
{
    auto* ok = dialog.controlAs<QPushButton>(IDOK);
    if (byKeys && ok && ok->isVisibleTo(&dialog) && ok->isEnabled())
        pressByKeys(*ok, path() + ": OK of " + dialogClassName(dialog));
    else
        dialog.sendCommand(IDOK);
    EXPECT_TRUE(dialog.hasEnded()) << path() << ": OK refused in " << dialogClassName(dialog);
    EXPECT_EQ(dialog.endResult(), IDOK) << path() << ": OK not accepted in " << dialogClassName(dialog);
}

// Changed, then left as the turn says: Escape where the focus is, Enter on
// Cancel reached by Tab (Escape where there is none), or the close box of
// the window shown.
void bareOkWalker::leave(CDialog& dialog, size_t run)
{
    int turn = left++ % 3;
    static const char* const ways[] = {"Escape", "Cancel", "the close box"};
    std::string what = path() + ": " + dialogClassName(dialog) + " left by " + ways[turn];
    size_t shown = user_.messages.size();
    change(dialog);
    auto* cancel = dialog.controlAs<QPushButton>(IDCANCEL);
    if (turn == 1 && cancel && cancel->isVisibleTo(&dialog) && cancel->isEnabled()) {
        pressByKeys(*cancel, what);
    } else if (turn == 2) {
        dialog.show();
        dialog.close();
    } else {
        QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, Qt::Key_Escape);
    }
    EXPECT_TRUE(dialog.hasEnded()) << what;
    EXPECT_EQ(dialog.endResult(), IDCANCEL) << what;
    leftRuns.insert(run);
    for (size_t i = shown; i < user_.messages.size(); ++i)
        leftMessages.insert(i);
}

// Each other push button Tab reaches in the window takes Enter and is
// pressed once: what it opens is cancelled and what it asks answered so
// that nothing changes. The buttons the walk leaves out stay so.
void bareOkWalker::pressEveryButton(CDialog& dialog)
{
    std::vector<QPointer<QPushButton>> buttons;
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        int id = CDialog::controlId(button);
        auto* page = dynamic_cast<CDialog*>(button->parentWidget());
        auto skipped = [&](const bareOkSkip& skip) { return page && skip.button == id && skip.holds(*page); };
        if (id != IDOK && id != IDCANCEL && button->window() == &dialog &&
            std::none_of(bareOkSkips().begin(), bareOkSkips().end(), skipped))
            buttons.emplace_back(button);
    }
    for (const QPointer<QPushButton>& button : buttons) {
        // An earlier button may have disabled, hidden or remade it.
        if (!button || !button->isVisibleTo(&dialog) || !button->isEnabled())
            continue;
        std::string what = path() + ": " + dialogClassName(dialog) + " button \"" + labelOf(*button) + "\"";
        size_t runs = user_.dialogs.size();
        size_t shown = user_.messages.size();
        int clicks = 0;
        QMetaObject::Connection counting =
            QObject::connect(button.data(), &QAbstractButton::clicked, [&clicks] { ++clicks; });
        pressByKeys(*button, what);
        QObject::disconnect(counting);
        EXPECT_EQ(clicks, 1) << what;
        ++buttonsPressed;
        for (size_t i = runs; i < user_.dialogs.size(); ++i)
            leftRuns.insert(i);
        for (size_t i = shown; i < user_.messages.size(); ++i)
            leftMessages.insert(i);
        if (dialog.hasEnded()) {
            ADD_FAILURE() << what << " ended the dialog";
            return;
        }
    }
}

void bareOkWalker::pressByKeys(QPushButton& button, const std::string& what)
{
    if (!tabTo(button)) {
        ADD_FAILURE() << what << ": Tab never reaches \"" << labelOf(button) << "\"";
        button.click();
        return;
    }
    QTest::keyClick(&button, Qt::Key_Return);
}

void bareOkWalker::walkInside(CDialog& dialog)
{
    // Pages and panes may be made as the dialog starts: read them after.
    dialog.ensureInitialized();
    for (CDialog* page : pagesOf(dialog))
        walkPage(*page);
}

void bareOkWalker::walkPage(CDialog& page)
{
    page.ensureInitialized();
    if (!page.isWindow())
        checkPaneKeys(page);
    checkEveryOpenerIsKnown(page);
    for (const bareOkOpener& opener : bareOkOpeners()) {
        if (!opener.holds(page) || !page.control(opener.button) || (opener.edits && !opener.edits(page)))
            continue;
        std::string what = dialogClassName(page) + " button " + std::to_string(opener.button);
        if (opener.list == 0) {
            press(page, opener.button, what);
            continue;
        }
        // A row for a family of dialogs names the list of each member.
        QWidget* list = page.control(opener.list);
        if (!list)
            continue;
        // A bare OK may refill the list: its rows are counted and chosen anew.
        for (int row = 0; row < rowCount(list); ++row) {
            selectRow(list, row);
            press(page, opener.button, what + " row " + std::to_string(row));
        }
    }
}

void bareOkWalker::press(CDialog& page, int button, const std::string& what)
{
    auto* pushButton = page.controlAs<QPushButton>(button);
    if (!pushButton || !pushButton->isEnabled())
        return;
    path_.push_back(what);
    size_t queued = user_.scripts.size();
    size_t shown = user_.messages.size();
    size_t runs = user_.dialogs.size();
    user_.scripts.push_back(script());
    // A button on a page not shown is pressed as a click: Tab reaches only
    // what the window shows.
    if (byKeys && pushButton->isVisibleTo(pushButton->window()))
        pressByKeys(*pushButton, path());
    else
        pushButton->click();
    if (user_.scripts.size() > queued && declined(runs, shown)) {
        user_.scripts.pop_back();
        path_.pop_back();
        return;
    }
    if (user_.scripts.size() > queued) {
        ADD_FAILURE() << path() << ": opened no dialog";
        // Reported here; dropped, so that the presses around it still tell
        // whether their own dialogs opened.
        user_.scripts.pop_back();
    }
    for (size_t i = shown; i < user_.messages.size(); ++i) {
        if (!declineMessages.count(i) && !leftMessages.count(i))
            ADD_FAILURE() << path() << ": showed message " << user_.messages[i].promptId << " \"" << user_.messages[i].text
                          << "\"";
    }
    path_.pop_back();
}

// One dialog ran and ended itself as cancelled with one of the messages of
// a dialog that has nothing to offer.
// Escape and Enter typed into a pane go on to the window around it and
// leave the pane as it was.
void bareOkWalker::checkPaneKeys(CDialog& pane) const
{
    keyCatcher window;
    pane.window()->installEventFilter(&window);
    bool hidden = pane.isHidden();
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        QTest::keyClick(&pane, key);
        std::string what = path() + ": key " + std::to_string(key) + " in " + dialogClassName(pane);
        EXPECT_FALSE(pane.hasEnded()) << what;
        EXPECT_EQ(pane.isHidden(), hidden) << what;
    }
    pane.window()->removeEventFilter(&window);
    EXPECT_EQ(window.caught, std::vector<int>({Qt::Key_Escape, Qt::Key_Return})) << path() << ": " << dialogClassName(pane);
}

bool bareOkWalker::declined(size_t runs, size_t shown)
{
    if (user_.dialogs.size() != runs + 1 || user_.dialogs[runs].result != IDCANCEL
        || user_.messages.size() != shown + 1)
        return false;
    const std::vector<int>& declines = bareOkDeclines();
    if (std::find(declines.begin(), declines.end(), user_.messages[shown].promptId) == declines.end())
        return false;
    declinedRuns.insert(runs);
    declineMessages.insert(shown);
    return true;
}

void bareOkWalker::checkEveryOpenerIsKnown(CDialog& page) const
{
    for (QPushButton* button : page.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        int id = CDialog::controlId(button);
        // Disabled ones too: an Edit button waits for a selected row.
        if (id <= 0 || !button->isVisibleTo(&page) || !looksLikeOpener(labelOf(*button)))
            continue;
        auto names = [&](const auto& row) { return row.button == id && row.holds(page); };
        bool known = std::any_of(bareOkOpeners().begin(), bareOkOpeners().end(), names)
                     || std::any_of(bareOkSkips().begin(), bareOkSkips().end(), names);
        EXPECT_TRUE(known) << path() << ": " << dialogClassName(page) << " (template " << page.templateId()
                           << ") button " << id << " \"" << labelOf(*button) << "\" is not walked";
    }
}

std::string bareOkWalker::path() const
{
    std::string text = where;
    for (const std::string& step : path_)
        text += " > " + step;
    return text;
}
