#include "bareOkWalker.h"

#include <QAbstractItemView>
#include <QKeyEvent>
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
        walkInside(dialog);
        dialog.sendCommand(IDOK);
        EXPECT_TRUE(dialog.hasEnded()) << path() << ": OK refused in " << dialogClassName(dialog);
        ++reached[dialogClassName(dialog)];
    };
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
        if (!declineMessages.count(i))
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
