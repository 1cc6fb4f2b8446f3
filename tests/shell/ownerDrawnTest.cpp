/*
 * Checks the controls that draw their own entries: colour buttons, combos and list boxes. State is
 * read back through the controls' calls, and where the drawing matters a control is painted into
 * an image and its pixels are compared. Sorted orders are checked against a reference worked out
 * here with the standard algorithms. The program combo's tests share the station's program table,
 * which their fixture empties before and after them; the one that needs a list window runs on a
 * started main frame instead.
 */
#include "g2driver/model/g2driverProgram.h"
#include "platform/sortedItems.h"
#include "platform/systemColours.h"
#include "platform/textCodec.h"
#include "ports/ui/CResponseElementsList.h"
#include "registers/gregister.h"
#include "registers/registerTables.h"
#include "scl/sclTables.h"
#include "shell/CColumnListBox.h"
#include "scl/gprocessorCall.h"
#include "scl/gsclProgram.h"
#include "screens/editor/CFillComboBox.h"
#include "screens/model/gfontName.h"
#include "shell/CArgumentListBox.h"
#include "platform/sharedListModel.h"
#include "shell/CAutoWidthCombo.h"
#include "shell/CColorButton.h"
#include "shell/CColumnListBox.h"
#include "shell/CFontCombo.h"
#include "shell/CIconListBox.h"
#include "shell/CLineStyleCombo.h"
#include "shell/CObjectListCtrl.h"
#include "shell/CProgramCombo.h"
#include "shell/CSelectDialog.h"
#include "shell/mainWindow.h"
#include "shell/CValueListBox.h"
#include "shell/ownerDrawItems.h"
#include "sourceedit/ui/CColourCombo.h"
#include "store/gobjectType.h"
#include "store/jhashTypedDatabaseTable.h"

#include "mainFrameFixture.h"

#include "support/ui/controlHost.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

// Red goes into the low byte and blue into the third: rgb(255, 255, 0) gives 0x00FFFF.
constexpr uint32_t rgb(int r, int g, int b) { return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16; }

// Dark here is not a matter of brightness alone: yellow counts as dark, while the half-strength
// purple does not. Black is in the table for its value 0 as well, which has to count as a colour
// and not as none.
TEST(colorButton, DarkColoursGetWhiteText)
{
    struct colourCase {
        uint32_t colour;
        bool dark;
    } cases[] = {
        {rgb(0, 0, 255), true},      {rgb(0, 255, 0), true},       {rgb(255, 255, 0), true},
        {rgb(255, 255, 255), false}, {rgb(192, 192, 192), false}, {rgb(0, 0, 0), true},
        {rgb(128, 0, 128), false},
    };
    CColorButton button;
    EXPECT_FALSE(button.hasColor());
    for (const colourCase& c : cases) {
        button.setColor(c.colour);
        EXPECT_TRUE(button.hasColor());
        EXPECT_EQ(button.getColor(), c.colour);
        EXPECT_EQ(button.isDark(), c.dark) << std::hex << c.colour;
    }
    button.clearColor();
    EXPECT_FALSE(button.hasColor());
}

TEST(colorButton, DisabledShowsNoSwatch)
{
    CColorButton button("Fill");
    button.resize(80, 24);
    button.setColor(rgb(0, 0, 255));
    // Near the left edge and halfway down the 24 pixel high button. grab paints the button without
    // its being shown.
    QPoint inSwatch(6, 12);
    EXPECT_EQ(button.grab().toImage().pixelColor(inSwatch), QColor(0, 0, 255));
    button.setEnabled(false);
    EXPECT_NE(button.grab().toImage().pixelColor(inSwatch), QColor(0, 0, 255));
}

TEST(colorButton, FocusMakesItTheDefaultButton)
{
    controlHost host;
    auto* ok = host.add(1, new QPushButton("OK"));
    ok->setDefault(true);
    auto* colour = host.add(1200, new CColorButton("Colour"));
    // The event is sent by hand and handled before sendEvent returns, so the test does not depend
    // on a window that really has the focus.
    QFocusEvent focusIn(QEvent::FocusIn);
    QApplication::sendEvent(colour, &focusIn);
    EXPECT_TRUE(colour->isDefault());
    EXPECT_FALSE(ok->isDefault());
}

// The widest entry laid out, not the longest: narrow letters, wide ones,
// accents, in a combo's own items and in shared ones.
TEST(autoWidthCombo, DropDownFitsTheWidestEntry)
{
    // The row of narrow letters is the longest text but not the widest in a proportional font. The
    // loop below takes one entry more each time, so the answer is checked for each length of the
    // list.
    const QStringList texts = {QStringLiteral("short"), QStringLiteral("iiiiiiiiiiiiiiiiiiiiiiii"),
                               QStringLiteral("WWWWWWWWWW"), QStringLiteral("a much longer entry"),
                               QStringLiteral("\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9"),
                               QStringLiteral("AVAVAVAVAVAVAVAV")};
    for (bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "shared items" : "own items");
        CAutoWidthCombo combo;
        EXPECT_EQ(combo.fitDropDownWidth(), 0);
        QFontMetrics metrics(combo.font());
        // Room beside the text: the scroll bar and 5 pixels more. With a scroll bar of 16 and a
        // widest text of 100 the width has to be 121.
        int extra = combo.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &combo) + 5;
        for (qsizetype count = 1; count <= texts.size(); ++count) {
            QStringList some = texts.mid(0, count);
            if (shared) {
                auto items = std::make_shared<std::vector<sharedItem>>();
                for (const QString& text : some)
                    items->push_back({text, nullptr});
                CSharedListModel::install(combo).showAll(items);
            } else {
                combo.clear();
                combo.addItems(some);
            }
            int widest = 0;
            for (const QString& text : some)
                widest = std::max(widest, metrics.horizontalAdvance(text));
            EXPECT_EQ(combo.fitDropDownWidth(), widest + extra) << count;
            EXPECT_EQ(combo.view()->minimumWidth(), widest + extra);
        }
    }
}

// The station's program table is shared by the whole process, and a program left by another test
// would show up in the combos. It is therefore emptied on both sides of a test.
class programCombo : public testing::Test {
protected:
    void SetUp() override { station::programs().deleteAll(); }
    void TearDown() override { station::programs().deleteAll(); }

    gsclProgram* program(const char* tag, const char* title = nullptr)
    {
        gsclProgram* p = station::programs().define(tag);
        if (title)
            p->setTitle(title);
        return p;
    }

    static std::vector<std::string> entries(const CProgramCombo& combo)
    {
        std::vector<std::string> out;
        for (int i = 0; i < combo.count(); ++i)
            out.push_back(combo.itemText(i).toStdString());
        return out;
    }

    gprocessorCall call;
};

TEST_F(programCombo, StationProgramsByTitleWithNoneFirst)
{
    gsclProgram* pump = program("P1", "Pump");
    program("P2");
    CProgramCombo combo(&call);
    combo.setSorted(true);
    // The argument asks for the <None> entry. The call has no program yet, so that entry is chosen
    // and stands for a null program.
    combo.fill(true);
    EXPECT_EQ(entries(combo), (std::vector<std::string>{"<None>", "P2", "Pump"}));
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.selectedProgram(), nullptr);
    EXPECT_EQ(combo.selectionText().view(), "<None>");

    call.setProgram(pump);
    // fill chooses the program the call holds at that moment, so it runs again after setProgram.
    combo.fill(false);
    EXPECT_EQ(combo.currentText(), "Pump");
    EXPECT_EQ(combo.selectedProgram(), pump);
}

TEST_F(programCombo, SelectionFieldShowsTheArguments)
{
    gsclProgram* pump = program("P1", "Pump");
    call.setProgram(pump);
    auto* count = new gprogramArgument();
    count->setName("N");
    count->setNumber(1.5);
    // The text shows the arguments in the reverse of the order they are added in: N goes in first
    // and comes out last.
    call.addArgument(count, true);
    auto* name = new gprogramArgument();
    name->setName("T$");
    name->setString("a \"b\"");
    call.addArgument(name, true);
    auto* flag = new gprogramArgument();
    flag->setName("F%");
    flag->setBoolean(1);
    call.addArgument(flag, true);
    CProgramCombo combo(&call);
    combo.fill(true);
    EXPECT_EQ(combo.currentText(), "Pump");
    // A boolean of 1 reads TRUE%, and the quotes inside the string stand as they are, not doubled.
    EXPECT_EQ(combo.selectionText().view(), "Pump (F% = TRUE%, T$ = \"a \"b\"\", N = 1.5)");
}

TEST_F(programCombo, DriverCallsListTheDriverPrograms)
{
    // A program of the station, which must not appear once the call has a table of its own.
    program("STATION");
    jhashTypedDatabaseTable<g2driverProgram> programs(7);
    programs.define("INIT");
    g2driverProgram* poll = programs.define("POLL");
    call.setProgramTable(&programs);
    CProgramCombo combo(&call);
    combo.setSorted(true);
    combo.fill(false);
    EXPECT_EQ(entries(combo), (std::vector<std::string>{"INIT", "POLL"}));
    EXPECT_EQ(combo.currentIndex(), 0);
    call.setProgram(poll);
    combo.fill(false);
    EXPECT_EQ(combo.selectedProgram(), poll);
    // The call belongs to the fixture and outlives the local table, so it has to let go of the
    // table and of the program in it before both are destroyed.
    call.setProgramTable(nullptr);
    call.setProgram(nullptr);
}

// Entries are drawn in the window's colours, and greyed on the button
// face while the combo is disabled.
TEST_F(programCombo, EntriesAreGreyedOnlyWhileTheComboIsDisabled)
{
    program("P1", "Pump");
    CProgramCombo combo(&call);
    combo.fill(true);
    // Paints the entry in row 1, the program after <None>, through the view's delegate and returns
    // the pixel in the top right corner, taken as background. The image starts magenta, so a
    // corner the delegate does not paint shows up as a wrong colour.
    auto background = [&combo] {
        QImage image(40, 12, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        combo.view()->itemDelegate()->paint(&painter, option, combo.model()->index(1, 0));
        painter.end();
        return image.pixelColor(image.width() - 1, 0);
    };
    EXPECT_EQ(background(), itemColoursFor(false).background);
    combo.setEnabled(false);
    EXPECT_EQ(background(), systemColour(sysColour::buttonFace));
}

// With a station open, the station's programs are the Programs window's
// order by name, programs of one title as that window has them, and follow
// each change made there while the combo is open: the chosen program stays
// chosen, found among the programs of its title, until it leaves the list.
TEST_F(mainFrameTest, ProgramComboFollowsTheProgramsWindow)
{
    // Three programs share the title Pump and one differs from it in case alone, so a title does
    // not tell the programs apart. P5 has an empty title, and the last one starts with a letter
    // beyond ASCII.
    const char* titles[] = {"Pump", "pump", "Alpha", "Pump", "Valve", "", "Pump", "\xE9tang"};
    std::string text;
    for (size_t i = 0; i < std::size(titles); ++i) {
        text += "PROGRAM P" + std::to_string(i) + "\r\n";
        if (*titles[i])
            text += std::string("\tTITLE\t\t\"") + titles[i] + "\"\r\n";
        text += "END\r\n";
    }
    open(file("programs.stn", text));
    ASSERT_TRUE(user.messages.empty());
    CObjectListCtrl& window = frame->listWindowAt(mainWindow::sclPrograms)->list();
    // Starts at 1, past <None>, so that the result lines up with the window's rows.
    auto entries = [](const CProgramCombo& combo) {
        std::vector<gprogramUsedByList*> shown;
        for (int i = 1; i < combo.count(); ++i)
            shown.push_back(combo.programAt(i));
        return shown;
    };
    // Goes through gsclProgram so that the pointers are of the same type as those the combo's list
    // holds and the two compare directly.
    auto rows = [&window] {
        std::vector<gprogramUsedByList*> shown;
        for (int i = 0; i < window.rowCount(); ++i)
            shown.push_back(static_cast<gsclProgram*>(window.objectAt(i)));
        return shown;
    };
    // One of the three programs titled Pump, so that choosing by title alone could pick another.
    gsclProgram* chosen = station::programs().find("P3");
    gprocessorCall call;
    call.setProgram(chosen);
    {
        CProgramCombo combo(&call);
        combo.setSorted(true);
        combo.fill(true);
        EXPECT_EQ(combo.itemText(0), "<None>");
        EXPECT_EQ(entries(combo), rows());
        EXPECT_EQ(combo.selectedProgram(), chosen);

        gsclProgram* made = station::programs().define("NEW");
        made->setTitle("Pump");
        gsclProgram* renamed = station::programs().find("P2");
        const struct {
            const char* what;
            std::function<void()> change;
        } changes[] = {
            {"made", [&] { window.insertObject(made, false); }},
            {"renamed",
             [&] {
                 // The title changes first, since the row's new place depends on it. Going from
                 // Alpha to Zulu carries the row past the chosen program, whose own place shifts.
                 renamed->setTitle("Zulu");
                 window.renameObjectRow(renamed);
             }},
            {"deleted", [&] { window.deleteObjectRow(station::programs().find("P0"), false); }},
        };
        for (const auto& c : changes) {
            SCOPED_TRACE(c.what);
            c.change();
            EXPECT_EQ(entries(combo), rows());
            EXPECT_EQ(combo.selectedProgram(), chosen);
        }
        // With the chosen program gone, the choice falls back to <None>.
        window.deleteObjectRow(chosen, false);
        EXPECT_EQ(entries(combo), rows());
        EXPECT_EQ(combo.currentIndex(), 0);
    }
    // The combo gone, the window's changes go on without it.
    window.deleteObjectRow(station::programs().find("P1"), false);
    EXPECT_EQ(window.indexOf(station::programs().find("P1")), -1);
}

TEST(lineStyleCombo, DrawsItsStylesAtItsWidth)
{
    CLineStyleCombo combo;
    EXPECT_EQ(combo.count(), 5);
    combo.setLineWidth(0);
    EXPECT_EQ(combo.lineWidth(), 1);
    combo.setLineWidth(3);
    EXPECT_EQ(combo.lineWidth(), 3);

    // Draws a style and counts the colour changes along row 6, the middle of the 12 pixel high
    // image, which the line crosses. A solid line from edge to edge gives 0. A single gap would
    // give 2, so more than 2 means a broken line.
    auto changesOnMiddleRow = [&combo](int style) {
        QImage image(60, 12, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter p(&image);
        combo.drawStyle(p, image.rect(), style, false);
        p.end();
        int changes = 0;
        for (int x = 1; x < image.width(); ++x)
            changes += image.pixel(x, 6) != image.pixel(x - 1, 6);
        EXPECT_NE(image.pixel(0, 0), QColor(Qt::magenta).rgb());
        return changes;
    };
    EXPECT_EQ(changesOnMiddleRow(0), 0);
    EXPECT_GT(changesOnMiddleRow(1), 2);
}

TEST(fontCombo, DefaultEntryStandsForNoFont)
{
    // The 1 puts one entry ahead of the fonts. An entry's place gives its font, not its text:
    // symbolicFont(3) is found at index 4, MS Sans serif, though its own name is SANS SERIF.
    CFontCombo withDefault(1);
    withDefault.addItem("<Same as mantissa>");
    for (const char* face : {"System font", "Window font", "Monospace font", "MS Sans serif", "MS Serif", "Arial",
                             "Times New Roman", "Courier New"})
        withDefault.addItem(face);
    const gfontName* courier = symbolicFont(7);
    // With nothing chosen getFont gives back its argument; with the default entry chosen, further
    // down, it gives null in spite of the argument.
    withDefault.setCurrentIndex(-1);
    EXPECT_EQ(withDefault.getFont(courier), courier);
    withDefault.selectFont(symbolicFont(3));
    EXPECT_EQ(withDefault.currentText(), "MS Sans serif");
    EXPECT_EQ(withDefault.getFont(nullptr), symbolicFont(3));
    EXPECT_STREQ(symbolicFont(3)->name(), "SANS SERIF");
    withDefault.selectFont(nullptr);
    EXPECT_EQ(withDefault.currentIndex(), 0);
    EXPECT_EQ(withDefault.getFont(courier), nullptr);

    CFontCombo plain(0);
    for (int i = 0; i < symbolicFontCount; ++i)
        plain.addItem(symbolicFont(i)->name());
    plain.selectFont(symbolicFont(0));
    EXPECT_EQ(plain.currentText(), "DEFAULT");
    // Without a default entry there is nothing to stand for null, so no entry is chosen.
    plain.selectFont(nullptr);
    EXPECT_EQ(plain.currentIndex(), -1);
}

TEST(iconListBox, RegistersShowTheirClassAndAlarm)
{
    // The register none keeps the type a new register has, and its row shows the same icon 0 as
    // the latching alarm.
    gregister latching, status, digital, none;
    latching.setObjectType(objectTypes::bistateRegister());
    latching.setLevel(4);
    status.setObjectType(objectTypes::bistateRegister());
    status.setLevel(2);
    digital.setObjectType(objectTypes::digitalRegister());
    digital.setTitle("D");
    CRegisterListBox list;
    list.addRegisters({&latching, &status, &digital, &none});
    EXPECT_EQ(list.iconOf(0), 0);
    EXPECT_EQ(list.iconOf(1), 1);
    EXPECT_EQ(list.iconOf(2), 2);
    EXPECT_EQ(list.iconOf(3), 0);
    EXPECT_EQ(list.registerAt(2), &digital);
    EXPECT_EQ(list.model()->index(2, 0).data().toString(), "D");
    EXPECT_EQ(list.images().count(), 5);
    EXPECT_GE(list.itemHeight(), 9);
    // Centres a picture 7 pixels high: an entry 15 pixels high puts it at 4.
    EXPECT_EQ(list.iconTop(), (list.itemHeight() - 7) / 2);

    // Data objects and summary elements: their owner tells the type.
    int types[] = {3, 4};
    // The function gets the pointer stored with an entry and returns the icon. The pointer is read
    // again when the icon is asked for, so the change of types[0] shows without touching the list.
    CIconListBox objects([](const void* o) { return *static_cast<const int*>(o); });
    objects.addEntry("A", &types[0]);
    EXPECT_EQ(objects.iconOf(0), 3);
    types[0] = 2;
    EXPECT_EQ(objects.iconOf(0), 2);
}

// Each class's row shows its own picture, every one of them inked inside its
// own cell of the pictures' strip.
TEST(iconListBox, EachClassShowsItsOwnPicture)
{
    gregister alarm, status, digital, analog, text;
    alarm.setObjectType(objectTypes::bistateRegister());
    alarm.setLevel(gregister::levelLatchingAlarm);
    status.setObjectType(objectTypes::bistateRegister());
    status.setLevel(gregister::levelStatus);
    digital.setObjectType(objectTypes::digitalRegister());
    analog.setObjectType(objectTypes::analogRegister());
    text.setObjectType(objectTypes::stringRegister());
    CRegisterListBox list;
    list.resize(160, 120);
    list.addRegisters({&alarm, &status, &digital, &analog, &text});
    list.show();
    QCoreApplication::processEvents();
    QImage shown(list.viewport()->size(), QImage::Format_RGB32);
    list.viewport()->render(&shown);
    std::vector<QImage> pictures;
    for (int row = 0; row < 5; ++row) {
        QRect r = list.visualRect(list.model()->index(row, 0));
        // The cell of the picture: 3 pixels in from the row's left edge, 10 wide and 7 high.
        QImage picture = shown.copy(r.left() + 3, r.top() + list.iconTop(), 10, 7);
        // Inked means that some pixel differs from the row's top right corner, which serves as the
        // background.
        bool inked = false;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                inked = inked || picture.pixelColor(x, y) != shown.pixelColor(r.right(), r.top());
        }
        EXPECT_TRUE(inked) << "the picture of class " << list.iconOf(row);
        for (const QImage& other : pictures)
            EXPECT_NE(picture, other) << "the picture of class " << list.iconOf(row);
        pictures.push_back(picture);
    }
}

// The rows are not measured one by one; a long name after a short first
// row still gets a row wide enough for it, or the list's whole width.
TEST(iconListBox, LongNamesAfterAShortFirstRowKeepTheirWidth)
{
    CRegisterListBox list;
    list.resize(120, 80);
    gregister shortName, longName;
    QString longText = "A register with a name far longer than the list is wide";
    shortName.setTitle("A");
    longName.setTitle(fromUiText(longText));
    list.addRegisters({&shortName, &longName});
    list.show();
    QCoreApplication::processEvents();
    QRect first = list.visualRect(list.model()->index(0, 0));
    QRect second = list.visualRect(list.model()->index(1, 0));
    EXPECT_EQ(first.height(), second.height());
    // A row as wide as the text or as wide as the viewport will do, whichever is less.
    EXPECT_GE(second.width(), std::min(list.fontMetrics().horizontalAdvance(longText), list.viewport()->width()));
}

// A register list sorts as the lists of station objects do: by their window
// texts in the user's collation ignoring case, then with case, equal texts
// in the order they came. A sorted list puts registers added to it where a
// sorted list box puts items added one at a time: before the entries of an
// equal text. Selection and the current row stay with their registers.
TEST(iconListBox, RegisterListsSortAsTheObjectListsAndInsertAsAListBox)
{
    // Texts that differ in case alone, repeated ones, an empty one, signs, digits and bytes beyond
    // ASCII, where a collation and a plain byte order part.
    const char* texts[] = {"b", "B", "a", "\x80", "\xE9", "A", "ab", "", "Z", "b", "a", "B", "_a", "-b", "1_0", "10a",
                           "Tank level alarm high", "Tank level alarm High", "Tank level alarm \x80"};
    std::vector<gregister> registers(300);
    std::vector<gregister*> first;
    std::vector<gregister*> second;
    for (size_t i = 0; i < registers.size(); ++i) {
        // The first 200 registers make up the list and the last 100 are added later; with 19 texts
        // among them, equal texts are frequent in both.
        registers[i].setTitle(texts[(i * 7 + i / 13) % std::size(texts)]);
        (i < 200 ? first : second).push_back(&registers[i]);
    }
    auto before = [](const gregister* a, const gregister* b) {
        return compareCollated(toUiText(a->getTitle(true)), toUiText(b->getTitle(true))) < 0;
    };
    // Each added one before the first entry that does not go before it.
    auto insertedOneByOne = [&before](std::vector<gregister*> listed, const std::vector<gregister*>& added) {
        // Equal texts therefore end up last come first: adding x and then y to a list holding z,
        // all of one text, gives y, x, z.
        for (gregister* reg : added)
            listed.insert(std::lower_bound(listed.begin(), listed.end(), reg, before), reg);
        return listed;
    };
    auto registersOf = [](const CRegisterListBox& list) {
        std::vector<gregister*> order;
        for (int row = 0; row < list.count(); ++row)
            order.push_back(list.registerAt(row));
        return order;
    };

    std::vector<gregister*> expected = first;
    std::stable_sort(expected.begin(), expected.end(), before);
    CRegisterListBox list;
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    list.addRegisters(first);
    list.setCurrentRow(5);
    gregister* current = list.registerAt(5);
    list.sortItems();
    EXPECT_EQ(registersOf(list), expected);
    EXPECT_EQ(list.registerAt(list.currentIndex().row()), current);
    EXPECT_TRUE(list.selectionModel()->isSelected(list.currentIndex()));

    list.setSorted(true);
    // Worked out before the registers are added, from the list as it stands.
    expected = insertedOneByOne(registersOf(list), second);
    std::vector<int> added = list.addRegisters(second);
    EXPECT_EQ(registersOf(list), expected);
    ASSERT_EQ(added.size(), second.size());
    // The rows returned have to be the places after the whole insert. Comparing as sets leaves
    // their order open.
    std::set<void*> addedRegisters;
    for (int row : added)
        addedRegisters.insert(list.registerAt(row));
    EXPECT_EQ(addedRegisters, std::set<void*>(second.begin(), second.end()));
    EXPECT_EQ(list.registerAt(list.currentIndex().row()), current);
    EXPECT_EQ(list.selectionModel()->selectedRows().size(), 1);

    // Registers that come in the list's order already, as Add Registers
    // gives them, equal texts among them, go where the list box puts them.
    std::vector<gregister> more(60);
    std::vector<gregister*> third;
    for (size_t i = 0; i < more.size(); ++i) {
        more[i].setTitle(texts[(i * 5) % std::size(texts)]);
        third.push_back(&more[i]);
    }
    // Among equal texts this order is turned round by the insert, since each goes ahead of the one
    // before it.
    std::vector<gtitledObject*> ordered = sortedAsListed({third.begin(), third.end()});
    third.clear();
    for (gtitledObject* object : ordered)
        third.push_back(static_cast<gregister*>(object));
    expected = insertedOneByOne(registersOf(list), third);
    added = list.addRegisters(third);
    EXPECT_EQ(registersOf(list), expected);
    ASSERT_EQ(added.size(), third.size());
}

// The order of a register list's entries comes out of any order of the
// registers, from one nearly in it (a list sorted by name ignoring case)
// as from one far from it: each title before the greater ones, every
// register once.
TEST(iconListBox, RegistersComeInTheListsOrderFromAnyOrder)
{
    const char* texts[] = {"b", "B", "a", "\x80", "\xE9", "A", "ab", "", "Z", "Tank level alarm high",
                           "Tank level alarm High", "Tank level alarm \x80", "tank"};
    std::vector<gregister> registers(400);
    std::vector<gtitledObject*> scattered;
    for (size_t i = 0; i < registers.size(); ++i) {
        // Seven has no factor in common with the 13 texts, so each group of thirteen registers
        // uses every text once; i / 13 shifts the start of each group, from text 0 at i = 0 to
        // text 1 at i = 13.
        registers[i].setTitle(texts[(i * 7 + i / 13) % std::size(texts)]);
        scattered.push_back(&registers[i]);
    }
    std::vector<gtitledObject*> byName = scattered;
    std::stable_sort(byName.begin(), byName.end(), [](const gtitledObject* a, const gtitledObject* b) {
        return compareListed(a->getTitle(true), b->getTitle(true), listOrder::collated) < 0;
    });
    for (const auto& from : {scattered, byName}) {
        // Filled with one mark per row, true where the row's title equals the one before it; the
        // first row has none before it and is false.
        std::vector<bool> ties;
        std::vector<gtitledObject*> listed = sortedAsListed(from, &ties);
        EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end(), [](const gtitledObject* a, const gtitledObject* b) {
            return compareListedTitles(*a, *b) < 0;
        }));
        ASSERT_EQ(ties.size(), listed.size());
        for (size_t i = 0; i < listed.size(); ++i)
            EXPECT_EQ(ties[i], i > 0 && compareListedTitles(*listed[i - 1], *listed[i]) == 0) << i;
        EXPECT_EQ(listedTies(listed), ties);
        // Sorted by address, the two lists match only if no register was lost or doubled.
        std::vector<gtitledObject*> sameOnes = listed;
        std::vector<gtitledObject*> given = from;
        std::sort(sameOnes.begin(), sameOnes.end());
        std::sort(given.begin(), given.end());
        EXPECT_EQ(sameOnes, given);
    }
    EXPECT_EQ(compareListedTitles(registers[2], registers[2]), 0);
}

// Registers that come as a few runs each in the list's order, as lists
// appended to each other give them, are merged into that order, whether
// the runs pair up or one is left over at a pass.
TEST(iconListBox, AFewRunsInTheListsOrderAreMergedIntoIt)
{
    const std::vector<std::vector<const char*>> runs = {
        {"c", "e", "k"}, {"b", "d"}, {"a", "f", "j"}, {"c"}, {"b", "g", "h"}};
    // Merged in pairs, three runs leave one over at the first pass, four pair up and five leave
    // one over twice, going 5, 3, 2, 1. From four runs on, c comes twice.
    for (size_t count = 3; count <= runs.size(); ++count) {
        SCOPED_TRACE(count);
        // A deque keeps its elements in place as it grows at the end, so the pointers in given
        // stay good; a vector would move them.
        std::deque<gregister> registers;
        std::vector<gtitledObject*> given;
        std::vector<std::string> expected;
        for (size_t r = 0; r < count; ++r) {
            for (const char* title : runs[r]) {
                registers.emplace_back().setTitle(gstrSlice(title));
                given.push_back(&registers.back());
                expected.push_back(title);
            }
        }
        // Plain byte order will do here, as the titles are single lower-case letters.
        std::sort(expected.begin(), expected.end());
        std::vector<gtitledObject*> listed = sortedAsListed(given);
        std::vector<std::string> titles;
        for (const gtitledObject* object : listed)
            titles.push_back(std::string(object->getTitle(true).view()));
        EXPECT_EQ(titles, expected);
        std::sort(listed.begin(), listed.end());
        std::sort(given.begin(), given.end());
        EXPECT_EQ(listed, given);
    }
}

TEST(valueListBox, InsertsInNumberOrder)
{
    CValueListBox list;
    for (const char* entry : {"1\tone", "3\tthree", "10\tten"})
        list.insertSorted(entry);
    // The number before the tab decides, not the text, which would put 10 ahead of 3. So 5 goes
    // between 3 and 10.
    EXPECT_EQ(list.insertSorted("5\tfive"), 2);
    // An entry without a number goes in as if it were 0, at the front.
    EXPECT_EQ(list.insertSorted("word"), 0);
    EXPECT_EQ(list.insertSorted("11\televen"), 5);
    // Goes after word, so an entry of an equal number is put behind the one already there. The
    // order is now word, 0, 1, 3, 5, 10, 11.
    EXPECT_EQ(list.insertSorted("0\tzero"), 1);
    EXPECT_EQ(list.item(3)->text(), "3\tthree");
}

TEST(argumentListBox, RecordsAppearOnlyWhenNeeded)
{
    CArgumentListBox list;
    int i = list.addString("A = 1");
    EXPECT_EQ(i, 0);
    // Setting the state an entry has anyway succeeds and makes no record.
    EXPECT_TRUE(list.setItemDisabled(i, false));
    EXPECT_FALSE(list.hasRecord(i));
    EXPECT_EQ(list.getItemData(i), 0u);
    EXPECT_EQ(list.setItemData(i, 7), 0);
    EXPECT_EQ(list.getItemData(i), 7u);
    EXPECT_FALSE(list.isItemDisabled(i));

    // The new entry pushes the first one to row 1, and its data 7 moves with it; the new entry's
    // own data starts at 0.
    EXPECT_EQ(list.insertString(0, "B$ = \"x\""), 0);
    EXPECT_TRUE(list.setItemDisabled(0, true));
    EXPECT_TRUE(list.isItemDisabled(0));
    EXPECT_EQ(list.getItemData(0), 0u);
    EXPECT_EQ(list.getItemData(1), 7u);

    // Rows outside the list are refused, each call in its own way: false, listError, or listError
    // as an unsigned number where data is returned.
    EXPECT_FALSE(list.setItemDisabled(5, true));
    EXPECT_EQ(list.setItemData(5, 1), CArgumentListBox::listError);
    EXPECT_EQ(list.getItemData(-1), static_cast<uint32_t>(CArgumentListBox::listError));
    EXPECT_EQ(list.insertString(9, "C"), CArgumentListBox::listError);
    EXPECT_TRUE(list.deleteString(0));
    EXPECT_EQ(list.getItemData(0), 7u);
}

// A list draws its entries with a delegate the view does not own; opening a
// dialog over and over must not leave one behind per list.
template <class List>
bool freesItsDelegate()
{
    // A QPointer turns null when its object is destroyed. It is read right after the list is
    // deleted, so a delegate left for the event loop to delete would count as not freed.
    auto list = std::make_unique<List>();
    QPointer<QAbstractItemDelegate> delegate = list->itemDelegate();
    list.reset();
    return delegate.isNull();
}

TEST(ownerDrawnLists, FreeTheirDelegateWithThemselves)
{
    struct listCase {
        const char* name;
        bool (*frees)();
    } cases[] = {
        {"CColourCombo", freesItsDelegate<CColourCombo>},
        {"CFontStyleCombo", freesItsDelegate<CFontStyleCombo>},
        {"CLineStyleCombo", freesItsDelegate<CLineStyleCombo>},
        {"CFillComboBox", freesItsDelegate<CFillComboBox>},
        {"CIconListBox", freesItsDelegate<CIconListBox>},
        {"CColumnListBox", freesItsDelegate<CColumnListBox>},
        {"CResponseElementsList", freesItsDelegate<CResponseElementsList>},
        {"CArgumentListBox", freesItsDelegate<CArgumentListBox>},
    };
    for (const listCase& c : cases)
        EXPECT_TRUE(c.frees()) << c.name;
}

} // namespace
