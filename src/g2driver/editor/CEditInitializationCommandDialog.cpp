/*
 * Lets the user pick one of the driver's commands and give values for its parameters, then stores
 * both in a request. Opening fills the combo from the command table, and each choice rebuilds the
 * values panel and resizes the dialog around it. OK reads the panel into a local table first and
 * only then creates or changes the request.
 */
#include "g2driver/editor/CEditInitializationCommandDialog.h"

#include "foundation/jhashIterator.h"
#include "g2driver/editor/CParameterValuesPanel.h"
#include "g2driver/model/g2driverCommand.h"
#include "platform/modalRun.h"
#include "platform/textCodec.h"
#include "ports/gcommandRequest.h"
#include "resources/stringTable.h"
#include "shell/CAutoWidthCombo.h"
#include "shell/portDialogItems.h"

namespace {

constexpr int newInitializationCommand = 10280;
constexpr int noCommands = 10589;

} // namespace

CEditInitializationCommandDialog::CEditInitializationCommandDialog(jhashTypedDatabaseTable<g2driverCommand>& commands,
                                                                   gcommandRequest* start, gcommandRequest* edit,
                                                                   QWidget* parent)
    : CDialog(templateId, parent), table_(commands), start_(start), edit_(edit)
{
    setWindowTitle(QStringLiteral("Edit Initialization Command"));
    setDialogSize(222, 46);
    addLabel(-1, "&Command:", 7, 9, 40, 8);
    commands_ = addControl(commandId, new CAutoWidthCombo, 50, 7, 120, 100);
    addButton(IDOK, "Ok", 176, 7, 40, 14, true);
    addButton(IDCANCEL, "Cancel", 176, 24, 40, 14);
    panel_ = addControl(panelId, new CParameterValuesPanel(true), 7, 42, 209, 1);
    QObject::connect(commands_, &QComboBox::activated, this, [this] { OnCommandChange(); });
}

bool CEditInitializationCommandDialog::OnInitDialog()
{
    // The size without any parameters. OnCommandChange adds the panel height to this and not to
    // the current size, so heights don't pile up: with a base of 90, a panel of 60 gives 150, and
    // a later one of 20 gives 110.
    noted_ = size();
    g2driverCommand* current = start_ ? start_->getCommand() : nullptr;
    if (!edit_)
        setWindowTitle(toUiText(stringTableText(newInitializationCommand)));
    jhashTypedIterator<g2driverCommand> it(table_);
    g2driverCommand* command = nullptr;
    while (it.get(command)) {
        if (command->isDefined())
            portItems::insertSorted(*commands_, command->getName(), portItems::data(command));
    }
    commands_->setCurrentIndex(current ? portItems::indexOfData(*commands_, portItems::data(current)) : -1);
    if (commands_->currentIndex() < 0 && commands_->count() > 0)
        commands_->setCurrentIndex(0);
    if (commands_->count() == 0) {
        messageBox(noCommands, gbuttons::ok);
        EndDialog(IDCANCEL);
        return true;
    }
    // Setting the index from code does not emit activated, so the panel is built by hand here.
    // This must come before setValues, which fills the fields of the parameters now shown.
    OnCommandChange();
    if (start_)
        panel_->setValues(start_->values());
    return true;
}

void CEditInitializationCommandDialog::OnCommandChange()
{
    g2driverCommand* command = portItems::selected<g2driverCommand>(*commands_);
    int height = command ? panel_->setParameters(command->parameters().ordered()) : 0;
    resize(noted_.width(), noted_.height() + height);
}

void CEditInitializationCommandDialog::OnOK()
{
    // A refused value leaves the dialog open with the request untouched, and no new request has
    // been allocated yet.
    g2driverParameterValueTable values(5);
    if (!panel_->getValues(values, false))
        return;
    if (!edit_)
        edit_ = new gcommandRequest;
    edit_->setCommand(portItems::selected<g2driverCommand>(*commands_));
    edit_->values().copyFrom(values);
    edit_->setKeepWithNext(0);
    EndDialog(IDOK);
}
