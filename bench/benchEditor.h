#pragma once

// The editor as the benchmarks drive it: the application and its main frame
// (offscreen), a user who answers its dialogs from a script, and the frame's
// commands as its menus send them.

#include "foundation/jhashIterator.h"
#include "platform/recordingResponder.h"
#include "registers/gregister.h"
#include "registers/registerTables.h"
#include "shell/CMainFrame.h"
#include "shell/CSelectDialog.h"
#include "shell/CStationEditorApp.h"

#include <QCoreApplication>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace benchEditor {

constexpr int openCommand = 32849;
constexpr int newCommand = 32848;
constexpr int saveCommand = 32852;
constexpr int modifyRegistersCommand = 32878;
// View > each list window, in the order of mainWindow::listWindow.
constexpr int listToggleCommands[] = {32922, 32898, 32923, 32901, 32902, 32899, 32897, 32910, 32918};

inline void settle() { QCoreApplication::processEvents(); }

// The data of a list of every register is far larger than the processor's
// caches; a step timed after one that read it all would find what it reads
// at hand, as no user's click does. Reading a buffer larger than any cache
// leaves the station's data where a click finds it.
inline void forgetCaches()
{
    static std::vector<char> buffer(256u << 20, 1);
    unsigned long sum = 0;
    for (size_t i = 0; i < buffer.size(); i += 64)
        sum += static_cast<unsigned char>(buffer[i]++);
    volatile unsigned long kept = sum;
    (void)kept;
}

struct editor {
    recordingResponder user;
    std::unique_ptr<CStationEditorApp> app;
    CMainFrame* frame = nullptr;

    editor()
    {
        app = std::make_unique<CStationEditorApp>();
        if (!app->InitInstance({"-nologo"}))
            std::abort();
        frame = app->mainFrame();
    }

    void open(const std::string& file)
    {
        user.chosenFiles.push_back(file);
        frame->routeCommand(openCommand);
        if (frame->path().view() != file)
            std::abort();
    }

    // New, answering No should a save be asked for.
    void close()
    {
        user.answers.push_back(ganswer::no);
        frame->routeCommand(newCommand);
        user.answers.clear();
    }

    CSelectDialog& listWindow(CMainFrame::listWindow which) const { return *frame->listWindowAt(which); }

    // The list window shown, or hidden, through its View command.
    void showListWindow(CMainFrame::listWindow which, bool shown)
    {
        if (listWindow(which).isVisible() != shown)
            frame->routeCommand(listToggleCommands[which]);
        settle();
    }
};

// Defined registers that nothing refers to, from the end of the table: ones
// a benchmark may delete, rename or copy without asking. As many as wanted
// where the station has them, else all it has.
inline std::vector<gregister*> unusedRegisters(size_t wanted)
{
    std::vector<gregister*> found;
    jhashTypedIterator<gregister> it(station::registers());
    gregister* reg = nullptr;
    while (it.get(reg)) {
        if (reg->isDefined() && std::as_const(*reg).usedBy().isUnused() && gregister::classCode(*reg) != 0)
            found.push_back(reg);
    }
    if (found.size() > wanted)
        found.erase(found.begin(), found.end() - static_cast<long>(wanted));
    return found;
}

} // namespace benchEditor
