/*
 * Builds the two panes that derive a bistate from another data object of the driver. createFor
 * lays out the shared controls, fills the object combo with objects of one value kind and sizes
 * the pane for the parameters of the chosen one; each create then adds its own field's content and
 * the polarity. makeSource goes the other way: storeReference takes the object and its parameter
 * values, then the subclass checks its field. A failed check returns null and drops the
 * half-filled source.
 */
#include "g2driver/editor/CDerivedDataSourcePanes.h"

#include "foundation/jhashIterator.h"
#include "g2driver/editor/CParameterValuesPanel.h"
#include "g2driver/editor/CSourceTypeHostPane.h"
#include "g2driver/model/g2driverDataObject.h"
#include "g2driver/model/g2driverPatternMatchSource.h"
#include "g2driver/model/g2driverValueListSource.h"
#include "shell/CNumberListEdit.h"
#include "shell/objectItems.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>

namespace {

constexpr int noStringObjects = 10648;
constexpr int noDigitalObjects = 10646;
constexpr int emptyPattern = 10561;
constexpr int badPattern = 10562;
constexpr int badValues = 10650;
constexpr int noValues = 10649;
constexpr int paneWidth = 230;
constexpr int paneHeight = 70;

} // namespace

CDerivedDataSourcePane::CDerivedDataSourcePane(CSourceTypeHostPane& host, int templateId)
    : CDataSourcePane(host, templateId)
{
}

CDerivedDataSourcePane::~CDerivedDataSourcePane() = default;

bool CDerivedDataSourcePane::createFor(const g2driverDerivedDataSource* source, int32_t kind, int fieldId,
                                       const char* fieldLabel, const char* onText, const char* offText,
                                       int noObjectMessage)
{
    becomeChild(paneWidth, paneHeight);
    addLabel(-1, "&Object:", 0, 2, 40, 8);
    auto* objects = addComboBox(objectId, false, 42, 0, 110, 100);
    // The panel's rows reach below its last line, the pane's own.
    panel_ = addControl(panelId, new CParameterValuesPanel(true), 0, paneHeight - 1, paneWidth, 1);
    addLabel(-1, fieldLabel, 0, 18, 40, 8);
    if (fieldId == CValueListDataSourcePane::valuesId)
        addControl(fieldId, new CNumberListEdit(), 42, 16, 188, 12);
    else
        addEdit(fieldId, 42, 16, 188, 12);
    addGroupBox(-1, "Polarity", 0, 32, paneWidth, 36);
    addRadioButton(normalId, "&Normal", 6, 43, 44, 10);
    addLabel(-1, onText, 52, 44, 176, 8);
    addRadioButton(invertedId, "In&verted", 6, 55, 44, 10);
    addLabel(-1, offText, 52, 56, 176, 8);
    auto* polarity = new QButtonGroup(this);
    polarity->addButton(controlAs<QAbstractButton>(normalId));
    polarity->addButton(controlAs<QAbstractButton>(invertedId));
    // This is the height without any parameter rows. It is taken before showParameters first
    // resizes the pane, because later heights are counted from it.
    baseHeight_ = height();

    jhashTypedIterator<g2driverDataObject> it(host().tables().dataObjects);
    g2driverDataObject* object = nullptr;
    while (it.get(object)) {
        // Only objects of the wanted kind are offered, and the object being edited is left out so
        // that it cannot be chosen as its own source.
        if (object->getTypeCode() == kind && object != host().editedObject())
            insertItemAt(*objects, objects->count(), object->getName(), object);
    }
    int at = source ? findItemObject(*objects, source->reference().getDataObject()) : -1;
    // A source whose object is not listed falls back to the first entry; creation is refused only
    // when the list is empty.
    if (at < 0 && objects->count() == 0)
        return refuseCreate(noObjectMessage);
    objects->setCurrentIndex(at >= 0 ? at : 0);
    showParameters();
    if (source)
        panel_->setValues(source->reference().values());
    // Connected after the first selection, so filling the combo does not ask the host for a new
    // layout while the pane is still being created.
    QObject::connect(objects, &QComboBox::currentIndexChanged, this, [this] {
        showParameters();
        heightChanged();
    });
    return true;
}

g2driverDataObject* CDerivedDataSourcePane::selectedObject() const
{
    auto* combo = controlAs<QComboBox>(objectId);
    return static_cast<g2driverDataObject*>(itemObject(*combo, combo->currentIndex()));
}

// Sizes the pane from baseHeight_ and not from its current height, so switching objects does not
// add up: with a base of 140 pixels, an object needing 40 more gives 180, and one needing none
// gives 140 again.
void CDerivedDataSourcePane::showParameters()
{
    g2driverDataObject* object = selectedObject();
    int extra = object ? panel_->setParameters(object->parameters().ordered()) : 0;
    resize(width(), baseHeight_ + extra);
}

bool CDerivedDataSourcePane::storeReference(g2driverDerivedDataSource& source)
{
    // The values are read into a local table first, so a refused value leaves the source
    // untouched.
    g2driverParameterValueTable values(5);
    if (!panel_->getValues(values, false))
        return false;
    source.reference().bindTable(&host().tables().dataObjects);
    source.reference().setDataObject(selectedObject());
    source.reference().copyValues(values);
    return true;
}

CPatternMatchDataSourcePane::CPatternMatchDataSourcePane(CSourceTypeHostPane& host)
    : CDerivedDataSourcePane(host, templateId)
{
}

bool CPatternMatchDataSourcePane::create(const g2driverDataSource* source)
{
    // The host must pass a source of this pane's kind, as the cast is unchecked. Null stays null
    // and means a new source.
    const auto* match = static_cast<const g2driverPatternMatchSource*>(source);
    if (!createFor(match, 4, patternId, "&Pattern:", "(On if the pattern matches)",
                   "(On if the pattern doesn't match)", noStringObjects))
        return false;
    checkRadioButton(invertedId, normalId, match && match->getInvert() == 1 ? invertedId : normalId);
    if (match) {
        gstr text;
        match->pattern().toString(text, true);
        setControlText(patternId, text);
    }
    return true;
}

std::unique_ptr<g2driverDataSource> CPatternMatchDataSourcePane::makeSource()
{
    auto source = std::make_unique<g2driverPatternMatchSource>();
    if (!storeReference(*source))
        return nullptr;
    gstr text = controlText(patternId);
    // An empty pattern gets its own message before the parser sees it.
    if (text.isEmpty())
        return refuseField(patternId, emptyPattern), nullptr;
    gregexp pattern(false);
    // Any result other than 1 counts as a bad pattern. The comma expression runs refuseField and
    // then returns null.
    if (pattern.parse(text.data(), true, false) != 1)
        return refuseField(patternId, badPattern), nullptr;
    source->setPattern(pattern);
    source->setInvert(isChecked(invertedId) ? 1 : 0);
    return source;
}

CValueListDataSourcePane::CValueListDataSourcePane(CSourceTypeHostPane& host)
    : CDerivedDataSourcePane(host, templateId)
{
}

bool CValueListDataSourcePane::create(const g2driverDataSource* source)
{
    // The cast is unchecked here too, so only a value list source or null may be passed.
    const auto* list = static_cast<const g2driverValueListSource*>(source);
    if (!createFor(list, 2, valuesId, "&Values:", "(On if the value is in the list)",
                   "(On if the value is not in the list)", noDigitalObjects))
        return false;
    checkRadioButton(invertedId, normalId, list && list->getInvert() == 1 ? invertedId : normalId);
    if (list) {
        garrayVariable<uint32_t> values;
        for (uint32_t value : list->values())
            values.append(value);
        static_cast<CNumberListEdit*>(control(valuesId))->setValues(values);
    }
    return true;
}

std::unique_ptr<g2driverDataSource> CValueListDataSourcePane::makeSource()
{
    auto source = std::make_unique<g2driverValueListSource>();
    if (!storeReference(*source))
        return nullptr;
    garrayVariable<uint32_t> values;
    // Text that does not read as numbers is refused first; a field that reads well but holds no
    // value is refused next with a different message.
    if (!static_cast<CNumberListEdit*>(control(valuesId))->getValues(values))
        return refuseField(valuesId, badValues), nullptr;
    if (values.size() == 0)
        return refuseField(valuesId, noValues), nullptr;
    // The source takes a std::vector, so the numbers are copied over in the order they were
    // entered, duplicates included.
    std::vector<uint32_t> list;
    for (int32_t i = 0; i < values.size(); ++i)
        list.push_back(values[i]);
    source->setValues(std::move(list));
    source->setInvert(isChecked(invertedId) ? 1 : 0);
    return source;
}
