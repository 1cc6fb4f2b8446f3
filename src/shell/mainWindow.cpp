/*
 * Keeps a plain, unowned pointer to the main window for callers everywhere.
 */
#include "shell/mainWindow.h"

namespace {

mainWindow* theWindow = nullptr;

} // namespace

// A bare nullptr gives the template no Screen to deduce.
void mainWindow::setDrawingToolState(int position, std::nullptr_t)
{
    drawingToolsBar()->setCategoryState(position, nullptr);
}

mainWindow* theMainWindow() { return theWindow; }

void setMainWindow(mainWindow* window) { theWindow = window; }

QWidget* mainWindowWidget() { return theWindow ? theWindow->widget() : nullptr; }
