/*
 * Edits a processor source: a data element reference, the program called on it and an optional
 * fixed width. create copies the call into call_, builds the controls and fills them; makeSource
 * reads them into a new source object. The program combo and the arguments dialog both work on
 * call_, so the source passed in stays unchanged.
 */
#include "g2driver/editor/CProcessorDataSourcePane.h"

#include "g2driver/editor/CSourceTypeHostPane.h"
#include "g2driver/model/g2driverProcessorSource.h"
#include "shell/CProgramCombo.h"
#include "shell/CSpinEdit.h"
#include "shell/programArgumentsDialog.h"
#include "store/jhashTypedDatabaseTable.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int badWidth = 10524;
constexpr int noProgram = 10639;
constexpr int kindHeight = 34;

} // namespace

CProcessorDataSourcePane::CProcessorDataSourcePane(CSourceTypeHostPane& host)
    : CDataElementSourcePane(host, templateId)
{
}

CProcessorDataSourcePane::~CProcessorDataSourcePane() = default;

bool CProcessorDataSourcePane::create(const g2driverDataSource* source)
{
    // The cast is unchecked: the source must be null or a processor source.
    const auto* processor = static_cast<const g2driverProcessorSource*>(source);
    if (processor)
        call_ = processor->call();
    rebindProgram(call_, host().tables().programs);
    addDataElementControls(kindHeight);
    int top = sharedHeight;
    programs_ = addControl(programId, new CProgramCombo(&call_), 50, top + 18, 128, 100);
    QWidget* useWidth = addCheckBox(useWidthId, "Use fi&xed width:", 0, top + 2, 70, 10);
    QWidget* width = addControl(widthId, new CNonNegativeSpinEdit(), 72, top, 44, 12);
    // Made after the programs, the label leads to them, not to the button
    // made after it.
    QLabel* programLabel = addLabel(-1, "&Program:", 0, top + 20, 48, 8);
    programLabel->setBuddy(programs_);
    std::vector<QWidget*> own{useWidth, width, programLabel, programs_,
                              addButton(argumentsId, "Arguments...", 182, top + 17, 48, 14)};
    // The original positions are kept, and moveChildren adds its offset to them, so moving by 10
    // twice gives 10, not 20.
    for (QWidget* control : own)
        children_.push_back({control, control->pos()});
    programs_->fill(false);
    if (programs_->count() == 0)
        return refuseCreate(noProgram);
    QObject::connect(controlAs<QCheckBox>(useWidthId), &QCheckBox::toggled, this,
                     [this](bool on) { enableControl(widthId, on); });
    onCommand(argumentsId, [this] {
        // The chosen program goes into the call first, so the dialog edits the arguments of that
        // program.
        call_.setProgram(programs_->selectedProgram());
        if (editProgramArguments(call_, this))
            programs_->update();
    });
    if (!initFromReference(processor ? &processor->reference() : nullptr))
        return false;
    // Length 0 stands for no fixed width.
    bool fixed = processor && processor->getLength() != 0;
    setChecked(useWidthId, fixed);
    // Needed besides the handler: a box that stays unchecked emits no toggled signal.
    enableControl(widthId, fixed);
    static_cast<CNonNegativeSpinEdit*>(control(widthId))->setValue(fixed ? processor->getLength() : 1);
    return true;
}

void CProcessorDataSourcePane::moveChildren(int extra)
{
    for (const placed& child : children_)
        child.control->move(child.origin.x(), child.origin.y() + extra);
}

std::unique_ptr<g2driverDataSource> CProcessorDataSourcePane::makeSource()
{
    auto source = std::make_unique<g2driverProcessorSource>();
    if (!storeIntoReference(source->reference()))
        return nullptr;
    int32_t width = 0;
    if (isChecked(useWidthId)) {
        // A width of 0 is refused because it would read back as no fixed width.
        if (!static_cast<CNonNegativeSpinEdit*>(control(widthId))->getValue(width) || width < 1)
            return refuseField(widthId, badWidth), nullptr;
    }
    source->setLength(width);
    // The combo's choice must be in call_ before the copy is taken.
    call_.setProgram(programs_->selectedProgram());
    source->call() = call_;
    return source;
}
