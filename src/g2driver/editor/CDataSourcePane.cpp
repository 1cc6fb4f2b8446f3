/*
 * Holds what the source panes have in common: cautious default answers for the virtual methods,
 * and helpers for placing the pane, refusing and reporting a new height. The defaults create
 * nothing and make no source, so a concrete pane overrides create and makeSource. Its create calls
 * becomeChild first; moveTo shows the pane later.
 */
#include "g2driver/editor/CDataSourcePane.h"

#include "g2driver/editor/CSourceTypeHostPane.h"
#include "g2driver/model/g2driverDataSource.h"
#include "platform/modalRun.h"

namespace {

constexpr int theSource = 10678;

} // namespace

CDataSourcePane::CDataSourcePane(CSourceTypeHostPane& host, int templateId)
    : CDialog(templateId, nullptr), host_(&host)
{
}

CDataSourcePane::~CDataSourcePane() = default;

bool CDataSourcePane::create(const g2driverDataSource*) { return false; }

bool CDataSourcePane::acceptValueKind(int32_t) { return true; }

std::unique_ptr<g2driverDataSource> CDataSourcePane::makeSource() { return nullptr; }

bool CDataSourcePane::isUnchanged() const { return false; }

void CDataSourcePane::registerUses(gusesList&) {}

void CDataSourcePane::setElementCount(int32_t) {}

void CDataSourcePane::moveTo(const QPoint& point)
{
    move(point);
    // The attribute must be set before show, which is when Qt reads it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    show();
}

void CDataSourcePane::becomeChild(int cx, int cy)
{
    // Reparenting hides a widget in Qt, so the pane stays unseen until moveTo.
    setParent(host_, Qt::Widget);
    setDialogSize(cx, cy);
    ensureInitialized();
}

bool CDataSourcePane::refuseCreate(int messageId)
{
    hide();
    messageBox(messageId, gbuttons::ok, gicon::warning);
    return false;
}

bool CDataSourcePane::refuseFocusOnly(int id, int messageId)
{
    messageBox(messageId, gbuttons::ok, gicon::warning);
    // The focus moves once the modal message has closed.
    if (QWidget* field = control(id))
        field->setFocus(Qt::OtherFocusReason);
    return false;
}

void CDataSourcePane::heightChanged() { host_->relayout(); }

// The pane leaves the focus where its host puts it.
bool CDataSourcePane::OnInitDialog() { return false; }

void CDataSourcePane::sourceReferrer::describeReferrer(gstr& text) const
{
    gstr line;
    text.append(line.loadString(theSource));
}
