#include "platform/ownedWindowKeys.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A main window showing a document, whose menus show F5, Ctrl+C, the
// document's Ctrl+X and, as a key a control of its own takes, Ctrl+O; each
// counts the times it ran. The keys that reach a control instead are
// counted too.
struct mainWindowWithKeys : QObject {
    mainWindowWithKeys()
    {
        window.setCentralWidget(new QWidget);
        document = new QWidget(window.centralWidget());
        QAction* cut = nullptr;
        for (auto [key, context] : {std::pair{QKeySequence(Qt::Key_F5), Qt::WindowShortcut},
                                    std::pair{QKeySequence(Qt::CTRL | Qt::Key_C), Qt::WindowShortcut},
                                    std::pair{QKeySequence(Qt::CTRL | Qt::Key_X), Qt::WindowShortcut},
                                    std::pair{QKeySequence(Qt::CTRL | Qt::Key_O), Qt::WidgetShortcut}}) {
            auto* action = new QAction(&window);
            action->setShortcut(key);
            action->setShortcutContext(context);
            QObject::connect(action, &QAction::triggered, [this, key = key] { ran.push_back(key.toString().toStdString()); });
            window.addAction(action);
            if (key == QKeySequence(Qt::CTRL | Qt::Key_X))
                cut = action;
        }
        shareKeysWithOwnedWindows(window, [this] { ++refreshed; },
                                  [this, cut](const QAction& key) { return &key == cut ? document : nullptr; });
        qApp->installEventFilter(this);
        window.show();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        QWidget* focus = QApplication::focusWidget();
        if (event->type() != QEvent::KeyPress || watched != (focus ? focus : QApplication::activeWindow()))
            return false;
        QKeyCombination key = static_cast<QKeyEvent*>(event)->keyCombination();
        if (key.key() != Qt::Key_Control && key.key() != Qt::Key_Shift)
            typed.push_back(QKeySequence(key).toString().toStdString());
        return false;
    }

    // Another main window, with no part in the first one's keys.
    QWidget stranger;
    QMainWindow window;
    QWidget* document = nullptr;
    std::vector<std::string> ran;
    std::vector<std::string> typed;
    int refreshed = 0;
};

// Where the user presses a key: a window made by the case, active, with the
// keyboard in its control.
struct keyPlace {
    std::string what;
    // Makes the window over the main window (its parent); answers the
    // control that takes the keyboard.
    std::function<QWidget*(mainWindowWithKeys& keys)> make;
    // What the key runs of the main window's.
    std::vector<std::string> ran;
    QKeySequence key = QKeySequence(Qt::Key_F5);
};

QWidget* dialogOver(QWidget* parent)
{
    auto* dialog = new QDialog(parent);
    dialog->show();
    return dialog;
}

QWidget* fieldIn(QWidget* window)
{
    auto* field = new QLineEdit(QStringLiteral("text"), window);
    field->show();
    return field;
}

void pressIn(QWidget& control, const QKeySequence& key)
{
    control.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(control.window()));
    control.setFocus();
    QTest::keyClick(QGuiApplication::focusWindow(), key[0].key(), key[0].keyboardModifiers());
}

} // namespace

// The main window's keys act from each window it owns that is not modal,
// one over it or over such a window; a modal dialog, a window over a modal
// dialog (the driver program editor beside a driver's dialog), one with menus
// of its own and a window of another main window keep them out; a field
// keeps the keys it edits with, and a key the main window's control takes
// stays there.
TEST(ownedWindowKeys, TheMainWindowsKeysActFromEachWindowItOwnsThatIsNotModal)
{
    const std::vector<keyPlace> places = {
        {"a dialog over the main window", [](mainWindowWithKeys& keys) { return dialogOver(&keys.window); }, {"F5"}},
        {"a window over a control of the main window",
         [](mainWindowWithKeys& keys) {
             auto* window = new QWidget(keys.window.centralWidget(), Qt::Window);
             window->show();
             return window;
         },
         {"F5"}},
        {"a dialog over a dialog over the main window",
         [](mainWindowWithKeys& keys) { return dialogOver(dialogOver(&keys.window)); }, {"F5"}},
        {"a floating tool window over the main window",
         [](mainWindowWithKeys& keys) {
             auto* tool = new QWidget(&keys.window, Qt::Tool);
             tool->show();
             return fieldIn(tool);
         },
         {"F5"}},
        {"a modal dialog over the main window",
         [](mainWindowWithKeys& keys) {
             auto* dialog = new QDialog(&keys.window);
             dialog->setModal(true);
             dialog->show();
             return dialog;
         },
         {}},
        {"a window over a modal dialog",
         [](mainWindowWithKeys& keys) {
             auto* dialog = new QDialog(&keys.window);
             dialog->setModal(true);
             dialog->show();
             auto* window = new QWidget(dialog, Qt::Window);
             window->show();
             return window;
         },
         {}},
        {"a dialog shown over the main window, then again as a modal one",
         [](mainWindowWithKeys& keys) {
             auto* dialog = dialogOver(&keys.window);
             dialog->hide();
             static_cast<QDialog*>(dialog)->setModal(true);
             dialog->show();
             return dialog;
         },
         {}},
        {"a window with menus of its own",
         [](mainWindowWithKeys& keys) {
             auto* window = new QMainWindow(&keys.window, Qt::Window);
             window->menuBar()->addMenu(QStringLiteral("&File"));
             window->setCentralWidget(new QWidget);
             window->show();
             return window->centralWidget();
         },
         {}},
        {"a window of another main window",
         [](mainWindowWithKeys& keys) { return dialogOver(&keys.stranger); }, {}},
        {"a field in a dialog over the main window, F5", [](mainWindowWithKeys& keys) { return fieldIn(dialogOver(&keys.window)); },
         {"F5"}},
        {"a field in a dialog over the main window, Ctrl+C",
         [](mainWindowWithKeys& keys) { return fieldIn(dialogOver(&keys.window)); },
         {},
         QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"a dialog over the main window, Ctrl+C", [](mainWindowWithKeys& keys) { return dialogOver(&keys.window); }, {"Ctrl+C"},
         QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"a dialog over the main window, the main window's control's Ctrl+O",
         [](mainWindowWithKeys& keys) { return dialogOver(&keys.window); },
         {},
         QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"the main window, the document's Ctrl+X", [](mainWindowWithKeys& keys) { return keys.window.centralWidget(); },
         {"Ctrl+X"}, QKeySequence(Qt::CTRL | Qt::Key_X)},
        {"a dialog over the main window, the document's Ctrl+X",
         [](mainWindowWithKeys& keys) { return dialogOver(&keys.window); }, {}, QKeySequence(Qt::CTRL | Qt::Key_X)},
        {"a window over the document, the document's Ctrl+X",
         [](mainWindowWithKeys& keys) { return dialogOver(keys.document); }, {"Ctrl+X"},
         QKeySequence(Qt::CTRL | Qt::Key_X)},
        {"a dialog over a window over the document, the document's Ctrl+X",
         [](mainWindowWithKeys& keys) { return dialogOver(dialogOver(keys.document)); }, {"Ctrl+X"},
         QKeySequence(Qt::CTRL | Qt::Key_X)},
        {"a window over a control beside the document, the document's Ctrl+X",
         [](mainWindowWithKeys& keys) { return dialogOver(keys.window.centralWidget()); }, {},
         QKeySequence(Qt::CTRL | Qt::Key_X)},
    };
    for (const keyPlace& place : places) {
        SCOPED_TRACE(place.what);
        mainWindowWithKeys owner;
        QWidget* control = place.make(owner);
        pressIn(*control, place.key);
        EXPECT_EQ(owner.ran, place.ran);
        // A key that runs none of the main window's commands is the
        // control's.
        std::vector<std::string> typed;
        if (place.ran.empty())
            typed.push_back(place.key.toString().toStdString());
        EXPECT_EQ(owner.typed, typed);
    }
}

// The main window's menus and bars keep the items they show, whose keys
// are its own.
TEST(ownedWindowKeys, TheMainWindowsMenusKeepTheirItems)
{
    mainWindowWithKeys owner;
    QMenu menu(&owner.window);
    menu.addActions(owner.window.actions());
    menu.popup(owner.window.geometry().center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    EXPECT_EQ(menu.actions(), owner.window.actions());
}

// A key of the main window's brings its commands' state up to date before
// it is matched, from its own window and from a window it owns: a command
// enabled by then runs. Another key leaves them alone.
TEST(ownedWindowKeys, TheCommandsStateIsBroughtUpToDateBeforeAKeyIsMatched)
{
    for (bool fromOwnedWindow : {false, true}) {
        SCOPED_TRACE(fromOwnedWindow ? "from a dialog" : "from the main window");
        QMainWindow owner;
        owner.setCentralWidget(new QLineEdit);
        auto* save = new QAction(&owner);
        save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
        save->setEnabled(false);
        int saved = 0;
        QObject::connect(save, &QAction::triggered, [&saved] { ++saved; });
        owner.addAction(save);
        int refreshed = 0;
        shareKeysWithOwnedWindows(
            owner,
            [&] {
                ++refreshed;
                save->setEnabled(true);
            },
            [](const QAction&) { return nullptr; });
        owner.show();
        QWidget* control = fromOwnedWindow ? dialogOver(&owner) : owner.centralWidget();
        pressIn(*control, QKeySequence(Qt::Key_F6));
        EXPECT_EQ(refreshed, 0);
        pressIn(*control, QKeySequence(Qt::CTRL | Qt::Key_S));
        EXPECT_EQ(saved, 1);
    }
}
