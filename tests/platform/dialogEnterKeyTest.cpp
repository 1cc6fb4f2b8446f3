// Enter presses the button with the focus; the default button only while
// the focus is on a control that is no button, and nothing in a window
// without one. Keys go to a shown, active dialog, through Tab as the user
// moves, and the user goes on after each.
#include "support/ui/controlHost.h"
#include "support/ui/realModalRun.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int fieldId = 1001;
constexpr int notesId = 1002;
constexpr int listId = 1003;
constexpr int newId = 1004;
constexpr int deleteId = 1005;

// The buttons a dialog's template gives, in reading order after a field, a
// multi-line field and a list; every command is recorded.
class buttonsDialog : public CDialog {
public:
    explicit buttonsDialog(bool withDefault, QWidget* parent = nullptr) : CDialog(100, parent)
    {
        setDialogSize(240, 120);
        addEdit(fieldId, 7, 7, 100, 12);
        addMultiLineEdit(notesId, 7, 23, 100, 30);
        list = addListBox(listId, 7, 57, 100, 40);
        list->addItems({QStringLiteral("Pump"), QStringLiteral("Tank")});
        addButton(newId, "&New...", 115, 57, 50, 14);
        addButton(deleteId, "&Delete", 115, 73, 50, 14);
        addButton(IDOK, "OK", 115, 100, 50, 14, withDefault);
        addButton(IDCANCEL, "Cancel", 170, 100, 50, 14);
        for (int id : {newId, deleteId})
            onCommand(id, [this, id] { pressed.push_back(id); });
        for (int id : {IDOK, IDCANCEL}) {
            onCommand(id, [this, id] {
                pressed.push_back(id);
                EndDialog(id);
            });
        }
    }

    using CDialog::addButton;

    QListWidget* list;
    std::vector<int> pressed;
};

void showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Tab until the control has the focus; false when Tab never reaches it.
bool tabTo(QWidget* control)
{
    for (int presses = 0; presses < 12; ++presses) {
        if (QApplication::focusWidget() == control)
            return true;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return QApplication::focusWidget() == control;
}

std::string idsText(const std::vector<int>& ids)
{
    std::string text;
    for (int id : ids)
        text += std::to_string(id) + " ";
    return text;
}

} // namespace

// Each control in turn, reached by Tab, then Enter (or the keypad's): the
// focused button is pressed, whichever it is; the default button takes Enter
// from a field or a list; a multi-line field keeps it for a new line; a
// window without a default button does nothing on Enter in a field.
TEST(dialogEnterKey, PressesTheFocusedButtonElseTheDefault)
{
    struct {
        int control;
        bool withDefault;
        std::vector<int> pressed;
    } const cases[] = {
        {fieldId, true, {IDOK}},     {listId, true, {IDOK}},       {notesId, true, {}},
        {newId, true, {newId}},      {deleteId, true, {deleteId}}, {IDCANCEL, true, {IDCANCEL}},
        {IDOK, true, {IDOK}},        {fieldId, false, {}},         {listId, false, {}},
        {newId, false, {newId}},     {IDCANCEL, false, {IDCANCEL}}, {IDOK, false, {IDOK}},
    };
    for (const auto& c : cases) {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            SCOPED_TRACE(testing::Message() << "control " << c.control << (c.withDefault ? "" : " without a default")
                                            << " key " << key);
            buttonsDialog dialog(c.withDefault);
            dialog.ensureInitialized();
            showActive(dialog);
            QWidget* control = dialog.control(c.control);
            ASSERT_TRUE(tabTo(control));
            auto* notes = dialog.controlAs<QPlainTextEdit>(notesId);
            QTest::keyClick(control, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            EXPECT_EQ(dialog.pressed, c.pressed) << idsText(dialog.pressed);
            EXPECT_EQ(notes->toPlainText(), c.control == notesId ? QStringLiteral("\n") : QString());
        }
    }
}

// The default frame goes with the focus from button to button and back to
// the default button as the focus leaves them, also after a button's own
// dialog ran; so does Enter. Space presses the focused button as before.
TEST(dialogEnterKey, TheDefaultFollowsTheFocusAsTheUserGoesOn)
{
    buttonsDialog dialog(true);
    dialog.onCommand(newId, [&] {
        dialog.pressed.push_back(newId);
        buttonsDialog inner(true, &dialog);
        inner.DoModal();
    });
    dialog.ensureInitialized();
    showActive(dialog);
    auto* ok = dialog.controlAs<QPushButton>(IDOK);
    auto* add = dialog.controlAs<QPushButton>(newId);
    auto* remove = dialog.controlAs<QPushButton>(deleteId);
    EXPECT_TRUE(ok->isDefault());

    realModalRun user;
    user.scripts.push_back([](CDialog& inner) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&inner));
        QTest::keyClick(inner.windowHandle(), Qt::Key_Return);
    });
    ASSERT_TRUE(tabTo(add));
    EXPECT_TRUE(add->isDefault());
    EXPECT_FALSE(ok->isDefault());
    QTest::keyClick(add, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(QApplication::focusWidget(), add);
    EXPECT_TRUE(add->isDefault());
    QTest::keyClick(add, Qt::Key_Tab);
    EXPECT_TRUE(remove->isDefault());
    EXPECT_FALSE(add->isDefault());
    QTest::keyClick(remove, Qt::Key_Space);
    QTest::keyClick(remove, Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(add, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), dialog.list);
    EXPECT_TRUE(ok->isDefault());
    EXPECT_FALSE(remove->isDefault());
    QTest::keyClick(dialog.list, Qt::Key_Return);
    EXPECT_EQ(dialog.pressed, std::vector<int>({newId, deleteId, IDOK}));
}

// A window without a default button gets none, neither as it shows nor
// after the focus has been on a button: Enter in its list stays the list's.
TEST(dialogEnterKey, AWindowWithoutADefaultKeepsNone)
{
    buttonsDialog dialog(false);
    dialog.ensureInitialized();
    showActive(dialog);
    auto defaults = [&] {
        int count = 0;
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            count += button->isDefault() ? 1 : 0;
        return count;
    };
    ASSERT_TRUE(tabTo(dialog.list));
    EXPECT_EQ(defaults(), 0);
    ASSERT_TRUE(tabTo(dialog.control(deleteId)));
    EXPECT_EQ(defaults(), 1);
    ASSERT_TRUE(tabTo(dialog.list));
    EXPECT_EQ(defaults(), 0);
    QTest::keyClick(dialog.list, Qt::Key_Return);
    EXPECT_TRUE(dialog.pressed.empty()) << idsText(dialog.pressed);
    EXPECT_FALSE(dialog.isHidden());
}

// A pane inside a dialog or a main window: its focused button takes Enter,
// and Enter in its field goes on to the window around it.
TEST(dialogEnterKey, APaneButtonTakesEnterAndItsFieldPassesItOn)
{
    for (bool inDialog : {true, false}) {
        SCOPED_TRACE(inDialog ? "in a dialog" : "in a main window");
        buttonsDialog outer(true);
        QMainWindow frame;
        QWidget* window = inDialog ? static_cast<QWidget*>(&outer) : &frame;
        buttonsDialog pane(false);
        pane.setParent(window, Qt::Widget);
        pane.move(0, 150);
        if (inDialog)
            outer.resize(outer.width(), 300);
        else
            frame.resize(500, 300);
        pane.ensureInitialized();
        pane.show();
        outer.ensureInitialized();
        showActive(*window);
        pane.control(newId)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(pane.control(newId), Qt::Key_Return);
        EXPECT_EQ(pane.pressed, std::vector<int>({newId}));
        pane.control(fieldId)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(pane.control(fieldId), Qt::Key_Return);
        EXPECT_EQ(pane.pressed, std::vector<int>({newId}));
        EXPECT_EQ(outer.pressed, inDialog ? std::vector<int>({IDOK}) : std::vector<int>());
        EXPECT_FALSE(pane.isHidden());
    }
}
