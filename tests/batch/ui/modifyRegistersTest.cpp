/*
 * Exercises the batch dialog that replaces texts in registers, duplicates them and deletes them,
 * in its narrow and its wide layout. The first fixture loads a station whose registers refer to
 * each other, which shows how references are kept, redirected or dropped; the second loads a plant
 * with ports, devices and drivers for the source options. A test opens the dialog after loading,
 * sets options, selects rows and sends a command, then reads the global register table, the
 * messages and the modified value. Questions and nested dialogs come up inside sendCommand, so
 * their answers and scripts are queued first. Two tests also install a recording screen editor,
 * which must be taken out again before it goes out of scope.
 */
#include "batchUiFixture.h"

#include "batch/ui/CModifyRegistersDialog.h"
#include "platform/settingsStore.h"
#include "registers/gregister.h"
#include "registers/registerTables.h"
#include "shell/screenEditorServices.h"
#include "store/gstationState.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

using dialog = CModifyRegistersDialog;
// The text scopes of the dialog. The offset, device and port options are not among them, so
// turning these off leaves the source options to act alone.
constexpr std::initializer_list<int> allScopes{dialog::namesId,
                                               dialog::logStringsId,
                                               dialog::controlsId,
                                               dialog::controlArgumentsId,
                                               dialog::objectParametersId,
                                               dialog::sourceRegistersId,
                                               dialog::sourceProgramsId,
                                               dialog::sourceProgramArgumentsId,
                                               dialog::sourceParametersId};

class modifyRegisters : public batchUi {
protected:
    // A1 and B1 list each other. C1 lists Pump before A1, against the order of the alphabet, so a
    // list that got sorted would show. Pump is also used by the request Q, which keeps it from
    // being deleted, and Horn runs the program Alarm.
    static constexpr const char* station =
        "BISTATE_REG A1\n\tSOURCE\t\tSUMMARY\n\t\tREGISTER\tB1\n\tEND\nEND\n"
        "BISTATE_REG B1\n\tSOURCE\t\tSUMMARY\n\t\tREGISTER\tA1\n\tEND\nEND\n"
        "BISTATE_REG C1\n\tSOURCE\t\tSUMMARY\n\t\tREGISTER\tPump\n\t\tREGISTER\tA1\n\tEND\nEND\n"
        "BISTATE_REG Pump\n\tLEVEL\t\tLATCHING ALARM\n\tON_LOG_STR\t\"Pump started, Pump on\"\nEND\n"
        "PROGRAM Alarm\nEND\n"
        "BISTATE_REG Horn\n\tON_CONTROL\n\t\tPROGRAM\t\tAlarm\n\tEND\nEND\n"
        "REQUEST Q\n\tOPCODE\t\tL\n\tTYPE\t\tQUERY\n\t\tDATA\t\tREGISTER STATUS\n"
        "\t\t\tREGISTER\tPump\n\t\t\tOFF_STRING\t0\n\t\t\tON_STRING\t1\n\t\tEND\n\tEND\nEND\n";

    void SetUp() override
    {
        batchUi::SetUp();
        loadStation(station);
    }
    // Before :: the compiler looks up namespaces and types alone, so station means the namespace
    // here and not the string member above.
    static gregister* reg(const char* tag) { return station::registers().find(tag); }
    static std::string fields(const char* tag) { return written(*reg(tag)); }
    // The next warning list: its text is kept, then OK.
    void keepLog()
    {
        // The script runs when the next dialog opens, inside a later sendCommand. It captures
        // this, so the text is still there in log once the dialog has closed.
        user.scripts.push_back([this](CDialog& w) {
            log = text(fromUiText(w.findChild<QPlainTextEdit*>()->toPlainText()));
            w.sendCommand(IDOK);
        });
    }
    std::string log;
};

TEST_F(modifyRegisters, LayoutsAndAStationWithoutPorts)
{
    auto d = opened<dialog>(false);
    EXPECT_EQ(d->templateId(), 534);
    EXPECT_EQ(d->windowTitle().toStdString(), "Modify/Duplicate Registers");
    // The narrow layout has no offset controls, so the lookup gives null rather than a hidden
    // control.
    EXPECT_EQ(d->control(dialog::offsetsId), nullptr);
    EXPECT_FALSE(d->isChecked(dialog::portsId));
    // The loaded station has no port to choose, so the option can't be turned on; the device
    // option still can.
    EXPECT_FALSE(d->isControlEnabled(dialog::portsId));
    EXPECT_FALSE(d->isControlEnabled(dialog::deviceFindId));
    d->setChecked(dialog::devicesId, true);
    EXPECT_TRUE(d->isControlEnabled(dialog::deviceFindId));

    auto wide = opened<dialog>(true);
    EXPECT_EQ(wide->templateId(), 852);
    EXPECT_NE(wide->control(dialog::offsetAddId), nullptr);
}

TEST_F(modifyRegisters, EnablingWithTheSourceOptions)
{
    auto d = opened<dialog>(true);
    // No text scope is on, so whatever enables the buttons below comes from the source options.
    scopes(*d, allScopes, {});
    d->setControlText(dialog::findId, "");
    selectTags(*d, {"A1"});
    EXPECT_FALSE(d->isControlEnabled(dialog::replaceAllId));
    // The offset option alone needs no Find text.
    d->setChecked(dialog::offsetsId, true);
    EXPECT_TRUE(d->isControlEnabled(dialog::replaceAllId));
    // Duplicating needs a Find text even so, since the copies get their tags from the replacement.
    EXPECT_FALSE(d->isControlEnabled(dialog::duplicateId));
    d->setControlText(dialog::findId, "1");
    EXPECT_TRUE(d->isControlEnabled(dialog::duplicateId));
    // The device option needs both of its texts.
    d->setChecked(dialog::devicesId, true);
    // A Find text and the offset option would do by themselves, but a checked device option with
    // empty texts holds back both commands.
    EXPECT_FALSE(d->isControlEnabled(dialog::replaceAllId));
    EXPECT_FALSE(d->isControlEnabled(dialog::duplicateId));
    d->setControlText(dialog::deviceFindId, "Meter");
    d->setControlText(dialog::deviceReplaceId, "Meter2");
    EXPECT_TRUE(d->isControlEnabled(dialog::duplicateId));
    EXPECT_TRUE(d->isControlEnabled(dialog::replaceAllId));
}

TEST_F(modifyRegisters, OffsetsAreCheckedOnlyInTheWideLayout)
{
    auto d = opened<dialog>(true);
    setFind(*d, "Pump", "Motor", false, true);
    scopes(*d, allScopes, {dialog::logStringsId});
    selectTags(*d, {"Pump"});
    d->setChecked(dialog::offsetsId, true);
    // Two signs don't make a number. The log string is still unchanged after the message, so the
    // offsets are checked before anything is replaced.
    d->setControlText(dialog::offsetAddId, "+-2");
    d->sendCommand(dialog::replaceAllId);
    EXPECT_EQ(user.lastMessage().promptId, 10098);
    EXPECT_TRUE(d->hasFocus(dialog::offsetAddId));
    EXPECT_EQ(text(reg("Pump")->getLogString(gregister::onLog)), "Pump started, Pump on");
    d->setControlText(dialog::offsetAddId, "-2");
    // A fraction is refused as well: the minimum must be a whole number.
    d->setControlText(dialog::offsetMinimumId, "1.5");
    d->sendCommand(dialog::replaceAllId);
    EXPECT_EQ(user.lastMessage().text, "Please enter a number in the minimum offset field.");
    // An empty minimum stops the command too; Pump's log string still has its old text when the
    // narrow dialog opens.
    d->setControlText(dialog::offsetMinimumId, "");
    d->sendCommand(dialog::replaceAllId);
    EXPECT_EQ(user.lastMessage().promptId, 10099);
    // Closing by Cancel stores the settings as well, which the narrow dialog below relies on.
    d->sendCommand(IDCANCEL);

    // Saved on, the narrow layout ignores the option.
    auto narrow = opened<dialog>(false);
    EXPECT_EQ(profileInt(dialog::section, "ChangeSourceOffsets", 0), 1);
    // Find text, replacement and scope are not set again: they come back from the settings the
    // wide dialog stored. Pump occurs twice in the log string, hence two changes.
    selectTags(*narrow, {"Pump"});
    narrow->sendCommand(dialog::replaceAllId);
    EXPECT_EQ(user.lastMessage().text, "2 changes were made");
    EXPECT_EQ(text(reg("Pump")->getLogString(gregister::onLog)), "Motor started, Motor on");
}

TEST_F(modifyRegisters, ControlsKeepProgramsThatDoNotExist)
{
    auto d = opened<dialog>(false);
    setFind(*d, "Alarm", "Siren", false, true);
    scopes(*d, allScopes, {dialog::controlsId});
    selectTags(*d, {"Horn"});
    // Must precede the command, which shows the warning list before it returns.
    keepLog();
    d->sendCommand(dialog::replaceAllId);
    EXPECT_EQ(log, "The program with tag Siren specified by Horn does not exist: retained program Alarm");
    // The refused replacement is not counted, so the batch ends as if the text had not been found.
    EXPECT_EQ(user.lastMessage().text, "Nothing found to replace.");
    EXPECT_EQ(user.lastMessage().icon, gicon::warning);
}

TEST_F(modifyRegisters, CopiesThatListEachOtherListTheCopies)
{
    auto d = opened<dialog>(false);
    setFind(*d, "1", "2", false, true);
    scopes(*d, allScopes, {dialog::sourceRegistersId});
    selectTags(*d, {"A1", "B1"});
    d->sendCommand(dialog::duplicateId);
    ASSERT_NE(reg("A2"), nullptr);
    ASSERT_NE(reg("B2"), nullptr);
    // Whichever copy is made first refers to one that does not exist yet, so the new references
    // can be settled only against the whole set of copies. Changing 1 to 2 turns A1 listing B1
    // into A2 listing B2, and the other way round.
    EXPECT_NE(fields("A2").find("REGISTER\tB2"), std::string::npos);
    EXPECT_NE(fields("B2").find("REGISTER\tA2"), std::string::npos);
    // The original must still list its old partner, not the copy.
    EXPECT_NE(fields("A1").find("REGISTER\tB1"), std::string::npos);
    EXPECT_EQ(user.lastMessage().text, "2 new registers were created.");
    // The selection moves from the originals to the copies.
    EXPECT_EQ(selectedTags(*d), (std::vector<std::string>{"A2", "B2"}));
}

// A summary's registers keep their order: a Replace All that replaces
// nothing leaves them, and a copy lists them as its original does.
TEST_F(modifyRegisters, SummaryRegistersKeepTheirOrder)
{
    // Both tags must be found and Pump must come first. A missing tag counts as a failure, since
    // npos would otherwise compare as the largest position.
    auto listsPumpFirst = [](const std::string& fields) {
        size_t pump = fields.find("REGISTER\tPump");
        size_t a1 = fields.find("REGISTER\tA1");
        return pump != std::string::npos && a1 != std::string::npos && pump < a1;
    };
    auto d = opened<dialog>(false);
    setFind(*d, "zz", "yy", false, true);
    scopes(*d, allScopes, {dialog::sourceRegistersId});
    selectTags(*d, {"C1"});
    const std::string before = fields("C1");
    // Without this order at the start the comparisons below would prove nothing.
    ASSERT_TRUE(listsPumpFirst(before));
    d->sendCommand(dialog::replaceAllId);
    EXPECT_EQ(user.lastMessage().text, "Nothing found to replace.");
    EXPECT_EQ(fields("C1"), before);
    EXPECT_EQ(stationState().modified, 0);

    // C1 becomes D1. Neither Pump nor A1 holds a capital C, so the copy must list the same two
    // registers in the same order.
    setFind(*d, "C", "D", false, true);
    d->sendCommand(dialog::duplicateId);
    ASSERT_NE(reg("D1"), nullptr);
    EXPECT_TRUE(listsPumpFirst(fields("D1"))) << fields("D1");
}

// The list is filled in one go: rows of equal names stand as the window's
// own insert-and-sort leaves them, and every row, copies too, shows the
// icon of its register's class.
TEST_F(modifyRegisters, RowsInTheWindowsOrderWithTheirIcons)
{
    // Three titles differ in letter case alone, which makes ties in the order by title. Alpha and
    // Zed have no title. Two of the five are bistate registers, for the icon comparison further
    // down.
    loadStation("BISTATE_REG b2\n\tTITLE\t\tSame\nEND\nANALOG_REG A9\n\tTITLE\t\tsame\nEND\n"
                "DIGITAL_REG C1\n\tTITLE\t\tSAME\nEND\nBISTATE_REG Alpha\nEND\nSTRING_REG Zed\nEND\n");
    auto d = opened<dialog>(false);
    // Both sort orders are tried, by title and by tag.
    for (bool byTag : {false, true}) {
        CObjectListCtrl oneByOne;
        oneByOne.setSortByTag(byTag);
        std::vector<gtitledObject*> objects;
        for (int i = 0; i < d->list().rowCount(); ++i)
            objects.push_back(d->list().objectAt(i));
        // The dialog hands the objects out in its own row order. Sorting by tag gives both lists
        // below the same starting order, so a difference can come only from the way they are
        // filled.
        std::sort(objects.begin(), objects.end(), [](auto* a, auto* b) { return a->getTag().view() < b->getTag().view(); });
        for (gtitledObject* o : objects)
            oneByOne.insertObject(o, false);
        // This list is the yardstick: rows go in one after the other and are sorted at the end.
        oneByOne.sort();
        CObjectListCtrl filled;
        filled.setSortByTag(byTag);
        filled.fillSorted(objects);
        ASSERT_EQ(filled.rowCount(), 5);
        // Objects are compared by address, so two rows with equal titles that changed places are
        // noticed.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(filled.objectAt(i), oneByOne.objectAt(i)) << byTag << " row " << i;
    }
    // Equal cache keys mean that two rows share the same icon data, a stricter test than looking
    // alike.
    auto iconKey = [&](const char* tag) {
        CObjectListCtrl& list = d->list();
        return list.rowIcon(list.indexOf(reg(tag))).cacheKey();
    };
    for (const char* tag : {"b2", "A9", "C1", "Zed"})
        EXPECT_FALSE(d->list().rowIcon(d->list().indexOf(reg(tag))).isNull()) << tag;
    // b2 and Alpha are both bistate registers and share an icon; A9 is an analog one and must have
    // another.
    EXPECT_EQ(iconKey("b2"), iconKey("Alpha"));
    EXPECT_NE(iconKey("b2"), iconKey("A9"));

    setFind(*d, "Zed", "Zee", false, true);
    selectTags(*d, {"Zed"});
    d->sendCommand(dialog::duplicateId);
    ASSERT_NE(reg("Zee"), nullptr);
    // The row added for the copy must get its icon too, not just the rows from the first filling.
    EXPECT_EQ(iconKey("Zee"), iconKey("Zed"));
}

TEST_F(modifyRegisters, DeleteAllKeepsWhatIsUsedAndEveryReferenceToIt)
{
    auto d = opened<dialog>(false);
    // Pump is used by the request: it stays, and so does its place in C1's
    // summary; nothing changed.
    stationState().modified = 0;
    selectTags(*d, {"Pump"});
    user.answers.push_back(ganswer::ok);
    d->sendCommand(dialog::deleteAllId);
    EXPECT_NE(reg("Pump"), nullptr);
    EXPECT_EQ(user.lastMessage().text,
              "None of the registers could be deleted because they are used by other objects.");
    EXPECT_NE(fields("C1").find("REGISTER\tPump\n\t\tREGISTER\tA1"), std::string::npos);
    EXPECT_EQ(stationState().modified, 0);

    // A1 and B1 are used only by each other's summaries and C1's: they go
    // together, and only they leave C1's list.
    selectTags(*d, {"A1", "B1", "Pump"});
    user.answers.push_back(ganswer::ok);
    d->sendCommand(dialog::deleteAllId);
    EXPECT_EQ(reg("A1"), nullptr);
    EXPECT_EQ(reg("B1"), nullptr);
    EXPECT_NE(reg("Pump"), nullptr);
    EXPECT_EQ(user.lastMessage().text, "Some registers could not be deleted because they are used by other objects.");
    EXPECT_NE(fields("C1").find("REGISTER\tPump"), std::string::npos);
    // The whole text is searched, so no mention of A1 may be left in C1, whatever the line.
    EXPECT_EQ(fields("C1").find("A1"), std::string::npos);
    EXPECT_EQ(stationState().modified, 1);
}

// Delete All takes the selected registers that only summaries list, read
// from their own users: a summary left without a register loses its
// source (the registers left with one are named), one that keeps some
// lists them still, and a register that another kind of object uses stays.
TEST_F(modifyRegisters, DeleteAllTakesWhatOnlySummariesList)
{
    // One deletion and what it leaves. Tags are separated by spaces: gone names the registers
    // deleted, summaries those that still have a summary source, and c1Registers what C1 lists, in
    // order. The message is empty when nothing follows the question.
    struct row {
        std::vector<std::string> selected;
        const char* gone;
        const char* summaries;
        const char* c1Registers;
        const char* message;
    };
    // Taking B1 leaves A1 with an empty summary, so A1 loses its source while C1 still lists Pump
    // and A1. Taking A1 does the same to B1 and shortens C1's list to Pump. In the third row the
    // request keeps Pump, and Horn goes. In the last C1 goes along with A1, and B1 loses its
    // source, so no summary is left.
    const row rows[] = {
        {{"B1"}, "B1", "C1", "Pump A1", ""},
        {{"A1"}, "A1", "C1", "Pump", ""},
        {{"Pump", "Horn"}, "Horn", "A1 B1 C1", "Pump A1",
         "Some registers could not be deleted because they are used by other objects."},
        {{"C1", "A1"}, "C1 A1", "", "", ""},
    };
    const char* const all[] = {"A1", "B1", "C1", "Pump", "Horn"};
    auto listed = [](const std::string& tags, const char* tag) {
        // The spaces around both strings make a tag match whole: A1 is found in \"C1 A1\" at its
        // end but would not be found inside a longer tag.
        return (" " + tags + " ").find(" " + std::string(tag) + " ") != std::string::npos;
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.gone);
        // Each row deletes registers, so the station is loaded afresh and the dialog opened after
        // that.
        loadStation(station);
        // The check on the message counts from the question of this row, so those of earlier rows
        // must go.
        user.messages.clear();
        auto d = opened<dialog>(false);
        selectRowsWhere(d->list(), [&r](const gtitledObject& object) {
            return std::find(r.selected.begin(), r.selected.end(), object.getTag().view()) != r.selected.end();
        });
        user.answers.push_back(ganswer::ok);
        d->sendCommand(dialog::deleteAllId);
        for (const char* tag : all) {
            // Comparing the two truth values catches a register that should have stayed as well as
            // one that should have gone.
            EXPECT_EQ(reg(tag) == nullptr, listed(r.gone, tag)) << tag;
            if (reg(tag)) {
                EXPECT_EQ(reg(tag)->sourceTypeCode() == gsourceType::summary, listed(r.summaries, tag)) << tag;
            }
        }
        if (reg("C1")) {
            std::string registers;
            for (size_t at = fields("C1").find("REGISTER\t"); at != std::string::npos;
                 at = fields("C1").find("REGISTER\t", at + 1)) {
                // The keyword and its tab take 9 characters, so the tag runs from at + 9 to the
                // end of the line. For a line with Pump the newline is 13 after at, and 13 - 9
                // leaves the 4 letters of the tag.
                size_t end = fields("C1").find('\n', at);
                registers += (registers.empty() ? "" : " ") + fields("C1").substr(at + 9, end - at - 9);
            }
            EXPECT_EQ(registers, r.c1Registers);
        }
        // The first message is the question; a second one exists only if some register had to
        // stay.
        EXPECT_EQ(user.messages.size() > 1 ? user.lastMessage().text : "", r.message);
        EXPECT_EQ(stationState().modified, 1);
    }
}

// What the screen editor is told of registers that go.
struct screenEditorLog : screenEditorServices {
    void registerAdded(gregister&) override {}
    void registerChanged(gregister&, const gstrSlice&) override {}
    void registerRemoved(gregister&) override {}
    // Tags are copied during the call, because a register that leaves may no longer exist when the
    // test reads the lists.
    void registersReplaced(const std::vector<gregister*>& leaving, const std::vector<gregister*>& entering) override
    {
        for (gregister* reg : leaving)
            left.emplace_back(reg->getTag().view());
        for (gregister* reg : entering)
            entered.emplace_back(reg->getTag().view());
    }
    void forgetRegister(gregister& reg) override { forgotten.emplace_back(reg.getTag().view()); }
    bool clipboardUsesRegister(const gregister& reg) override { return reg.getTag() == gstrSlice(clipboardHolds); }
    void emptyClipboard() override
    {
        ++clipboardEmptied;
        clipboardHolds = "";
    }

    std::vector<std::string> forgotten;
    std::vector<std::string> left;
    std::vector<std::string> entered;
    const char* clipboardHolds = "";
    int clipboardEmptied = 0;
};

// Copied screen objects and the drawing defaults hold registers without
// being their users: every register Delete All takes is forgotten there,
// and the clipboard is emptied when it holds one of them, not for one kept.
TEST_F(modifyRegisters, DeleteAllMakesTheScreenEditorForgetEachRegisterItTakes)
{
    struct row {
        const char* clipboardHolds;
        int emptied;
    };
    // A1 and B1 will go and Pump will stay, so the clipboard is emptied in the first two rows and
    // left alone in the others.
    const row rows[] = {{"A1", 1}, {"B1", 1}, {"Pump", 0}, {"", 0}};
    // Kept so that the services installed before can be put back after each row.
    screenEditorServices* previous = screenEditor();
    for (const row& r : rows) {
        SCOPED_TRACE(r.clipboardHolds);
        loadStation(station);
        screenEditorLog editor;
        editor.clipboardHolds = r.clipboardHolds;
        // The services are global and hold a pointer to a local of this loop, so they must be
        // replaced again before the row ends.
        installScreenEditorServices(&editor);
        auto d = opened<dialog>(false);
        selectTags(*d, {"A1", "B1", "Pump"});
        user.answers.push_back(ganswer::ok);
        d->sendCommand(dialog::deleteAllId);
        installScreenEditorServices(previous);
        // The order in which registers are forgotten is not part of the rule, so it is evened out.
        std::sort(editor.forgotten.begin(), editor.forgotten.end());
        EXPECT_EQ(editor.forgotten, (std::vector<std::string>{"A1", "B1"}));
        EXPECT_EQ(editor.clipboardEmptied, r.emptied);
    }
}

// The drawing bar's register lists are told of the registers each command
// renames, adds or deletes, all at once; a Replace All of other texts than
// names tells them nothing.
TEST_F(modifyRegisters, TheScreenEditorFollowsTheRegistersEachCommandRenamesAddsOrDeletes)
{
    using tags = std::vector<std::string>;
    struct row {
        int command;
        int scope;
        // The braces of rows initialize this member directly, which keeps the underlying array
        // alive as long as rows. A row copied to somewhere that lives longer would lose it.
        std::initializer_list<const char*> selected;
        tags left;
        tags entered;
    };
    // A renamed register leaves and enters again, under the same tag, since the names scope leaves
    // tags alone. Replacing in source registers reports nothing, copies only enter, and deleted
    // registers only leave; Pump, which stays, is not reported.
    const row rows[] = {
        {dialog::replaceAllId, dialog::namesId, {"A1", "B1"}, {"A1", "B1"}, {"A1", "B1"}},
        {dialog::replaceAllId, dialog::sourceRegistersId, {"A1", "B1"}, {}, {}},
        {dialog::duplicateId, dialog::sourceRegistersId, {"A1", "B1"}, {}, {"A2", "B2"}},
        {dialog::deleteAllId, dialog::namesId, {"A1", "B1", "Pump"}, {"A1", "B1"}, {}},
    };
    screenEditorServices* previous = screenEditor();
    for (const row& r : rows) {
        SCOPED_TRACE(r.command);
        loadStation(station);
        screenEditorLog editor;
        installScreenEditorServices(&editor);
        auto d = opened<dialog>(false);
        setFind(*d, "1", "2", false, true);
        scopes(*d, allScopes, {r.scope});
        selectTags(*d, r.selected);
        // Needed for Delete All, which asks first; Replace All and Duplicate run without an answer
        // elsewhere in these tests.
        user.answers.push_back(ganswer::ok);
        d->sendCommand(r.command);
        installScreenEditorServices(previous);
        std::sort(editor.left.begin(), editor.left.end());
        std::sort(editor.entered.begin(), editor.entered.end());
        EXPECT_EQ(editor.left, r.left);
        EXPECT_EQ(editor.entered, r.entered);
    }
}

} // namespace

namespace {

// The source options need ports, devices and drivers, which the plant file supplies; a test can
// add lines to it before loading.
class registerSourceOptions : public batchUi {
protected:
    void SetUp() override
    {
        batchUi::SetUp();
        loadFile(plant());
    }
    static std::string plant() { return std::string(KORVEL_TEST_DATA_DIR) + "/ports/fixtures/plant.stn"; }
    // The plant with lines put in before the first that starts with before.
    void loadPlantWith(const std::string& before, const std::string& lines)
    {
        std::ifstream in(plant(), std::ios::binary);
        // The extra parentheses around the first iterator keep the line from being parsed as a
        // function declaration.
        std::string station((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The newline in front ties the match to the start of a line, so the very first line of
        // the file can't match. The new lines go in after that newline and must end with one of
        // their own.
        size_t at = station.find("\n" + before);
        // A failed assertion leaves just this helper. Callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE so that the test stops as well.
        ASSERT_NE(at, std::string::npos);
        loadStation(station.insert(at + 1, lines));
    }
    static std::string fields(const char* tag) { return written(*station::registers().find(tag)); }
    static std::vector<std::string> items(dialog& d, int id)
    {
        auto* combo = d.controlAs<QComboBox>(id);
        std::vector<std::string> texts;
        for (int i = 0; i < combo->count(); ++i)
            texts.push_back(text(fromUiText(combo->itemText(i))));
        return texts;
    }
};

TEST_F(registerSourceOptions, CombosFollowThePorts)
{
    auto d = opened<dialog>(true);
    EXPECT_TRUE(d->isControlEnabled(dialog::portsId));
    // The combo shows a port's title, here North line, while the settings further down hold its
    // tag North.
    EXPECT_EQ(items(*d, dialog::fromPortId), (std::vector<std::string>{"North line", "South"}));
    EXPECT_EQ(d->controlAs<QComboBox>(dialog::fromPortId)->currentIndex(), 0);
    // Without the port option: the devices of every port and every legacy
    // driver.
    EXPECT_EQ(items(*d, dialog::deviceFindId), (std::vector<std::string>{"Meter", "P 2", "P1"}));
    EXPECT_EQ(items(*d, dialog::objectReplaceId), (std::vector<std::string>{"Alarm", "Value"}));

    // With it, the From port's devices; a typed text stays.
    d->setChecked(dialog::portsId, true);
    // The text is no entry of the list, so refilling the list on a change of port could easily
    // wipe it.
    d->setControlText(dialog::deviceFindId, "typed");
    d->controlAs<QComboBox>(dialog::fromPortId)->setCurrentIndex(1);
    EXPECT_EQ(items(*d, dialog::deviceFindId), std::vector<std::string>{"Meter"});
    EXPECT_EQ(text(d->controlText(dialog::deviceFindId)), "typed");

    // The ports are remembered by tag.
    d->sendCommand(IDCANCEL);
    EXPECT_EQ(text(profileString(dialog::section, "FromPort", "")), "South");
    // The To port was never touched and is stored with its first entry.
    EXPECT_EQ(text(profileString(dialog::section, "ToPort", "")), "North");
    auto again = opened<dialog>(true);
    EXPECT_EQ(again->controlAs<QComboBox>(dialog::fromPortId)->currentIndex(), 1);
    // The port combo is enabled at once, so the checked port option was stored along with the
    // ports.
    EXPECT_TRUE(again->isControlEnabled(dialog::fromPortId));
}

// Ports: from one port to the other moves the sources of the first, and the
// batch tells how many it changed.
TEST_F(registerSourceOptions, PortsFromOneToTheOtherMoveTheSources)
{
    ASSERT_NO_FATAL_FAILURE(loadPlantWith("PORT North", "BISTATE_REG Lost\nSOURCE TIMEOUT\nDEVICE North, Meter\nEND\nEND\n"));
    // The source must have loaded with its device, or the move below would have nothing to act on.
    ASSERT_NE(fields("Lost").find("DEVICE\t\tNorth, Meter"), std::string::npos) << fields("Lost");
    auto d = opened<dialog>(true);
    scopes(*d, allScopes, {});
    // With no Find text and no scope, the port option alone has to enable the command and make the
    // change. Both ports have a device named Meter, so only the port part differs afterwards.
    d->setControlText(dialog::findId, "");
    d->setChecked(dialog::portsId, true);
    d->controlAs<QComboBox>(dialog::fromPortId)->setCurrentIndex(0);
    d->controlAs<QComboBox>(dialog::toPortId)->setCurrentIndex(1);
    selectTags(*d, {"Lost"});
    ASSERT_TRUE(d->isControlEnabled(dialog::replaceAllId));
    d->sendCommand(dialog::replaceAllId);
    EXPECT_NE(fields("Lost").find("DEVICE\t\tSouth, Meter"), std::string::npos) << fields("Lost");
    EXPECT_EQ(user.lastMessage().text, "One change was made.");
}

// A driver's data objects are listed once however many devices use it, and
// a name the list holds already (letter case aside) once, as first spelt.
TEST_F(registerSourceOptions, EachDataObjectNameIsListedOnce)
{
    // The lines go in ahead of the plant's own objects, so value is met before Value and its
    // spelling is the one listed.
    ASSERT_NO_FATAL_FAILURE(loadPlantWith("\tPARAMETER\tAddress, DIGITAL",
                                          "\tOBJECT\t\tLevel, DIGITAL\n\t\tSOURCE\t\tPARAMETER\n\t\tEND\n\tEND\n"
                                          "\tOBJECT\t\tvalue, DIGITAL\n\t\tSOURCE\t\tPARAMETER\n\t\tEND\n\tEND\n"));
    auto d = opened<dialog>(true);
    const std::vector<std::string> once{"Alarm", "Level", "value"};
    EXPECT_EQ(items(*d, dialog::objectFindId), once);
    // The port's own: its two devices share the driver.
    d->setChecked(dialog::portsId, true);
    d->controlAs<QComboBox>(dialog::fromPortId)->setCurrentIndex(0);
    EXPECT_EQ(items(*d, dialog::objectFindId), once);
}

} // namespace
