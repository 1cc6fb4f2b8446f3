/*
 * Builds MDI documents with their views and frames from the factories it was given, and owns the
 * documents in documents_. The windows decide how long documents live: closing one means deleting
 * its frame, which reports back through documentClosed, and that drops the document. Code that
 * closes windows therefore cannot go on iterating documents_.
 */
#include "shell/CMultiDocTemplate.h"

#include "shell/CChildFrame.h"
#include "shell/CDocument.h"

#include <QMdiArea>
#include <algorithm>

CMultiDocTemplate::CMultiDocTemplate(int resourceId, documentFactory makeDocument, viewFactory makeView,
                                     frameFactory makeFrame)
    : resourceId_(resourceId), makeDocument_(std::move(makeDocument)), makeView_(std::move(makeView)),
      makeFrame_(std::move(makeFrame))
{
}

CMultiDocTemplate::~CMultiDocTemplate() = default;

CDocument* CMultiDocTemplate::openDocument(QMdiArea& area, const openStep& open)
{
    documents_.push_back(makeDocument_());
    // The raw pointer stays good when documents_ grows, as only the owning pointers move.
    CDocument* document = documents_.back().get();
    document->template_ = this;
    if (open)
        open(*document);
    QWidget* view = makeView_(*document);
    document->views_.push_back(view);
    CChildFrame* frame = makeFrame_ ? makeFrame_(*this, *document, view) : new CChildFrame(*this, *document, view);
    area.addSubWindow(frame);
    frame->showAsRemembered();
    frame->bringForward();
    return document;
}

std::vector<CDocument*> CMultiDocTemplate::documents() const
{
    std::vector<CDocument*> open;
    for (const auto& d : documents_)
        open.push_back(d.get());
    return open;
}

void CMultiDocTemplate::closeAllDocuments()
{
    // Each frame takes its document with it as it goes.
    std::vector<QMdiSubWindow*> frames;
    // The frames are gathered first, since deleting one erases from documents_ and would break
    // this iteration.
    for (const auto& d : documents_) {
        for (QWidget* view : d->views()) {
            if (auto* frame = qobject_cast<QMdiSubWindow*>(view->parentWidget()))
                frames.push_back(frame);
        }
    }
    for (QMdiSubWindow* frame : frames)
        delete frame;
}

void CMultiDocTemplate::closeDocument(CDocument* document)
{
    for (const auto& d : documents_) {
        if (d.get() != document)
            continue;
        for (QWidget* view : d->views()) {
            if (auto* frame = qobject_cast<QMdiSubWindow*>(view->parentWidget())) {
                delete frame;
                // The deletion has already erased the entry d refers to, so neither loop may go
                // on.
                return;
            }
        }
    }
}

bool CMultiDocTemplate::saveAllModified()
{
    // Stops at the first refusal; documents asked before it may already be saved.
    for (const auto& d : documents_) {
        if (!d->saveModified())
            return false;
    }
    return true;
}

void CMultiDocTemplate::documentClosed(CDocument* document)
{
    // Destroys the document, so pointers to it handed out earlier dangle from here.
    std::erase_if(documents_, [document](const auto& d) { return d.get() == document; });
}
