/*
 * Drives the program properties dialog and its coders pane through their controls, then reads the
 * outcome back from the gsclProgram. Most tests build a program from keyword text with program(),
 * open the dialog on it, click or type, and send IDOK or IDCANCEL. The constructor arguments
 * choose the mode: (p, p) edits p, (p, nullptr) starts a new program filled from p, and (nullptr,
 * nullptr) starts a blank one. Nested dialogs are answered by user.scripts and questions by
 * user.answers, so both must be queued before the command that opens them; promptIds() then tells
 * which messages came up.
 */
#include "sclUiFixture.h"

#include "formats/gdecoder.h"
#include "platform/userLocale.h"
#include "scl/gexecutionTime.h"
#include "scl/sclTables.h"
#include "scl/ui/CProgramCodersPane.h"
#include "scl/ui/CProgramPropertiesDialog.h"
#include "scl/ui/CScheduleExecutionTimeDialog.h"
#include "formats/gencoder.h"
#include "store/gkeyword.h"

#include <QLineEdit>
#include <memory>

namespace {

using dialogType = CProgramPropertiesDialog;

// Decoder 5 stands before decoder 2, so a result of 2, 5 shows that the order comes from the
// numbers and not from the text. Only decoder 5 is BISTATE, which lists as "Boolean" and has kind
// 1; that is how the tests tell which coder ended up under a number.
const char* const someCoders = "DECODER\t\t5, BISTATE\n"
                               "\tON_STRING\tON\n"
                               "\tOFF_STRING\tOFF\n"
                               "END\n"
                               "DECODER\t\t2, STRING\n"
                               "\tPATTERN\t\t.*\n"
                               "END\n"
                               "ENCODER\t\t1, STRING\n"
                               "END\n";

// Walks the program's linked rules from the first one and describes each, so the vector keeps the
// stored order. A program without rules gives an empty vector.
std::vector<std::string> scheduleOf(const gsclProgram& program)
{
    std::vector<std::string> out;
    for (const gexecutionTime* rule = program.firstExecutionTime(); rule; rule = rule->next())
        out.emplace_back(describeExecutionTime(*rule, getUserListSeparator()).view());
    return out;
}

// The iterator fills coder and key together and returns false at the end; only the keys are kept.
// They are not sorted here, so callers that expect ascending numbers also check the order in which
// the map is walked.
template <class Coder>
std::vector<int32_t> numbersOf(const garrayMapOwned<Coder>& coders)
{
    std::vector<int32_t> keys;
    garrayMapIterator<Coder> it(coders);
    Coder* coder = nullptr;
    int32_t key = 0;
    while (it.get(coder, key))
        keys.push_back(key);
    return keys;
}

struct programProperties : sclUiTest {
    // Schedule Execution Time, answered with the minutes.
    void scheduleMinutes(const char* minutes)
    {
        // The script runs only when the next dialog opens, after this function has returned. The
        // pointer is therefore captured by value, and the text it points to must live until then,
        // as the string literals passed by the callers do.
        user.scripts.push_back([minutes](CDialog& d) {
            d.setControlText(CScheduleExecutionTimeDialog::minutesId, minutes);
            d.sendCommand(IDOK);
        });
    }
};

TEST_F(programProperties, LimitAndIntervalAreCheckedAndStored)
{
    // Message 0 means that OK closes the dialog and both stored columns are compared; with any
    // other message those columns are not read. Intervals are typed in seconds and stored in whole
    // milliseconds, cut off and not rounded: 0.0015 gives 1, while 0.0005 gives 0 and is refused.
    // At the upper end 2147483 gives 2147483000, but 2147484 would give 2147484000, which is above
    // 2147483647.
    struct {
        const char* limit;     // null: box unchecked
        const char* interval;  // null: box unchecked
        int message;
        int32_t storedLimit;
        uint32_t storedInterval;
    } const cases[] = {
        {nullptr, nullptr, 0, 0, gmilliseconds::notSetCount},
        {"", nullptr, 10089, 0, 0},
        {"0", nullptr, 10089, 0, 0},
        {"-5", nullptr, 10089, 0, 0},
        {"2147483647", nullptr, 0, 2147483647, gmilliseconds::notSetCount},
        {"2147483648", nullptr, 10089, 0, 0},
        {"4294967295", nullptr, 10089, 0, 0},
        {nullptr, "0.001", 0, 0, 1},
        {nullptr, "0.0015", 0, 0, 1},
        {nullptr, "2147483", 0, 0, 2147483000u},
        {nullptr, "0.0005", 10084, 0, 0},
        {nullptr, "2147484", 10084, 0, 0},
        {nullptr, "abc", 10084, 0, 0},
        {"12", "", 10084, 0, 0},
    };
    for (const auto& c : cases) {
        // Both fields are present, so both boxes start ticked and a single click below unticks
        // one. The values 7 and 9 occur in no case, so a leftover cannot pass for a stored result.
        gsclProgram* p = program("P", "LIMIT\t\t7\nINTERVAL\t9\n");
        dialogType dialog(p, p);
        dialog.ensureInitialized();
        // The focus check below needs a window that is shown and active, as a control in a hidden
        // one cannot hold the keyboard focus.
        dialog.show();
        dialog.activateWindow();
        if (!c.limit)
            click(dialog, dialogType::abortId);
        else
            dialog.setControlText(dialogType::limitId, c.limit);
        if (!c.interval)
            click(dialog, dialogType::executeEveryId);
        else
            dialog.setControlText(dialogType::intervalId, c.interval);
        // Drops whatever came up earlier, so that promptIds() holds only what this OK causes.
        user.messages.clear();
        dialog.sendCommand(IDOK);
        std::string label = std::string(c.limit ? c.limit : "-") + " / " + (c.interval ? c.interval : "-");
        if (c.message) {
            EXPECT_FALSE(dialog.hasEnded()) << label;
            EXPECT_EQ(promptIds(), std::vector<int>{c.message}) << label;
            EXPECT_TRUE(dialog.hasFocus(c.message == 10089 ? dialogType::limitId : dialogType::intervalId));
            // The limit must stay 7 even where only the interval is refused. In the case "12" with
            // an empty interval the limit is valid, yet it is not stored: every field is checked
            // before the program is changed.
            EXPECT_EQ(p->limit(), 7) << label;
        } else {
            EXPECT_TRUE(dialog.hasEnded()) << label;
            EXPECT_EQ(p->limit(), c.storedLimit) << label;
            EXPECT_EQ(p->getInterval().get(), c.storedInterval) << label;
        }
        // Called by hand so that the next pass can define "P" afresh. The test framework calls it
        // once more after the body, so it has to bear being repeated.
        TearDown();
    }
}

TEST_F(programProperties, CheckingAnEmptyFieldProposesAValue)
{
    dialogType dialog(nullptr, nullptr);
    dialog.ensureInitialized();
    EXPECT_EQ(dialog.windowTitle(), "New Program");
    // OK depends on the tag field alone: it is enabled once the field has text and disabled again
    // when the text is removed, as the last lines of this test show.
    EXPECT_FALSE(dialog.isControlEnabled(IDOK));
    EXPECT_FALSE(dialog.isControlEnabled(dialogType::limitId));
    EXPECT_FALSE(dialog.isControlEnabled(dialogType::editTimeId));
    // The boxes start unticked with empty fields, so these clicks tick them and bring up the
    // proposals 500 and 60.
    click(dialog, dialogType::abortId);
    click(dialog, dialogType::executeEveryId);
    EXPECT_EQ(dialog.controlText(dialogType::limitId).view(), "500");
    EXPECT_EQ(dialog.controlText(dialogType::intervalId).view(), "60");
    EXPECT_TRUE(dialog.isControlEnabled(dialogType::intervalId));
    click(dialog, dialogType::abortId);
    EXPECT_FALSE(dialog.isControlEnabled(dialogType::limitId));
    dialog.setControlText(dialogType::tagId, "X");
    EXPECT_TRUE(dialog.isControlEnabled(IDOK));
    dialog.setControlText(dialogType::tagId, "");
    EXPECT_FALSE(dialog.isControlEnabled(IDOK));
}

// Only an empty field gets a proposal: unticking and ticking again keeps
// the program's value or the one typed.
TEST_F(programProperties, TickingAgainKeepsTheValueShown)
{
    struct {
        int box;
        int field;
        const char* fields; // the program's
        const char* typed;  // null: nothing typed
        const char* shown;
    } const cases[] = {
        {dialogType::abortId, dialogType::limitId, "LIMIT\t\t40\n", nullptr, "40"},
        {dialogType::abortId, dialogType::limitId, "LIMIT\t\t40\n", "77", "77"},
        {dialogType::abortId, dialogType::limitId, "", "77", "77"},
        {dialogType::executeEveryId, dialogType::intervalId, "INTERVAL\t1.5\n", nullptr, "1.5"},
        {dialogType::executeEveryId, dialogType::intervalId, "", "2.5", "2.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fields) + (c.typed ? c.typed : "-"));
        gsclProgram* p = program("P", c.fields);
        dialogType dialog(p, p);
        dialog.ensureInitialized();
        // A program that has the value opens with its box ticked. Otherwise this click ticks it
        // and puts the proposal in the field, which the typed text then replaces: in the third
        // case 500 becomes 77, and 77 must still be there after the two clicks below.
        if (!dialog.isChecked(c.box))
            click(dialog, c.box);
        if (c.typed)
            dialog.setControlText(c.field, c.typed);
        click(dialog, c.box);
        EXPECT_FALSE(dialog.isControlEnabled(c.field));
        click(dialog, c.box);
        EXPECT_TRUE(dialog.isControlEnabled(c.field));
        EXPECT_EQ(dialog.controlText(c.field).view(), std::string_view(c.shown));
        // Each case defines "P" again, so the program of the last one has to go first.
        TearDown();
    }
}

TEST_F(programProperties, EditShowsTheProgramAndKeepsItsTag)
{
    gsclProgram* p = program("Pump", "LIMIT\t\t40\nSHOW_ALWAYS\tYES\nINTERVAL\t1.5\n");
    dialogType dialog(p, p);
    dialog.ensureInitialized();
    EXPECT_EQ(dialog.windowTitle(), "Edit Program Properties");
    EXPECT_TRUE(dialog.controlAs<QLineEdit>(dialogType::tagId)->isReadOnly());
    // The program has no TITLE, so the name field falls back to the tag.
    EXPECT_EQ(dialog.controlText(dialogType::nameId).view(), "Pump");
    EXPECT_TRUE(dialog.isChecked(dialogType::abortId));
    EXPECT_EQ(dialog.controlText(dialogType::limitId).view(), "40");
    EXPECT_TRUE(dialog.isChecked(dialogType::showAlwaysId));
    EXPECT_FALSE(dialog.isChecked(dialogType::startupId));
    EXPECT_EQ(dialog.controlText(dialogType::intervalId).view(), "1.5");

    dialog.setControlText(dialogType::nameId, "Main pump");
    click(dialog, dialogType::startupId);
    dialog.sendCommand(IDOK);
    EXPECT_EQ(p->getTitle(false).view(), "Main pump");
    EXPECT_EQ(p->getExecAtStartup(), 1);
    // 1.5 seconds come back as 1500 milliseconds, so showing the interval as text and reading it
    // again on OK loses nothing.
    EXPECT_EQ(p->getInterval().get(), 1500u);

    // A name equal to the tag is no title.
    dialogType again(p, p);
    again.ensureInitialized();
    EXPECT_EQ(again.controlText(dialogType::nameId).view(), "Main pump");
    again.setControlText(dialogType::nameId, "Pump");
    again.sendCommand(IDOK);
    // Since an untitled program shows its tag as its name, storing that text would give every such
    // program a title on a plain OK. Typing the tag is also the way to drop the title "Main pump"
    // set above.
    EXPECT_FALSE(p->hasTitle());
}

// An interval the file holds beyond the range a typed one has is kept by an
// unchanged OK.
TEST_F(programProperties, UnchangedLongIntervalIsConfirmed)
{
    // This is 4294967294 milliseconds, which still fits in uint32_t but is twice the largest
    // interval accepted from typing.
    gsclProgram* p = program("Slow", "INTERVAL\t4294967.294\n");
    dialogType dialog(p, p);
    dialog.ensureInitialized();
    dialog.sendCommand(IDOK);
    EXPECT_TRUE(dialog.hasEnded());
    EXPECT_EQ(p->getInterval().get(), 4294967294u);
}

TEST_F(programProperties, CancelLeavesTheProgramAlone)
{
    gsclProgram* p = program("P", std::string("LIMIT\t\t3\n") + someCoders);
    {
        // The inner scope destroys the dialog before the program is read, so the checks also cover
        // what happens when the pane and its remaining rows go away.
        dialogType dialog(p, p);
        dialog.ensureInitialized();
        CProgramCodersPane& pane = dialog.codersPane();
        pane.selectItem(CProgramCodersPane::decoderListId, 0);
        pane.sendCommand(CProgramCodersPane::decoderDeleteId);
        // The row is gone from the pane at once, while the program still has decoder 2 at the end:
        // the pane works on its own rows, and only OK carries them over.
        EXPECT_EQ(pane.itemCount(CProgramCodersPane::decoderListId), 1);
        click(dialog, dialogType::abortId);
        dialog.sendCommand(IDCANCEL);
    }
    EXPECT_EQ(p->limit(), 3);
    EXPECT_EQ(numbersOf(p->decoders()), (std::vector<int32_t>{2, 5}));
}

TEST_F(programProperties, NewProgramTakesATagThatIsFree)
{
    program("Taken");
    // reference() enters a tag that is named somewhere but not yet defined. Such a tag counts as
    // free, unlike "Taken".
    gsclProgram* placeholder = station::programs().reference("Called");
    ASSERT_FALSE(placeholder->isDefined());

    dialogType dialog(nullptr, nullptr);
    dialog.ensureInitialized();
    dialog.setControlText(dialogType::tagId, "Taken");
    dialog.sendCommand(IDOK);
    EXPECT_FALSE(dialog.hasEnded());
    EXPECT_EQ(promptIds(), std::vector<int>{10222});
    // There is no target until an OK succeeds, and the same dialog can then be used for another
    // try.
    EXPECT_EQ(dialog.getTarget(), nullptr);

    dialog.setControlText(dialogType::tagId, "Called");
    dialog.setControlText(dialogType::nameId, "Called by a register");
    dialog.sendCommand(IDOK);
    ASSERT_TRUE(dialog.hasEnded());
    // The placeholder itself is filled in and not replaced by a new object, so pointers already
    // held to it stay good.
    EXPECT_EQ(dialog.getTarget(), placeholder);
    EXPECT_TRUE(placeholder->isDefined());
    EXPECT_EQ(placeholder->getTitle(false).view(), "Called by a register");
    EXPECT_EQ(placeholder->getShowAlways(), 0);
    EXPECT_FALSE(placeholder->getInterval().isSet());
}

TEST_F(programProperties, ExecutionTimesFollowTheSortedList)
{
    gsclProgram* p = program("P");
    dialogType dialog(p, p);
    dialog.ensureInitialized();
    // The rows sort as text, giving 10, 20, 30. The last one added, 20, lands in row 1 and is
    // selected there.
    for (const char* minutes : {"30", "10", "20"}) {
        scheduleMinutes(minutes);
        dialog.sendCommand(dialogType::newTimeId);
    }
    EXPECT_EQ(dialog.itemCount(dialogType::timesListId), 3);
    EXPECT_EQ(dialog.selectedItem(dialogType::timesListId), 1); // "20 ..." just added
    EXPECT_TRUE(dialog.isControlEnabled(dialogType::deleteTimeId));

    // Edit replaces the selected rule, Duplicate adds one and Delete takes
    // the selected one away.
    dialog.selectItem(dialogType::timesListId, 0);
    // Turning 10 into 40 moves that rule to the end: 20, 30, 40. The duplicate of 20 with 5
    // minutes then goes last, as "5" sorts after "4" in text, so the row 2 deleted below is 40.
    scheduleMinutes("40");
    dialog.sendCommand(dialogType::editTimeId);
    dialog.selectItem(dialogType::timesListId, 0);
    scheduleMinutes("5");
    dialog.sendCommand(dialogType::duplicateTimeId);
    dialog.selectItem(dialogType::timesListId, 2);
    dialog.sendCommand(dialogType::deleteTimeId);
    // The selection stays at the same index, where the row of 5 minutes has moved up.
    EXPECT_EQ(dialog.selectedItem(dialogType::timesListId), 2);
    dialog.sendCommand(IDOK);

    // The program takes over the order of the list, which is why 5 comes after 30.
    EXPECT_EQ(scheduleOf(*p), (std::vector<std::string>{"20 minutes after the hour", "30 minutes after the hour",
                                                        "5 minutes after the hour"}));
}

TEST_F(programProperties, DuplicateCopiesCodeRulesAndCoders)
{
    gsclProgram* source = program("Source", std::string("TITLE\t\tOriginal\nCODE\t\t10 A=1\nCODE\t\t20 END\n") +
                                                someCoders + "SCHEDULE\n\tMINUTES\t\t5\nEND\n");
    dialogType dialog(source, nullptr);
    dialog.ensureInitialized();
    EXPECT_EQ(dialog.windowTitle(), "New Program");
    EXPECT_EQ(dialog.controlText(dialogType::nameId).view(), "Original");
    dialog.sendCommand(IDOK);
    // With the tag left as the dialog opened, OK brings the same message as a tag that is taken.
    EXPECT_EQ(promptIds(), std::vector<int>{10222});

    dialog.setControlText(dialogType::tagId, "Copy");
    dialog.sendCommand(IDOK);
    ASSERT_TRUE(dialog.hasEnded());
    gsclProgram* copy = dialog.getTarget();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getTag().view(), "Copy");
    // The two CODE lines become one text joined by a carriage return, with none after the last
    // line.
    EXPECT_EQ(copy->code().view(), "10 A=1\r20 END");
    EXPECT_EQ(scheduleOf(*copy), scheduleOf(*source));
    // Equal descriptions are not enough: the rules must be separate objects, as each program has
    // its own linked list.
    EXPECT_NE(copy->firstExecutionTime(), source->firstExecutionTime());
    EXPECT_EQ(numbersOf(copy->decoders()), (std::vector<int32_t>{2, 5}));
    EXPECT_EQ(numbersOf(copy->encoders()), (std::vector<int32_t>{1}));

    // remove() only takes the program out of the table, so it is deleted here by hand. Looking up
    // decoder 5 afterwards shows that the copy does not lean on the coders of its source.
    station::programs().remove(source);
    delete source;
    EXPECT_EQ(copy->decoders().find(5)->getKind(), 1);
}

// --- the coders pane ---

TEST_F(programProperties, CoderRowsAreInNumberOrder)
{
    gsclProgram* p = program("P", someCoders);
    dialogType dialog(p, p);
    dialog.ensureInitialized();
    CProgramCodersPane& pane = dialog.codersPane();
    ASSERT_EQ(pane.itemCount(CProgramCodersPane::decoderListId), 2);
    EXPECT_EQ(pane.itemText(CProgramCodersPane::decoderListId, 0).view(), "2\tString");
    EXPECT_EQ(pane.itemText(CProgramCodersPane::decoderListId, 1).view(), "5\tBoolean");
    EXPECT_EQ(pane.itemText(CProgramCodersPane::encoderListId, 0).view(), "1\tString");
    EXPECT_FALSE(pane.isControlEnabled(CProgramCodersPane::decoderEditId));

    // The return value is the row where the coder landed: 3 goes between 2 and 5, which moves 5 to
    // row 2.
    EXPECT_EQ(pane.addDecoderRow(3, gdecoder::create(kw::STRING)), 1);
    EXPECT_EQ(pane.itemText(CProgramCodersPane::decoderListId, 1).view(), "3\tString");
    EXPECT_EQ(pane.findDecoderRow(5, false), 2);
    EXPECT_EQ(pane.findDecoderRow(4, false), -1);
    pane.selectItem(CProgramCodersPane::decoderListId, 2);
    EXPECT_TRUE(pane.isControlEnabled(CProgramCodersPane::decoderEditId));
    // With true the selected row is passed over: 5 is listed but selected, so the result is -1, as
    // for a number not found. Row 1 with number 3 is not selected and is still found.
    EXPECT_EQ(pane.findDecoderRow(5, true), -1);
    EXPECT_EQ(pane.findDecoderRow(3, true), 1);

    dialog.sendCommand(IDOK);
    EXPECT_EQ(numbersOf(p->decoders()), (std::vector<int32_t>{2, 3, 5}));
}

TEST_F(programProperties, ProposedNumberFollowsTheRunAtTheSelection)
{
    dialogType dialog(nullptr, nullptr);
    dialog.ensureInitialized();
    CProgramCodersPane& pane = dialog.codersPane();
    EXPECT_EQ(pane.nextFreeEncoderNumber(), 0u);
    // Added out of order, the rows read 1, 2, 3, 7. From row 0 the run 1, 2, 3 leads to 4, and
    // from row 3 the run is just 7 and leads to 8.
    for (uint32_t n : {7u, 1u, 3u, 2u})
        pane.addEncoderRow(n, gencoder::create(kw::STRING));
    EXPECT_EQ(pane.nextFreeEncoderNumber(), 4u);
    pane.selectItem(CProgramCodersPane::encoderListId, 0);
    EXPECT_EQ(pane.nextFreeEncoderNumber(), 4u);
    pane.selectItem(CProgramCodersPane::encoderListId, 3);
    EXPECT_EQ(pane.nextFreeEncoderNumber(), 8u);
    pane.selectItem(CProgramCodersPane::encoderListId, 2);
    // Deleting 3 leaves 1, 2, 7 with the selection still at row 2, now 7. Deleting that one leaves
    // no row 2, so the selection falls back to the new last row, 1.
    pane.sendCommand(CProgramCodersPane::encoderDeleteId);
    EXPECT_EQ(pane.selectedItem(CProgramCodersPane::encoderListId), 2);
    pane.sendCommand(CProgramCodersPane::encoderDeleteId);
    EXPECT_EQ(pane.selectedItem(CProgramCodersPane::encoderListId), 1);
    pane.sendCommand(CProgramCodersPane::encoderDeleteId);
    pane.sendCommand(CProgramCodersPane::encoderDeleteId);
    EXPECT_EQ(pane.itemCount(CProgramCodersPane::encoderListId), 0);
    EXPECT_FALSE(pane.isControlEnabled(CProgramCodersPane::encoderDeleteId));

    // A row of a number already listed goes after the one there.
    EXPECT_EQ(pane.addEncoderRow(4, gencoder::create(kw::STRING)), 0);
    EXPECT_EQ(pane.addEncoderRow(4, gencoder::create(kw::BISTATE)), 1);
    EXPECT_EQ(pane.itemText(CProgramCodersPane::encoderListId, 0).view(), "4\tString");
    EXPECT_EQ(pane.itemText(CProgramCodersPane::encoderListId, 1).view(), "4\tBoolean");
}

TEST_F(programProperties, CoderDialogsReplaceByNumber)
{
    gsclProgram* p = program("P", someCoders);
    dialogType dialog(p, p);
    dialog.ensureInitialized();
    CProgramCodersPane& pane = dialog.codersPane();

    // Duplicate the Boolean decoder 5 under the number 2: it replaces the
    // string decoder after the question.
    pane.selectItem(CProgramCodersPane::decoderListId, 1);
    // The proposal is 6, the first free number after the selected 5. Typing 2 instead runs into
    // the string decoder, which brings up the question answered below.
    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.controlText(1496).view(), "6");
        d.setControlText(1496, "2");
        d.sendCommand(IDOK);
    });
    user.answers.push_back(ganswer::yes);
    pane.sendCommand(CProgramCodersPane::decoderDuplicateId);
    EXPECT_EQ(promptIds(), std::vector<int>{10377});
    // Still two rows: the old decoder 2 made way for the copy, and the Boolean decoder 5 it was
    // copied from remains.
    ASSERT_EQ(pane.itemCount(CProgramCodersPane::decoderListId), 2);
    EXPECT_EQ(pane.itemText(CProgramCodersPane::decoderListId, 0).view(), "2\tBoolean");
    // The new row is selected, and the Edit command below relies on that.
    EXPECT_EQ(pane.selectedItem(CProgramCodersPane::decoderListId), 0);

    // Edit moves it to 9.
    user.scripts.push_back([](CDialog& d) {
        // Edit shows the coder's own number, not a proposed one.
        EXPECT_EQ(d.controlText(1496).view(), "2");
        d.setControlText(1496, "9");
        d.sendCommand(IDOK);
    });
    pane.sendCommand(CProgramCodersPane::decoderEditId);
    EXPECT_EQ(pane.itemText(CProgramCodersPane::decoderListId, 1).view(), "9\tBoolean");

    // New: the kind first, then the coder, proposed after the run of
    // encoder 1.
    user.scripts.push_back([](CDialog& d) {
        // Scripts are used up in the order queued: this one answers the choice of kind and the
        // next one the coder's own dialog.
        d.checkRadioButton(1944, 1948, 1948);
        d.sendCommand(IDOK);
    });
    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.controlText(1496).view(), "2");
        d.sendCommand(IDCANCEL);
    });
    pane.sendCommand(CProgramCodersPane::encoderNewId);
    // Cancelling the second dialog adds nothing, although the kind was already chosen.
    EXPECT_EQ(pane.itemCount(CProgramCodersPane::encoderListId), 1);

    dialog.sendCommand(IDOK);
    // Number 2 is gone because Edit moved that coder to 9 and did not copy it. Kind 1 confirms
    // that 9 is the Boolean duplicate.
    EXPECT_EQ(numbersOf(p->decoders()), (std::vector<int32_t>{5, 9}));
    EXPECT_EQ(p->decoders().find(9)->getKind(), 1);
}

} // namespace
