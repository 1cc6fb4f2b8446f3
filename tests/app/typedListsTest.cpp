// Letters typed into every kind of list and box that holds a station's
// objects find the row a look at every row would find: the first from the
// one after the current row on whose text starts with what was typed, case
// ignored as Qt's item views ignore it. Each list is met where the user
// meets it, through the command or button that opens its window, and typed
// into key by key, the keys stamped as the window system stamps them; on a
// station whose names a language reads otherwise than their letters: the
// Turkish capital I, letters a language joins in one case and not another,
// runs of names alike but for an accent. CTest runs it in every language
// the lists are sorted in.
#include "shell/mainFrameFixture.h"
#include "support/ui/typeAheadOracle.h"

#include "batch/ui/CBatchListDialog.h"
#include "batch/ui/CCopyProgramCodeDialog.h"
#include "batch/ui/CModifyRegistersDialog.h"
#include "platform/textCodec.h"
#include "registers/sources/ui/CSummarySourcePane.h"
#include "scl/gsclProgram.h"
#include "scl/sclTables.h"
#include "scl/ui/CAddRegistersDialog.h"
#include "scl/ui/CPasteListTagDialogs.h"
#include "scl/ui/CPasteRegisterTagDialog.h"
#include "scl/ui/CSclDoc.h"
#include "screens/editor/CBistatePropertiesPane.h"
#include "screens/editor/CDrawingPropertiesBar.h"
#include "shell/CDocument.h"
#include "shell/CObjectListCtrl.h"
#include "shell/CSelectDialog.h"
#include "shell/commandIds.h"
#include "shell/mainWindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Names, in Windows-1252, that the languages read otherwise than by their
// letters, and whose starts a user types in another case.
const char* const names[] = {
    "INLET_1", "inlet_0", "Inlet", "SITE04.RIVER_OUTFALL_07", "site04.ramp", "SITE05.RIVER_2", "ELECTROVANNE_1",
    "ELECTROVANNE_9", "ELECTROVANNE_95", "\xC9LECTROVANNE_9999999", "\xE9lectrovanne_5", "electrovanne_97",
    "AlphaAlarm", "alphabet", "Alpha\xC5", "GasZone", "gas", "Gaszt", "cSapat", "csap", "cukor", "chata", "CHATA",
    "hora", "Aabenraa", "\xE5" "en", "dzsem", "dal", "yra", "Ypatingas", "iki", "Stra\xDF" "e", "Strasse",
    "\xE6" "ble", "aeble", "\xC6rgerlich", "zulu", "Zeta", "_under", "1_0", "l\xB7la", "lla", "ss", "\xDF"};

// What is typed: every name's first letters, as typed in small letters and
// in capitals, and the texts of the issue that found nothing or another
// row.
std::vector<QString> typedTexts()
{
    std::vector<QString> typed = {QStringLiteral("in"), QStringLiteral("site04.r"), QStringLiteral("alphaa"),
                                  QStringLiteral("gasz"), QStringLiteral("cs"), QString::fromUtf8("électrovanne_9"),
                                  QStringLiteral("electrovanne_9"), QStringLiteral("c"), QStringLiteral("ss"),
                                  QStringLiteral("zz"), QStringLiteral("q")};
    std::mt19937 random(118);
    for (const char* name : names) {
        QString text = toUiText(gstrSlice(name));
        text.truncate(1 + static_cast<qsizetype>(random() % static_cast<unsigned>(text.size())));
        typed.push_back(random() % 2 ? text.toLower() : text.toUpper());
    }
    return typed;
}

std::string quoted(const char* text) { return std::string("\"") + text + "\""; }

// A register of each name, with the name as its tag and as the title of
// another; a register that sums some, and a port and a program of each
// name.
std::string stationText()
{
    std::string text;
    int n = 0;
    for (const char* name : names) {
        text += "BISTATE_REG " + quoted(name) + "\n\tLEVEL\t\tNONE\nEND\n";
        text += "DIGITAL_REG D" + std::to_string(n) + "\n\tTITLE\t\t" + quoted(name) + "\nEND\n";
        text += "PORT P" + std::to_string(n) + "\n\tTITLE\t\t" + quoted(name) + "\n\tDEVICE_PATH /dev/ttyS" +
                std::to_string(n) + "\n\tSETTINGS 9600, 8, NONE, 1\n\tLINE_TERM CR\nEND\n";
        text += "PROGRAM G" + std::to_string(n) + "\n\tTITLE\t\t" + quoted(name) + "\nEND\n";
        ++n;
    }
    return text + "BISTATE_REG SUM\n\tLEVEL\t\tNONE\n\tSOURCE\t\tSUMMARY\n\t\tREGISTER\tD0\n\tEND\nEND\n";
}

typedInto objectList(CObjectListCtrl& list)
{
    typedInto typed = typedIntoView(list);
    typed.textOf = [&list](int row) { return toUiText(list.sortByTag() ? list.tagAt(row) : list.nameAt(row)); };
    return typed;
}

void expectTypingFinds(const typedInto& list, const char* what) { expectTypingFinds(list, typedTexts(), what); }

template <class Widget>
Widget* controlIn(QWidget& window, int id)
{
    for (Widget* w : window.findChildren<Widget*>()) {
        if (CDialog::controlId(w) == id && w->isVisibleTo(&window))
            return w;
    }
    return nullptr;
}

class typedLists : public mainFrameTest {
protected:
    void SetUp() override
    {
        mainFrameTest::SetUp();
        open(file("typed.stn", stationText()));
        ASSERT_TRUE(user.messages.empty()) << user.messages.front().text;
    }

    CObjectListCtrl& registersList(bool byTag)
    {
        CSelectDialog* window = frame->listWindowAt(mainWindow::registers);
        window->show();
        CObjectListCtrl& list = window->list();
        list.setSortByTag(byTag);
        list.sort();
        return list;
    }

    // The command run, its dialog's control of the id checked.
    template <class Widget>
    void inDialogOf(int command, int id, const char* what, const std::function<typedInto(Widget&)>& typing)
    {
        bool ran = false;
        user.scripts.push_back([&](CDialog& d) {
            ran = true;
            auto* control = controlIn<Widget>(d, id);
            ASSERT_NE(control, nullptr) << what;
            expectTypingFinds(typing(*control), what);
            d.sendCommand(IDCANCEL);
        });
        frame->routeCommand(command);
        EXPECT_TRUE(ran) << what;
        user.scripts.clear();
    }
};

TEST_F(typedLists, TheRegistersWindowFindsByTheColumnItIsSortedBy)
{
    for (bool byTag : {false, true})
        expectTypingFinds(objectList(registersList(byTag)), byTag ? "by tag" : "by name");
}

// Modify Registers: its list of registers and its boxes of ports.
TEST_F(typedLists, TheBatchDialogsListsAndBoxesFind)
{
    bool ran = false;
    user.scripts.push_back([&](CDialog& d) {
        ran = true;
        expectTypingFinds(objectList(dynamic_cast<CBatchListDialog&>(d).list()), "Modify Registers");
        auto* portsToo = controlIn<QAbstractButton>(d, CModifyRegistersDialog::portsId);
        ASSERT_NE(portsToo, nullptr);
        portsToo->click();
        auto* ports = controlIn<QComboBox>(d, CModifyRegistersDialog::fromPortId);
        ASSERT_NE(ports, nullptr);
        ASSERT_TRUE(ports->isEnabled());
        expectTypingFinds(typedIntoCombo(*ports), "Modify Registers, from port");
        expectTypingFinds(typedIntoDroppedDown(*ports), "Modify Registers, from port dropped down");
        d.sendCommand(IDCANCEL);
    });
    frame->routeCommand(commandIds::modifyRegisters);
    EXPECT_TRUE(ran);
    inDialogOf<QAbstractItemView>(commandIds::copyProgramCode, CCopyProgramCodeDialog::fromId, "Copy Program Code",
                                  [](QAbstractItemView& list) { return typedIntoView(list); });
}

// Edit on the register that sums others: the Add Registers list its Add...
// opens, and the pane's list once every register offered is added.
TEST_F(typedLists, TheSummarySourceAndAddRegistersFind)
{
    CObjectListCtrl& list = registersList(false);
    for (int row = 0; row < list.rowCount(); ++row) {
        if (list.objectAt(row)->getTag() == gstrSlice("SUM"))
            list.selectRow(row);
    }
    bool added = false;
    user.scripts.push_back([&](CDialog& d) {
        for (QPushButton* button : d.findChildren<QPushButton*>()) {
            if (CDialog::controlId(button) == CSummarySourcePane::addId && button->isVisibleTo(&d))
                button->click();
        }
        auto* registers = controlIn<QAbstractItemView>(d, CSummarySourcePane::registersId);
        ASSERT_NE(registers, nullptr);
        expectTypingFinds(typedIntoView(*registers), "summary source");
        d.sendCommand(IDCANCEL);
    });
    user.scripts.push_back([&](CAddRegistersDialog& d) {
        added = true;
        auto* box = controlIn<QAbstractItemView>(d, CAddRegistersDialog::listId);
        ASSERT_NE(box, nullptr);
        expectTypingFinds(typedIntoView(*box), "Add Registers");
        box->selectAll();
        d.sendCommand(IDOK);
    });
    frame->listWindowAt(mainWindow::registers)->sendCommand(CSelectDialog::editId);
    EXPECT_TRUE(added);
    user.scripts.clear();
}

// The tag pickers of a program window: the lists of registers, ports and
// programs.
TEST_F(typedLists, TheTagPickersFind)
{
    frame->setMaximizeDoc(false);
    frame->show();
    frame->activateWindow();
    CDocument* program = CSclGlobalDoc::openWindow(*station::programs().find("G0"));
    frame->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(program->views().at(0)->parentWidget()));
    QApplication::processEvents();
    auto inList = [](QAbstractItemView& list) { return typedIntoView(list); };
    inDialogOf<QAbstractItemView>(commandIds::pasteRegisterTag, CPasteRegisterTagDialog::listId, "Paste Register Tag",
                                  inList);
    inDialogOf<QAbstractItemView>(commandIds::pastePortTag, CPasteSerialPortTagDialog::portListId, "Paste Port Tag",
                                  inList);
    inDialogOf<QAbstractItemView>(commandIds::pasteProgramTag, CPasteProgramTagDialog::programListId,
                                  "Paste Program Tag", inList);
}

// The drawing-properties bar's register box, closed and dropped down.
TEST_F(typedLists, TheDrawingBarsRegisterBoxFinds)
{
    CDrawingPropertiesBar* bar = CDrawingPropertiesBar::instance();
    ASSERT_NE(bar, nullptr);
    bar->tabs().setCurrentIndex(1);
    QApplication::processEvents();
    auto* box = controlIn<QComboBox>(*bar, CBistatePropertiesPane::registerList);
    ASSERT_NE(box, nullptr);
    expectTypingFinds(typedIntoCombo(*box), "drawing bar, register");
    expectTypingFinds(typedIntoDroppedDown(*box), "drawing bar, register dropped down");
}

} // namespace
