/*
 * Holds a document's title and repaints its views; the other hooks do nothing by default, and
 * saveModified allows the close.
 */
#include "shell/CDocument.h"

#include <QWidget>

CDocument::~CDocument() = default;

void CDocument::setTitle(const gstrSlice& title) { title_.assign(title); }

void CDocument::updateAllViews()
{
    for (QWidget* view : views_)
        view->update();
}

bool CDocument::saveModified() { return true; }

void CDocument::markSaved() {}

void CDocument::reloadFromObjects() {}

void CDocument::notifyObjects(int, unsigned) {}
