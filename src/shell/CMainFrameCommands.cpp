// The main frame's commands for objects, images, device drivers and tools:
// the New commands of the list windows, the dialogs of other parts of the
// program, Load and Reload Images, Save and Import Device Drivers.
#include "shell/CMainFrame.h"

#include "platform/printSetup.h"
#include "platform/settingsStore.h"
#include "platform/waitCursor.h"
#include "shell/CImportDriversDialog.h"
#include "shell/CObjectListCtrl.h"
#include "shell/CSelectDialog.h"
#include "shell/commandIds.h"
#include "shell/fileNameDialog.h"
#include "shell/screenEditorServices.h"
#include "store/gobjectType.h"
#include "store/stationFile.h"

namespace {

constexpr int loadImagesTitle = 10116;
const char* const imageLibrarySection = "Settings";
const char* const imageLibraryEntry = "Image Library";

struct newCommand {
    int id;
    CMainFrame::listWindow window;
    bool stationOnly; // disabled in library mode
};

constexpr newCommand newCommands[] = {
    {commandIds::newDeviceDriver, CMainFrame::deviceDrivers, false},      {commandIds::newPort, CMainFrame::serialPorts, true},
    {commandIds::newScreen, CMainFrame::screens, true},             {commandIds::newProgram, CMainFrame::sclPrograms, true},
    {commandIds::newLegacyMask, CMainFrame::legacyDataMasks, false},    {commandIds::newLegacyDeviceDriver, CMainFrame::legacyDeviceDrivers, false},
    {commandIds::newLegacyParameter, CMainFrame::legacyParameters, true},    {commandIds::newLegacyMaskUnlisted, CMainFrame::legacyDataMasks, false},
    {commandIds::newLegacyDeviceDriverUnlisted, CMainFrame::legacyDeviceDrivers, false},
};

} // namespace

void CMainFrame::setToolDialog(int command, std::function<void()> run) { toolDialogs_[command] = std::move(run); }

void CMainFrame::addObjectCommands()
{
    for (const newCommand& c : newCommands) {
        CSelectDialog* window = listWindows_[c.window];
        bool stationOnly = c.stationOnly;
        commands_.on(c.id, [window] { window->newObject(); }, [this, window, stationOnly](commandState& s) {
            s.enable(stationOpen() && !(stationOnly && libraryMode_) && window->canCreateObjects());
        });
    }
    auto always = [] { return true; };
    auto stationOnly = [this] { return stationOpen() && !libraryMode_; };
    auto rows = [this](listWindow which, int least) {
        return [this, which, least] { return listWindows_[which]->rowCount() >= least; };
    };
    addToolDialogCommand(commandIds::newRegister, stationOnly);
    addToolDialogCommand(commandIds::newSabusRequest, stationOnly);
    addToolDialogCommand(commandIds::indicatorValues, always);
    addToolDialogCommand(commandIds::sclSyntaxColours, always);
    addToolDialogCommand(commandIds::modifyRegisters, rows(registers, 1));
    addToolDialogCommand(commandIds::modifyPrograms, rows(sclPrograms, 1), true);
    addToolDialogCommand(commandIds::modifyParameters, rows(legacyParameters, 1));
    addToolDialogCommand(commandIds::modifySabusRequests, rows(sabusRequests, 1));
    addToolDialogCommand(commandIds::copyRegisterSources, rows(registers, 2));
    addToolDialogCommand(commandIds::copyProgramCode, rows(sclPrograms, 2), true);

    // The session's printer is shared with the program windows, so a page set
    // up here holds for what they print next.
    commands_.on(commandIds::printSetup, [this] { runPrintSetup(this); });
    commands_.on(commandIds::loadImages, [this] { OnLoadImages(); });
    commands_.on(commandIds::reloadImages, [this] { OnReloadImages(); }, [](commandState& s) {
        s.enable(screenEditor() && screenEditor()->canReloadImageLibrary());
    });
    commands_.on(commandIds::saveDeviceDrivers, [this] { OnSaveDeviceDrivers(); },
                 [this](commandState& s) { s.enable(stationOpen() && !libraryMode_ && holdsDriverObjects()); });
    commands_.on(commandIds::importDeviceDrivers, [this] { OnImportDeviceDrivers(); }, [](commandState& s) { s.enable(stationOpen()); });
}

// The program tools read the programs' code: open program documents write
// theirs back first.
void CMainFrame::addToolDialogCommand(int id, std::function<bool()> rule, bool savesDocuments)
{
    commands_.on(
        id,
        [this, id, savesDocuments] {
            auto it = toolDialogs_.find(id);
            if (it == toolDialogs_.end() || (savesDocuments && !documentsSaved()))
                return;
            it->second();
        },
        [this, id, rule](commandState& s) { s.enable(toolDialogs_.count(id) != 0 && rule()); });
}

void CMainFrame::OnLoadImages()
{
    gfileName file;
    if (!fileNameDialog(file, fileMode::openExisting, fileKind::imageLibrary, loadImagesTitle))
        return;
    screenEditorServices* screens = screenEditor();
    if (screens && screens->loadImageLibrary(file))
        writeProfileString(imageLibrarySection, imageLibraryEntry, file.path());
}

void CMainFrame::OnReloadImages()
{
    screenEditorServices* screens = screenEditor();
    if (screens && !screens->reloadImageLibrary())
        deleteProfileValue(imageLibrarySection, imageLibraryEntry);
}

// Only the drivers are written; the station keeps its file, name and
// modified flag.
void CMainFrame::OnSaveDeviceDrivers()
{
    if (!documentsSaved())
        return;
    gfileName file;
    file.fullPath = lastLibraryPath_;
    if (!fileNameDialog(file, fileMode::save, fileKind::driverLibrary))
        return;
    lastLibraryPath_ = file.path();
    writeStation(lastLibraryPath_, true);
}

// The library is read into the library tables, the user picks what to copy
// into the station, and the library tables are emptied again, whatever the
// choice.
void CMainFrame::OnImportDeviceDrivers()
{
    gfileName file;
    file.fullPath = lastLibraryPath_;
    if (!fileNameDialog(file, fileMode::openExisting, fileKind::driverLibrary))
        return;
    int result;
    {
        waitCursor busy;
        result = loadObjectFile(file.path(), true, true);
    }
    if (result == gloadError::none) {
        lastLibraryPath_ = file.path();
        CImportDriversDialog dialog(this);
        if (dialog.DoModal() == IDOK) {
            for (listWindow which : {legacyDeviceDrivers, legacyDataMasks, deviceDrivers}) {
                listWindows_[which]->emptyList();
                listWindows_[which]->refresh();
            }
        }
    }
    if (result != gloadError::notOpened)
        clearObjectDatabase(true);
}
