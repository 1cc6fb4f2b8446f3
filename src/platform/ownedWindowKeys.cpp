#include "platform/ownedWindowKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QWidget>

#include <utility>

namespace {

// The owner's actions whose keys Qt gives the owner's window alone: a key
// that acts only where a given control has the focus (a document kind's
// own key) stays there.
QList<QAction*> windowKeys(const QWidget& owner)
{
    QList<QAction*> keys;
    for (QAction* action : owner.actions()) {
        if (action->shortcutContext() == Qt::WindowShortcut && !action->shortcuts().isEmpty())
            keys.append(action);
    }
    return keys;
}

bool isKeyOf(const QAction& action, const QKeyEvent& key)
{
    QKeySequence pressed(QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
    for (const QKeySequence& shortcut : action.shortcuts()) {
        if (shortcut == pressed)
            return true;
    }
    return false;
}

class ownedWindowKeys final : public QObject {
public:
    ownedWindowKeys(QWidget& owner, std::function<void()> refresh, commandPlace placeOf)
        : QObject(&owner), owner_(owner), refresh_(std::move(refresh)), placeOf_(std::move(placeOf))
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            shareWith(*static_cast<QWidget*>(watched));
        else if (event->type() == QEvent::ShortcutOverride && watched == firstReceiver())
            return keptFromCommand(*static_cast<QKeyEvent*>(event));
        return false;
    }

private:
    // A window of the kinds a user works in, not modal and without menus
    // of its own, shown over the owner's window or over a window the owner
    // owns.
    bool owns(const QWidget& window) const
    {
        const QWidget* over = window.parentWidget() ? window.parentWidget()->window() : nullptr;
        Qt::WindowType type = window.windowType();
        if (!over || window.isModal() || (type != Qt::Window && type != Qt::Dialog) ||
            window.findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly))
            return false;
        return over == &owner_ || owns(*over);
    }

    // As it shows: a window the owner owns takes the keys it lacks; one
    // given them that is no longer such a window (shown again as a modal
    // dialog) gives them back. The actions other windows hold of their own
    // (the owner's menus hold its items) stay.
    void shareWith(QWidget& window)
    {
        bool owned = &window != &owner_ && owns(window);
        bool given = window.property(givenKeys).toBool();
        if (!owned && !given)
            return;
        for (QAction* key : windowKeys(owner_)) {
            bool holds = window.actions().contains(key);
            if (owned && !holds)
                window.addAction(key);
            else if (!owned && holds)
                window.removeAction(key);
        }
        window.setProperty(givenKeys, owned);
    }

    // Marks a window given the owner's keys.
    static constexpr const char* givenKeys = "korvelOwnersKeys";

    // The key goes to the control with the focus first, then up its
    // window: seen there once.
    static QObject* firstReceiver()
    {
        QWidget* focus = QApplication::focusWidget();
        return focus ? static_cast<QObject*>(focus) : QApplication::activeWindow();
    }

    // Where the owner's keys act: its own window, a window holding its
    // keys, or a tool window over it.
    bool keysActIn(const QWidget* window) const
    {
        if (!window)
            return false;
        if (window == &owner_ || owns(*window))
            return true;
        return window->windowType() == Qt::Tool && window->parentWidget() &&
               window->parentWidget()->window() == &owner_;
    }

    // Whether the window shows the part of the owner's window: it stands
    // over that part, or over a window that does.
    bool shows(const QWidget& window, const QWidget& part) const
    {
        for (const QWidget* w = &window; w && w != &owner_;) {
            const QWidget* over = w->parentWidget();
            if (over && (over == &part || part.isAncestorOf(over)))
                return true;
            w = over ? over->window() : nullptr;
        }
        return false;
    }

    // Brings the actions up to date for a key of theirs. True, the key
    // accepted for the control with the focus, when its command acts on a
    // part of the owner's window that the window with the keyboard does not
    // show.
    bool keptFromCommand(QKeyEvent& key)
    {
        QWidget* focus = QApplication::focusWidget();
        QWidget* window = focus ? focus->window() : QApplication::activeWindow();
        if (!keysActIn(window))
            return false;
        QList<QAction*> commands;
        for (QAction* action : windowKeys(owner_)) {
            if (isKeyOf(*action, key))
                commands.append(action);
        }
        if (commands.isEmpty())
            return false;
        refresh_();
        if (window == &owner_ || !owns(*window))
            return false;
        for (const QAction* action : commands) {
            QWidget* place = action->isEnabled() ? placeOf_(*action) : nullptr;
            if (place && !shows(*window, *place)) {
                key.accept();
                return true;
            }
        }
        return false;
    }

    QWidget& owner_;
    std::function<void()> refresh_;
    commandPlace placeOf_;
};

} // namespace

void shareKeysWithOwnedWindows(QWidget& owner, std::function<void()> refresh, commandPlace placeOf)
{
    new ownedWindowKeys(owner, std::move(refresh), std::move(placeOf));
}
