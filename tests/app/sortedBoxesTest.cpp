// Every list box and combo box the design calls sorted shows its items in
// the order of the lists of station objects: the user's collation ignoring
// case, then with case, as the collator itself gives it (the C locale: the
// characters' codes, ignoring case first). Each box is met where the user
// meets it, through the command or button that opens its window, on a
// station whose titles sort differently by code, ignoring case, and in the
// languages CTest runs this test in (Swedish, German, Hungarian, Lithuanian,
// Turkish, Danish).
#include "shell/mainFrameFixture.h"
#include "support/ui/typeAheadOracle.h"

#include "batch/ui/CCopyProgramCodeDialog.h"
#include "platform/collatedListItem.h"
#include "platform/sortedItems.h"
#include "platform/textCodec.h"
#include "shell/objectItems.h"
#include "batch/ui/CCopyRegisterSourcesDialog.h"
#include "batch/ui/CModifyRegistersDialog.h"
#include "g2driver/editor/CAllowedStringsPage.h"
#include "g2driver/editor/CCommandsToSendPage.h"
#include "g2driver/editor/CDriverCommandsPane.h"
#include "g2driver/editor/CErrorHandlingDialog.h"
#include "g2driver/editor/CEditInitializationCommandDialog.h"
#include "g2driver/editor/CInitializationSequenceDialog.h"
#include "g2driver/editor/CDriverObjectsPage.h"
#include "g2driver/editor/CEditCommandDialog.h"
#include "g2driver/editor/CEditCommandTemplateDialog.h"
#include "g2driver/editor/CEditDataObjectDialog.h"
#include "g2driver/editor/CEditDataResponseElementDialog.h"
#include "g2driver/editor/CEditG2DeviceDriverDialog.h"
#include "g2driver/editor/CEditParameterTermsDialogs.h"
#include "g2driver/editor/CModifyObjectDialog.h"
#include "g2driver/editor/CParameterResponseElementDialogs.h"
#include "g2driver/editor/CResponseElementsPage.h"
#include "g2driver/editor/CSelectResponseElementTypeDialog.h"
#include "g2driver/editor/CMultipleDataSourcePane.h"
#include "g2driver/editor/CStringDataSourcePanes.h"
#include "g2driver/editor/CSummaryDataSourcePane.h"
#include "legacy/ui/CDriverReplaceDialog.h"
#include "legacy/ui/CEditLegacyCommandDialog.h"
#include "legacy/ui/CEditLegacyDriverDialog.h"
#include "legacy/ui/CEditLegacyResponseDialog.h"
#include "legacy/ui/CLegacyDriverPane.h"
#include "ports/ui/CComPortCombo.h"
#include "ports/ui/CDuplicateDeviceDialog.h"
#include "ports/ui/CEditDeviceDialog.h"
#include "ports/ui/CEditLegacyDeviceDialog.h"
#include "ports/ui/CEditPollDialog.h"
#include "ports/ui/CEditSerialPortDialog.h"
#include "ports/ui/CSelectNewDeviceDriverDialog.h"
#include "registers/sources/ui/CDataObjectSourcePane.h"
#include "registers/sources/ui/CLegacyParameterSourcePane.h"
#include "registers/sources/ui/CLegacySourcePane.h"
#include "registers/sources/ui/CSummarySourcePane.h"
#include "registers/sources/ui/CTimeoutSourcePane.h"
#include "registers/ui/CDigitalAutomaticControlsDialog.h"
#include "registers/ui/CEditDigitalRegisterDialog.h"
#include "registers/ui/CEditStringRegisterDialog.h"
#include "registers/ui/CValueControlDialog.h"
#include "sabus/ui/COtherResponseDataDialogs.h"
#include "sabus/ui/CEditSabusQueryDialog.h"
#include "sabus/ui/CResponseDataDialog.h"
#include "sabus/ui/CSabusTypeChoiceDialogs.h"
#include "scl/gsclProgram.h"
#include "screens/editor/CBistatePropertiesPane.h"
#include "screens/editor/CControlPropertiesPane.h"
#include "screens/editor/CDialPropertiesPane.h"
#include "screens/editor/CDrawingPane.h"
#include "screens/editor/CDrawingPropertiesBar.h"
#include "screens/editor/CGraphPropertiesPane.h"
#include "screens/editor/CMarkerPropertiesPane.h"
#include "screens/editor/CMultistatePropertiesPane.h"
#include "screens/editor/CScreenDoc.h"
#include "screens/editor/CValuePane.h"
#include "screens/editor/screenDocuments.h"
#include "screens/model/fscreen.h"
#include "screens/model/screenTables.h"
#include "scl/sclTables.h"
#include "scl/ui/CAddRegistersDialog.h"
#include "scl/ui/CPasteCascadeTagDialogs.h"
#include "scl/ui/CPasteListTagDialogs.h"
#include "scl/ui/CPasteRegisterTagDialog.h"
#include "scl/ui/CSclDoc.h"
#include "shell/CDocument.h"
#include "shell/CObjectListCtrl.h"
#include "shell/CSelectDialog.h"
#include "shell/commandIds.h"
#include "shell/mainWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QListWidget>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Titles, in Windows-1252, whose orders part: by code and ignoring case;
// letters a language sorts after z (Swedish, Danish) or with their base
// letter (German), letters of two characters (Hungarian cs, Danish aa),
// y among the i (Lithuanian), the dotless i's neighbours (Turkish),
// accents that decide only between texts otherwise equal (French), and
// texts equal but for case.
const char* const titles[] = {
    "-x",         "10a",  "1_0",   "Beta", "O'Brien", "Zeta", "_under", "alpha",     "zeta",    "\xC4rger",
    "\xC5ngstr\xF6m", "\xD6l", "cote", "c\xF4te", "cot\xE9", "C\xF4te", "cs",   "cz",   "ch",      "h",
    "i",          "y",    "j",     "\xFC", "u",       "v",    "w",      "aa",        "ab",      "\xD8rsted",
    "Stra\xDF" "e", "Strasse", "\xE7", "c", "d", "ll", "lz", "Zeta", "ZETA", "\xE6" "ble", "zz"};

// Titles fit for a driver's own objects, which no two may share ignoring
// case.
const char* const driverTags[] = {
    "-x",   "10a",  "1_0", "Beta", "O'Brien", "Zeta", "_under", "alpha", "\xC4rger", "\xC5ngstr\xF6m",
    "\xD6l", "cote", "c\xF4te", "cot\xE9", "cs",    "cz",   "ch",     "h",     "i",        "y",
    "j",    "\xFC", "u",   "v",    "w",       "aa",   "ab",     "\xD8rsted", "Stra\xDF" "e", "Strasse",
    "\xE7", "c",   "d",   "ll",   "lz",      "\xE6" "ble", "zz"};

// A G2 driver with an error code, a command template, a command, a program
// and a data object of each of those titles, and a template that reads a
// value of each; one object sums all others, one has a
// source of several, one, of a digital parameter of each title, reads a
// bit mask at an offset and a rotation by each of them, and one lets
// through a string of each title.
std::string driverText()
{
    std::string text = "G2DRIVER DRV\n";
    for (const char* tag : driverTags)
        text += std::string("\tERROR_CODE\t\"") + tag + "\", NUMERICAL VALUE\n";
    for (const char* tag : driverTags)
        text += std::string("\tCR_TEMPLATE\t\"") + tag + "\"\n\tEND\n";
    text += "\tCR_TEMPLATE\tVALUES\n\t\tDELAY\t0.5\n\t\tBUFFER_SIZE\t64\n";
    for (const char* tag : driverTags)
        text += std::string("\t\tRESPONSE_ELEMENT\tNUMERICAL VALUE\n\t\t\tNAME\t\"") + tag +
                "\"\n\t\t\tTYPE\tDECIMAL\n\t\t\tWIDTH\t2\n\t\tEND\n";
    text += "\tEND\n";
    for (const char* tag : driverTags)
        text += std::string("\tCOMMAND\t\"") + tag + "\"\n\t\tCR_TEMPLATE\t\"" + tag + "\"\n\tEND\n";
    for (const char* tag : driverTags) {
        text += std::string("\tOBJECT\t\"") + tag + "\", BISTATE\n";
        if (std::string(tag) == "Beta") {
            text += "\t\tSOURCE\tSUMMARY\n";
            for (const char* summed : driverTags) {
                if (summed != tag)
                    text += std::string("\t\t\tOBJECT\n\t\t\t\tOBJECT\t\"") + summed + "\"\n\t\t\tEND\n";
            }
            text += "\t\tEND\n";
        } else if (std::string(tag) == "alpha") {
            text += "\t\tSOURCE\tMULTIPLE\n\t\t\tSOURCE\tSUMMARY\n\t\t\t\tOBJECT\n\t\t\t\t\tOBJECT\tBeta\n"
                    "\t\t\t\tEND\n\t\t\tEND\n\t\t\tSOURCE\tPARAMETER\n\t\t\tEND\n\t\tEND\n";
        } else {
            text += "\t\tSOURCE\tPARAMETER\n\t\tEND\n";
        }
        text += "\tEND\n";
    }
    text += "\tCR_TEMPLATE\tTEXT\n\t\tDELAY\t\t1\n\t\tBUFFER_SIZE\t64\n\t\tRESPONSE_ELEMENT DATA\n\t\t\tNAME\t\t\"Values\"\n"
            "\t\t\tPATTERN\t\t.*\n\t\tEND\n\tEND\n\tCOMMAND\t\tTEXT\n\t\tCR_TEMPLATE\tTEXT\n\tEND\n";
    text += "\tOBJECT\t\tTERMS, BISTATE\n";
    for (const char* tag : driverTags)
        text += std::string("\t\tPARAMETER\t\"") + tag + "\", DIGITAL\n";
    text += "\t\tSOURCE\t\tBIT MASK\n\t\t\tDATA\t\tTEXT, Values\n";
    for (const char* tag : driverTags)
        text += std::string("\t\t\tOFFSET_PARAM\t\"") + tag + "\", 1, 2, 0\n";
    text += "\t\t\tWIDTH\t\t1\n\t\t\tTYPE\t\tBYTE\n\t\t\tMASK\t\t255, 16\n";
    for (const char* tag : driverTags)
        text += std::string("\t\t\tROTATE_PARAM\t\"") + tag + "\", 0, 1, 0, 0, 3\n";
    text += "\t\tEND\n\tEND\n";
    text += "\tOBJECT\t\tFILTERED, STRING\n\t\tSOURCE\t\tFILTER\n\t\t\tDATA\t\tTEXT, Values\n\t\t\tPATTERN\t\t~+\n";
    for (const char* tag : driverTags)
        text += std::string("\t\t\tALLOW\t\t\"") + tag + "\"\n";
    text += "\t\tEND\n\tEND\n";
    for (const char* tag : driverTags)
        text += std::string("\tPROGRAM\t\"") + tag + "\"\n\tEND\n";
    return text + "END\n";
}

// The station: a register of each class, a serial port and a station
// program for every title, a string register with an alarm trigger of
// each driver tag, an analog register whose source sums
// registers, a G2 driver with objects of every driver tag, an empty G2
// driver, an image and a device of each driver tag, a screen with a
// bistate indicator that shows an image and a screen with each other
// object whose properties name a register, a program or a screen, and
// registers whose sources read
// a data object of a device and the timeouts of a port.
std::string stationText()
{
    std::string text = driverText();
    int n = 0;
    for (const char* title : titles) {
        std::string quoted = std::string("\t\tTITLE\t\t\"") + title + "\"\n";
        quoted.erase(0, 1);
        for (const char* kind : {"BISTATE_REG", "DIGITAL_REG", "ANALOG_REG", "STRING_REG"}) {
            text += std::string(kind) + " " + kind[0] + std::to_string(n) + "\n" + quoted;
            if (n == 0 && kind[0] == 'S') {
                for (const char* tag : driverTags)
                    text += std::string("\tTRIGGER2\t\"") + tag + "\"\n";
            }
            text += "END\n";
        }
        text += "PORT P" + std::to_string(n) + "\n" + quoted + "\tDEVICE_PATH /dev/ttyS" + std::to_string(n) +
                "\n\tSETTINGS 9600, 8, NONE, 1\n\tLINE_TERM CR\nEND\n";
        text += "PROGRAM G" + std::to_string(n) + "\n" + quoted + "END\n";
        ++n;
    }
    text += "ANALOG_REG SUM\n\tLEVEL\t\tNONE\n\tSOURCE\t\tSUMMARY\n\t\tPROGRAM\n\t\t\tPROGRAM\t\tG0\n\t\tEND\n"
            "\t\tVALUES\t\tNO\n\t\tREGISTER\tA1\n\tEND\nEND\n";
    for (const char* tag : driverTags)
        text += std::string("G2DRIVER \"") + tag + "\"\nEND\n";
    for (const char* tag : driverTags)
        text += std::string("IMAGE \"") + tag + "\"\n\tBOUNDS\t-1, -1, 1, 1\n\tSIZE\t6\n\tBITMAP\t/wAFAAUB\nEND\n";
    text += "SCREEN PANEL\n\tBOUNDS\t0, 0, 320, 200\n\tBISTATE_IND\tBITMAP\n\t\tPOSITION\t80, 40\n\t\tREGISTER\tB0\n"
            "\t\tON_STATE\n\t\t\tIMAGE\tBeta\n\t\tEND\n\tEND\nEND\n";
    const char* const screenObjects[][2] = {
        {"MULTI", "MULTISTATE_IND\tTEXT\n\t\tBOUNDS\t\t10, 10, 100, 24\n\t\tREGISTER\tD0\n\t\tSTATE\t\t0\n"
                  "\t\t\tTEXT2\t\toff\n\t\t\tSTYLE\t\tDEFAULT, NORMAL, 12, LEFT, 00-00-00\n\t\tEND\n"},
        {"DIGITAL", "DIGITAL_IND\n\t\tREGISTER\tD0\n\t\tBOUNDS\t\t10, 10, 100, 24\n"
                     "\t\tON_STYLE\tDEFAULT, NORMAL, 12, LEFT, 00-00-00\n"},
        {"ANALOG", "ANALOG_IND\n\t\tREGISTER\tA0, MAXIMUM\n\t\tBOUNDS\t\t10, 10, 100, 24\n"
                     "\t\tON_STYLE\tDEFAULT, NORMAL, 12, LEFT, 00-00-00\n"},
        {"DIAL", "DIAL\n\t\tREGISTER\tA0, VALUE, 0, 100\n\t\tBOUNDS\t\t10, 10, 30, 100\n\t\tON_STATE\n"
                 "\t\t\tLINE_STYLE\tSOLID, 1, 00-00-00\n\t\t\tFILL_STYLE\tCOLOR, FF-00-00\n\t\tEND\n"},
        {"GRAPH", "GRAPH\n\t\tBOUNDS\t\t10, 10, 210, 110\n\t\tREGISTER\tA0, 0, 100\n\t\tTYPE\t\tBARS\n"
                  "\t\tLINE_STYLE\tSOLID, 1, 00-00-00\n\t\tFILL_STYLE\tEMPTY\n"},
        {"MARKER", "MARKER\n\t\tREGISTER\tB0\n\t\tX_COORDINATE\tA0, VALUE, 0, 100\n"
                   "\t\tY_COORDINATE\tA1, VALUE, 0, 100\n\t\tBOUNDS\t\t10, 10, 110, 110\n"
                   "\t\tOFF_STATE\n\t\t\tIMAGE\t\tBeta\n\t\tEND\n"},
        {"PROGRAM", "CONTROL2\tPROGRAM\n\t\tBOUNDS\t\t10, 10, 90, 40\n\t\tCAPTION\t\tRun\n"
                    "\t\tPROGRAM\n\t\t\tPROGRAM\t\tG0\n\t\tEND\n"},
        {"GO", "CONTROL2\tSCREEN\n\t\tBOUNDS\t\t10, 10, 90, 40\n\t\tCAPTION\t\tGo\n\t\tSCREEN\t\tPANEL\n"},
    };
    for (const auto& [tag, object] : screenObjects)
        text += std::string("SCREEN ") + tag + "\n\tBOUNDS\t0, 0, 320, 200\n\t" + object + "\tEND\nEND\n";
    text += "PORT DEVICES\n\tDEVICE_PATH /dev/ttyS99\n\tSETTINGS 9600, 8, NONE, 1\n\tLINE_TERM CR\n";
    for (const char* tag : driverTags)
        text += std::string("\tG2DEVICE\t\"") + tag + "\"\n\t\tDRIVER\tDRV\n\tEND\n";
    text += "END\n";
    text += "BISTATE_REG OBJREG\n\tLEVEL\t\tNONE\n\tSOURCE\t\tBISTATE\n\t\tDEVICE\t\tDEVICES, alpha\n"
            "\t\tDRIVER\t\tDRV\n\t\t\tOBJECT\t\tBeta\n\t\tEND\n\tEND\nEND\n";
    return text + "BISTATE_REG TIMED\n\tLEVEL\t\tNONE\n\tSOURCE\t\tTIMEOUT\n\t\tPORT\t\tP0\n\tEND\nEND\n";
}

// The texts in the order of the lists of station objects, by the collator
// of the user's language.
std::vector<QString> collated(std::vector<QString> texts)
{
    QLocale user = QLocale::system();
    if (user.language() == QLocale::C) {
        std::stable_sort(texts.begin(), texts.end(), [](const QString& a, const QString& b) {
            int caseless = QString::compare(a, b, Qt::CaseInsensitive);
            return caseless != 0 ? caseless < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
        });
        return texts;
    }
    QCollator caseless(user);
    caseless.setCaseSensitivity(Qt::CaseInsensitive);
    QCollator withCase(user);
    withCase.setCaseSensitivity(Qt::CaseSensitive);
    std::stable_sort(texts.begin(), texts.end(), [&](const QString& a, const QString& b) {
        int order = caseless.compare(a, b);
        return order != 0 ? order < 0 : withCase.compare(a, b) < 0;
    });
    return texts;
}

QWidget* controlIn(QWidget& window, int id)
{
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (CDialog::controlId(w) == id && (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w)))
            return w;
    }
    return nullptr;
}

// The texts of a box's items, those its design puts first left out.
std::vector<QString> itemTexts(QWidget& box, int leading)
{
    std::vector<QString> texts;
    if (auto* combo = qobject_cast<QComboBox*>(&box)) {
        for (int i = leading; i < combo->count(); ++i)
            texts.push_back(combo->itemText(i));
    } else if (auto* list = qobject_cast<QAbstractItemView*>(&box)) {
        for (int i = leading; i < list->model()->rowCount(); ++i)
            texts.push_back(list->model()->index(i, 0).data().toString());
    }
    return texts;
}

std::string joined(const std::vector<QString>& texts)
{
    QStringList all(texts.begin(), texts.end());
    return all.join(QLatin1String(" | ")).toStdString();
}

// Letters typed into the box, and into the list it drops down, find the
// row a look at every row finds.
void expectTypingFindsIn(QWidget& box, const std::string& what)
{
    if (!box.isEnabled())
        return;
    if (auto* combo = qobject_cast<QComboBox*>(&box)) {
        if (combo->isEditable())
            return;
        typedInto closed = typedIntoCombo(*combo);
        expectTypingFinds(closed, startsOfRows(closed, 8, 3), what + ", typed into");
        typedInto open = typedIntoDroppedDown(*combo);
        expectTypingFinds(open, startsOfRows(open, 8, 5), what + ", dropped down and typed into");
    } else if (auto* list = qobject_cast<QAbstractItemView*>(&box)) {
        typedInto typed = typedIntoView(*list);
        expectTypingFinds(typed, startsOfRows(typed, 8, 3), what + ", typed into");
    }
}

// A box of the window shows the titles (all but one where it leaves out
// the object chosen elsewhere, or the least it must show), in the
// collator's order.
void expectCollated(QWidget& window, int id, int leading, const std::string& what,
                    std::size_t least = std::size(titles) - 1)
{
    QWidget* box = controlIn(window, id);
    ASSERT_NE(box, nullptr) << what;
    std::vector<QString> shown = itemTexts(*box, leading);
    EXPECT_GE(shown.size(), least) << what;
    EXPECT_EQ(joined(shown), joined(collated(shown))) << what;
    expectTypingFindsIn(*box, what);
}

class sortedBoxes : public mainFrameTest {
protected:
    void SetUp() override
    {
        mainFrameTest::SetUp();
        open(file("sorted.stn", stationText()));
        ASSERT_TRUE(user.messages.empty()) << user.messages.front().text;
    }
};

// A box of a window a menu command opens, with the items its design puts
// before the sorted ones, and the list whose row of the text the user
// chooses first (0: none).
struct commandBox {
    const char* what;
    int command;
    int control;
    int leading;
    int chooseIn = 0;
    const char* chosen = nullptr;
};

const commandBox commandBoxes[] = {
    {"Paste Register Tag", commandIds::pasteRegisterTag, CPasteRegisterTagDialog::listId, 0},
    {"Paste Port Tag", commandIds::pastePortTag, CPasteSerialPortTagDialog::portListId, 0},
    {"Paste Program Tag", commandIds::pasteProgramTag, CPasteProgramTagDialog::programListId, 0},
    {"Copy Register Sources, From", commandIds::copyRegisterSources, CCopyRegisterSourcesDialog::fromId, 0},
    {"Copy Register Sources, To", commandIds::copyRegisterSources, CCopyRegisterSourcesDialog::toId, 0,
     CCopyRegisterSourcesDialog::fromId, "SUM"},
    {"Copy Program Code, From", commandIds::copyProgramCode, CCopyProgramCodeDialog::fromId, 0},
    {"Copy Program Code, To", commandIds::copyProgramCode, CCopyProgramCodeDialog::toId, 0},
    {"Modify/Duplicate Registers, from port", commandIds::modifyRegisters, CModifyRegistersDialog::fromPortId, 0},
    {"Modify/Duplicate Registers, to port", commandIds::modifyRegisters, CModifyRegistersDialog::toPortId, 0},
};

// Chooses the item of the text in a combo box, as a user would.
void chooseText(QWidget& window, int id, const char* text)
{
    auto* combo = qobject_cast<QComboBox*>(controlIn(window, id));
    ASSERT_NE(combo, nullptr) << text;
    int index = combo->findText(toUiText(gstrSlice(text)));
    ASSERT_GE(index, 0) << text;
    combo->setCurrentIndex(index);
}

// A paste command whose cascade picks a device of a port, and the list it
// fills from the device's driver.
struct cascadeBox {
    const char* what;
    int command;
    const char* port;
    const char* device;
    int control;
};

const cascadeBox driverCascadeBoxes[] = {
    {"Paste Command Tag, G2 device", commandIds::pasteCommandTag, "DEVICES", "alpha",
     CPasteCommandTagDialog::commandListId},
    {"Paste Data Object Tag", commandIds::pasteDataObjectTag, "DEVICES", "alpha",
     CPasteDataObjectTagDialog::objectListId},
    {"Paste Driver Program Tag", commandIds::pasteDriverProgramTag, "DEVICES", "alpha",
     CPasteDriverProgramTagDialog::programListId},
};

const cascadeBox legacyCascadeBoxes[] = {
    {"Paste Command Tag, legacy device", commandIds::pasteCommandTag, "LEGACY", "alpha",
     CPasteCommandTagDialog::commandListId},
    {"Paste Legacy Device Reply Tag", commandIds::pasteReplyTag, "LEGACY", "MSG",
     CPasteCommandTagDialog::commandListId},
    {"Paste Legacy Device Response Tag", commandIds::pasteResponseTag, "LEGACY", "alpha",
     CPasteLegacyResponseTagDialog::responseListId},
    {"Paste Legacy Device Message Tag", commandIds::pasteMessageTag, "LEGACY", "MSG",
     CPasteLegacyResponseTagDialog::responseListId},
};

// The paste command run into the program window in front: its port box,
// and, the device chosen, its list of an object of every driver tag.
void expectCascadeCollated(recordingResponder& user, CMainFrame& frame, const cascadeBox& box)
{
    bool ran = false;
    user.scripts.push_back([&](CDialog& d) {
        ran = true;
        expectCollated(d, CPasteCascadeTagDialog::portComboId, 0, box.what);
        chooseText(d, CPasteCascadeTagDialog::portComboId, box.port);
        chooseText(d, CPasteCascadeTagDialog::deviceComboId, box.device);
        expectCollated(d, box.control, 0, box.what, std::size(driverTags));
        d.sendCommand(IDCANCEL);
    });
    frame.routeCommand(box.command);
    EXPECT_TRUE(ran) << box.what;
    user.scripts.clear();
}

// The program's window in front, where the paste commands paste.
void bringProgramForward(CMainFrame& frame, const char* tag)
{
    frame.setMaximizeDoc(false);
    frame.show();
    frame.activateWindow();
    CDocument* program = CSclGlobalDoc::openWindow(*station::programs().find(tag));
    frame.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(program->views().at(0)->parentWidget()));
    QApplication::processEvents();
}

TEST_F(sortedBoxes, TheBoxesMenuCommandsOpenSortAsTheCollator)
{
    bringProgramForward(*frame, "G0");
    for (const commandBox& box : commandBoxes) {
        bool ran = false;
        user.scripts.push_back([&](CDialog& d) {
            ran = true;
            if (auto* list = box.chosen ? qobject_cast<QAbstractItemView*>(controlIn(d, box.chooseIn)) : nullptr) {
                QModelIndexList rows = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole,
                                                            QString::fromLatin1(box.chosen), 1, Qt::MatchExactly);
                ASSERT_FALSE(rows.isEmpty()) << box.what;
                list->setCurrentIndex(rows.front());
            }
            expectCollated(d, box.control, box.leading, box.what);
            d.sendCommand(IDCANCEL);
        });
        ASSERT_TRUE(enabled(box.command)) << box.what;
        frame->routeCommand(box.command);
        EXPECT_TRUE(ran) << box.what;
        user.scripts.clear();
    }
    for (const cascadeBox& box : driverCascadeBoxes)
        expectCascadeCollated(user, *frame, box);
}

// The ways a box is filled: sorted once, each item put at its place, and a
// list that sorts its own items; from the texts as gathered and reversed.
TEST(sortedBoxItems, EveryWayOfFillingABoxSortsAsTheCollator)
{
    // A run in a language is in that language.
    const char* language = std::getenv("LC_ALL");
    if (language && std::strlen(language) >= 5 && language[2] == '_') {
        EXPECT_EQ(QLocale::system().name().toStdString(), std::string(language, 5));
    }
    std::vector<QString> gathered;
    for (const char* title : titles)
        gathered.push_back(toUiText(gstrSlice(title)));
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed" : "as gathered");
        std::vector<QString> texts = gathered;
        if (reversed)
            std::reverse(texts.begin(), texts.end());
        std::string expected = joined(collated(texts));
        std::vector<listedItem> items;
        for (const QString& text : texts)
            items.push_back({text, {}});
        sortListedItems(items, listOrder::collated);
        std::vector<QString> sorted;
        for (const listedItem& item : items)
            sorted.push_back(item.text);
        EXPECT_EQ(joined(sorted), expected);

        std::vector<std::string> bytes;
        for (const QString& text : texts)
            bytes.push_back(std::string(gstrSlice(fromUiText(text)).view()));
        items.clear();
        for (const QString& text : texts)
            items.push_back({text, {}});
        sortListedItems(items, [&bytes](size_t i) { return gstrSlice(bytes[i].data(), static_cast<int32_t>(bytes[i].size())); });
        sorted.clear();
        for (const listedItem& item : items)
            sorted.push_back(item.text);
        EXPECT_EQ(joined(sorted), expected);

        QComboBox combo;
        QListWidget list;
        QListWidget sorting;
        sorting.setSortingEnabled(true);
        for (const QString& text : texts) {
            gstr model = fromUiText(text);
            insertSortedItem(combo, model, nullptr);
            insertSortedItem(list, model, nullptr);
            sorting.addItem(new collatedListItem(text));
        }
        QWidget* boxes[] = {&combo, &list, &sorting};
        for (QWidget* box : boxes)
            EXPECT_EQ(joined(itemTexts(*box, 0)), expected) << box->metaObject()->className();
    }
}

// Edit on a register whose source sums registers: the pane's program box,
// the Add Registers list its Add... opens, and the pane's list once every
// register offered is added.
TEST_F(sortedBoxes, TheSummarySourceAndAddRegistersSortAsTheCollator)
{
    CSelectDialog* registers = frame->listWindowAt(mainWindow::registers);
    ASSERT_NE(registers, nullptr);
    registers->show();
    CObjectListCtrl& list = registers->list();
    for (int row = 0; row < list.rowCount(); ++row) {
        if (list.objectAt(row)->getTag() == gstrSlice("SUM"))
            list.selectRow(row);
    }
    bool added = false;
    user.scripts.push_back([&](CDialog& d) {
        expectCollated(d, CSummarySourcePane::programId, 1, "summary source, program");
        for (QPushButton* button : d.findChildren<QPushButton*>()) {
            if (CDialog::controlId(button) == CSummarySourcePane::addId && button->isVisibleTo(&d))
                button->click();
        }
        expectCollated(d, CSummarySourcePane::registersId, 0, "summary source, registers");
        d.sendCommand(IDCANCEL);
    });
    user.scripts.push_back([&](CAddRegistersDialog& d) {
        added = true;
        expectCollated(d, CAddRegistersDialog::listId, 0, "Add Registers");
        auto* box = qobject_cast<QAbstractItemView*>(controlIn(d, CAddRegistersDialog::listId));
        ASSERT_NE(box, nullptr);
        box->selectAll();
        d.sendCommand(IDOK);
    });
    registers->sendCommand(CSelectDialog::editId);
    EXPECT_TRUE(added);
    EXPECT_TRUE(user.scripts.empty());
    user.scripts.clear();
}

void selectTag(CObjectListCtrl& list, const char* tag)
{
    for (int row = 0; row < list.rowCount(); ++row) {
        if (list.objectAt(row)->getTag() == gstrSlice(tag))
            list.selectRow(row);
    }
    ASSERT_GE(list.getSelectedIndex(), 0) << tag;
}

// Edit on the driver's data object of the tag, with the dialog's checks.
void editDataObject(recordingResponder& user, CEditG2DeviceDriverDialog& driver, const char* tag,
                    const std::function<void(CEditDataObjectDialog&)>& check)
{
    auto* objects = qobject_cast<QAbstractItemView*>(controlIn(driver.objectsPage(), CDriverObjectsPage::objectListId));
    ASSERT_NE(objects, nullptr);
    QModelIndexList rows = objects->model()->match(objects->model()->index(0, 0), Qt::DisplayRole,
                                                   toUiText(gstrSlice(tag)), 1, Qt::MatchExactly);
    ASSERT_FALSE(rows.isEmpty()) << tag;
    objects->setCurrentIndex(rows.front());
    bool ran = false;
    user.scripts.push_back([&](CEditDataObjectDialog& d) {
        ran = true;
        check(d);
        d.sendCommand(IDCANCEL);
    });
    driver.objectsPage().sendCommand(CDriverObjectsPage::editObjectId);
    EXPECT_TRUE(ran) << tag;
}

// Edit on the G2 driver: its command templates and commands, its data
// objects and programs, the summary and multiple-source panes of two
// objects and the Add Object dialog of the summary, the offset and rotation
// parameters of a bit mask source, the allowed strings of a filter
// source, the template of a new command, the main error code of
// Error Handling, the command of a new command of Init Sequence, and the
// error code of a new element of a command template's error response and
// the values of a new data element of its valid response.
TEST_F(sortedBoxes, TheDriverEditorsListsSortAsTheCollator)
{
    CSelectDialog* drivers = frame->listWindowAt(mainWindow::deviceDrivers);
    ASSERT_NE(drivers, nullptr);
    drivers->show();
    selectTag(drivers->list(), "DRV");
    bool ran = false;
    user.scripts.push_back([&](CEditG2DeviceDriverDialog& d) {
        ran = true;
        std::size_t all = std::size(driverTags);
        expectCollated(d.commandsPane(), CDriverCommandsPane::templateListId, 0, "command templates", all);
        expectCollated(d.commandsPane(), CDriverCommandsPane::commandListId, 0, "commands", all);
        expectCollated(d.objectsPage(), CDriverObjectsPage::objectListId, 0, "data objects", all);
        expectCollated(d.objectsPage(), CDriverObjectsPage::programListId, 0, "driver programs", all);
        editDataObject(user, d, "Beta", [&](CEditDataObjectDialog& object) {
            CDataSourcePane& pane = *object.currentPane();
            expectCollated(pane, CSummaryDataSourcePane::programId, 1, "summary, program", all);
            expectCollated(pane, CSummaryDataSourcePane::objectsId, 0, "summary, objects", all - 1);
            bool modified = false;
            user.scripts.push_back([&](CModifyObjectDialog& add) {
                modified = true;
                expectCollated(add, CModifyObjectDialog::objectId, 0, "Add Object", all - 1);
                add.sendCommand(IDCANCEL);
            });
            pane.sendCommand(CSummaryDataSourcePane::addId);
            EXPECT_TRUE(modified);
        });
        editDataObject(user, d, "alpha", [&](CEditDataObjectDialog& object) {
            expectCollated(*object.currentPane(), CMultipleDataSourcePane::listId, 0, "multiple sources", 2);
        });
        editDataObject(user, d, "TERMS", [&](CEditDataObjectDialog& object) {
            int terms = 0;
            user.scripts.push_back([&](CEditOffsetParametersDialog& offsets) {
                ++terms;
                expectCollated(offsets, CEditParameterTermsDialogBase::listId, 0, "offset parameters", all);
                offsets.sendCommand(IDCANCEL);
            });
            object.currentPane()->sendCommand(CDataElementSourcePane::offsetEditId);
            user.scripts.push_back([&](CEditRotateParametersDialog& rotate) {
                ++terms;
                expectCollated(rotate, CEditParameterTermsDialogBase::listId, 0, "rotate parameters", all);
                rotate.sendCommand(IDCANCEL);
            });
            object.currentPane()->sendCommand(CCommandDataSourcePage::rotateEditId);
            EXPECT_EQ(terms, 2);
        });
        editDataObject(user, d, "FILTERED", [&](CEditDataObjectDialog& object) {
            expectCollated(*object.currentPane(), CAllowedStringsPage::listId, 0, "allowed strings", all);
        });
        bool command = false;
        user.scripts.push_back([&](CEditCommandDialog& c) {
            command = true;
            expectCollated(c, CEditCommandDialog::templateComboId, 0, "command, template", all);
            c.sendCommand(IDCANCEL);
        });
        d.commandsPane().sendCommand(CDriverCommandsPane::newCommandId);
        EXPECT_TRUE(command);
        bool handling = false;
        user.scripts.push_back([&](CErrorHandlingDialog& e) {
            handling = true;
            expectCollated(e, CErrorHandlingDialog::mainCodeId, 1, "main error code", all);
            e.sendCommand(IDCANCEL);
        });
        d.sendCommand(CEditG2DeviceDriverDialog::errorHandlingId);
        EXPECT_TRUE(handling);
        bool initCommand = false;
        user.scripts.push_back([&](CInitializationSequenceDialog& sequence) {
            user.scripts.push_back([&](CEditInitializationCommandDialog& c) {
                initCommand = true;
                expectCollated(c, CEditInitializationCommandDialog::commandId, 0, "init sequence command", all);
                c.sendCommand(IDCANCEL);
            });
            sequence.page(0).sendCommand(CCommandsToSendPage::newId);
            sequence.sendCommand(IDCANCEL);
        });
        d.sendCommand(CEditG2DeviceDriverDialog::initSequenceId);
        EXPECT_TRUE(initCommand);
        bool errorElement = false;
        auto* templates = qobject_cast<QListWidget*>(controlIn(d.commandsPane(), CDriverCommandsPane::templateListId));
        ASSERT_NE(templates, nullptr);
        templates->setCurrentRow(0);
        user.scripts.push_back([&](CEditCommandTemplateDialog& t) {
            user.scripts.push_back([](CSelectResponseElementTypeDialog& type) {
                type.setChecked(CSelectResponseElementTypeDialog::buttonOf(g2responseElementType::numericalErrorCode), true);
                type.sendCommand(IDOK);
            });
            user.scripts.push_back([&](CBoundResponseElementDialog& e) {
                errorElement = true;
                expectCollated(e, CBoundResponseElementDialog::errorCodeId, 0, "numerical error code element", all);
                e.sendCommand(IDCANCEL);
            });
            t.responsePage(1).sendCommand(CResponseElementsPage::newId);
            t.sendCommand(IDCANCEL);
        });
        d.commandsPane().sendCommand(CDriverCommandsPane::editTemplateId);
        EXPECT_TRUE(errorElement);
        bool dataElement = false;
        QList<QListWidgetItem*> values = templates->findItems(QStringLiteral("VALUES"), Qt::MatchExactly);
        ASSERT_EQ(values.size(), 1);
        templates->setCurrentItem(values.front());
        user.scripts.push_back([&](CEditCommandTemplateDialog& t) {
            user.scripts.push_back([](CSelectResponseElementTypeDialog& type) {
                type.setChecked(CSelectResponseElementTypeDialog::buttonOf(g2responseElementType::data), true);
                type.sendCommand(IDOK);
            });
            user.scripts.push_back([&](CEditDataResponseElementDialog& e) {
                dataElement = true;
                expectCollated(e, CEditDataResponseElementDialog::valueId, 0, "data element, length value", all);
                expectCollated(e, CEditDataResponseElementDialog::factorValueId, 0, "data element, factor value", all);
                e.sendCommand(IDCANCEL);
            });
            t.responsePage(0).sendCommand(CResponseElementsPage::newId);
            t.sendCommand(IDCANCEL);
        });
        d.commandsPane().sendCommand(CDriverCommandsPane::editTemplateId);
        EXPECT_TRUE(dataElement);
        d.sendCommand(IDCANCEL);
    });
    drivers->sendCommand(CSelectDialog::editId);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(user.scripts.empty());
    user.scripts.clear();
}

// Edit on the port of devices: New device (of a G2 driver, the only kind
// the station has), with its driver and program boxes, and New poll, with its device and command
// boxes.
TEST_F(sortedBoxes, TheDeviceAndPollBoxesSortAsTheCollator)
{
    CSelectDialog* ports = frame->listWindowAt(mainWindow::serialPorts);
    ASSERT_NE(ports, nullptr);
    ports->show();
    selectTag(ports->list(), "DEVICES");
    bool device = false;
    bool poll = false;
    user.scripts.push_back([&](CEditSerialPortDialog& d) {
        std::size_t all = std::size(driverTags);
        user.scripts.push_back([&](CEditDeviceDialog& e) {
            device = true;
            expectCollated(e, CEditDeviceDialog::driverId, 0, "device, driver", all + 1);
            expectCollated(e, CEditDeviceDialog::disableComboId, 1, "device, disable program");
            expectCollated(e, CEditDeviceDialog::enableComboId, 1, "device, enable program");
            e.sendCommand(IDCANCEL);
        });
        d.sendCommand(CEditSerialPortDialog::newDeviceId);
        user.scripts.push_back([&](CEditPollDialog& p) {
            poll = true;
            expectCollated(p, CEditPollDialog::deviceId, 0, "poll, device", all);
            expectCollated(p, CEditPollDialog::commandId, 0, "poll, command", all);
            p.sendCommand(IDCANCEL);
        });
        d.sendCommand(CEditSerialPortDialog::newPollId);
        d.sendCommand(IDCANCEL);
    });
    ports->sendCommand(CSelectDialog::editId);
    EXPECT_TRUE(device);
    EXPECT_TRUE(poll);
    EXPECT_TRUE(user.scripts.empty());
    user.scripts.clear();
}

// A response-data item of a new SABus query, the kind chosen by its index,
// and the box of its dialog with the items the design puts first.
struct responseDataBox {
    const char* what;
    int kind;
    int control;
    int leading;
};

const responseDataBox responseDataBoxes[] = {
    {"register on/off state", 0, CRegisterResponseDataDialog::registerId, 0},
    {"digital register value (number)", 1, CRegisterResponseDataDialog::registerId, 0},
    {"digital register value (strings)", 2, CRegisterResponseDataDialog::registerId, 0},
    {"analog register value", 3, CRegisterResponseDataDialog::registerId, 0},
    {"string register value", 4, CRegisterResponseDataDialog::registerId, 0},
    {"register status bits, bit 5", 5, CEditRegisterStatusBitsResponseDataDialog::registerId + 5, 2},
    {"register status bits, bit 0", 5, CEditRegisterStatusBitsResponseDataDialog::registerId, 2},
    {"processor, program", 6, CEditProcessorResponseDataDialog::programId, 0},
};

// New in the SABus Requests window, a query, and New in its response data
// for each kind whose dialog has a sorted box.
TEST_F(sortedBoxes, TheSabusResponseDataBoxesSortAsTheCollator)
{
    CSelectDialog* requests = frame->listWindowAt(mainWindow::sabusRequests);
    ASSERT_NE(requests, nullptr);
    requests->show();
    for (const responseDataBox& box : responseDataBoxes) {
        bool ran = false;
        user.scripts.push_back([&](CEditSabusQueryDialog& query) {
            user.scripts.push_back([&](CSelectResponseDataTypeDialog& type) {
                int first = CRadioChoiceDialog::firstChoiceId;
                type.checkRadioButton(first, first + 7, first + box.kind);
                type.sendCommand(IDOK);
            });
            user.scripts.push_back([&](CResponseDataDialog& item) {
                ran = true;
                expectCollated(item, box.control, box.leading, box.what);
                item.sendCommand(IDCANCEL);
            });
            query.sendCommand(CEditSabusQueryDialog::newItemId);
            query.sendCommand(IDCANCEL);
        });
        requests->sendCommand(CSelectDialog::newId);
        EXPECT_TRUE(ran) << box.what;
        EXPECT_TRUE(user.scripts.empty()) << box.what;
        user.scripts.clear();
    }
}

// A box of the pane the Drawing Properties bar shows for the one object of
// a screen, with the items its design puts first and the least it shows.
struct drawingBox {
    const char* screen;
    int control;
    int leading;
    std::size_t least;
};

const drawingBox drawingBoxes[] = {
    {"PANEL", CBistatePropertiesPane::registerList, 0, std::size(titles) - 1},
    {"PANEL", CBistatePropertiesPane::imageList, 0, std::size(driverTags)},
    {"MULTI", CMultistatePropertiesPane::registerList, 0, std::size(titles) - 1},
    {"DIGITAL", CValuePane::registerList, 0, std::size(titles) - 1},
    {"ANALOG", CValuePane::registerList, 0, std::size(titles) - 1},
    {"DIAL", CDialPropertiesPane::registerList, 0, std::size(titles) - 1},
    {"GRAPH", CGraphPropertiesPane::registerList, 0, std::size(titles) - 1},
    {"MARKER", CMarkerPropertiesPane::registerList, 1, std::size(titles) - 1},
    {"MARKER", CMarkerPropertiesPane::xRegisterList, 0, std::size(titles) - 1},
    {"MARKER", CMarkerPropertiesPane::yRegisterList, 0, std::size(titles) - 1},
    {"PROGRAM", CControlPropertiesPane::programList, 0, std::size(titles) - 1},
    {"GO", CControlPropertiesPane::screenList, 0, 2},
};

// Each screen's object selected: the register, image, program and screen
// lists of the pane the Drawing Properties bar shows for it.
TEST_F(sortedBoxes, TheDrawingBarsListsSortAsTheCollator)
{
    frame->setMaximizeDoc(false);
    frame->show();
    frame->activateWindow();
    for (const drawingBox& box : drawingBoxes) {
        SCOPED_TRACE(box.screen);
        CDocument* screen = openScreenDocument(*station::screens().find(box.screen));
        ASSERT_NE(screen, nullptr);
        frame->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(screen->views().at(0)->parentWidget()));
        QApplication::processEvents();
        frame->routeCommand(commandIds::selectAll);
        QApplication::processEvents();
        CDrawingPropertiesBar* bar = CDrawingPropertiesBar::instance();
        ASSERT_NE(bar, nullptr);
        CDrawingPane* pane = bar->pane(bar->currentTab());
        ASSERT_NE(pane, nullptr);
        expectCollated(*pane, box.control, box.leading, "drawing bar", box.least);
    }
}

// Edit on a string register, with its alarm triggers; on a digital
// register: the program boxes of its Controls... and of a new control for
// a specific value there; and on registers whose sources read a data
// object and a port's timeouts.
TEST_F(sortedBoxes, TheRegisterDialogsListsSortAsTheCollator)
{
    CSelectDialog* registers = frame->listWindowAt(mainWindow::registers);
    ASSERT_NE(registers, nullptr);
    registers->show();
    selectTag(registers->list(), "S0");
    bool triggers = false;
    user.scripts.push_back([&](CEditStringRegisterDialog& d) {
        triggers = true;
        expectCollated(d, CEditStringRegisterDialog::triggersId, 0, "string register, alarm triggers",
                       std::size(driverTags));
        d.sendCommand(IDCANCEL);
    });
    registers->sendCommand(CSelectDialog::editId);
    EXPECT_TRUE(triggers);

    selectTag(registers->list(), "D0");
    bool valueControl = false;
    user.scripts.push_back([&](CEditDigitalRegisterDialog& d) {
        user.scripts.push_back([&](CDigitalAutomaticControlsDialog& controls) {
            for (const CAutomaticControlsDialog::rowIds& row : CAutomaticControlsDialog::rows)
                expectCollated(controls, row.comboId, 1, "automatic controls");
            user.scripts.push_back([&](CValueControlDialog& v) {
                valueControl = true;
                expectCollated(v, CValueControlDialog::programId, 0, "value control, program");
                v.sendCommand(IDCANCEL);
            });
            controls.sendCommand(CDigitalAutomaticControlsDialog::newId);
            controls.sendCommand(IDCANCEL);
        });
        d.sendCommand(CRegisterDialog::controlsId);
        d.sendCommand(IDCANCEL);
    });
    registers->sendCommand(CSelectDialog::editId);
    EXPECT_TRUE(valueControl);

    // The sources that read a device's data object and a port's timeouts.
    std::size_t all = std::size(driverTags);
    selectTag(registers->list(), "OBJREG");
    bool dataObject = false;
    user.scripts.push_back([&](CRegisterDialog& d) {
        dataObject = true;
        CSourcePane* pane = d.sourcePane();
        ASSERT_NE(pane, nullptr);
        expectCollated(*pane, CDataObjectSourcePane::deviceId, 0, "data object source, device", all);
        expectCollated(*pane, CDataObjectSourcePane::dataObjectId, 0, "data object source, object", all);
        d.sendCommand(IDCANCEL);
    });
    registers->sendCommand(CSelectDialog::editId);
    EXPECT_TRUE(dataObject);
    selectTag(registers->list(), "TIMED");
    bool timeout = false;
    user.scripts.push_back([&](CRegisterDialog& d) {
        timeout = true;
        CSourcePane* pane = d.sourcePane();
        ASSERT_NE(pane, nullptr);
        expectCollated(*pane, CTimeoutSourcePane::portId, 0, "timeout source, port");
        d.sendCommand(IDCANCEL);
    });
    registers->sendCommand(CSelectDialog::editId);
    EXPECT_TRUE(timeout);
    EXPECT_TRUE(user.scripts.empty());
    user.scripts.clear();
}

// The COM port box lists the serial devices the system reports, in the
// collator's order of their paths.
TEST_F(sortedBoxes, TheComPortBoxSortsAsTheCollator)
{
    std::filesystem::path folder = path("tty");
    for (const char* tag : driverTags) {
        std::filesystem::path entry = folder / toUiText(gstrSlice(tag)).toStdString();
        std::filesystem::create_directories(entry);
        std::ofstream(entry / "device") << "";
    }
    CComPortCombo combo(nullptr, folder.c_str());
    combo.sortItems();
    std::vector<QString> shown = itemTexts(combo, 0);
    EXPECT_EQ(shown.size(), std::size(driverTags));
    EXPECT_EQ(joined(shown), joined(collated(shown)));
}

// A station of legacy objects: a parameter and a data mask of every
// title; a legacy driver of each driver tag, each with a response and a
// command of every driver tag, and one with a message and a reply of every
// driver tag; a port of devices of them all, and a port of every title with
// a device of the last driver only; a register whose source reads a
// response and one whose source is a legacy parameter, and a program.
std::string legacyStationText()
{
    std::string text = "PROGRAM G0\nEND\n";
    int n = 0;
    for (const char* title : titles) {
        std::string quoted = std::string("\tTITLE\t\t\"") + title + "\"\n";
        text += "PARAMETER P" + std::to_string(n) + "\n" + quoted + "END\n";
        text += "MASK M" + std::to_string(n) + "\n" + quoted + "\tPATTERN2\t#+\n\tBUFFER_SIZE\t32\n\tTIMEOUT\t\t0.5\nEND\n";
        text += "PORT P" + std::to_string(n) + "\n" + quoted + "\tDEVICE_PATH /dev/ttyS" + std::to_string(n) +
                "\n\tSETTINGS 9600, 8, NONE, 1\n\tLINE_TERM CR\n\tDEVICE\tMSG\n\tEND\nEND\n";
        ++n;
    }
    for (const char* tag : driverTags) {
        text += std::string("DRIVER \"") + tag + "\"\n";
        for (const char* entry : driverTags)
            text += std::string("\tRESPONSE\t\"") + entry + "\", M0\n\tCOMMAND\t\t\"" + entry + "\", x\n";
        text += "END\n";
    }
    text += "DRIVER MSG\n";
    for (const char* entry : driverTags)
        text += std::string("\tMESSAGE\t\t\"") + entry + "\", M0\n\tREPLY\t\t\"" + entry + "\", x\n";
    text += "END\n";
    text += "PORT LEGACY\n\tDEVICE_PATH /dev/ttyS99\n\tSETTINGS 9600, 8, NONE, 1\n\tLINE_TERM CR\n";
    for (const char* tag : driverTags)
        text += std::string("\tDEVICE\t\"") + tag + "\"\n\tEND\n";
    text += "\tDEVICE\tMSG\n\tEND\nEND\n";
    text += "ANALOG_REG LEVEL\n\tLEVEL\t\tNONE\n\tSOURCE\t\tLEVEL\n\t\tRESPONSE\tLEGACY, alpha, alpha\n"
            "\t\tTYPE\t\tDECIMAL\n\tEND\nEND\n";
    text += "ANALOG_REG PARAM\n\tLEVEL\t\tNONE\n\tSOURCE\t\tPARAMETER\n\t\tPARAMETER\tP0\n\tEND\nEND\n";
    return text;
}

TEST_F(sortedBoxes, TheLegacyBoxesSortAsTheCollator)
{
    open(file("legacy.stn", legacyStationText()));
    ASSERT_TRUE(user.messages.empty()) << user.messages.front().text;
    std::size_t all = std::size(driverTags);

    // The paste commands, into the program's window in front.
    bringProgramForward(*frame, "G0");
    bool parameters = false;
    user.scripts.push_back([&](CDialog& d) {
        parameters = true;
        expectCollated(d, CPasteLegacyParameterTagDialog::parameterListId, 0, "Paste Legacy Parameter Tag");
        d.sendCommand(IDCANCEL);
    });
    frame->routeCommand(commandIds::pasteParameterTag);
    EXPECT_TRUE(parameters);
    for (const cascadeBox& box : legacyCascadeBoxes)
        expectCascadeCollated(user, *frame, box);

    // New device on a port of one device: the drivers it may use.
    CSelectDialog* ports = frame->listWindowAt(mainWindow::serialPorts);
    ASSERT_NE(ports, nullptr);
    ports->show();
    selectTag(ports->list(), "P0");
    bool device = false;
    user.scripts.push_back([&](CEditSerialPortDialog& d) {
        user.scripts.push_back([&](CEditLegacyDeviceDialog& e) {
            device = true;
            expectCollated(e, CEditLegacyDeviceDialog::driverId, 0, "legacy device, driver", all);
            e.sendCommand(IDCANCEL);
        });
        d.sendCommand(CEditSerialPortDialog::newDeviceId);
        d.sendCommand(IDCANCEL);
    });
    ports->sendCommand(CSelectDialog::editId);
    EXPECT_TRUE(device);

    // Duplicate on that device: the drivers its copy may use; and
    // Duplicate Polls on the port of every device.
    bool newDriver = false;
    user.scripts.push_back([&](CEditSerialPortDialog& d) {
        auto* devices = qobject_cast<QListWidget*>(controlIn(d, CEditSerialPortDialog::devicesId));
        ASSERT_NE(devices, nullptr);
        devices->setCurrentRow(0);
        user.scripts.push_back([&](CSelectNewDeviceDriverDialog& e) {
            newDriver = true;
            expectCollated(e, CSelectNewDeviceDriverDialog::driverId, 0, "duplicate device, driver", all);
            e.sendCommand(IDCANCEL);
        });
        d.sendCommand(CEditSerialPortDialog::duplicateDeviceId);
        d.sendCommand(IDCANCEL);
    });
    ports->sendCommand(CSelectDialog::editId);
    EXPECT_TRUE(newDriver);
    selectTag(ports->list(), "LEGACY");
    bool polls = false;
    user.scripts.push_back([&](CEditSerialPortDialog& d) {
        user.scripts.push_back([&](CDuplicateDeviceDialog& e) {
            polls = true;
            expectCollated(e, CDuplicateDeviceDialog::sourceId, 0, "duplicate polls, source", all + 1);
            expectCollated(e, CDuplicateDeviceDialog::targetId, 0, "duplicate polls, target", all);
            e.sendCommand(IDCANCEL);
        });
        d.sendCommand(CEditSerialPortDialog::duplicateDevicePollsId);
        d.sendCommand(IDCANCEL);
    });
    ports->sendCommand(CSelectDialog::editId);
    EXPECT_TRUE(polls);

    // The registers whose sources read a response and a legacy parameter.
    CSelectDialog* registers = frame->listWindowAt(mainWindow::registers);
    ASSERT_NE(registers, nullptr);
    registers->show();
    selectTag(registers->list(), "LEVEL");
    bool response = false;
    user.scripts.push_back([&](CRegisterDialog& d) {
        response = true;
        CSourcePane* pane = d.sourcePane();
        ASSERT_NE(pane, nullptr);
        expectCollated(*pane, CLegacySourcePane::portId, 0, "legacy source, port");
        chooseText(*pane, CLegacySourcePane::portId, "LEGACY");
        expectCollated(*pane, CLegacySourcePane::deviceId, 0, "legacy source, device", all + 1);
        chooseText(*pane, CLegacySourcePane::deviceId, "alpha");
        expectCollated(*pane, CLegacySourcePane::dataBufferId, 0, "legacy source, data buffer", all);
        d.sendCommand(IDCANCEL);
    });
    registers->sendCommand(CSelectDialog::editId);
    EXPECT_TRUE(response);
    selectTag(registers->list(), "PARAM");
    bool parameter = false;
    user.scripts.push_back([&](CRegisterDialog& d) {
        parameter = true;
        CSourcePane* pane = d.sourcePane();
        ASSERT_NE(pane, nullptr);
        expectCollated(*pane, CLegacyParameterSourcePane::parameterId, 0, "legacy parameter source");
        d.sendCommand(IDCANCEL);
    });
    registers->sendCommand(CSelectDialog::editId);
    EXPECT_TRUE(parameter);
    EXPECT_TRUE(user.scripts.empty());
    user.scripts.clear();
}

// The search and replacement boxes of the Replace dialog's pages of a
// legacy driver's responses, masks and replies.
constexpr int replaceResponseSearchId = 1407;
constexpr int replaceMaskSearchId = 1316;
constexpr int replaceMaskReplacementId = 1317;
constexpr int replaceReplySearchId = 1687;

// Edit on a legacy driver of both sides: each side's lists, the response
// and mask boxes of a new command and a new response, the reply box of a
// new message, and the Replace dialog's boxes of responses, masks and
// replies.
TEST_F(sortedBoxes, TheLegacyDriverEditorsListsSortAsTheCollator)
{
    open(file("legacy.stn", legacyStationText()));
    ASSERT_TRUE(user.messages.empty()) << user.messages.front().text;
    std::size_t all = std::size(driverTags);
    CSelectDialog* drivers = frame->listWindowAt(mainWindow::legacyDeviceDrivers);
    ASSERT_NE(drivers, nullptr);
    drivers->show();
    int entries = 0;
    for (const char* tag : {"alpha", "MSG"}) {
        SCOPED_TRACE(tag);
        selectTag(drivers->list(), tag);
        bool polling = std::string(tag) != "MSG";
        user.scripts.push_back([&](CEditLegacyDriverDialog& d) {
            CLegacyDriverPane& pane = d.pane(polling ? 0 : 1);
            expectCollated(pane, CLegacyDriverPane::responsesId, 0, "legacy driver, responses", all);
            expectCollated(pane, CLegacyDriverPane::commandsId, 0, "legacy driver, commands", all);
            user.scripts.push_back([&](CEditLegacyResponseDialog& r) {
                ++entries;
                expectCollated(r, CEditLegacyResponseDialog::maskId, 0, "legacy response, mask");
                if (!polling)
                    expectCollated(r, CEditLegacyResponseDialog::replyId, 1, "legacy message, reply", all);
                r.sendCommand(IDCANCEL);
            });
            pane.sendCommand(CLegacyDriverPane::newResponseId);
            user.scripts.push_back([&](CDriverReplaceDialog& r) {
                ++entries;
                expectCollated(r, replaceMaskSearchId, 0, "replace, mask");
                expectCollated(r, replaceMaskReplacementId, 0, "replace, mask");
                int search = polling ? replaceResponseSearchId : replaceReplySearchId;
                expectCollated(r, search, 1, "replace, response or reply", all);
                expectCollated(r, search + 1, 1, "replace, response or reply", all);
                r.sendCommand(IDCANCEL);
            });
            d.sendCommand(CEditLegacyDriverDialog::replaceId);
            if (polling) {
                user.scripts.push_back([&](CEditLegacyCommandDialog& c) {
                    ++entries;
                    expectCollated(c, CEditLegacyCommandDialog::responseId, 1, "legacy command, response", all);
                    c.sendCommand(IDCANCEL);
                });
                pane.sendCommand(CLegacyDriverPane::newCommandId);
            }
            d.sendCommand(IDCANCEL);
        });
        drivers->sendCommand(CSelectDialog::editId);
    }
    EXPECT_EQ(entries, 5);
    EXPECT_TRUE(user.scripts.empty());
    user.scripts.clear();
}

} // namespace
