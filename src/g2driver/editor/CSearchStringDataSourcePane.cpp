/*
 * Edits a data source that searches the shared command data for a pattern and gives on or off as
 * the result. create builds the controls below the shared ones and loads an existing source or the
 * defaults, moveChildren shifts them when the part above changes height, and makeSource checks the
 * fields in turn and builds a new source from them.
 */
#include "g2driver/editor/CSearchStringDataSourcePane.h"

#include "g2driver/model/g2driverSearchStringSource.h"
#include "shell/CSpinEdit.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

constexpr int badWidth = 10524;
constexpr int emptySearchString = 10409;
constexpr int badSearchString = 10408;
// Room for the controls below the shared ones: the polarity box ends at 34 + 38 = 72, which leaves
// 2 units spare.
constexpr int kindHeight = 74;

} // namespace

CSearchStringDataSourcePane::CSearchStringDataSourcePane(CSourceTypeHostPane& host)
    : CDataElementSourcePane(host, templateId)
{
}

CSearchStringDataSourcePane::~CSearchStringDataSourcePane() = default;

bool CSearchStringDataSourcePane::create(const g2driverDataSource* source)
{
    addDataElementControls(kindHeight);
    int top = sharedHeight;
    std::vector<QWidget*> own{
        addCheckBox(useWidthId, "Use fi&xed width:", 0, top + 2, 70, 10),
        addControl(widthId, new CNonNegativeSpinEdit(), 72, top, 44, 12),
        addLabel(-1, "&Search string:", 0, top + 20, 60, 8),
        addEdit(searchStringId, 62, top + 18, 168, 12),
        addGroupBox(-1, "Polarity", 0, top + 34, paneWidth, 38),
        addRadioButton(normalId, "&Normal", 6, top + 45, 50, 10),
        addLabel(-1, "(On if the string is found)", 60, top + 46, 164, 8),
        addRadioButton(invertedId, "In&verted", 6, top + 57, 50, 10),
        addLabel(-1, "(On if the string is not found)", 60, top + 58, 164, 8),
    };
    // The starting positions are kept because moveChildren works from them.
    for (QWidget* control : own)
        children_.push_back({control, control->pos()});
    // Makes the two polarity buttons exclusive between themselves, apart from other radio buttons
    // with the same parent.
    auto* polarity = new QButtonGroup(this);
    polarity->addButton(controlAs<QAbstractButton>(normalId));
    polarity->addButton(controlAs<QAbstractButton>(invertedId));
    QObject::connect(controlAs<QCheckBox>(useWidthId), &QCheckBox::toggled, this,
                     [this](bool on) { enableControl(widthId, on); });

    // The cast is unchecked, so the caller must pass a search string source or null.
    const auto* search = static_cast<const g2driverSearchStringSource*>(source);
    if (!initFromReference(search ? &search->reference() : nullptr))
        return false;
    checkRadioButton(invertedId, normalId, search && search->getInvert() == 1 ? invertedId : normalId);
    if (search) {
        gstr text;
        search->searchString().toString(text, true);
        setControlText(searchStringId, text);
    }
    // Length 0 stands for no fixed width. The disabled field then shows 1, the smallest width that
    // makeSource accepts.
    bool fixed = search && search->getLength() != 0;
    setChecked(useWidthId, fixed);
    enableControl(widthId, fixed);
    static_cast<CNonNegativeSpinEdit*>(control(widthId))->setValue(fixed ? search->getLength() : 1);
    return true;
}

void CSearchStringDataSourcePane::moveChildren(int extra)
{
    // Offsets count from the starting position, not the current one, so calls do not add up: 10
    // followed by 0 brings a control back to its start.
    for (const placed& child : children_)
        child.control->move(child.origin.x(), child.origin.y() + extra);
}

std::unique_ptr<g2driverDataSource> CSearchStringDataSourcePane::makeSource()
{
    auto source = std::make_unique<g2driverSearchStringSource>();
    // Each failed check returns null, and the unique_ptr frees the partly filled source.
    if (!storeIntoReference(source->reference()))
        return nullptr;
    int32_t width = 0;
    if (isChecked(useWidthId)) {
        // The field itself admits 0, but a stored 0 would be read back as no fixed width, so a
        // ticked box needs at least 1.
        if (!static_cast<CNonNegativeSpinEdit*>(control(widthId))->getValue(width) || width < 1)
            return refuseField(widthId, badWidth), nullptr;
    }
    source->setLength(width);
    gstr text = controlText(searchStringId);
    if (text.isEmpty())
        return refuseField(searchStringId, emptySearchString), nullptr;
    gregexp pattern(false);
    if (pattern.parse(text.data(), true, false) != 1)
        return refuseField(searchStringId, badSearchString), nullptr;
    source->setSearchString(pattern);
    source->setInvert(isChecked(invertedId) ? 1 : 0);
    return source;
}
