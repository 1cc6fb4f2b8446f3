/*
 * Moves SCL code between a program body and the lines of a source-editor document, splitting at CR
 * on the way in and joining with CR on the way out. Opening attaches a program and reads its text;
 * saving writes the lines back and leaves the program attached. The station document also keeps
 * the station's modified flag in step with the open texts, and its static functions find a
 * document by comparing program pointers in the application's SCL template. The driver document
 * leaves that flag alone and hands Properties to the editor thread.
 */
#include "scl/ui/CSclDoc.h"

#include "platform/textCodec.h"
#include "scl/gsclProgram.h"
#include "scl/gsclProgramBody.h"
#include "scl/gsclTokenizer.h"
#include "scl/ui/CG2DriverProgramEditorThread.h"
#include "scl/ui/CProgramPropertiesDialog.h"
#include "scl/ui/CSclProgramsDialog.h"
#include "shell/CChildFrame.h"
#include "shell/CMultiDocTemplate.h"
#include "shell/applicationServices.h"
#include "shell/mainWindow.h"
#include "sourceedit/ui/CSourceViewMfc.h"
#include "sourceedit/ui/sourceViewText.h"
#include "store/gstationState.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <cstring>

namespace {

constexpr char lineSeparator = '\r';

// Null while there is no application object, so what comes back has to be tested before use.
CMultiDocTemplate* stationTemplate()
{
    applicationServices* app = theApplication();
    return app ? &app->sclTemplate() : nullptr;
}

} // namespace

// --- CSclDoc ---

CSclDoc::CSclDoc() { maxLineLength = maximumLineLength; }

CSclDoc::~CSclDoc() = default;

void CSclDoc::readProgramText(const gsclProgramBody& body)
{
    {
        // The inner block ends the life of this object before the document is marked clean and the
        // views are refreshed.
        lineChange change(*this, 0, getLineCount() - 1);
        clear();
        const gstr& code = body.code();
        const char* piece = code.data();
        const char* end = piece + code.length();
        for (int32_t line = 0;; ++line) {
            // An empty program has no text buffer at all: nothing to search or copy.
            const char* stop = piece == end ? nullptr
                                            : static_cast<const char*>(std::memchr(piece, lineSeparator, end - piece));
            auto length = static_cast<int32_t>((stop ? stop : end) - piece);
            char* buffer = lockLineBuffer(line, length);
            if (length > 0)
                std::memcpy(buffer, piece, static_cast<size_t>(length));
            releaseLineBuffer(line, length);
            if (!stop)
                break;
            // Steps over the CR. If it was the last character, piece now equals end, and the next
            // pass stores an empty last line and stops.
            piece = stop + 1;
            insertLine(line + 1);
        }
    }
    // The lines now equal the program's code, so they count as unmodified.
    setClean();
    updateAllViews();
}

int CSclDoc::writeProgramText(gsclProgramBody& body) const
{
    gstr code("");
    int32_t count = getLineCount();
    for (int32_t line = 0; line < count; ++line) {
        // The separator goes in front of every line but the first: a single empty line gives empty
        // code, and no CR is added at the end.
        if (line > 0)
            code.append(lineSeparator);
        code.append(gstrSlice(lineText(line), getLineLength(line)));
    }
    body.setCode(code);
    return 1;
}

void CSclDoc::updateAllViews()
{
    for (CSourceViewMfc* view : sourceViews())
        view->OnUpdate(nullptr, 0, nullptr);
}

void CSclDoc::retitle(const gstrSlice& title)
{
    setTitle(title);
    for (QWidget* view : views()) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(view->parentWidget()))
            frame->setWindowTitle(toUiText(title));
    }
    // The views are named for the document.
    for (CSourceViewMfc* view : sourceViews())
        view->accessibleText()->nameChanged();
}

// --- CSclGlobalDoc ---

CSclGlobalDoc::CSclGlobalDoc() = default;

CSclGlobalDoc::~CSclGlobalDoc() { keepChangesInStation(); }

// The text the window leaves in its program, or that a reload replaced, is
// no longer one an undo may take back.
void CSclGlobalDoc::keepChangesInStation()
{
    // This replaces onlyTextsModified as well, and setModified() does not clear the value 1, so an
    // undo in another window can no longer make the station unmodified.
    if (isModified())
        stationState().modified = 1;
}

void CSclGlobalDoc::openProgram(gsclProgram* program)
{
    program_ = program;
    if (program)
        readProgramText(program->body());
    else
        DeleteContents();
    setPathName(program);
}

void CSclGlobalDoc::setPathName(gsclProgram* program)
{
    program_ = program;
    // Without a program the title stays as it was.
    if (program)
        retitle(program->getTitle(true));
}

void CSclGlobalDoc::DeleteContents()
{
    program_ = nullptr;
    CSclDoc::DeleteContents();
}

bool CSclGlobalDoc::saveModified()
{
    // The text is written whether or not it was edited, and the document's modified state is left
    // alone: giving text to the program is not saving the station. markSaved() is what clears that
    // state.
    if (program_)
        writeProgramText(program_->body());
    return true;
}

void CSclGlobalDoc::reloadFromObjects() { reloadProgramText(); }

void CSclGlobalDoc::reloadProgramText()
{
    if (!program_)
        return;
    // This has to come before the read, which ends in setClean() and would lose the fact that the
    // replaced text had been modified.
    keepChangesInStation();
    readProgramText(program_->body());
}

CSourceTokenizer* CSclGlobalDoc::getTokenizer() { return &sclStationTokenizer(); }

// An edit of a station program is an edit of the station. While the texts
// of the open program windows are its only changes, the station says so, and
// an undo that brings the last of them back to the text saved clears its
// flag; any other edit marks it for good.
void CSclGlobalDoc::setModified(int flag)
{
    // The base goes first, so that anyTextModified() already sees this document's new state.
    CSclDoc::setModified(flag);
    gstationState& station = stationState();
    // With two edited windows the station holds onlyTextsModified. Undoing the edits of one leaves
    // it, because the other text still counts; undoing those of the second sets it to 0.
    if (flag && station.modified == 0)
        station.modified = gstationState::onlyTextsModified;
    else if (!flag && station.modified == gstationState::onlyTextsModified && !anyTextModified())
        station.modified = 0;
}

bool CSclGlobalDoc::anyTextModified()
{
    CMultiDocTemplate* docs = stationTemplate();
    if (!docs)
        return false;
    for (CDocument* d : docs->documents()) {
        auto* doc = dynamic_cast<CSclGlobalDoc*>(d);
        if (doc && doc->isModified())
            return true;
    }
    return false;
}

void CSclGlobalDoc::markSaved() { setClean(); }

bool CSclGlobalDoc::onCommand(int id)
{
    if (id != propertiesCommand)
        return CSclDoc::onCommand(id);
    OnProperties();
    return true;
}

bool CSclGlobalDoc::onUpdateCommand(commandState& state)
{
    if (state.id != propertiesCommand)
        return CSclDoc::onUpdateCommand(state);
    state.enable(program_ != nullptr);
    return true;
}

// The program holds the current text before its properties are shown; the
// text is not read again afterwards, whatever the dialog ends with.
void CSclGlobalDoc::OnProperties()
{
    if (!program_)
        return;
    saveModified();
    CProgramPropertiesDialog dialog(program_, program_, mainWindowWidget());
    if (dialog.DoModal() != IDOK)
        return;
    stationState().modified = 1;
    retitle(program_->getTitle(true));
    updateAllViews();
    // The list window may not exist; if it does, its row still shows the name from before the
    // dialog.
    if (CSclProgramsDialog* list = CSclProgramsDialog::instance())
        list->updateProgramRow(program_);
}

CSclGlobalDoc* CSclGlobalDoc::find(const gsclProgram* program)
{
    CMultiDocTemplate* docs = stationTemplate();
    // A null program has to stop here: a document without a program holds null too and would
    // otherwise match.
    if (!docs || !program)
        return nullptr;
    for (CDocument* d : docs->documents()) {
        auto* doc = dynamic_cast<CSclGlobalDoc*>(d);
        if (doc && doc->getProgram() == program)
            return doc;
    }
    return nullptr;
}

// Makes a window without looking for an existing one. show() calls find() first, which keeps a
// program from getting a second document whose text would compete with the first.
CSclGlobalDoc* CSclGlobalDoc::openWindow(gsclProgram& program)
{
    CMultiDocTemplate* docs = stationTemplate();
    mainWindow* frame = theMainWindow();
    if (!docs || !frame || !frame->mdiArea())
        return nullptr;
    CDocument* opened = docs->openDocument(*frame->mdiArea(), [&program](CDocument& d) {
        if (auto* doc = dynamic_cast<CSclGlobalDoc*>(&d))
            doc->openProgram(&program);
    });
    return dynamic_cast<CSclGlobalDoc*>(opened);
}

void CSclGlobalDoc::show(gsclProgram& program)
{
    CSclGlobalDoc* doc = find(&program);
    if (!doc) {
        openWindow(program);
        return;
    }
    // A document without views has no frame to raise, and the call then does nothing.
    if (auto* frame = doc->views().empty() ? nullptr : dynamic_cast<CChildFrame*>(doc->views().front()->parentWidget()))
        frame->bringForward();
}

void CSclGlobalDoc::closeWindow(const gsclProgram* program)
{
    CMultiDocTemplate* docs = stationTemplate();
    // A null template needs no test of its own, because find() then answers null as well.
    if (CSclGlobalDoc* doc = find(program))
        docs->closeDocument(doc);
}

void CSclGlobalDoc::writeBackAll()
{
    if (CMultiDocTemplate* docs = stationTemplate())
        docs->saveAllModified();
}

void CSclGlobalDoc::writeBack(const gsclProgram* program)
{
    if (CSclGlobalDoc* doc = find(program))
        doc->saveModified();
}

// --- CSclLocalDoc ---

CSclLocalDoc::CSclLocalDoc() = default;

CSclLocalDoc::~CSclLocalDoc() = default;

void CSclLocalDoc::openProgram(gsclProgramBody* program)
{
    program_ = program;
    if (program)
        readProgramText(*program);
    else
        DeleteContents();
    setPathName(program);
}

void CSclLocalDoc::setPathName(gsclProgramBody* program)
{
    program_ = program;
    if (program)
        retitle(program->programTag());
}

void CSclLocalDoc::DeleteContents()
{
    program_ = nullptr;
    CSclDoc::DeleteContents();
}

bool CSclLocalDoc::saveModified()
{
    // After detachProgram() there is nothing to write to, so closing the window later does not
    // touch a body whose owner is going away.
    if (program_)
        writeProgramText(*program_);
    return true;
}

CSourceTokenizer* CSclLocalDoc::getTokenizer() { return &sclDriverTokenizer(); }

bool CSclLocalDoc::onCommand(int id)
{
    if (id != propertiesCommand)
        return CSclDoc::onCommand(id);
    // The command counts as handled even without an editor or a program, so it is not offered to
    // further targets.
    if (CG2DriverProgramEditorThread* editor = CG2DriverProgramEditorThread::current(); editor && program_)
        editor->requestProperties(program_);
    return true;
}

bool CSclLocalDoc::onUpdateCommand(commandState& state)
{
    if (state.id != propertiesCommand)
        return CSclDoc::onUpdateCommand(state);
    CG2DriverProgramEditorThread* editor = CG2DriverProgramEditorThread::current();
    // This asks for more than onCommand() does: the owner must be active too, since the request is
    // meant for it.
    state.enable(program_ && editor && editor->isOwnerActive());
    return true;
}
