/*
 * Drives the dialogs for whole SABus requests, queries and commands, together with the smaller
 * dialogs they open for response data, parameters and fixed parameters. A test queues scripts that
 * answer the coming dialogs, sends a button command to the request dialog, and then looks at its
 * rows, at the messages shown or at the request in the station. Scripts are used up in the order
 * they were queued, so a type choice is queued before the answer to the dialog it opens. Work in
 * the lists reaches the station only when the request dialog itself closes with OK.
 */
#include "sabusUiFixture.h"

#include "sabus/gsabusParameterKinds.h"
#include "sabus/gsabusRequestBody.h"
#include "sabus/gsabusResponseData.h"
#include "sabus/sabusTables.h"
#include "sabus/ui/CEditSabusCommandDialog.h"
#include "sabus/ui/CEditSabusFixedParameterDialog.h"
#include "sabus/ui/CEditSabusQueryDialog.h"
#include "sabus/ui/COtherResponseDataDialogs.h"
#include "sabus/ui/CSabusParameterDialogs.h"
#include "sabus/ui/CSabusTypeChoiceDialogs.h"
#include "scl/gsclProgram.h"
#include "scl/sclTables.h"
#include "shell/CProgramCombo.h"
#include "shell/programArgumentsDialog.h"

#include <QLineEdit>

namespace {

using queryDialog = CEditSabusQueryDialog;
using commandDialog = CEditSabusCommandDialog;

// The helpers queue answers and do not act at once, so they are called before the command that
// opens the dialog. The list helpers work directly on a dialog that is already open.
class requestDialogs : public sabusUi {
protected:
    void TearDown() override
    {
        // Takes out the arguments dialog a test may have installed, so that it cannot answer in
        // the next test.
        installProgramArgumentsDialog({});
        sabusUi::TearDown();
    }

    // The type choice of the next run: the radio of the index.
    void thenChoose(int index)
    {
        thenOk([index](CDialog& d) {
            d.checkRadioButton(CRadioChoiceDialog::firstChoiceId, CRadioChoiceDialog::firstChoiceId + 7,
                               CRadioChoiceDialog::firstChoiceId + index);
        });
    }
    // The script keeps only the pointer, so the text must live until the dialog has run. String
    // literals do.
    void thenFixedString(const char* text)
    {
        thenOk([text](CDialog& d) { d.setControlText(CEditFixedStringResponseDataDialog::stringId, text); });
    }
    static QListWidget* list(const CDialog& d, int id) { return d.controlAs<QListWidget>(id); }
    static void selectRow(CDialog& d, int id, int row) { list(d, id)->setCurrentRow(row); }
};

TEST_F(requestDialogs, NewQueryChecksItsFieldsInOrder)
{
    auto d = opened<queryDialog>(nullptr, nullptr);
    EXPECT_EQ(d->windowTitle().toStdString(), "New SABus Query");
    // OK stays disabled until there is a tag, so a missing tag needs no message.
    EXPECT_FALSE(d->isControlEnabled(IDOK));
    d->setControlText(queryDialog::tagId, "Q1");
    EXPECT_TRUE(d->isControlEnabled(IDOK));

    // A query without items is refused first, even though the opcode is empty too. The opcode is
    // checked next and the tag last.
    d->sendCommand(IDOK);
    EXPECT_EQ(lastMessageId(), 10456);
    // Kind 7 is the fixed string. The command below uses up two scripts: this choice and then the
    // text.
    thenChoose(7);
    thenFixedString("OK");
    d->sendCommand(queryDialog::newItemId);
    EXPECT_EQ(rows(list(*d, queryDialog::itemsId)), std::vector<std::string>{"\"OK\""});
    EXPECT_TRUE(d->isControlEnabled(queryDialog::deleteItemId));

    // The opcode: one printable character other than U and A.
    struct {
        const char* opcode;
        int message;
    } refused[] = {{"", 10453}, {"A", 10454}, {"U", 10454}};
    for (const auto& c : refused) {
        d->setControlText(queryDialog::opcodeId, c.opcode);
        d->sendCommand(IDOK);
        EXPECT_EQ(lastMessageId(), c.message) << c.opcode;
        EXPECT_TRUE(d->hasFocus(queryDialog::opcodeId));
        EXPECT_FALSE(d->hasEnded());
    }
    // Q1 is already in the station. The title check below shows that the refused OK did not touch
    // that request.
    d->setControlText(queryDialog::opcodeId, "a");
    d->sendCommand(IDOK);
    EXPECT_EQ(lastMessageId(), 10452);
    EXPECT_TRUE(d->hasFocus(queryDialog::tagId));
    EXPECT_EQ(text(request("Q1")->getTitle(false)), "Levels");

    d->setControlText(queryDialog::tagId, "Q9");
    d->setControlText(queryDialog::nameId, "Ninth");
    d->sendCommand(IDOK);
    ASSERT_TRUE(d->hasEnded());
    gsabusRequest* made = request("Q9");
    ASSERT_EQ(d->target(), made);
    EXPECT_EQ(written(*made), "REQUEST Q9\n\tTITLE\t\tNinth\n\tOPCODE\t\ta\n\tTYPE\t\tQUERY\n"
                              "\t\tDATA\t\tFIXED STRING\n\t\t\tSTRING\t\tOK\n\t\tEND\n\tEND\nEND\n");
    // One message for the missing item, three for the opcodes and one for the tag. The last OK
    // added none.
    EXPECT_EQ(user.messages.size(), 5u);
}

// Each kind of response data opens its own dialog: New by the kind chosen,
// Edit by the kind of the selected item.
TEST_F(requestDialogs, EachResponseKindOpensItsOwnDialog)
{
    struct kindCase {
        int row; // of an item of the kind in the Everything query
        int templateId;
        const char* kind;
    };
    // The entries stand in the order of the kind choice, so the index is also the radio button to
    // choose. The two digital kinds share a title and differ only by their template.
    const kindCase cases[] = {
        {0, 692, "Register State"},          {1, 702, "Digital Register Value"},
        {3, 703, "Digital Register Value"},  {4, 701, "Analog Register Value"},
        {7, 700, "String Register Value"},   {9, 704, "Register Status Bits"},
        {11, 708, "Processor"},              {12, 705, "Fixed Data String"},
    };
    auto d = opened<queryDialog>(request("Everything"), request("Everything"));
    for (int index = 0; index < 8; ++index) {
        // Each pass runs three dialogs: the kind choice with OK, the new item's dialog with
        // Cancel, and the selected item's dialog with Cancel. As nothing is accepted, the row
        // numbers of the table stay right through the loop.
        thenChoose(index);
        thenCancel();
        d->sendCommand(queryDialog::newItemId);
        selectRow(*d, queryDialog::itemsId, cases[index].row);
        thenCancel();
        d->sendCommand(queryDialog::editItemId);
    }
    // Eight passes of three dialogs. For index 2 the new item's dialog is run 7 and the edited one
    // run 8.
    ASSERT_EQ(user.dialogs.size(), 24u);
    for (int index = 0; index < 8; ++index) {
        const kindCase& c = cases[index];
        const auto& made = user.dialogs[index * 3 + 1];
        const auto& edited = user.dialogs[index * 3 + 2];
        EXPECT_EQ(made.templateId, c.templateId) << index;
        EXPECT_EQ(made.title, std::string("New ") + c.kind + " Response Data");
        EXPECT_EQ(edited.templateId, c.templateId) << c.row;
        EXPECT_EQ(edited.title, std::string("Edit ") + c.kind + " Response Data");
    }
}

// New parameter asks for the type first: OK opens the dialog of the type
// chosen, Cancel opens none, whichever type was chosen; neither adds a row
// when the parameter dialog is cancelled.
TEST_F(requestDialogs, NewParameterOpensTheChosenTypesDialogOnlyOnOk)
{
    // In the order of the type choice, as the index is used for both.
    const int parameterTemplates[] = {
        CEditSabusStringParameterDialog::templateId, CEditSabusNumberParameterDialog::templateId,
        CEditSabusBooleanParameterDialog::templateId, CEditSabusStringSetParameterDialog::templateId,
        CEditSabusBitsParameterDialog::templateId};
    gsabusRequest* c1 = request("C1");
    auto d = opened<commandDialog>(c1, c1);
    const std::vector<std::string> before = rows(list(*d, commandDialog::parametersId));
    for (int index = 0; index < 5; ++index) {
        for (int answer : {IDOK, IDCANCEL}) {
            SCOPED_TRACE(testing::Message() << "type " << index << (answer == IDOK ? ", OK" : ", Cancel"));
            // Cleared for each pass, so that the list of dialogs shown holds just the one or two
            // of this pass.
            user.dialogs.clear();
            // The radio button is set even when the answer is Cancel, so a dialog opened in spite
            // of Cancel would show up for that type.
            user.scripts.push_back([index, answer](CDialog& choice) {
                choice.checkRadioButton(CRadioChoiceDialog::firstChoiceId, CRadioChoiceDialog::firstChoiceId + 4,
                                        CRadioChoiceDialog::firstChoiceId + index);
                choice.sendCommand(answer);
            });
            d->sendCommand(commandDialog::newParameterId);
            std::vector<int> shown;
            for (const auto& run : user.dialogs)
                shown.push_back(run.templateId);
            std::vector<int> expected{CSelectSabusParameterTypeDialog::templateId};
            // After OK the parameter dialog runs too, but no script was queued to accept it, so
            // the rows must stay as they were.
            if (answer == IDOK)
                expected.push_back(parameterTemplates[index]);
            EXPECT_EQ(shown, expected);
            EXPECT_EQ(rows(list(*d, commandDialog::parametersId)), before);
        }
    }
}

TEST_F(requestDialogs, EditShowsTheTagForNoTitleAndANameLikeTheTagClearsTheTitle)
{
    gsabusRequest* c1 = request("C1");
    auto d = opened<commandDialog>(c1, c1);
    EXPECT_EQ(d->windowTitle().toStdString(), "Edit SABus Command");
    // C1 has no title, so the name field shows the tag. Pressing OK with it unchanged must not
    // turn the tag into a title.
    EXPECT_EQ(text(d->controlText(commandDialog::nameId)), "C1");
    // The tag cannot be changed in an edit, so the focus starts in the name.
    EXPECT_TRUE(d->controlAs<QLineEdit>(commandDialog::tagId)->isReadOnly());
    EXPECT_TRUE(d->hasFocus(commandDialog::nameId));
    d->sendCommand(IDOK);
    ASSERT_TRUE(d->hasEnded());
    EXPECT_FALSE(c1->hasTitle());

    gsabusRequest* q1 = request("Q1");
    auto e = opened<queryDialog>(q1, q1);
    EXPECT_EQ(text(e->controlText(queryDialog::nameId)), "Levels");
    // A name equal to the tag means no title, so the old title "Levels" goes away. The fixed
    // parameters are untouched by this.
    e->setControlText(queryDialog::nameId, "Q1");
    e->sendCommand(IDOK);
    EXPECT_FALSE(q1->hasTitle());
    EXPECT_EQ(text(q1->getParameter(1)), "y");
}

TEST_F(requestDialogs, CancelledEditLeavesTheQueryAsItWas)
{
    gsabusRequest* everything = request("Everything");
    std::string before = written(*everything);
    {
        // The dialog lives only in this block, so the comparisons below are made after it is
        // destroyed.
        auto d = opened<queryDialog>(everything, everything);
        ASSERT_EQ(list(*d, queryDialog::itemsId)->count(), 13);
        selectRow(*d, queryDialog::itemsId, 0);
        d->sendCommand(queryDialog::deleteItemId);
        // The fixed string was row 12 of 13. With row 0 deleted it is row 11, now the last one.
        selectRow(*d, queryDialog::itemsId, 11);
        thenFixedString("changed");
        d->sendCommand(queryDialog::editItemId);
        EXPECT_EQ(rows(list(*d, queryDialog::itemsId))[11], "\"changed\"");
        thenChoose(7);
        thenFixedString("new");
        d->sendCommand(queryDialog::newItemId);
        // A new item goes after the selected one.
        EXPECT_EQ(rows(list(*d, queryDialog::itemsId))[12], "\"new\"");
        d->sendCommand(IDCANCEL);
    }
    EXPECT_EQ(written(*everything), before);
    // A cancelled edit must not mark the station as changed either, or it would ask to be saved
    // for nothing.
    EXPECT_EQ(stationState().modified, 0);
}

TEST_F(requestDialogs, DuplicateNeedsATagOfItsOwn)
{
    gsabusRequest* q1 = request("Q1");
    // With a source but nothing to edit, the dialog starts from a copy. The tag is filled in but
    // can be changed, and OK is refused as long as it is the tag of the source.
    auto d = opened<queryDialog>(q1, nullptr);
    EXPECT_EQ(d->windowTitle().toStdString(), "New SABus Query");
    EXPECT_EQ(text(d->controlText(queryDialog::tagId)), "Q1");
    EXPECT_FALSE(d->controlAs<QLineEdit>(queryDialog::tagId)->isReadOnly());
    d->sendCommand(IDOK);
    EXPECT_EQ(lastMessageId(), 10452);
    d->setControlText(queryDialog::tagId, "Q2");
    d->sendCommand(IDOK);
    ASSERT_TRUE(d->hasEnded());
    std::string copy = written(*request("Q2"));
    std::string source = written(*q1);
    // The first line holds the tag, the one thing that must differ, so the comparison starts at
    // the first line break.
    EXPECT_EQ(copy.substr(copy.find('\n')), source.substr(source.find('\n')));
    // Equal text is not enough: the copy must own its items, or a change in one query would show
    // in the other.
    EXPECT_NE(request("Q2")->getQuery()->getItem(0), q1->getQuery()->getItem(0));
}

// Duplicate opens the selected item's dialog on a copy: OK puts the copy
// after it, equal to it, and the original stays as it was.
TEST_F(requestDialogs, DuplicateAddsACopyOfTheSelectedItemAfterIt)
{
    auto d = opened<queryDialog>(nullptr, nullptr);
    d->setControlText(queryDialog::tagId, "Q9");
    d->setControlText(queryDialog::opcodeId, "a");
    thenChoose(7);
    thenFixedString("OK");
    d->sendCommand(queryDialog::newItemId);
    selectRow(*d, queryDialog::itemsId, 0);
    // The copy's dialog is accepted without a change.
    thenOk();
    d->sendCommand(queryDialog::duplicateItemId);
    EXPECT_EQ(rows(list(*d, queryDialog::itemsId)), (std::vector<std::string>{"\"OK\"", "\"OK\""}));
    d->sendCommand(IDOK);
    ASSERT_TRUE(d->hasEnded());
    gsabusQuery* made = request("Q9")->getQuery();
    ASSERT_EQ(made->itemCount(), 2);
    // The same text in two separate objects. Both items belong to the query, so one object in two
    // places would have two owners.
    EXPECT_NE(made->getItem(0), made->getItem(1));
    EXPECT_EQ(written(*made->getItem(1)), written(*made->getItem(0)));
    EXPECT_EQ(written(*made->getItem(0)), "DATA\t\tFIXED STRING\n\tSTRING\t\tOK\nEND\n");
}

// Each kind of response data, from the Everything query: the copy goes
// right after its item and is written as the item is.
TEST_F(requestDialogs, DuplicateCopiesEveryKindOfResponseData)
{
    // Rows of the Everything query, one for each kind; the rows left out are further items of
    // kinds already covered.
    const int itemOfEachKind[] = {0, 1, 3, 4, 7, 9, 11, 12};
    gsabusRequest* everything = request("Everything");
    // The texts are taken before the edit, since the request itself is changed by OK.
    std::vector<std::string> before;
    for (int i = 0; i < everything->getQuery()->itemCount(); ++i)
        before.push_back(written(*everything->getQuery()->getItem(i)));
    auto d = opened<queryDialog>(everything, everything);
    QListWidget* items = list(*d, queryDialog::itemsId);
    // Copies go in from the last item up, so that the rows above keep their
    // places.
    for (auto row = std::rbegin(itemOfEachKind); row != std::rend(itemOfEachKind); ++row) {
        SCOPED_TRACE(*row);
        std::vector<std::string> shown = rows(items);
        selectRow(*d, queryDialog::itemsId, *row);
        thenOk();
        d->sendCommand(queryDialog::duplicateItemId);
        // The expected list gets the same text again right after the original, which checks the
        // place and the description together.
        shown.insert(shown.begin() + *row + 1, shown[static_cast<size_t>(*row)]);
        EXPECT_EQ(rows(items), shown);
    }
    d->sendCommand(IDOK);
    ASSERT_TRUE(d->hasEnded());
    std::vector<std::string> expected = before;
    // The same order from the end keeps the positions valid here too. The 13 items become 21.
    for (auto row = std::rbegin(itemOfEachKind); row != std::rend(itemOfEachKind); ++row)
        expected.insert(expected.begin() + *row + 1, before[static_cast<size_t>(*row)]);
    std::vector<std::string> after;
    for (int i = 0; i < everything->getQuery()->itemCount(); ++i)
        after.push_back(written(*everything->getQuery()->getItem(i)));
    EXPECT_EQ(after, expected);
    // One dialog for each copy, as no kind is asked for when duplicating.
    EXPECT_EQ(user.dialogs.size(), std::size(itemOfEachKind));
}

TEST_F(requestDialogs, FixedParameters)
{
    gsabusRequest* everything = request("Everything");
    auto d = opened<queryDialog>(everything, everything);
    QListWidget* fixed = list(*d, queryDialog::fixedListId);
    // An empty parameter and one with spaces around it are kept as loaded, although the dialog
    // does not accept an empty one.
    EXPECT_EQ(rows(fixed), (std::vector<std::string>{"a, b", "", " padded "}));
    // With no row selected there is nothing to edit.
    EXPECT_FALSE(d->isControlEnabled(queryDialog::fixedEditId));
    selectRow(*d, queryDialog::fixedListId, 0);
    EXPECT_TRUE(d->isControlEnabled(queryDialog::fixedEditId));

    // A duplicate opens under the title for a new parameter, filled with the text of the selected
    // row.
    thenOk([](CDialog& p) {
        EXPECT_EQ(p.windowTitle().toStdString(), "New Fixed Parameter");
        EXPECT_EQ(text(p.controlText(CEditSabusFixedParameterDialog::parameterId)), "a, b");
        p.setControlText(CEditSabusFixedParameterDialog::parameterId, "c");
    });
    d->sendCommand(queryDialog::fixedDuplicateId);
    thenOk([](CDialog& p) {
        EXPECT_EQ(p.windowTitle().toStdString(), "Edit Fixed Parameter");
        // An empty text disables OK, and sending the command anyway must not close the dialog. The
        // text is then set to "d" so that the OK of thenOk can close it.
        p.setControlText(CEditSabusFixedParameterDialog::parameterId, "");
        EXPECT_FALSE(p.isControlEnabled(IDOK));
        p.sendCommand(IDOK);
        EXPECT_FALSE(p.hasEnded());
        p.setControlText(CEditSabusFixedParameterDialog::parameterId, "d");
    });
    d->sendCommand(queryDialog::fixedEditId);
    // The duplicate went in after row 0 and became the selected row, so the edit changed "c" to
    // "d" there and left "a, b" alone.
    EXPECT_EQ(rows(fixed), (std::vector<std::string>{"a, b", "d", "", " padded "}));
    EXPECT_EQ(fixed->currentRow(), 1);

    // Deleting the last of four rows moves the selection to the new last row, 2. The loop below
    // relies on a row staying selected after each deletion.
    selectRow(*d, queryDialog::fixedListId, 3);
    d->sendCommand(queryDialog::fixedDeleteId);
    EXPECT_EQ(fixed->currentRow(), 2);
    for (int i = 0; i < 3; ++i)
        d->sendCommand(queryDialog::fixedDeleteId);
    EXPECT_EQ(fixed->count(), 0);
    EXPECT_FALSE(d->isControlEnabled(queryDialog::fixedDeleteId));
    thenOk([](CDialog& p) { p.setControlText(CEditSabusFixedParameterDialog::parameterId, "e"); });
    d->sendCommand(queryDialog::fixedNewId);
    // The new row is selected at once, as Duplicate is enabled without a click on it.
    EXPECT_TRUE(d->isControlEnabled(queryDialog::fixedDuplicateId));
    // The file's quoted comma loads, so the dialog takes it as it is.
    d->sendCommand(IDOK);
    ASSERT_TRUE(d->hasEnded());
    EXPECT_EQ(everything->getOpcode(), ',');
    ASSERT_EQ(everything->parameterCount(), 1);
    EXPECT_EQ(text(everything->getParameter(0)), "e");

    // The field refuses what the loader would: a paste with a tab.
    auto p = opened<CEditSabusFixedParameterDialog>("x", true);
    auto* field = p->controlAs<QLineEdit>(CEditSabusFixedParameterDialog::parameterId);
    // The whole insertion is refused, not just the tab, so neither a nor b gets into the field.
    field->insert(QStringLiteral("a\tb"));
    EXPECT_EQ(text(p->controlText(CEditSabusFixedParameterDialog::parameterId)), "x");
}

TEST_F(requestDialogs, CommandWithoutProgramsOpensNothing)
{
    // Replaces the station with one that has a register but no programs. A command has to run a
    // program, so the dialog gives a message and ends as cancelled without opening.
    loadStation("STRING_REG S\nEND\n");
    commandDialog d(nullptr, nullptr);
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_EQ(messageIds(), std::vector<int>{10180});
    EXPECT_EQ(station::requests().count(), 0);
}

TEST_F(requestDialogs, NewCommandTakesProgramArgumentsAndParameters)
{
    // Stands in for the arguments dialog: it adds the argument Day with value 7 and returns true,
    // as if OK had been pressed.
    installProgramArgumentsDialog([](gprocessorCall& call, QWidget*) {
        auto* argument = new gprogramArgument();
        argument->parse("Day, 7");
        call.addArgument(argument, true);
        return true;
    });
    auto d = opened<commandDialog>(nullptr, nullptr);
    EXPECT_EQ(d->windowTitle().toStdString(), "New SABus Command");
    auto* program = d->controlAs<QComboBox>(commandDialog::programId);
    // The program with a title is listed by it and the other by its tag, so index 0 is Report and
    // index 1 is SetLevel.
    EXPECT_EQ(items(program), (std::vector<std::string>{"Daily report", "SetLevel"}));
    EXPECT_EQ(program->currentIndex(), 0);
    // The argument is added while Report is selected and the program is changed afterwards. The
    // written request shows SetLevel with the argument still in place.
    d->sendCommand(commandDialog::argsId);
    program->setCurrentIndex(1);

    // Two scripts for each new parameter: type 1 is a number and type 4 is bits.
    thenChoose(1);
    thenOk([](CDialog& p) { p.setControlText(CEditSabusNumberParameterDialog::variableId, "Speed"); });
    d->sendCommand(commandDialog::newParameterId);
    thenChoose(4);
    thenOk([](CDialog& p) {
        p.setChecked(CEditSabusBitsParameterDialog::placeId + 2, true);
        p.setControlText(CEditSabusBitsParameterDialog::nameId + 2, "Two%");
    });
    d->sendCommand(commandDialog::newParameterId);
    EXPECT_EQ(rows(list(*d, commandDialog::parametersId)),
              (std::vector<std::string>{"Speed (number)", "One boolean from a bit"}));

    // Edit in place; a duplicate cancelled adds nothing.
    selectRow(*d, commandDialog::parametersId, 0);
    thenOk([](CDialog& p) { p.setControlText(CEditSabusNumberParameterDialog::variableId, "Rate"); });
    d->sendCommand(commandDialog::editParameterId);
    // Only the cancel is queued: a duplicate has its type already, so its parameter dialog opens
    // directly.
    thenCancel();
    d->sendCommand(commandDialog::duplicateParameterId);
    EXPECT_EQ(rows(list(*d, commandDialog::parametersId)),
              (std::vector<std::string>{"Rate (number)", "One boolean from a bit"}));

    d->setControlText(commandDialog::tagId, "C9");
    d->setControlText(commandDialog::opcodeId, "9");
    d->sendCommand(IDOK);
    ASSERT_TRUE(d->hasEnded());
    // Only what was entered or has no default is written: there is no TITLE, because no name was
    // given, and no FACTOR or OFFSET for the number.
    EXPECT_EQ(written(*request("C9")), "REQUEST C9\n\tOPCODE\t\t9\n\tTYPE\t\tCOMMAND\n"
                                       "\t\tPROGRAM\n\t\t\tPROGRAM\t\tSetLevel\n\t\t\tARGUMENT\tDay, 7\n\t\tEND\n"
                                       "\t\tPARAMETER\tNUMBER\n\t\t\tVARIABLE\tRate\n"
                                       "\t\t\tFORMAT\t\t10, UNSIGNED, NO\n\t\tEND\n"
                                       "\t\tPARAMETER\tBIT FIELD\n\t\t\tVARIABLE\t2, Two%\n\t\tEND\n"
                                       "\tEND\nEND\n");
    gstr users("");
    station::programs().find("SetLevel")->describeUsers(users);
    // Accepting the command made it a user of its program, listed after C1, which used SetLevel
    // already.
    EXPECT_EQ(text(users), "\nThe SABus request C1\nThe SABus request C9");
}

} // namespace
