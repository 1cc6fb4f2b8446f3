/*
 * Supplies the fallback answers of a source pane and the window steps the kinds share. Without
 * overrides, create reports failure, validate accepts and the apply operations change nothing. A
 * kind's create calls becomeChildOf, may end in refuseCreate when it has nothing to offer, and
 * leaves the showing to placeAt.
 */
#include "registers/sources/ui/CSourcePane.h"

#include "platform/modalRun.h"
#include "registers/sources/ui/sourcePaneHost.h"

CSourcePane::CSourcePane(int templateId) : CDialog(templateId, nullptr) {}

bool CSourcePane::create(sourcePaneHost&) { return false; }

void CSourcePane::applyToAnalog(ganalogSupplement&) {}

void CSourcePane::applyToBistate(gbistateSupplement&) {}

void CSourcePane::applyToDigital(gdigitalSupplement&) {}

void CSourcePane::applyToString(gstringSupplement&) {}

bool CSourcePane::isReplaceableWithoutAsking() const { return false; }

bool CSourcePane::validate() { return true; }

bool CSourcePane::getValueName(gstr&, uint32_t) const { return false; }

int CSourcePane::hasGreaterLess() const { return 0; }

bool CSourcePane::needsOwnElementCount() const { return true; }

int CSourcePane::getHeight() const { return height(); }

void CSourcePane::placeAt(QWidget* placeholder, const QPoint& position)
{
    move(position);
    if (placeholder)
        stackUnder(placeholder);
    setAttribute(Qt::WA_ShowWithoutActivating);
    show();
}

void CSourcePane::becomeChildOf(sourcePaneHost& dialog, int cx, int cy)
{
    // Qt::Widget replaces the dialog's window flags, so the pane is embedded in the host instead
    // of floating as a window. setParent also hides a widget, which is why placeAt has to call
    // show.
    setParent(&dialog.hostDialog(), Qt::Widget);
    setDialogSize(cx, cy);
    ensureInitialized();
}

sourcePaneHost* CSourcePane::host() const { return dynamic_cast<sourcePaneHost*>(parentWidget()); }

bool CSourcePane::refuseCreate(int messageId)
{
    hide();
    messageBox(messageId, gbuttons::ok, gicon::warning);
    return false;
}

bool CSourcePane::refuseFocusOnly(int id, int messageId)
{
    messageBox(messageId, gbuttons::ok, gicon::warning);
    if (QWidget* field = control(id))
        field->setFocus(Qt::OtherFocusReason);
    return false;
}

// The pane leaves the focus where the register dialog puts it.
bool CSourcePane::OnInitDialog() { return false; }
