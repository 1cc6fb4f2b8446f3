/*
 * Edits a source that compares a data object with an upper and a lower limit, each absent, a fixed
 * number or taken from another object. The outer pane picks the compared object, its parameter
 * values and the limit type; an embedded child pane holds the two limit sides. The type code of
 * the compared object flows down through applyValueKind(), which decides the objects offered as
 * limits and how fixed numbers are read. Heights flow back up through childResized(), as parameter
 * panels grow and shrink. makeSource() collects both panes into a new source.
 */
#include "g2driver/editor/CValueLimitsPanes.h"

#include "foundation/jhashIterator.h"
#include "foundation/valueParsers.h"
#include "g2driver/editor/CParameterValuesPanel.h"
#include "g2driver/editor/CSourceTypeHostPane.h"
#include "g2driver/model/g2driverDataObject.h"
#include "g2driver/model/g2driverValueLimitsSource.h"
#include "platform/modalRun.h"
#include "shell/CAutoWidthCombo.h"
#include "shell/CSpinEdit.h"
#include "shell/objectItems.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

namespace {

constexpr int noObjects = 10645;
constexpr int noLimits = 10651;
constexpr int lowerNotNumber = 10652;
constexpr int lowerNotDigital = 10654;
constexpr int upperNotNumber = 12600;
constexpr int upperNotDigital = 12601;
constexpr int lowerAboveUpper = 10113;

// The pane's own height and the child's, dialog units, without panels.
constexpr int paneWidth = 230;
constexpr int paneHeight = 36;
constexpr int childHeight = 64;

// The order matters: a text's index is the stored limit type minus 1, and create() and
// makeSource() convert between the two.
const char* const limitTypes[] = {"On if within or on the limits", "On if strictly within the limits",
                                  "On if outside or on the limits", "On if strictly outside the limits"};

} // namespace

CValueLimitsPane::CValueLimitsPane(CValueLimitsDataSourcePane& owner) : CDialog(templateId, &owner), owner_(&owner)
{
}

CValueLimitsPane::~CValueLimitsPane() = default;

// Builds one side's controls from the ids in its state. The handlers keep a reference to that
// state, so it must live as long as the controls, as the members upper_ and lower_ do.
void CValueLimitsPane::addSide(sideState& state, int x, const char* caption)
{
    const side& ids = *state.ids;
    addLabel(-1, caption, x, 0, 100, 8);
    addRadioButton(ids.noLimit, "&No limit", x, 10, 100, 10);
    addRadioButton(ids.fixed, "&Fixed limit:", x, 22, 52, 10);
    addControl(ids.edit, new CRealSpinEdit(), x + 54, 21, 56, 12);
    addRadioButton(ids.fromObject, "&Get limit from an object:", x, 36, 110, 10);
    addLabel(ids.label, "&Object:", x + 8, 50, 30, 8);
    addControl(ids.list, new CAutoWidthCombo(), x + 40, 48, 70, 60);
    state.panel = addControl(ids.panel, new CParameterValuesPanel(true), x, 62, 110, 1);
    // Both sides' radio buttons stand in the same dialog. A group for each side keeps a choice on
    // one side from clearing the choice on the other.
    auto* group = new QButtonGroup(this);
    for (int id : {ids.noLimit, ids.fixed, ids.fromObject}) {
        auto* button = controlAs<QRadioButton>(id);
        group->addButton(button);
        // clicked comes from the user's action and not from setChecked(), so create() has to call
        // enableSide() itself after checking a button.
        QObject::connect(button, &QRadioButton::clicked, this, [this, &state] {
            enableSide(state);
            resizeToPanels();
        });
    }
    QObject::connect(controlAs<QComboBox>(ids.list), &QComboBox::currentIndexChanged, this, [this, &state] {
        layOutPanel(state);
        resizeToPanels();
    });
}

void CValueLimitsPane::addControls()
{
    addSide(upper_, 0, "Upper Limit");
    addSide(lower_, 118, "Lower Limit");
}

void CValueLimitsPane::create(const QPoint& corner, int32_t kind, const g2driverValueLimitsSource* source)
{
    // The Qt::Widget flag embeds the dialog in the owner instead of opening it as a window.
    // Changing the parent also hides it, which is why show() is called at the end.
    setParent(owner_, Qt::Widget);
    setDialogSize(paneWidth, childHeight);
    ensureInitialized();
    addControls();
    corner_ = corner;
    // The size without parameter rows. resizeToPanels() starts from it each time, so repeated
    // changes do not add up.
    size_ = size();
    move(corner_);
    for (sideState* state : {&upper_, &lower_}) {
        setChecked(state->ids->noLimit, true);
        setControlText(state->ids->edit, "0");
        if (source)
            showSide(*state, *source);
        enableSide(*state);
    }
    g2driverDataObject* lower = source && source->lower().object ? source->lower().object->getDataObject() : nullptr;
    g2driverDataObject* upper = source && source->upper().object ? source->upper().object->getDataObject() : nullptr;
    // The radio buttons must be set by now, since the panels are laid out just for a side whose
    // limit comes from an object. The stored parameter values follow afterwards, because this call
    // is what sets up the panel rows that they go into.
    applyValueKind(kind, lower, upper);
    if (lower)
        lower_.panel->setValues(source->lower().object->values());
    if (upper)
        upper_.panel->setValues(source->upper().object->values());
    show();
}

// An object reference takes precedence over a fixed number. With neither, the side stays at the
// "No limit" that create() checked beforehand. The compared kind tells which of the two number
// fields holds the value.
void CValueLimitsPane::showSide(sideState& state, const g2driverValueLimitsSource& source)
{
    const g2driverValueLimitsSource::limit& limit = state.isUpper ? source.upper() : source.lower();
    const side& ids = *state.ids;
    if (limit.object) {
        setChecked(ids.fromObject, true);
        return;
    }
    if (!limit.hasValue)
        return;
    setChecked(ids.fixed, true);
    bool digital = source.getComparedKind() == g2valueKind::digital;
    static_cast<CRealSpinEdit*>(control(ids.edit))->setValue(digital ? static_cast<double>(limit.digital) : limit.real);
}

// The side's radio buttons do not follow each other in id order.
int CValueLimitsPane::checkedOption(const side& ids) const
{
    for (int id : {ids.noLimit, ids.fixed, ids.fromObject}) {
        if (isChecked(id))
            return id;
    }
    return ids.noLimit;
}

// Lets the enabled controls and the panel follow the checked option. It does not resize the pane,
// so the caller must call resizeToPanels() afterwards.
void CValueLimitsPane::enableSide(sideState& state)
{
    const side& ids = *state.ids;
    int checked = checkedOption(ids);
    enableControl(ids.edit, checked == ids.fixed);
    enableControl(ids.label, checked == ids.fromObject);
    enableControl(ids.list, checked == ids.fromObject);
    layOutPanel(state);
}

// Shows the parameters of the chosen limit object and notes the height they take. A side that
// takes no limit from an object has an empty panel and height 0.
void CValueLimitsPane::layOutPanel(sideState& state)
{
    g2driverDataObject* object = nullptr;
    if (checkedOption(*state.ids) == state.ids->fromObject)
        object = selectedObject(state);
    if (!object) {
        state.panel->clear();
        state.height = 0;
        return;
    }
    state.height = state.panel->setParameters(object->parameters().ordered());
}

// The sides stand next to each other, so the taller panel decides: heights of 30 and 45 make the
// pane 45 higher than its base size, not 75. The owner is told so that it can grow too.
void CValueLimitsPane::resizeToPanels()
{
    extraHeight_ = std::max(upper_.height, lower_.height);
    resize(size_.width(), size_.height() + extraHeight_);
    owner_->childResized();
}

g2driverDataObject* CValueLimitsPane::selectedObject(const sideState& state) const
{
    auto* list = controlAs<QComboBox>(state.ids->list);
    return static_cast<g2driverDataObject*>(itemObject(*list, list->currentIndex()));
}

// Offers the objects of the current kind, passing that kind twice because objectsOfKind() accepts
// either of two. If the wanted object is null or not among them, the first one is selected; an
// empty list keeps the index -1.
void CValueLimitsPane::fillList(sideState& state, g2driverDataObject* selected)
{
    auto* list = controlAs<QComboBox>(state.ids->list);
    list->clear();
    for (g2driverDataObject* object : owner_->objectsOfKind(kind_, kind_))
        insertItemAt(*list, list->count(), object->getName(), object);
    int at = selected ? findItemObject(*list, selected) : -1;
    list->setCurrentIndex(at < 0 && list->count() > 0 ? 0 : at);
}

void CValueLimitsPane::applyValueKind(int32_t kind, g2driverDataObject* lower, g2driverDataObject* upper)
{
    // The lists are refilled just when the kind changes, so switching between two compared objects
    // of the same kind keeps the limit objects already chosen. In that case the lower and upper
    // arguments have no effect.
    if (kind != kind_) {
        kind_ = kind;
        fillList(lower_, lower);
        fillList(upper_, upper);
        layOutPanel(lower_);
        layOutPanel(upper_);
    }
    resizeToPanels();
}

// The shift is measured from the original corner, not from the present position: moving by 20 and
// then by 0 brings the pane back to its corner.
void CValueLimitsPane::moveDown(int dy) { move(corner_ + QPoint(0, dy)); }

// A fixed side's number: any finite number for an analog object, a whole
// number of 32 bits for a digital one.
bool CValueLimitsPane::readFixed(const sideState& state, bool& hasValue, double& real, uint32_t& digital)
{
    const side& ids = *state.ids;
    hasValue = true;
    if (kind_ == g2valueKind::digital) {
        gstr text = controlText(ids.edit);
        if (parseUnsignedItem(text.data(), digital) != itemResult::end)
            return refuseField(ids.edit, state.isUpper ? upperNotDigital : lowerNotDigital);
        real = 0;
        return true;
    }
    if (!static_cast<CRealSpinEdit*>(control(ids.edit))->getValue(real))
        return refuseField(ids.edit, state.isUpper ? upperNotNumber : lowerNotNumber);
    return true;
}

bool CValueLimitsPane::storeSide(sideState& state, g2driverValueLimitsSource& target)
{
    g2driverValueLimitsSource::limit& limit = state.isUpper ? target.upper() : target.lower();
    const side& ids = *state.ids;
    limit = {};
    // A side without a fixed number keeps an infinite bound, plus for the upper limit and minus
    // for the lower. A fixed number replaces it in readFixed(), with 0 there for a digital object,
    // whose value goes into the digital field.
    limit.real = state.isUpper ? HUGE_VAL : -HUGE_VAL;
    int checked = checkedOption(ids);
    if (checked == ids.fixed)
        return readFixed(state, limit.hasValue, limit.real, limit.digital);
    if (checked != ids.fromObject)
        return true;
    g2driverParameterValueTable values(5);
    if (!state.panel->getValues(values, false))
        return false;
    limit.object = g2driverValueLimitsSource::makeLimitReference(state.isUpper);
    limit.object->setDataObject(selectedObject(state));
    limit.object->copyValues(values);
    return true;
}

// At least one side must set a limit. The target may be partly written when this returns false, so
// the caller must not use it then.
bool CValueLimitsPane::storeLimits(g2driverValueLimitsSource& target)
{
    bool lowerNone = checkedOption(lowerIds) == lowerIds.noLimit;
    bool upperNone = checkedOption(upperIds) == upperIds.noLimit;
    if (lowerNone && upperNone) {
        messageBox(noLimits, gbuttons::ok, gicon::warning);
        return false;
    }
    if (!storeSide(lower_, target) || !storeSide(upper_, target))
        return false;
    const auto& lower = target.lower();
    const auto& upper = target.upper();
    // The order can be checked just between two fixed numbers, as a limit taken from an object has
    // no number here.
    if (!lower.hasValue || !upper.hasValue)
        return true;
    // True when the upper limit lies below the lower one. Equal limits pass: 5 and 5 are accepted,
    // while a lower 6 with an upper 5 is refused at the lower field. Digital limits must be
    // compared in their own field because their real fields are both 0.
    bool below = kind_ == g2valueKind::digital ? lower.digital > upper.digital : upper.real < lower.real;
    return !below || refuseField(lowerIds.edit, lowerAboveUpper);
}

CValueLimitsDataSourcePane::CValueLimitsDataSourcePane(CSourceTypeHostPane& host) : CDataSourcePane(host, templateId)
{
}

CValueLimitsDataSourcePane::~CValueLimitsDataSourcePane() = default;

// Collects the defined objects whose type code is one of the two given, in the order the table's
// iterator yields them. The pointers still belong to the table.
std::vector<g2driverDataObject*> CValueLimitsDataSourcePane::objectsOfKind(int32_t kind, int32_t other) const
{
    std::vector<g2driverDataObject*> objects;
    jhashTypedIterator<g2driverDataObject> it(host().tables().dataObjects);
    g2driverDataObject* object = nullptr;
    while (it.get(object)) {
        int32_t type = object->getTypeCode();
        if (object->isDefined() && (type == kind || type == other))
            objects.push_back(object);
    }
    return objects;
}

void CValueLimitsDataSourcePane::addControls()
{
    addLabel(-1, "&Object:", 0, 2, 48, 8);
    addControl(objectId, new CAutoWidthCombo(), 50, 0, 100, 60);
    addLabel(-1, "&Limit type:", 0, 18, 48, 8);
    QComboBox* types = addComboBox(limitTypeId, false, 50, 16, 150, 60);
    for (const char* text : limitTypes)
        types->addItem(QString::fromLatin1(text));
    panel_ = addControl(panelId, new CParameterValuesPanel(true), 0, 32, paneWidth, 1);
    // A hidden label that marks where the child pane goes; create() reads its position.
    addLabel(childId, "", 0, paneHeight, paneWidth, 1);
    showControl(childId, false);
    // Connected before the list is filled, so filling it already calls onObjectChosen(). The
    // created_ flag makes those early calls do nothing.
    QObject::connect(controlAs<QComboBox>(objectId), &QComboBox::currentIndexChanged, this,
                     [this] { onObjectChosen(); });
}

bool CValueLimitsDataSourcePane::create(const g2driverDataSource* source)
{
    becomeChild(paneWidth, paneHeight + childHeight);
    addControls();
    size_ = size();
    const auto* limits = static_cast<const g2driverValueLimitsSource*>(source);
    auto* objects = static_cast<CAutoWidthCombo*>(control(objectId));
    for (g2driverDataObject* object : objectsOfKind(g2valueKind::digital, g2valueKind::analog))
        insertItemAt(*objects, objects->count(), object->getName(), object);
    // Refusing an empty list here lets the code below rely on a selected object when it asks for
    // the type code.
    if (objects->count() == 0)
        return refuseCreate(noObjects);
    objects->fitDropDownWidth();
    int at = limits ? findItemObject(*objects, limits->reference().getDataObject()) : -1;
    // A new source, or one whose object is not in the list, starts with the first object.
    objects->setCurrentIndex(at < 0 ? 0 : at);
    layOutPanel();
    // A stored type below 1, like a missing source, falls back to the "outside" type. The list
    // index is one less than the type.
    int type = limits && limits->getLimitType() >= 1 ? limits->getLimitType() : g2driverValueLimitsSource::outside;
    selectItem(limitTypeId, type - 1);
    // Must follow layOutPanel(), which sets up the parameter rows for these values.
    if (limits)
        panel_->setValues(limits->reference().values());
    child_ = new CValueLimitsPane(*this);
    child_->create(control(childId)->pos(), selectedObject()->getTypeCode(), limits);
    child_->moveDown(panelHeight_);
    // Set once the child is complete. Until then childResized() ignores the calls the child makes
    // while it builds itself, and the call below sets the size for the first time.
    created_ = true;
    childResized();
    return true;
}

g2driverDataObject* CValueLimitsDataSourcePane::selectedObject() const
{
    auto* objects = controlAs<QComboBox>(objectId);
    return static_cast<g2driverDataObject*>(itemObject(*objects, objects->currentIndex()));
}

void CValueLimitsDataSourcePane::layOutPanel()
{
    g2driverDataObject* object = selectedObject();
    panelHeight_ = object ? panel_->setParameters(object->parameters().ordered()) : 0;
}

// The panel is laid out first because its new height decides how far the child moves down. The
// null arguments make both limit lists start at their first object if the kind has changed.
void CValueLimitsDataSourcePane::onObjectChosen()
{
    if (!created_)
        return;
    layOutPanel();
    child_->applyValueKind(selectedObject()->getTypeCode(), nullptr, nullptr);
    child_->moveDown(panelHeight_);
    childResized();
}

void CValueLimitsDataSourcePane::childResized()
{
    if (!created_)
        return;
    // Computed from the base size each time: a panel of 20 and a child that needs 45 more make the
    // pane 65 higher than size_.
    resize(size_.width(), size_.height() + panelHeight_ + child_->extraHeight());
    heightChanged();
}

// Gives null as soon as the parameter values or the limits are refused, and the partly filled
// source is then discarded. The compared kind is stored with the source because showSide() needs
// it later to pick the right number field.
std::unique_ptr<g2driverDataSource> CValueLimitsDataSourcePane::makeSource()
{
    g2driverParameterValueTable values(5);
    if (!panel_->getValues(values, false))
        return nullptr;
    g2driverDataObject* object = selectedObject();
    auto source = std::make_unique<g2driverValueLimitsSource>();
    source->setComparedKind(object->getTypeCode());
    source->reference().setDataObject(object);
    source->reference().copyValues(values);
    source->setLimitType(selectedItem(limitTypeId) + 1);
    if (!child_->storeLimits(*source))
        return nullptr;
    return source;
}
