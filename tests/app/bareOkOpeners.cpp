// The buttons of every dialog and pane that open a dialog of their own, and
// the few that look like it but are left out of a bare OK. The walker fails
// on any other button that looks like an opener, so this table grows with
// the dialogs.
#include "bareOkWalker.h"

#include "formats/ui/CValueListPage.h"
#include "g2driver/editor/CAllowedStringsPage.h"
#include "g2driver/editor/CBitCollectionDataSourcePane.h"
#include "g2driver/editor/CBitMaskPane.h"
#include "g2driver/editor/CCommandDataPage.h"
#include "g2driver/editor/CCommandDialogBase.h"
#include "g2driver/editor/CCommandsToSendPage.h"
#include "g2driver/editor/CDataElementSourcePane.h"
#include "g2driver/editor/CDigitalNumberDataSourcePane.h"
#include "g2driver/editor/CDriverCommandsPane.h"
#include "g2driver/editor/CDriverObjectsPage.h"
#include "g2driver/editor/CEditBitSectionDialog.h"
#include "g2driver/editor/CEditCommandTemplateDialog.h"
#include "g2driver/editor/CEditDataObjectDialog.h"
#include "g2driver/editor/CEditG2DeviceDriverDialog.h"
#include "g2driver/editor/CEditParameterDialog.h"
#include "g2driver/editor/CEditParameterTermsDialogs.h"
#include "g2driver/editor/CEditValueMapDialog.h"
#include "g2driver/editor/CEditValueNamesDialog.h"
#include "g2driver/editor/CErrorHandlingDialog.h"
#include "g2driver/editor/CMultipleDataSourcePane.h"
#include "g2driver/editor/CProcessorDataSourcePane.h"
#include "g2driver/editor/CProcessorFormatPane.h"
#include "g2driver/editor/CResponseElementDialogBase.h"
#include "g2driver/editor/CResponseElementsPage.h"
#include "g2driver/editor/CStringDataSourcePanes.h"
#include "g2driver/editor/CSummaryDataSourcePane.h"
#include "g2driver/editor/CThresholdPointsPage.h"
#include "g2driver/editor/parameterListEditor.h"
#include "legacy/ui/CEditLegacyDriverDialog.h"
#include "legacy/ui/CLegacyDriverPane.h"
#include "ports/ui/CEditDeviceDialog.h"
#include "ports/ui/CEditLegacyDeviceDialog.h"
#include "ports/ui/CEditSerialPortDialog.h"
#include "registers/sources/ui/CDataObjectBitCollectionSourcePane.h"
#include "registers/sources/ui/CLegacyBitCollectionSourcePane.h"
#include "registers/sources/ui/CLegacyProcessorSourcePane.h"
#include "registers/sources/ui/CLegacyStringsSourcePane.h"
#include "registers/sources/ui/CLegacyValueSourcePanes.h"
#include "registers/sources/ui/CRemoteRegisterSourcePane.h"
#include "registers/sources/ui/CSummarySourcePane.h"
#include "registers/sources/ui/CTriggerListBox.h"
#include "registers/ui/CAutomaticControlsDialog.h"
#include "registers/ui/CDigitalAutomaticControlsDialog.h"
#include "registers/ui/CEditAnalogRegisterDialog.h"
#include "registers/ui/CEditDigitalRegisterDialog.h"
#include "registers/ui/CEditStringRegisterDialog.h"
#include "registers/ui/CRegisterDialog.h"
#include "registers/ui/CValueControlDialog.h"
#include "registers/ui/CValueLogStringsPane.h"
#include "sabus/ui/CEditSabusCommandDialog.h"
#include "sabus/ui/CEditSabusQueryDialog.h"
#include "sabus/ui/COtherResponseDataDialogs.h"
#include "sabus/ui/CRegisterValueDialogs.h"
#include "sabus/ui/CSabusParameterDialogs.h"
#include "sabus/ui/CSabusRequestDialog.h"
#include "sabus/ui/CValueStringList.h"
#include "scl/ui/CEditMultipleProgramArgumentsDialog.h"
#include "scl/ui/CEditProgramArgumentsDialog.h"
#include "scl/ui/CProgramCodersPane.h"
#include "scl/ui/CProgramPropertiesDialog.h"
#include "screens/editor/CAnalogPropertiesPane.h"
#include "screens/editor/CBistatePropertiesPane.h"
#include "screens/editor/CControlPropertiesPane.h"
#include "screens/editor/CLabelAndLinesDialog.h"
#include "screens/editor/CLabelPropertiesPane.h"
#include "screens/editor/CMarkerPropertiesPane.h"
#include "screens/editor/CMultistatePropertiesPane.h"
#include "screens/editor/CScreenPropertiesDialog.h"
#include "screens/editor/CStaticPropertiesPane.h"
#include "screens/editor/CValuePane.h"

namespace {

// Set... of a control chooses the network-screen action; it edits one only
// where the control has it already.
bool opensNetworkScreen(const CDialog& pane)
{
    // Asked on the live pane each time the walker comes to the Set... row, so it goes by what the
    // two fields hold at that moment. One filled field is enough: an empty station with a screen
    // tag gives true and the button is pressed, while two empty fields give false and the walker
    // goes on to the next row. The button counts as known either way, because the check for
    // unlisted openers looks at the class and the button id and does not ask this test.
    return !pane.controlText(CControlPropertiesPane::stationText).isEmpty()
           || !pane.controlText(CControlPropertiesPane::screenTagText).isEmpty();
}

// Makes one opener for each entry of the dialog's own rows table, so an entry added there is
// walked without a change here. The openers share the class test and differ in the button id:
// three entries give three openers, each pressed once because its list is 0.
std::vector<bareOkOpener> automaticControlRows()
{
    std::vector<bareOkOpener> rows;
    for (const CAutomaticControlsDialog::rowIds& row : CAutomaticControlsDialog::rows)
        rows.push_back({isA<CAutomaticControlsDialog>, row.argumentsId, 0});
    return rows;
}

} // namespace

// The walker runs through the whole table for each page and does not stop at the first row that
// holds, so one page may be served by several rows, in table order. A row with list 0 is pressed
// once. With a list, each of its rows is selected in turn before a press: a list of two rows gives
// two presses, an empty list none. A button that is disabled when its turn comes is passed over
// without a failure, so a row here does not prove that its dialog was opened.
const std::vector<bareOkOpener>& bareOkOpeners()
{
    // Built on the first call and kept to the end of the run. The walker asks for the table at
    // least twice for each page, so building it anew would repeat the work for nothing. The lambda
    // is there because the table has two sources, the fixed rows and those made from another
    // table, and the finished vector can still be const.
    static const std::vector<bareOkOpener> openers = [] {
        // Each row gives the page's class, the button id, the id of the list whose rows it edits
        // or 0, and sometimes a test that must hold before the press. Ids are looked up in the
        // page itself, so a button inside a pane belongs under the class of the pane, not of the
        // dialog around it. An id alone does not name a button: parameterListEditor::editId serves
        // two classes here. Where a page lacks the named button or list, the walker passes over
        // the row without a failure.
        std::vector<bareOkOpener> all = {
            // Ports, devices and their command sequences.
            {isA<CEditSerialPortDialog>, CEditSerialPortDialog::editDeviceId, CEditSerialPortDialog::devicesId},
            {isA<CEditSerialPortDialog>, CEditSerialPortDialog::editPollId, CEditSerialPortDialog::pollsId},
            {isA<CEditSerialPortDialog>, CEditSerialPortDialog::argsId, 0},
            {isA<CEditDeviceDialog>, CEditDeviceDialog::disableArgsId, 0},
            {isA<CEditDeviceDialog>, CEditDeviceDialog::enableArgsId, 0},
            {isA<CEditDeviceDialog>, CEditDeviceDialog::messageArgsId, 0},
            {isA<CEditLegacyDeviceDialog>, CEditLegacyDeviceDialog::editId, CEditLegacyDeviceDialog::sequenceId},
            {isA<CEditLegacyDeviceDialog>, CEditLegacyDeviceDialog::disableArgsId, 0},
            {isA<CEditLegacyDeviceDialog>, CEditLegacyDeviceDialog::enableArgsId, 0},
            {isA<CEditLegacyDeviceDialog>, CEditLegacyDeviceDialog::messageArgsId, 0},
            {isA<CCommandsToSendPageBase>, CCommandsToSendPageBase::editId, CCommandsToSendPageBase::listId},
            // G2 drivers: parameters, templates, commands, elements, data
            // objects and programs, error handling and the init sequence.
            {isA<CEditG2DeviceDriverDialog>, parameterListEditor::editId, parameterListEditor::listId},
            {isA<CEditG2DeviceDriverDialog>, CEditG2DeviceDriverDialog::errorHandlingId, 0},
            {isA<CEditG2DeviceDriverDialog>, CEditG2DeviceDriverDialog::initSequenceId, 0},
            {isA<CDriverCommandsPane>, CDriverCommandsPane::editTemplateId, CDriverCommandsPane::templateListId},
            {isA<CDriverCommandsPane>, CDriverCommandsPane::editCommandId, CDriverCommandsPane::commandListId},
            {isA<CDriverObjectsPage>, CDriverObjectsPage::editObjectId, CDriverObjectsPage::objectListId},
            {isA<CDriverObjectsPage>, CDriverObjectsPage::propertiesId, CDriverObjectsPage::programListId},
            {isA<CCommandDialogBase>, parameterListEditor::editId, parameterListEditor::listId},
            {isA<CEditCommandTemplateDialog>, CEditCommandTemplateDialog::editElementId,
             CEditCommandTemplateDialog::elementListId},
            {isA<CEditCommandTemplateDialog>, CEditCommandTemplateDialog::errorHandlingId, 0},
            {isA<CResponseElementsPage>, CResponseElementsPage::editId, CResponseElementsPage::listId},
            {isA<CResponseElementDialogBase>, CResponseElementDialogBase::conditionId, 0},
            {isA<CCommandDataPage>, CCommandDataPage::editId, CCommandDataPage::contentListId},
            {isA<CErrorHandlingDialog>, CErrorHandlingDialog::editId, CErrorHandlingDialog::codesId},
            {isA<CEditDataObjectDialog>, CEditDataObjectDialog::editId, CEditDataObjectDialog::parametersId},
            {isA<CEditDataObjectDialog>, CEditDataObjectDialog::valueNamesId, 0},
            {isA<CEditParameterDialog>, CEditParameterDialog::valueNamesId, 0},
            {isA<CEditValueNamesDialog>, CEditValueNamesDialog::editId, CEditValueNamesDialog::listId},
            {isA<CEditParameterTermsDialogBase>, CEditParameterTermsDialogBase::editId,
             CEditParameterTermsDialogBase::listId},
            {isA<CMultipleDataSourcePane>, CMultipleDataSourcePane::editId, CMultipleDataSourcePane::listId},
            {isA<CValueListPage>, CValueListPage::editId, CValueListPage::listId},
            {isA<CSummaryDataSourcePane>, CSummaryDataSourcePane::modifyId, CSummaryDataSourcePane::objectsId},
            {isA<CSummaryDataSourcePane>, CSummaryDataSourcePane::argumentsId, 0},
            {isA<CProcessorDataSourcePane>, CProcessorDataSourcePane::argumentsId, 0},
            {isA<CProcessorFormatPane>, CProcessorFormatPane::argumentsId, 0},
            {isA<CBitMaskDataSourcePane>, CBitMaskDataSourcePane::rotateEditId, 0},
            {isA<CEditValueMapDialog>, CEditValueMapDialog::modifyId, CEditValueMapDialog::listId},
            // Legacy drivers: responses and messages, commands.
            {isA<CLegacyDriverPane>, CLegacyDriverPane::editResponseId, CLegacyDriverPane::responsesId},
            {isA<CLegacyDriverPane>, CLegacyDriverPane::editCommandId, CLegacyDriverPane::commandsId},
            // Registers and their sources.
            {isA<CRegisterDialog>, CRegisterDialog::logStringsId, 0},
            {isA<CRegisterDialog>, CRegisterDialog::controlsId, 0},
            {isA<CEditAnalogRegisterDialog>, CEditAnalogRegisterDialog::calibrationId, 0},
            {isA<CEditDigitalRegisterDialog>, CEditDigitalRegisterDialog::valueNamesId, 0},
            {isA<CEditStringRegisterDialog>, CEditStringRegisterDialog::editId, CEditStringRegisterDialog::triggersId},
            {isA<CValueLogStringsPane>, CValueLogStringsPane::editId, CValueLogStringsPane::listId},
            {isA<CDigitalAutomaticControlsDialog>, CDigitalAutomaticControlsDialog::editId,
             CDigitalAutomaticControlsDialog::listId},
            {isA<CValueControlDialog>, CValueControlDialog::editId, CValueControlDialog::argumentsId},
            {isA<CEditProgramArgumentsDialog>, CEditProgramArgumentsDialog::editId, CEditProgramArgumentsDialog::listId},
            {isA<CLegacyBitCollectionSourcePane>, CLegacyBitCollectionSourcePane::editId,
             CLegacyBitCollectionSourcePane::sectionsId},
            {isA<CLegacyBitCollectionSourcePane>, CLegacyBitCollectionSourcePane::valueMapId, 0},
            {isA<CDataObjectBitCollectionSourcePane>, CDataObjectBitCollectionSourcePane::editId,
             CDataObjectBitCollectionSourcePane::sectionsId},
            {isA<CDataObjectBitCollectionSourcePane>, CDataObjectBitCollectionSourcePane::valueMapId, 0},
            {isA<CBitCollectionDataSourcePane>, CBitCollectionDataSourcePane::editId,
             CBitCollectionDataSourcePane::sectionsId},
            {isA<CBitCollectionDataSourcePane>, CBitCollectionDataSourcePane::valueMapId, 0},
            {isA<CDigitalNumberDataSourcePane>, CDigitalNumberDataSourcePane::valueMapId, 0},
            {isA<CLegacyDirectSourcePane>, CLegacyDirectSourcePane::valueMapId, 0},
            {isA<CDataElementSourcePane>, CDataElementSourcePane::offsetEditId, 0},
            {isA<CEditBitSectionDialog>, CEditBitSectionDialog::rotateEditId, 0},
            {isA<CAllowedStringsPage>, CAllowedStringsPage::editId, CAllowedStringsPage::listId},
            {isA<CThresholdPointsPage>, CThresholdPointsPage::modifyId, CThresholdPointsPage::listId},
            {isA<CRemoteRegisterSourcePane>, CRemoteRegisterSourcePane::editId, CRemoteRegisterSourcePane::listId},
            {isA<CLegacyStringsSourcePane>, CTriggerListBox::editId, CLegacyStringsSourcePane::triggersId},
            {isA<CSummarySourcePane>, CSummarySourcePane::argumentsId, 0},
            {isA<CLegacyProcessorSourcePane>, CLegacyProcessorSourcePane::argumentsId, 0},
            // SABus requests: fixed parameters, response data, parameters.
            {isA<CSabusRequestDialog>, CSabusRequestDialog::fixedEditId, CSabusRequestDialog::fixedListId},
            {isA<CEditSabusQueryDialog>, CEditSabusQueryDialog::editItemId, CEditSabusQueryDialog::itemsId},
            {isA<CEditSabusCommandDialog>, CEditSabusCommandDialog::editParameterId,
             CEditSabusCommandDialog::parametersId},
            {isA<CEditSabusCommandDialog>, CEditSabusCommandDialog::argsId, 0},
            {isA<CEditDigitalRegisterStringsResponseDataDialog>, CValueStringList::editId, CValueStringList::listId},
            {isA<CEditSabusStringSetParameterDialog>, CValueStringList::editId, CValueStringList::listId},
            {isA<CEditProcessorResponseDataDialog>, CEditProcessorResponseDataDialog::editId,
             CEditProcessorResponseDataDialog::argumentsId},
            // Programs and screens.
            {isA<CProgramPropertiesDialog>, CProgramPropertiesDialog::editTimeId, CProgramPropertiesDialog::timesListId},
            {isA<CProgramCodersPane>, CProgramCodersPane::decoderEditId, CProgramCodersPane::decoderListId},
            {isA<CProgramCodersPane>, CProgramCodersPane::encoderEditId, CProgramCodersPane::encoderListId},
            {isA<CEditMultipleProgramArgumentsDialog>, CEditMultipleProgramArgumentsDialog::editId,
             CEditMultipleProgramArgumentsDialog::listId},
            {isA<CScreenPropertiesDialog>, CScreenPropertiesDialog::setColourId, 0},
            {isA<CScreenPropertiesDialog>, CScreenPropertiesDialog::argumentsId, 0},
            // The panes of the drawing-properties bar.
            {isA<CStaticPropertiesPane>, CStaticPropertiesPane::textButton, 0},
            {isA<CStaticPropertiesPane>, CStaticPropertiesPane::defaultsColourButton, 0},
            {isA<CBistatePropertiesPane>, CBistatePropertiesPane::textButton, 0},
            {isA<CMultistatePropertiesPane>, CMultistatePropertiesPane::textButton, 0},
            {isA<CValuePane>, CValuePane::textButton, 0},
            {isA<CValuePane>, CValuePane::wideColourButton, 0},
            {isA<CAnalogPropertiesPane>, CAnalogPropertiesPane::exponentButton, 0},
            {isA<CAnalogPropertiesPane>, CAnalogPropertiesPane::factorOffsetButton, 0},
            {isA<CControlPropertiesPane>, CControlPropertiesPane::argumentsButton, 0},
            {isA<CControlPropertiesPane>, CControlPropertiesPane::setButton, 0, opensNetworkScreen},
            {isA<CMarkerPropertiesPane>, CMarkerPropertiesPane::labelAndLinesButton, 0},
            {isA<CLabelPropertiesPane>, CLabelPropertiesPane::colourButton, 0},
            {isA<CLabelAndLinesDialog>, CLabelAndLinesDialog::colourButton, 0},
        };
        // These rows cannot stand in the braces above, since their number comes from the dialog's
        // table. Their place at the end matters only for a page that other rows hold for as well:
        // it is walked through those first.
        std::vector<bareOkOpener> controls = automaticControlRows();
        all.insert(all.end(), controls.begin(), controls.end());
        return all;
    }();
    // The reference stays good while walks are nested. A press made inside the walker's loop over
    // this table can open a dialog whose script walks its own pages and loops over the same table
    // again, so the vector must not grow or be rebuilt after the first call.
    return openers;
}

// A row here does two things in the walker. The check for unlisted openers accepts the button, and
// the round that presses every button of a dialog leaves it alone. That round takes the button's
// parent widget as the page, so the class in a row must be that of the direct parent; for a button
// whose parent is no CDialog no row applies. The walker's code does not read the text, which tells
// the reader why the button is left out.
const std::vector<bareOkSkip>& bareOkSkips()
{
    // A button that opens no dialog cannot go into the opener table: the walker would queue a
    // script that no dialog takes and report that the press opened none. A label that begins with
    // Test does not look like an opener to the walker, so for such a button the row serves only to
    // keep the round over all buttons from pressing it. The rotate button's id stands in both
    // tables under different classes: it is walked on CBitMaskDataSourcePane and left out on
    // CBitMaskPane.
    static const std::vector<bareOkSkip> skips = {
        {isA<CEditSerialPortDialog>, CEditSerialPortDialog::testId, "Test Port talks to a device"},
        {isA<CDriverObjectsPage>, CDriverObjectsPage::editProgramId, "opens the program editor window, no dialog"},
        {isA<CEditLegacyDriverDialog>, CEditLegacyDriverDialog::replaceId, "a replace tool, not an edit"},
        {isA<CEditLegacyDriverDialog>, CEditLegacyDriverDialog::checksumId, "adds a checksum to the commands"},
        {isA<CBitMaskPane>, CBitMaskDataSourcePane::rotateEditId,
         "the rotate parameters' button, shown beside the masks, belongs to the pane around them"},
    };
    return skips;
}

// Prompt ids of the messages with which a dialog may call itself off as it opens. The walker takes
// a press as declined only if it brought exactly one new dialog, ended with IDCANCEL, and exactly
// one new message whose id is listed. With four dialogs and two messages before the press, there
// must be five and three after it, and the message at index 2 must carry, say, 10180. The walker
// then drops the unused script and reports no failure.
const std::vector<int>& bareOkDeclines()
{
    // No programs in the station; no digital parameter for an offset term;
    // no value element for a response element's condition.
    static const std::vector<int> declines = {10180, 10515, 10555};
    // The ids are searched one by one, so their order has no meaning. Adding one loosens the test
    // for every dialog, because the id is not tied to a class. A message with another id fails the
    // press that showed it, unless it came up in a dialog the walker left by cancelling or from a
    // button it pressed in the round over all of them.
    return declines;
}
