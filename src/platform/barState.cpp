#include "platform/barState.h"

#include "platform/screenFit.h"
#include "platform/settingsStore.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QToolBar>

void loadBarState(QMainWindow& frame, const gstrSlice& section, int version)
{
    gstr saved = profileString(section, "State", "");
    if (saved.isEmpty())
        return;
    frame.restoreState(QByteArray::fromBase64(QByteArray(saved.data(), saved.length())), version);
    for (QDockWidget* bar : frame.findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly)) {
        if (bar->isFloating())
            keepTitleBarOnScreen(*bar);
    }
    for (QToolBar* bar : frame.findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
        if (bar->isFloating())
            keepTitleBarOnScreen(*bar);
    }
}

void saveBarState(const QMainWindow& frame, const gstrSlice& section, int version)
{
    QByteArray state = frame.saveState(version).toBase64();
    writeProfileString(section, "State", gstrSlice(state.constData(), static_cast<int32_t>(state.size())));
}
