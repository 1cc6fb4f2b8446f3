// Every list box and combo box the design calls sorted shows its items in
// the order of the lists of station objects: the user's collation ignoring
// case, then with case, as the collator itself gives it (the C locale: the
// characters' codes, ignoring case first). Each box is met where the user
// meets it, through the command or button that opens its window, on a
// station whose titles sort differently by code, ignoring case, and in the
// languages CTest runs this test in (Swedish, German, Hungarian, Lithuanian,
// Turkish, Danish).
#include "shell/mainFrameFixture.h"

#include "batch/ui/CCopyProgramCodeDialog.h"
#include "platform/collatedListItem.h"
#include "platform/sortedItems.h"
#include "platform/textCodec.h"
#include "shell/objectItems.h"
#include "batch/ui/CCopyRegisterSourcesDialog.h"
#include "batch/ui/CModifyRegistersDialog.h"
#include "registers/sources/ui/CSummarySourcePane.h"
#include "scl/gsclProgram.h"
#include "scl/sclTables.h"
#include "scl/ui/CAddRegistersDialog.h"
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

// The station: a register of each class, a serial port and a station
// program for every title, and an analog register whose source sums
// registers.
std::string stationText()
{
    std::string text;
    int n = 0;
    for (const char* title : titles) {
        std::string quoted = std::string("\t\tTITLE\t\t\"") + title + "\"\n";
        quoted.erase(0, 1);
        for (const char* kind : {"BISTATE_REG", "DIGITAL_REG", "ANALOG_REG", "STRING_REG"})
            text += std::string(kind) + " " + kind[0] + std::to_string(n) + "\n" + quoted + "END\n";
        text += "PORT P" + std::to_string(n) + "\n" + quoted + "\tDEVICE_PATH /dev/ttyS" + std::to_string(n) +
                "\n\tSETTINGS 9600, 8, NONE, 1\n\tLINE_TERM CR\nEND\n";
        text += "PROGRAM G" + std::to_string(n) + "\n" + quoted + "END\n";
        ++n;
    }
    text += "ANALOG_REG SUM\n\tLEVEL\t\tNONE\n\tSOURCE\t\tSUMMARY\n\t\tPROGRAM\n\t\t\tPROGRAM\t\tG0\n\t\tEND\n"
            "\t\tVALUES\t\tNO\n\t\tREGISTER\tA1\n\tEND\nEND\n";
    return text;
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

// A box of the window shows the titles (all but one where it leaves out
// the object chosen elsewhere), in the collator's order.
void expectCollated(QWidget& window, int id, int leading, const std::string& what)
{
    QWidget* box = controlIn(window, id);
    ASSERT_NE(box, nullptr) << what;
    std::vector<QString> shown = itemTexts(*box, leading);
    EXPECT_GE(shown.size() + 1, std::size(titles)) << what;
    EXPECT_EQ(joined(shown), joined(collated(shown))) << what;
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

TEST_F(sortedBoxes, TheBoxesMenuCommandsOpenSortAsTheCollator)
{
    // The paste commands paste into the program window in front.
    frame->setMaximizeDoc(false);
    frame->show();
    frame->activateWindow();
    CDocument* program = CSclGlobalDoc::openWindow(*station::programs().find("G0"));
    frame->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(program->views().at(0)->parentWidget()));
    QApplication::processEvents();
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

} // namespace
