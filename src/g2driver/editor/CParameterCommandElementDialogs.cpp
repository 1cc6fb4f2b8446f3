/*
 * Edits command elements that send a parameter's value, with one dialog class for each form of
 * element. The shared base class offers the parameters of one value kind and, when there are some,
 * calls the derived createPage to show the element's settings. Each derived class also supplies
 * makeElement for a new element of its type and storeFields to write the chosen parameter and
 * settings into an element. The element types in createPage, makeElement and storeFields must
 * agree, because storeFields casts without a check.
 */
#include "g2driver/editor/CParameterCommandElementDialogs.h"

#include "g2driver/editor/elementDialogHosts.h"
#include "g2driver/model/g2driverParameter.h"
#include "g2driver/model/g2driverParameterCommandElement.h"
#include "shell/CSpinEdit.h"
#include "shell/objectItems.h"

#include <QComboBox>
#include <QLabel>

namespace {

constexpr int enterFactor = 10393;
constexpr int enterOffset = 10303;

} // namespace

CParameterCommandElementDialog::CParameterCommandElementDialog(int templateId, int newCaptionId, int32_t kind,
                                                               int noParameterMessage, commandElementHost& host,
                                                               const g2driverCommandElement* source,
                                                               g2driverCommandElement* edited, QWidget* parent)
    : CCommandElementDialogBase(templateId, newCaptionId, host, source, edited, parent), kind_(kind),
      noParameterMessage_(noParameterMessage)
{
}

void CParameterCommandElementDialog::addParameterCombo()
{
    // Each derived constructor calls this before it adds its own fields, so the combo exists when
    // OnInitDialog looks it up.
    addLabel(-1, "&Parameter:", 7, 9, 40, 8);
    addComboBox(parameterId, false, 50, 7, 120, 100);
}

g2driverParameter* CParameterCommandElementDialog::sourceParameter() const
{
    const auto* element = sourceAs<g2driverParameterCommandElement>();
    // Without a source element there is no parameter to preselect, and the combo is filled with a
    // null choice.
    return element ? element->getParameter() : nullptr;
}

bool CParameterCommandElementDialog::OnInitDialog()
{
    CCommandElementDialogBase::OnInitDialog();
    QComboBox* combo = controlAs<QComboBox>(parameterId);
    g2driverParameter* chosen = sourceParameter();
    // The host takes arrays of combos and of preselected parameters; here both have length 1, so
    // the addresses of two locals are enough.
    if (!host().fillParameterCombos(&combo, 1, kind_, &chosen)) {
        // With no parameter to offer, the dialog is cancelled with the message of its kind, and
        // the return keeps createPage from running.
        cancelWith(noParameterMessage_);
        return true;
    }
    // The page is created before fitToContents, so that it is in place when the dialog is fitted.
    createPage();
    fitToContents();
    return true;
}

void CParameterCommandElementDialog::storeParameter(g2driverCommandElement& element) const
{
    const QComboBox* combo = controlAs<QComboBox>(parameterId);
    auto* parameter = static_cast<g2driverParameter*>(itemObject(*combo, combo->currentIndex()));
    // The cast relies on the element being a parameter command element, which holds for what the
    // makeElement methods below create.
    static_cast<g2driverParameterCommandElement&>(element).setParameter(parameter);
}

// --- analog

CEditAnalogCommandElementDialog::CEditAnalogCommandElementDialog(commandElementHost& host,
                                                                 const g2driverCommandElement* source,
                                                                 g2driverCommandElement* edited, QWidget* parent)
    : CParameterCommandElementDialog(templateId, 10508, g2valueKind::analog, 10516, host, source, edited, parent)
{
    setWindowTitle(QStringLiteral("Edit Analog Parameter Value Element"));
    setDialogSize(260, 80);
    addParameterCombo();
    addLabel(-1, "&Factor:", 7, 27, 40, 8);
    addControl(factorId, new CRealSpinEdit, 50, 25, 70, 12);
    addLabel(-1, "&Offset:", 7, 45, 40, 8);
    addControl(offsetId, new CRealSpinEdit, 50, 43, 70, 12);
    // The hidden label marks where createPage puts the page. It sits at 63 because the offset
    // field ends at 43 + 12 = 55; the dialogs with only the parameter combo above the page use 27.
    addLabel(pagePlaceholderId, "", 7, 63, 10, 8)->hide();
    addOkCancel();
}

void CEditAnalogCommandElementDialog::createPage()
{
    const auto* element = sourceAs<g2driverAnalogCommandElement>();
    auto* factor = dynamic_cast<CRealSpinEdit*>(control(factorId));
    auto* offset = dynamic_cast<CRealSpinEdit*>(control(offsetId));
    // A new element starts with factor 1 and offset 0, while an existing source element shows its
    // stored scaling.
    factor->setValue(element ? element->factor() : 1.0);
    offset->setValue(element ? element->offset() : 0.0);
    // A null format tells the page that there is no element to take settings from.
    page_.create(*this, pagePlaceholderId, element ? &element->format() : nullptr);
}

bool CEditAnalogCommandElementDialog::checkFields()
{
    // The numbers go into factor_ and offset_, not into the element. If the factor reads as 2 and
    // the offset is refused, factor_ is already 2 but the element keeps its old scaling.
    if (!dynamic_cast<CRealSpinEdit*>(control(factorId))->getValue(factor_))
        return refuseField(factorId, enterFactor);
    if (!dynamic_cast<CRealSpinEdit*>(control(offsetId))->getValue(offset_))
        return refuseField(offsetId, enterOffset);
    return true;
}

g2driverCommandElement* CEditAnalogCommandElementDialog::makeElement() const
{
    // The caller receives a raw pointer to a new element and has to take ownership of it.
    return new g2driverAnalogCommandElement;
}

void CEditAnalogCommandElementDialog::storeFields(g2driverCommandElement& element)
{
    storeParameter(element);
    auto& analog = static_cast<g2driverAnalogCommandElement&>(element);
    // These members must already hold the accepted input, so checkFields has to succeed before
    // this runs.
    analog.setScaling(factor_, offset_);
    analog.format() = format_;
}

// --- digital number

CEditDigitalNumberCommandElementDialog::CEditDigitalNumberCommandElementDialog(commandElementHost& host,
                                                                               const g2driverCommandElement* source,
                                                                               g2driverCommandElement* edited,
                                                                               QWidget* parent)
    : CParameterCommandElementDialog(templateId, 10507, g2valueKind::digital, 10515, host, source, edited, parent)
{
    setWindowTitle(QStringLiteral("Edit Digital Parameter Element"));
    setDialogSize(260, 60);
    addParameterCombo();
    // This label must carry pagePlaceholderId, since createPage passes that id to the page to find
    // its position.
    addLabel(pagePlaceholderId, "", 7, 27, 10, 8)->hide();
    addOkCancel();
}

void CEditDigitalNumberCommandElementDialog::createPage()
{
    const auto* element = sourceAs<g2driverDigitalNumberCommandElement>();
    // The page gets a pointer to the source element's own format, so that an existing element
    // opens with its settings.
    page_.create(*this, pagePlaceholderId, element ? &element->format() : nullptr);
}

g2driverCommandElement* CEditDigitalNumberCommandElementDialog::makeElement() const
{
    return new g2driverDigitalNumberCommandElement;
}

void CEditDigitalNumberCommandElementDialog::storeFields(g2driverCommandElement& element)
{
    storeParameter(element);
    // format() gives access to the element's own format, so this assignment replaces the whole of
    // it with the dialog's copy.
    static_cast<g2driverDigitalNumberCommandElement&>(element).format() = format_;
}

// --- string

CEditStringCommandElementDialog::CEditStringCommandElementDialog(commandElementHost& host,
                                                                 const g2driverCommandElement* source,
                                                                 g2driverCommandElement* edited, QWidget* parent)
    : CParameterCommandElementDialog(templateId, 10509, g2valueKind::string, 10517, host, source, edited, parent)
{
    setWindowTitle(QStringLiteral("Edit String Parameter Value Element"));
    setDialogSize(260, 60);
    addParameterCombo();
    addLabel(pagePlaceholderId, "", 7, 27, 10, 8)->hide();
    addOkCancel();
}

void CEditStringCommandElementDialog::createPage()
{
    const auto* element = sourceAs<g2driverStringCommandElement>();
    // Only the element type and the page differ from the digital number dialog; a new element
    // again passes null.
    page_.create(*this, pagePlaceholderId, element ? &element->format() : nullptr);
}

g2driverCommandElement* CEditStringCommandElementDialog::makeElement() const
{
    return new g2driverStringCommandElement;
}

void CEditStringCommandElementDialog::storeFields(g2driverCommandElement& element)
{
    storeParameter(element);
    // format_ must be up to date before this runs, because the page itself is not read here.
    static_cast<g2driverStringCommandElement&>(element).format() = format_;
}

// --- bistate

CEditBistateCommandElementDialog::CEditBistateCommandElementDialog(commandElementHost& host,
                                                                   const g2driverCommandElement* source,
                                                                   g2driverCommandElement* edited, QWidget* parent)
    : CParameterCommandElementDialog(templateId, 10506, g2valueKind::bistate, 10514, host, source, edited, parent)
{
    setWindowTitle(QStringLiteral("Edit Bistate Parameter Value Element"));
    setDialogSize(260, 60);
    addParameterCombo();
    addLabel(pagePlaceholderId, "", 7, 27, 10, 8)->hide();
    addOkCancel();
}

void CEditBistateCommandElementDialog::createPage()
{
    const auto* element = sourceAs<g2driverBistateCommandElement>();
    // Bistate elements are described by strings instead of a format, so the page is given the
    // element's strings, or null for a new one.
    page_.create(*this, pagePlaceholderId, element ? &element->strings() : nullptr, 0);
}

g2driverCommandElement* CEditBistateCommandElementDialog::makeElement() const
{
    return new g2driverBistateCommandElement;
}

void CEditBistateCommandElementDialog::storeFields(g2driverCommandElement& element)
{
    storeParameter(element);
    // The parameter and the strings are stored together, so an element that changes its parameter
    // also gets the strings shown with it.
    static_cast<g2driverBistateCommandElement&>(element).strings() = strings_;
}

// --- digital strings

CEditDigitalStringsCommandElementDialog::CEditDigitalStringsCommandElementDialog(
    commandElementHost& host, const g2driverCommandElement* source, g2driverCommandElement* edited, QWidget* parent)
    : CParameterCommandElementDialog(templateId, 10507, g2valueKind::digital, 10515, host, source, edited, parent)
{
    // This dialog shares its value kind, new-element caption and no-parameter message with the
    // digital number dialog. It differs in storing strings where that one stores a number format,
    // so a change to the shared ids belongs in both constructors.
    setWindowTitle(QStringLiteral("Edit Digital Parameter Element"));
    setDialogSize(260, 60);
    addParameterCombo();
    addLabel(pagePlaceholderId, "", 7, 27, 10, 8)->hide();
    addOkCancel();
}

void CEditDigitalStringsCommandElementDialog::createPage()
{
    const auto* element = sourceAs<g2driverDigitalStringsCommandElement>();
    page_.create(*this, pagePlaceholderId, element ? &element->strings() : nullptr, 0);
}

g2driverCommandElement* CEditDigitalStringsCommandElementDialog::makeElement() const
{
    // The type must stay the strings variant: the digital number element has the same value kind,
    // but storeFields casts to this one.
    return new g2driverDigitalStringsCommandElement;
}

void CEditDigitalStringsCommandElementDialog::storeFields(g2driverCommandElement& element)
{
    storeParameter(element);
    // As in the bistate dialog, strings_ has to be filled beforehand and replaces the element's
    // strings as a whole.
    static_cast<g2driverDigitalStringsCommandElement&>(element).strings() = strings_;
}
