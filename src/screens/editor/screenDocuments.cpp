/*
 * Keeps at most one document window per screen when windows are opened through openScreenDocument.
 * It first looks for a document already showing the screen and otherwise has the template make
 * one. The template's factory takes no arguments, so the screen travels to makeScreenDocument in
 * the variable opening.
 */
#include "screens/editor/screenDocuments.h"

#include "screens/editor/CScreenDoc.h"
#include "screens/editor/CScreenView.h"
#include "shell/CChildFrame.h"
#include "shell/CMultiDocTemplate.h"
#include "shell/applicationServices.h"
#include "shell/mainWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// The screen a document is being made for, in place of the path.
fscreen* opening = nullptr;

} // namespace

CScreenDoc* findScreenDocument(const fscreen& screen)
{
    applicationServices* app = theApplication();
    if (!app)
        return nullptr;
    for (CDocument* d : app->screenTemplate().documents()) {
        // Documents of another type are passed over, and screens are compared by address, not by
        // content.
        auto* doc = dynamic_cast<CScreenDoc*>(d);
        if (doc && doc->screen() == &screen)
            return doc;
    }
    return nullptr;
}

CScreenDoc* openScreenDocument(fscreen& screen)
{
    applicationServices* app = theApplication();
    mainWindow* frame = theMainWindow();
    if (!app || !frame || !frame->mdiArea())
        return nullptr;
    if (CScreenDoc* doc = findScreenDocument(screen)) {
        if (auto* child = doc->views().empty() ? nullptr : dynamic_cast<CChildFrame*>(doc->views().front()->parentWidget()))
            child->bringForward();
        return doc;
    }
    // Set just for the duration of the template's call and cleared after it, so a document made at
    // another time does not pick up this screen.
    opening = &screen;
    auto* doc = static_cast<CScreenDoc*>(app->screenTemplate().openDocument(*frame->mdiArea()));
    opening = nullptr;
    if (auto* view = doc->views().empty() ? nullptr : dynamic_cast<CScreenView*>(doc->views().front())) {
        auto* child = qobject_cast<QMdiSubWindow*>(view->parentWidget());
        // A maximised window already takes its size from the MDI area, so only other windows are
        // fitted to the screen.
        if (child && !child->isMaximized())
            view->fitFrame();
    }
    return doc;
}

void closeScreenDocument(const fscreen& screen)
{
    if (CScreenDoc* doc = findScreenDocument(screen))
        doc->onCloseDocument();
}

std::unique_ptr<CDocument> makeScreenDocument()
{
    auto doc = std::make_unique<CScreenDoc>();
    // Without a screen being opened, the document is returned with none set.
    if (opening)
        doc->setScreen(*opening);
    return doc;
}

// The cast is unchecked: the document must be a CScreenDoc, as makeScreenDocument makes.
QWidget* makeScreenView(CDocument& document) { return new CScreenView(static_cast<CScreenDoc&>(document)); }
