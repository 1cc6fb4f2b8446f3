#include "shell/CChildFrame.h"

#include "shell/CDocument.h"
#include "shell/CMultiDocTemplate.h"
#include "shell/mainMenu.h"
#include "shell/mainWindow.h"
#include "platform/modalRun.h"
#include "platform/textCodec.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QMdiArea>

#include <algorithm>

CChildFrame::CChildFrame(CMultiDocTemplate& docTemplate, CDocument& document, QWidget* view)
    : template_(docTemplate), document_(document)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(view);
    setWindowTitle(toUiText(document.title()));
}

// The view goes before its document.
CChildFrame::~CChildFrame()
{
    QWidget* view = widget();
    setWidget(nullptr);
    delete view;
    template_.documentClosed(&document_);
}

void CChildFrame::showAsRemembered()
{
    mainWindow* frame = theMainWindow();
    if (frame && frame->maximizeDoc())
        showMaximized();
    else
        showInsideArea();
}

void CChildFrame::bringForward()
{
    if (isMinimized())
        showNormal();
    if (QMdiArea* area = mdiArea())
        area->setActiveSubWindow(this);
    giveKeyboardTo(*view());
}

// A new window opens at a usable size (at least two thirds of the area's
// width and height, at most all of it) and wholly inside the area, wherever
// the area would have put it.
void CChildFrame::showInsideArea()
{
    if (QMdiArea* area = mdiArea()) {
        QSize room = area->viewport()->size();
        resize(sizeHint().expandedTo(QSize(room.width() * 2 / 3, room.height() * 2 / 3)));
    }
    show();
    keepInsideArea(*this);
}

void CChildFrame::keepInsideArea(QMdiSubWindow& window)
{
    QMdiArea* area = window.mdiArea();
    if (!area || window.isMaximized())
        return;
    QSize room = area->viewport()->size();
    window.resize(window.size().boundedTo(room));
    int x = std::clamp(window.x(), 0, std::max(0, room.width() - window.width()));
    int y = std::clamp(window.y(), 0, std::max(0, room.height() - window.height()));
    window.move(x, y);
}

// Maximising sets the flag, restoring clears it; minimising leaves it.
void CChildFrame::changeEvent(QEvent* event)
{
    QMdiSubWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || isMinimized())
        return;
    if (mainWindow* frame = theMainWindow())
        frame->setMaximizeDoc(isMaximized());
}

void CChildFrame::closeEvent(QCloseEvent* event)
{
    if (!document_.saveModified()) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

QAction* CChildFrame::ownKeyCommand(const QKeyEvent& key) const
{
    mainWindow* frame = theMainWindow();
    auto own = documentKeys().find(template_.resourceId());
    if (!frame || own == documentKeys().end())
        return nullptr;
    QKeySequence pressed(key.keyCombination());
    for (int command : own->second) {
        QAction* action = frame->action(command);
        if (action && action->shortcut() == pressed)
            return action;
    }
    return nullptr;
}

// A key the window takes first does not go to the frame's shortcuts.
bool CChildFrame::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && ownKeyCommand(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QMdiSubWindow::event(event);
}

void CChildFrame::keyPressEvent(QKeyEvent* event)
{
    QAction* command = ownKeyCommand(*event);
    if (!command) {
        QMdiSubWindow::keyPressEvent(event);
        return;
    }
    // As the menu item would: only while the command is enabled.
    theMainWindow()->updateCommandUi();
    command->trigger();
    event->accept();
}
