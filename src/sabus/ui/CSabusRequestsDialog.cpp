/*
 * Lists the station's requests and lets the user make, edit, duplicate and delete them. Each
 * action runs a modal dialog chosen by the request's kind, except deletion, which acts at once.
 * The dialogs define new requests in station::requests() themselves, so this class only adds the
 * result to its list.
 */
#include "sabus/ui/CSabusRequestsDialog.h"

#include "sabus/gsabusRequest.h"
#include "sabus/sabusTables.h"
#include "sabus/ui/CEditSabusCommandDialog.h"
#include "sabus/ui/CEditSabusQueryDialog.h"
#include "sabus/ui/CSabusTypeChoiceDialogs.h"
#include "shell/CObjectListCtrl.h"
#include "shell/mainWindow.h"
#include "store/gstationState.h"

#include <memory>

namespace {

constexpr int requestsIcon = 642;

// The dialog of the request's kind; null for a request without a body.
std::unique_ptr<CSabusRequestDialog> dialogFor(int kind, gsabusRequest* source, gsabusRequest* target)
{
    if (kind == 1)
        return std::make_unique<CEditSabusQueryDialog>(source, target, mainWindowWidget());
    if (kind == 2)
        return std::make_unique<CEditSabusCommandDialog>(source, target, mainWindowWidget());
    return nullptr;
}

} // namespace

CSabusRequestsDialog::CSabusRequestsDialog(mainWindow* frame)
    : CSelectDialog("Select Dialogs\\Requests", dialogId, requestsIcon, "SABus Requests")
{
    setControlText(newId, "New &Query...");
    addAnchoredButton(newCommandId, "New &Cmd...", 176, 94, 40, 14);
    onCommand(newCommandId, [this] { OnNewCommand(); });
    // The handler captures this, so the dialog must exist for as long as the frame can call it.
    if (frame)
        frame->setToolDialog(newRequestCommand, [this] { OnNewRequest(); });
}

void CSabusRequestsDialog::fillList() { listDefinedObjects(station::requests()); }

gsabusRequest* CSabusRequestsDialog::selectedRequest() const
{
    // The cast relies on fillList putting only requests into the list.
    return static_cast<gsabusRequest*>(list().getSelectedObject());
}

void CSabusRequestsDialog::OnNewRequest()
{
    CSelectSabusRequestTypeDialog choice(mainWindowWidget());
    // Here 1 stands for a command, unlike the kind numbers, where 1 is a query and 2 a command.
    if (choice.DoModal() == IDOK)
        newRequest(choice.choice() == 1);
}

void CSabusRequestsDialog::newRequest(bool command)
{
    // Only kinds 1 and 2 are passed, so the result is not null and needs no test.
    std::unique_ptr<CSabusRequestDialog> dialog = dialogFor(command ? 2 : 1, nullptr, nullptr);
    if (dialog->DoModal() == IDOK)
        addNewObject(dialog->target());
}

void CSabusRequestsDialog::OnEdit()
{
    gsabusRequest* request = selectedRequest();
    if (!request)
        return;
    // The same request as source and target makes this an edit; OnDuplicate passes no target and
    // so gets a new request.
    std::unique_ptr<CSabusRequestDialog> dialog = dialogFor(request->getKind(), request, request);
    if (!dialog || dialog->DoModal() != IDOK)
        return;
    stationState().modified = 1;
    // The selection goes to the row that updateRow returns, not to the old index.
    list().selectRow(list().updateRow(list().getSelectedIndex()));
}

void CSabusRequestsDialog::OnDuplicate()
{
    gsabusRequest* request = selectedRequest();
    if (!request)
        return;
    std::unique_ptr<CSabusRequestDialog> dialog = dialogFor(request->getKind(), request, nullptr);
    if (dialog && dialog->DoModal() == IDOK)
        addNewObject(dialog->target());
}

// Without a question: nothing refers to a request.
void CSabusRequestsDialog::OnDelete()
{
    gsabusRequest* request = selectedRequest();
    if (!request)
        return;
    // The order matters: the row goes first, then the table entry, then the object, so neither the
    // list nor the table is left pointing to a deleted request.
    if (list().deleteRow(list().getSelectedIndex(), true) == 1)
        enableSelectionButtons(false);
    station::requests().remove(request);
    delete request;
    stationState().modified = 1;
}
