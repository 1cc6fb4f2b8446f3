#pragma once

#include "foundation/gstr.h"
#include "platform/commandTarget.h"
#include "shell/CDrawingToolsBar.h"

#include <cstddef>
#include <functional>

class CSelectDialog;
class QAction;
class QMdiArea;
class QWidget;

// What the parts of the editor may ask of the main window. The frame
// implements it; list windows, documents and dialogs reach the frame only
// through it, so that the shell's bases and every subsystem's windows sit
// below the frame.
class mainWindow {
public:
    // The object-list windows in creation order.
    enum listWindow {
        legacyDeviceDrivers,
        serialPorts,
        legacyDataMasks,
        registers,
        screens,
        sclPrograms,
        legacyParameters,
        sabusRequests,
        deviceDrivers,
        listWindowCount
    };

    // The window itself, as the owner of dialogs and menus.
    virtual QWidget* widget() = 0;
    virtual CSelectDialog* listWindowAt(listWindow which) const = 0;
    // A command whose dialog belongs to another part of the program: enabled
    // by its rule once the dialog is given here.
    virtual void setToolDialog(int command, std::function<void()> run) = 0;
    virtual QMdiArea* mdiArea() const = 0;
    virtual QAction* action(int id) const = 0;
    // Brings every menu item, button and status pane up to date.
    virtual void updateCommandUi() = 0;
    // The frame's own commands, third in the command route.
    virtual commandMap& commands() = 0;
    virtual CDrawingToolsBar* drawingToolsBar() const = 0;
    virtual bool libraryMode() const = 0;
    virtual const gstr& path() const = 0;
    virtual bool maximizeDoc() const = 0;
    virtual void setMaximizeDoc(bool on) = 0;
    // The splash window has gone: the frame takes up the palette.
    virtual void activatePalette() = 0;

    template <class Screen>
    void setDrawingToolState(int position, const Screen* screen)
    {
        drawingToolsBar()->setCategoryState(position, screen);
    }
    void setDrawingToolState(int position, std::nullptr_t);

protected:
    mainWindow() = default;
    ~mainWindow() = default;
    mainWindow(const mainWindow&) = delete;
    mainWindow& operator=(const mainWindow&) = delete;
};

// The one main window, null while there is none. The frame sets itself
// when it is made and clears itself when it goes.
mainWindow* theMainWindow();
void setMainWindow(mainWindow* window);
// The main window as a dialog's owner, null while there is none.
QWidget* mainWindowWidget();
