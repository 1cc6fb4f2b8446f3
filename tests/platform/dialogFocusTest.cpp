#include "support/ui/controlHost.h"
#include "support/ui/realModalRun.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// A pane placed on a dialog, as a panel's rows or a source's pane: its
// first control is a radio button.
class radioPane : public CDialog {
public:
    explicit radioPane(CDialog& owner) : CDialog(101, &owner)
    {
        setParent(&owner, Qt::Widget);
        setDialogSize(100, 20);
        addRadioButton(2001, "Show as &decimal", 0, 0, 90, 10);
        ensureInitialized();
    }
};

// A dialog that starts at its second field and makes a pane after
// choosing it, as the device dialog does with its parameters; OK is its
// default button.
class startsAtName : public CDialog {
public:
    startsAtName() : CDialog(100)
    {
        setDialogSize(200, 80);
        addLabel(-1, "&Tag:", 7, 9, 40, 8);
        addEdit(1001, 50, 7, 100, 12);
        addLabel(-1, "&Name:", 7, 25, 40, 8);
        addEdit(1002, 50, 23, 100, 12);
        addButton(IDOK, "OK", 50, 60, 50, 14, true);
        addButton(IDCANCEL, "Cancel", 110, 60, 50, 14);
    }

protected:
    bool OnInitDialog() override
    {
        focusControl(1002);
        new radioPane(*this);
        return false;
    }
};

TEST(dialogFocus, TheControlTheDialogStartsAtHasTheFocusWhateverPanesItMakesAfter)
{
    startsAtName dialog;
    dialog.createModeless();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(dialog.focusWidget(), dialog.control(1002));
}

// A main window and a list window of its own, in front with the keyboard
// in its list.
struct listWindowOverOwner {
    listWindowOverOwner()
    {
        owner.resize(300, 200);
        owner.show();
        list = listWindow.add(1001, new QListWidget, 10, 10, 100, 60);
        list->addItems({QStringLiteral("Pump"), QStringLiteral("Tank")});
        listWindow.createModeless();
    }

    void bringForward()
    {
        listWindow.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&listWindow));
        list->setFocus();
    }

    QWidget owner;
    controlHost listWindow;
    QListWidget* list = nullptr;
};

// A list window opens an edit dialog owned by the main window; Escape ends
// it, and the list window has the focus back at its list, not the owner.
TEST(dialogFocus, AfterADialogEndsTheWindowThatOpenedItHasTheFocusBack)
{
    listWindowOverOwner windows;
    windows.bringForward();

    realModalRun user;
    user.scripts.push_back([](CDialog& edit) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
        QTest::keyClick(&edit, Qt::Key_Escape);
    });
    startsAtName edit;
    edit.setParent(&windows.owner, Qt::Dialog);
    EXPECT_EQ(edit.DoModal(), IDCANCEL);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&windows.listWindow));
    EXPECT_EQ(QApplication::focusWidget(), windows.list);
}

// A command in a list window chooses a type first, then opens the new
// object's dialog, both owned by the main window: the second begins before
// any window is active again, and as each ends, by a key or a button, the
// list window has the keyboard back at its list. A dialog the second one
// runs gives it back to that one.
TEST(dialogFocus, TheDialogsOfACommandGiveTheKeyboardBackToItsWindow)
{
    listWindowOverOwner windows;
    auto click = [](CDialog& d, int button) { static_cast<QPushButton*>(d.control(button))->click(); };
    auto endings = {std::pair<const char*, std::function<void(CDialog&)>>{
                        "Escape", [](CDialog& d) { QTest::keyClick(d.windowHandle(), Qt::Key_Escape); }},
                    {"Enter", [](CDialog& d) { QTest::keyClick(d.windowHandle(), Qt::Key_Return); }},
                    {"OK", [click](CDialog& d) { click(d, IDOK); }},
                    {"Cancel", [click](CDialog& d) { click(d, IDCANCEL); }}};
    for (const auto& [what, end] : endings) {
        SCOPED_TRACE(what);
        windows.bringForward();
        realModalRun user;
        user.scripts.push_back([end = end](CDialog& chooser) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&chooser));
            end(chooser);
        });
        user.scripts.push_back([end = end](CDialog& step) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&step));
            QWidget* field = step.focusWidget();
            startsAtName inner;
            inner.setParent(&step, Qt::Dialog);
            inner.DoModal();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&step));
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == field; }));
            end(step);
        });
        user.scripts.push_back([end = end](CDialog& inner) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&inner));
            end(inner);
        });
        {
            keyboardReturnScope command;
            for (int dialog = 0; dialog < 2; ++dialog) {
                startsAtName step;
                step.setParent(&windows.owner, Qt::Dialog);
                step.DoModal();
            }
        }
        EXPECT_TRUE(QTest::qWaitForWindowActive(&windows.listWindow));
        EXPECT_EQ(QApplication::focusWidget(), windows.list);
    }
}

// The list window's New opens a dialog whose OK opens a document in the
// main window, which the dialog blocks: the document has the keyboard as
// the dialog ends, not the list window the user started from. A window the
// dialog leaves usable (one of its own) takes the keyboard at once.
TEST(dialogFocus, AWindowADialogBringsForwardHasTheKeyboardAsItEnds)
{
    QWidget owner;
    owner.resize(300, 200);
    auto* document = new QLineEdit(&owner);
    owner.show();
    controlHost listWindow;
    auto* list = listWindow.add(1001, new QListWidget, 10, 10, 100, 60);
    listWindow.createModeless();
    listWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&listWindow));
    list->setFocus();

    realModalRun user;
    user.scripts.push_back([&](CDialog& edit) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
        QWidget editor(&edit, Qt::Window);
        auto* text = new QLineEdit(&editor);
        editor.show();
        giveKeyboardTo(*text);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == text; }));
        giveKeyboardTo(*document);
        QTest::qWait(50);
        EXPECT_EQ(QApplication::activeWindow(), &editor);
        edit.EndDialog(IDOK);
    });
    startsAtName edit;
    edit.setParent(&owner, Qt::Dialog);
    EXPECT_EQ(edit.DoModal(), IDOK);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == document; }));
    EXPECT_EQ(QApplication::activeWindow(), &owner);
}

} // namespace
