#include "platform/barState.h"

#include "platform/chosenPlace.h"
#include "platform/screenFit.h"
#include "platform/settingsStore.h"

#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QToolBar>
#include <QVariant>
#include <QWindow>

#include <cstdio>
#include <vector>

namespace {

// Each floating bar keeps, between loading and saving, the place the user
// chose and where loading put it.
const char* const chosenAtProperty = "chosenAt";
const char* const chosenSizeProperty = "chosenSize";
const char* const chosenScreenProperty = "chosenScreen";
const char* const putAtProperty = "putAt";

std::vector<QWidget*> barsOf(const QMainWindow& frame)
{
    std::vector<QWidget*> bars;
    for (QDockWidget* bar : frame.findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
        bars.push_back(bar);
    for (QToolBar* bar : frame.findChildren<QToolBar*>(Qt::FindDirectChildrenOnly))
        bars.push_back(bar);
    return bars;
}

bool isFloating(const QWidget& bar)
{
    if (auto* dock = qobject_cast<const QDockWidget*>(&bar))
        return dock->isFloating();
    auto* tools = qobject_cast<const QToolBar*>(&bar);
    return tools && tools->isFloating();
}

// "Place " and the bar's name: its frame's left and top, its width and
// height, and the size of the screen the user chose them on.
gstr placeEntry(const QWidget& bar)
{
    QByteArray name = "Place " + bar.objectName().toLatin1();
    return gstr(gstrSlice(name.constData(), static_cast<int32_t>(name.size())));
}

// Six whole numbers apart by commas, else no place.
chosenPlace readPlace(const gstrSlice& section, const QWidget& bar)
{
    gstr text = profileString(section, placeEntry(bar), "");
    int v[6] = {};
    if (!readPlaceNumbers(text.view(), v) || v[4] <= 0 || v[5] <= 0)
        return {};
    return {{v[0], v[1]}, {v[2], v[3]}, {v[4], v[5]}};
}

void writePlace(const gstrSlice& section, const QWidget& bar, const chosenPlace& place)
{
    char text[80];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d,%d,%d", place.at.x(), place.at.y(), place.size.width(),
                  place.size.height(), place.screen.width(), place.screen.height());
    writeProfileString(section, placeEntry(bar), text);
}

chosenPlace chosenPlaceOf(const QWidget& bar)
{
    return {bar.property(chosenAtProperty).toPoint(), bar.property(chosenSizeProperty).toSize(),
            bar.property(chosenScreenProperty).toSize()};
}

void setChosenPlace(QWidget& bar, const chosenPlace& chosen)
{
    bar.setProperty(chosenAtProperty, chosen.at);
    bar.setProperty(chosenSizeProperty, chosen.size);
    bar.setProperty(chosenScreenProperty, chosen.screen);
}

// Keeps a bar's chosen place through the session. The toolkit floats a
// docked bar again where it last saw it float, which is not where it was
// put at start-up: the bar goes back to the place the user chose instead,
// fitted to this screen as at start-up, unless the user moved it before
// docking it, which makes where it stood the chosen place. A bar the user
// drags out of its dock follows the mouse.
class chosenPlaceKeeper final : public QObject {
public:
    static constexpr const char* name = "chosenPlaceKeeper";

    // One for each bar, however often its frame loads.
    static void keep(QWidget& bar)
    {
        if (!bar.findChild<QObject*>(QLatin1String(name), Qt::FindDirectChildrenOnly))
            new chosenPlaceKeeper(bar);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        bool moved = event->type() == QEvent::Move || event->type() == QEvent::Resize;
        if (watched == &bar_ && moved && bar_.isWindow())
            floatingAt_ = QRect(bar_.pos(), bar_.size());
        return false;
    }

private:
    explicit chosenPlaceKeeper(QWidget& bar) : QObject(&bar), bar_(bar)
    {
        setObjectName(QLatin1String(name));
        bar.installEventFilter(this);
        auto changed = [this](bool floating) { floating ? floated() : docked(); };
        if (auto* dock = qobject_cast<QDockWidget*>(&bar))
            connect(dock, &QDockWidget::topLevelChanged, this, changed);
        else if (auto* tools = qobject_cast<QToolBar*>(&bar))
            connect(tools, &QToolBar::topLevelChanged, this, changed);
    }

    void docked()
    {
        if (floatingAt_.isValid())
            setChosenPlace(bar_, placeToRemember(floatingAt_, chosenPlaceOf(bar_), bar_.property(putAtProperty).toRect()));
    }

    void floated()
    {
        // While the user drags a bar out, the toolkit has the window system
        // leave it alone.
        chosenPlace chosen = chosenPlaceOf(bar_);
        if (!chosen.isValid() || bar_.windowFlags().testFlag(Qt::X11BypassWindowManagerHint))
            return;
        bar_.setProperty(putAtProperty, putAtChosenPlace(bar_, chosen));
    }

    QWidget& bar_;
    QRect floatingAt_;
};

// A floating bar that the frame's state shows before the frame is on the
// screen would reach the window manager first: not yet knowing the frame it
// is transient for, it would stack the bar as a window of its own, and the
// frame, mapped after it, above it. Such a bar waits hidden until the
// frame's window is there, and then comes up transient for it, above it.
class barsAfterFrame final : public QObject {
public:
    static constexpr const char* name = "barsAfterFrame";

    // The bars stay off the screen while the frame's state is restored.
    barsAfterFrame(QMainWindow& frame, const std::vector<QWidget*>& bars) : QObject(&frame), frame_(frame)
    {
        setObjectName(QLatin1String(name));
        for (QWidget* bar : bars) {
            bar->setAttribute(Qt::WA_DontShowOnScreen);
            bars_.emplace_back(bar);
        }
        frame.installEventFilter(this);
    }

    // The floating bars the state showed wait, hidden; the others are as
    // the state left them.
    void stateRestored()
    {
        std::vector<QPointer<QWidget>> waiting;
        for (const QPointer<QWidget>& bar : bars_) {
            bool waits = bar->isWindow() && !bar->isHidden();
            if (waits) {
                bar->hide();
                waiting.push_back(bar);
            }
            bar->setAttribute(Qt::WA_DontShowOnScreen, false);
        }
        bars_ = std::move(waiting);
    }

    // The waiting bars come up, transient for the frame.
    void showBars()
    {
        for (const QPointer<QWidget>& bar : bars_) {
            if (!bar || !bar->isWindow())
                continue;
            if (QWindow* window = bar->windowHandle())
                window->setTransientParent(frame_.windowHandle());
            bar->show();
        }
        bars_.clear();
        deleteLater();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Once shown, the frame's window reaches the window system as the
        // event loop next runs; the bars follow it there.
        if (watched == &frame_ && event->type() == QEvent::Show)
            QMetaObject::invokeMethod(this, [this] { showBars(); }, Qt::QueuedConnection);
        return false;
    }

private:
    QMainWindow& frame_;
    std::vector<QPointer<QWidget>> bars_;
};

} // namespace

// A bar the frame's state has floating goes to the place the user chose for
// it; a state from before those places were kept gives the place itself.
void loadBarState(QMainWindow& frame, const gstrSlice& section, int version)
{
    std::vector<QWidget*> bars = barsOf(frame);
    for (QWidget* bar : bars)
        chosenPlaceKeeper::keep(*bar);
    gstr saved = profileString(section, "State", "");
    if (saved.isEmpty())
        return;
    barsAfterFrame* waiting = frame.isVisible() ? nullptr : new barsAfterFrame(frame, bars);
    frame.restoreState(QByteArray::fromBase64(QByteArray(saved.data(), saved.length())), version);
    if (waiting)
        waiting->stateRestored();
    for (QWidget* bar : bars) {
        if (!isFloating(*bar))
            continue;
        chosenPlace chosen = readPlace(section, *bar);
        if (!chosen.isValid())
            chosen = {bar->pos(), bar->size(), placeScreenSize()};
        setChosenPlace(*bar, chosen);
        bar->setProperty(putAtProperty, putAtChosenPlace(*bar, chosen));
    }
}

void saveBarState(const QMainWindow& frame, const gstrSlice& section, int version)
{
    // Bars still waiting for a frame that never came up count as shown.
    if (QObject* waiting = frame.findChild<QObject*>(QLatin1String(barsAfterFrame::name), Qt::FindDirectChildrenOnly))
        static_cast<barsAfterFrame*>(waiting)->showBars();
    QByteArray state = frame.saveState(version).toBase64();
    writeProfileString(section, "State", gstrSlice(state.constData(), static_cast<int32_t>(state.size())));
    for (QWidget* bar : barsOf(frame)) {
        if (!isFloating(*bar)) {
            deleteProfileValue(section, placeEntry(*bar));
            continue;
        }
        writePlace(section, *bar, placeToRemember(*bar, chosenPlaceOf(*bar), bar->property(putAtProperty).toRect()));
    }
}
