/*
 * Connects the source document to its windows: it opens and saves files with a wait cursor and
 * message boxes, passes change notices to the registered views and serves the undo and redo
 * commands. The views are held as plain pointers that the document doesn't own, so each has to be
 * removed before it is destroyed.
 */
#include "sourceedit/ui/CSourceDocMfc.h"

#include "foundation/textEncodings.h"
#include "platform/modalRun.h"
#include "platform/waitCursor.h"
#include "shell/commandIds.h"
#include "sourceedit/CSourceException.h"
#include "sourceedit/ui/CSourceViewMfc.h"
#include "sourceedit/ui/sourceViewText.h"

#include <algorithm>

CSourceDocMfc::CSourceDocMfc() { DeleteContents(); }

CSourceDocMfc::~CSourceDocMfc() = default;

void CSourceDocMfc::DeleteContents() { clear(); }

void CSourceDocMfc::setPathName(const gstrSlice& path)
{
    pathName_.assign(path);
    std::string_view full = path.view();
    // "/a/b.txt" gives the title "b.txt"; a path without a slash is used whole.
    size_t slash = full.rfind('/');
    std::string_view name = slash == std::string_view::npos ? full : full.substr(slash + 1);
    setTitle(pathAsText(gstrSlice(name.data(), static_cast<int32_t>(name.size()))));
}

int CSourceDocMfc::OnOpenDocument(const gstrSlice& path)
{
    int loaded;
    try {
        // The wait cursor lives inside the try block, so it is gone before the message box opens.
        waitCursor wait;
        loaded = readFile(path);
    } catch (const CSourceException& e) {
        plainMessageBox(e.text(), gbuttons::ok);
        return 0;
    }
    // A load that reports wrapped long lines still counts as opened; other failures leave path and
    // views as they were.
    if (!loaded && error != errorLongLinesWrapped)
        return 0;
    setPathName(path);
    // No sender and no hint: every view is updated, with nothing said about which lines changed.
    for (CSourceViewMfc* view : sourceViews_)
        view->OnUpdate(nullptr, 0, nullptr);
    return 1;
}

int CSourceDocMfc::OnSaveDocument(const gstrSlice& path)
{
    try {
        waitCursor wait;
        return writeFile(path);
    } catch (const CSourceException& e) {
        plainMessageBox(e.text(), gbuttons::ok);
        return 0;
    }
}

int CSourceDocMfc::onLongLine()
{
    // True when the user chooses OK, false for Cancel.
    return messageBox(sourceLongLineNotice, gbuttons::okCancel, gicon::information) == ganswer::ok;
}

void CSourceDocMfc::notifyViews(const void* sender, int hintKind, const CSourceHint& hint)
{
    // A view may go while another handles the notification; walk a copy.
    std::vector<CSourceViewMfc*> views = sourceViews_;
    for (CSourceViewMfc* view : views) {
        // The sender is left out. A view removed by an earlier one's update is still in the copy,
        // so the live list is checked before the pointer is used.
        if (view != sender && std::find(sourceViews_.begin(), sourceViews_.end(), view) != sourceViews_.end())
            view->OnUpdate(sender, hintKind, &hint);
    }
}

// Goes to every view's accessible text, with no sender left out, unlike notifyViews.
void CSourceDocMfc::linesChanging(int32_t first, int32_t last)
{
    for (CSourceViewMfc* view : sourceViews_)
        view->accessibleText()->linesChanging(first, last);
}

void CSourceDocMfc::linesChanged()
{
    for (CSourceViewMfc* view : sourceViews_)
        view->accessibleText()->linesChanged();
}

void CSourceDocMfc::addSourceView(CSourceViewMfc* view) { sourceViews_.push_back(view); }

void CSourceDocMfc::removeSourceView(CSourceViewMfc* view) { std::erase(sourceViews_, view); }

// False means the command is not one of this document's.
bool CSourceDocMfc::onCommand(int id)
{
    if (id == commandIds::undo)
        undo();
    else if (id == commandIds::redo)
        redo();
    else
        return false;
    return true;
}

bool CSourceDocMfc::onUpdateCommand(commandState& state)
{
    if (state.id == commandIds::undo)
        state.enable(canUndo());
    else if (state.id == commandIds::redo)
        state.enable(canRedo());
    else
        return false;
    return true;
}
