#include "platform/barState.h"

#include "platform/chosenPlace.h"
#include "platform/screenFit.h"
#include "platform/settingsStore.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QToolBar>
#include <QVariant>

#include <charconv>
#include <cstdio>
#include <string_view>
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
    std::string_view rest = text.view();
    int v[6] = {};
    for (int i = 0; i < 6; ++i) {
        if (i > 0) {
            if (rest.empty() || rest.front() != ',')
                return {};
            rest.remove_prefix(1);
        }
        auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), v[i]);
        if (error != std::errc())
            return {};
        rest.remove_prefix(static_cast<size_t>(end - rest.data()));
    }
    if (!rest.empty() || v[4] <= 0 || v[5] <= 0)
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

} // namespace

// A bar the frame's state has floating goes to the place the user chose for
// it; a state from before those places were kept gives the place itself.
void loadBarState(QMainWindow& frame, const gstrSlice& section, int version)
{
    gstr saved = profileString(section, "State", "");
    if (saved.isEmpty())
        return;
    frame.restoreState(QByteArray::fromBase64(QByteArray(saved.data(), saved.length())), version);
    for (QWidget* bar : barsOf(frame)) {
        if (!isFloating(*bar))
            continue;
        chosenPlace chosen = readPlace(section, *bar);
        if (!chosen.isValid())
            chosen = {bar->pos(), bar->size(), placeScreenSize()};
        bar->setProperty(chosenAtProperty, chosen.at);
        bar->setProperty(chosenSizeProperty, chosen.size);
        bar->setProperty(chosenScreenProperty, chosen.screen);
        bar->setProperty(putAtProperty, putAtChosenPlace(*bar, chosen));
    }
}

void saveBarState(const QMainWindow& frame, const gstrSlice& section, int version)
{
    QByteArray state = frame.saveState(version).toBase64();
    writeProfileString(section, "State", gstrSlice(state.constData(), static_cast<int32_t>(state.size())));
    for (QWidget* bar : barsOf(frame)) {
        if (!isFloating(*bar)) {
            deleteProfileValue(section, placeEntry(*bar));
            continue;
        }
        chosenPlace chosen{bar->property(chosenAtProperty).toPoint(), bar->property(chosenSizeProperty).toSize(),
                           bar->property(chosenScreenProperty).toSize()};
        writePlace(section, *bar, placeToRemember(*bar, chosen, bar->property(putAtProperty).toRect()));
    }
}
