#pragma once

#include "foundation/gstr.h"

#include <vector>

class gfileName;
class gregister;
class gsclProgram;

// What the shell's windows ask of the screen editor, which lives beside them
// in the window layer and installs itself here. Without one nothing is done.
class screenEditorServices {
public:
    virtual ~screenEditorServices() = default;

    // The drawing-properties bar's register lists follow one register: added, changed (its title
    // before given), or about to be deleted (out of the table, still in
    // memory).
    virtual void registerAdded(gregister& reg) = 0;
    virtual void registerChanged(gregister& reg, const gstrSlice& titleBefore) = 0;
    virtual void registerRemoved(gregister& reg) = 0;
    // The same for many registers at once: those leaving (about to be
    // deleted, or renamed) and those entering (added, or renamed).
    virtual void registersReplaced(const std::vector<gregister*>& leaving, const std::vector<gregister*>& entering) = 0;
    // Its program lists read the station's programs again, its other lists
    // stay as they are.
    virtual void refreshDrawingBarPrograms() {}
    // The global drawing defaults drop their references to a register that
    // is being deleted.
    virtual void forgetRegister(gregister& reg) = 0;
    // The clipboard screen, which holds copied screen objects: whether one of
    // them uses the register, and the deletion of all of them.
    virtual bool clipboardUsesRegister(const gregister& reg) = 0;
    virtual void emptyClipboard() = 0;
    // The same for a station program that is being deleted.
    virtual void forgetProgram(gsclProgram&) {}
    virtual bool clipboardUsesProgram(const gsclProgram&) { return false; }
    // The image library screens draw from: loads a library file, loads the
    // remembered one again, and tells whether there is one to reload. Each
    // load answers whether it succeeded.
    virtual bool loadImageLibrary(const gfileName&) { return false; }
    virtual bool reloadImageLibrary() { return false; }
    virtual bool canReloadImageLibrary() { return false; }
};

// Null takes the services away again.
void installScreenEditorServices(screenEditorServices* services);
screenEditorServices* screenEditor();

// Refreshes the drawing-properties bar's program lists when there is a
// screen editor.
void refreshDrawingBarPrograms();
