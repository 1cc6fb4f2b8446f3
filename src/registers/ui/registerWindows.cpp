/*
 * Connects the register dialogs to the rest of the editor. installRegisterWindows registers the
 * list window and the menu items at once, and leaves a step for when the main frame exists, which
 * installs the dialog services and the New Register command. The services are handed over as
 * functions, so their callers need not know the dialog classes. One of them, runRegisterDialog,
 * picks the dialog by class code, runs it and passes on its register.
 */
#include "registers/ui/registerWindows.h"

#include "registers/sources/ui/sourcePaneFactory.h"
#include "registers/ui/CEditAnalogRegisterDialog.h"
#include "registers/ui/CEditBistateRegisterDialog.h"
#include "registers/ui/CEditDigitalRegisterDialog.h"
#include "registers/ui/CEditStringRegisterDialog.h"
#include "registers/ui/CSelectRegisterTypeDialog.h"
#include "scl/ui/CEditProgramArgumentsDialog.h"
#include "scl/ui/CSelectArgumentTypeDialog.h"
#include "scl/ui/editProgramArgument.h"
#include "shell/CRegistersDialog.h"
#include "shell/commandIds.h"
#include "shell/editorParts.h"
#include "shell/mainMenu.h"
#include "shell/programArgumentEditor.h"
#include "shell/programArgumentsDialog.h"
#include "shell/registerDialogs.h"

#include <memory>

namespace {

constexpr int newRegisterCommand = commandIds::newRegister;

constexpr menuEntry listWindowItem[] = {{1, commandIds::viewRegisters, "&Registers...\tF4"}};
constexpr menuEntry newRegisterItem[] = {{1, newRegisterCommand, "&Register...\tShift+F4"}};

// A class code outside 1 to 4 gives null, which runRegisterDialog answers in the same way as a
// Cancel.
std::unique_ptr<CRegisterDialog> dialogOfClass(int classCode, gregister* start, gregister* edited, QWidget* parent)
{
    switch (classCode) {
    case 1: return std::make_unique<CEditBistateRegisterDialog>(start, edited, parent);
    case 2: return std::make_unique<CEditDigitalRegisterDialog>(start, edited, parent);
    case 3: return std::make_unique<CEditAnalogRegisterDialog>(start, edited, parent);
    case 4: return std::make_unique<CEditStringRegisterDialog>(start, edited, parent);
    default: return nullptr;
    }
}

} // namespace

gregister* runRegisterDialog(int classCode, gregister* start, gregister* edited, QWidget* parent)
{
    std::unique_ptr<CRegisterDialog> dialog = dialogOfClass(classCode, start, edited, parent);
    if (!dialog || dialog->DoModal() != IDOK)
        return nullptr;
    return dialog->targetRegister();
}

void installRegisterDialogServices()
{
    installRegisterDialogs(runRegisterDialog);
    installProgramArgumentsDialog([](gprocessorCall& call, QWidget* parent) {
        CEditProgramArgumentsDialog dialog(call, parent);
        return dialog.DoModal() == IDOK;
    });
    installProgramArgumentEditor(editProgramArgument);
    installArgumentTypeChooser([](QWidget* parent) {
        CSelectArgumentTypeDialog type(parent);
        // After a Cancel the caller gets 0 in place of an argument type.
        return type.DoModal() == IDOK ? type.argumentType() : 0;
    });
}

void installRegisterWindows()
{
    checkSourcePanes();
    registerListWindow(mainWindow::registers, [] { return new CRegistersDialog; });
    registerMenuItems(menuSlot::viewRegisters, listWindowItem);
    registerMenuItems(menuSlot::newRegister, newRegisterItem);
    addFrameStep([](mainWindow& frame) {
        installRegisterDialogServices();
        // The frame is captured by reference, so the command must not be run after the frame is
        // gone.
        frame.setToolDialog(newRegisterCommand, [&frame] {
            CSelectRegisterTypeDialog choice(frame.widget());
            if (choice.DoModal() != IDOK)
                return;
            // The cast gives null when the frame holds no window of this type there; the choice is
            // then dropped.
            if (auto* registers = dynamic_cast<CRegistersDialog*>(frame.listWindowAt(mainWindow::registers)))
                registers->newRegister(choice.choice());
        });
    });
}
