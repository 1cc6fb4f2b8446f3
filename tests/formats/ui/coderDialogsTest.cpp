/*
 * Checks the decoder and encoder dialogs from type choice to finished coder. An editor picks the
 * dialog for a coder's kind, or asks for the kind when no coder is given; the dialog then proposes
 * a number, validates its input and builds a new coder. The fake pane supplies the number lists,
 * while queued scripts and answers play the user and must be in place before the dialog that
 * consumes them opens. Coders are compared by the lines they write.
 */
#include "formats/gdecoder.h"
#include "formats/gencoder.h"
#include "formats/ui/CSelectCoderTypeDialog.h"
#include "formats/ui/CStringMatchPage.h"
#include "formats/ui/coderNumberLists.h"
#include "formats/ui/gcoderEditors.h"
#include "platform/recordingResponder.h"
#include "store/gkeyword.h"
#include "support/model/stationLines.h"
#include "support/ui/pageHost.h"
#include "support/ui/temporarySettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The program coders pane as the dialogs see it: the numbers of its two
// lists and the selected row of the list in use.
struct fakePane final : coderNumberLists {
    std::vector<uint32_t> decoders;
    std::vector<uint32_t> encoders;
    // -1 means that no row is selected; next() then counts from the first row, and find() has no
    // row to skip.
    int selected = -1;

    uint32_t nextFreeDecoderNumber() const override { return next(decoders); }
    uint32_t nextFreeEncoderNumber() const override { return next(encoders); }
    int findDecoderRow(uint32_t number, bool skip) const override { return find(decoders, number, skip); }
    int findEncoderRow(uint32_t number, bool skip) const override { return find(encoders, number, skip); }

    // Counts up from the selected row's number and steps over directly following numbers, which
    // requires ascending rows. With 0, 1, 5 and row 0 selected, the candidate 1 is taken, 2 is
    // not, so 2 is returned. An empty list starts at 0.
    uint32_t next(const std::vector<uint32_t>& rows) const
    {
        if (rows.empty())
            return 0;
        size_t row = selected < 0 ? 0 : static_cast<size_t>(selected);
        uint32_t candidate = rows[row] + 1;
        while (++row < rows.size() && rows[row] == candidate)
            ++candidate;
        return candidate;
    }
    // Skipping the selected row lets an edited coder keep its own number without being reported as
    // a clash. A match on that row returns -1 like no match at all.
    int find(const std::vector<uint32_t>& rows, uint32_t number, bool skipSelected) const
    {
        for (int row = static_cast<int>(rows.size()) - 1; row >= 0; --row) {
            if (rows[static_cast<size_t>(row)] == number)
                return skipSelected && row == selected ? -1 : row;
        }
        return -1;
    }
};

template <class Coder>
std::unique_ptr<Coder> loaded(int kindToken, const std::string& lines)
{
    std::unique_ptr<Coder> coder(Coder::create(kindToken));
    // END is added here so the tables hold only field lines. The load statuses are dropped, so
    // callers that depend on a complete load compare the result of fields() with their table.
    feedLines(lines + "END\n", [&](int token, gstr& value) { return coder->loadLine(token, value); });
    return coder;
}

template <class Coder>
std::string fields(const Coder& coder)
{
    return writtenText([&](CObjectFile& file) { coder.writeFields(file, 1); });
}

// Each test gets its own settings, responder and pane. The settings are declared first, so they
// exist before the other two and are destroyed after them.
struct coderDialogs : testing::Test {
    temporarySettings store;
    recordingResponder user;
    fakePane pane;

    // Queues a single press of OK, so it is called once for each dialog and before DoModal.
    void pressOk()
    {
        user.scripts.push_back([](CDialog& d) { d.sendCommand(IDOK); });
    }
};

// The choice dialog runs inside the editor's constructor, which is why each script is queued
// before the editor is created. The first button is preselected and leads to template 882;
// cancelling leaves the editor without a dialog.
TEST_F(coderDialogs, TypeChoiceMakesTheDialogOfTheKind)
{
    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.templateId(), 885);
        EXPECT_EQ(d.windowTitle(), "Select Decoder Type");
        EXPECT_TRUE(d.isChecked(1944));
        EXPECT_EQ(d.controlText(1944).view(), "&Numerical (floating-point number)");
        d.sendCommand(IDOK);
    });
    gdecoderEditor floatEditor(&pane, 0, nullptr, true);
    ASSERT_NE(floatEditor.dialog(), nullptr);
    EXPECT_EQ(floatEditor.dialog()->templateId(), 882);

    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Select Encoder Type");
        d.checkRadioButton(1944, 1948, 1948);
        d.sendCommand(IDOK);
    });
    gencoderEditor booleanEditor(&pane, 0, nullptr, true);
    ASSERT_NE(booleanEditor.dialog(), nullptr);
    EXPECT_EQ(booleanEditor.dialog()->templateId(), 889);

    user.scripts.push_back([](CDialog& d) { d.sendCommand(IDCANCEL); });
    gdecoderEditor cancelled(&pane, 0, nullptr, true);
    EXPECT_EQ(cancelled.dialog(), nullptr);

    EXPECT_EQ(gdecoderEditor::makeDialog(6, &pane, 0, nullptr, true), nullptr);
    int templates[] = {883, 880, 881, 882, 884};
    int encoderTemplates[] = {889, 888, 887, 890, 886};
    // Kinds run from 1 to 5 and index the tables as kind - 1; 6 lies just outside and gives no
    // dialog.
    for (int kind = 1; kind <= 5; ++kind) {
        EXPECT_EQ(gdecoderEditor::makeDialog(kind, &pane, 0, nullptr, true)->templateId(), templates[kind - 1]);
        EXPECT_EQ(gencoderEditor::makeDialog(kind, &pane, 0, nullptr, true)->templateId(),
                  encoderTemplates[kind - 1]);
    }
}

// Pressing OK without touching anything must give back an equal coder, so a field that a page
// fails to show or collect appears as a difference in the written lines.
TEST_F(coderDialogs, EveryKindShowsItsCoderAndBuildsAnEqualOne)
{
    struct coderCase {
        int kindToken;
        const char* lines;
    };
    const coderCase decoders[] = {
        {kw::BISTATE, "\tON_STRING\tON\n\tOFF_STRING\tOFF\n"},
        {kw::V_DIGITAL_NUMBER, "\tLEADING\t\t\n\tWIDTH\t\t4, \n\tTYPE\t\tDECIMAL\n"},
        {kw::V_DIGITAL_STRINGS, "\tVALUE_STRING\t0, OFF\n\tVALUE_STRING\t1, \"O[Nn],\"\n"},
        {kw::V_ANALOG_NUMBER, "\tWIDTH\t\t2\n\tTYPE\t\tSIGNED MULTIBYTE HI-LO\n\tDECIMALS\t1\n"},
        {kw::V_ANALOG_NUMBER, "\tTYPE\t\tDECIMAL\n\tSYMBOLS\t\t+, -, NONE, .\n\tEXPONENT\tE, e\n"},
        {kw::STRING, "\tPREFIX\t\tV=\n\tPATTERN\t\t.*\n"},
    };
    for (const auto& c : decoders) {
        auto coder = loaded<gdecoder>(c.kindToken, c.lines);
        // Confirms that the table loaded completely and is in written form; otherwise a later
        // mismatch could not be blamed on the dialog.
        ASSERT_EQ(fields(*coder), c.lines);
        pressOk();
        // The pane's lists are empty, so number 7 clashes with nothing and no question interrupts
        // the run.
        gdecoderEditor editor(&pane, 7, coder.get(), false);
        ASSERT_EQ(editor.dialog()->DoModal(), IDOK) << c.lines;
        EXPECT_EQ(editor.dialog()->number(), 7u);
        auto built = editor.dialog()->takeCoder();
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(built->getKind(), coder->getKind());
        EXPECT_EQ(fields(*built), c.lines);
        EXPECT_TRUE(built->isComplete()) << c.lines;
    }
    const coderCase encoders[] = {
        {kw::BISTATE, "\tON_STRING\tON\n"},
        {kw::V_DIGITAL_NUMBER, "\tWIDTH\t\t4, RIGHT, 0\n\tTYPE\t\tHEX, a\n"},
        {kw::V_DIGITAL_STRINGS, "\tDEFAULT_STRING\t?\n\tVALUE_STRING\t0, OFF\n\tVALUE_STRING\t1, ON\n"},
        {kw::V_ANALOG_NUMBER, "\tTYPE\t\tDECIMAL\n\tSYMBOLS\t\tNONE, -, NONE\n\tDECIMALS\t1, .\n"},
        {kw::V_ANALOG_NUMBER, "\tWIDTH\t\t1\n\tTYPE\t\tSIGNED BYTE\n"},
        {kw::STRING, "\tWIDTH\t\t8, LEFT, \" \"\n\tREPLACEMENT\t?\n"},
        {kw::STRING, ""},
    };
    for (const auto& c : encoders) {
        auto coder = loaded<gencoder>(c.kindToken, c.lines);
        ASSERT_EQ(fields(*coder), c.lines);
        pressOk();
        gencoderEditor editor(&pane, 3, coder.get(), false);
        ASSERT_EQ(editor.dialog()->DoModal(), IDOK) << c.lines;
        auto built = editor.dialog()->takeCoder();
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(fields(*built), c.lines);
        EXPECT_TRUE(built->isComplete()) << c.lines;
    }
    // Across all kinds, an unchanged complete coder is accepted without a single message.
    EXPECT_TRUE(user.messages.empty());
}

TEST_F(coderDialogs, NewProposesTheNextNumberAndAsksBeforeReplacing)
{
    std::string proposed;
    user.scripts.push_back([&](CDialog& d) {
        EXPECT_EQ(d.windowTitle(), "New String Decoder");
        proposed = d.controlText(1496).view();
        setPageText(d, CStringMatchPage::patternId, "#+");
        d.sendCommand(IDOK);
    });
    // Ownership passes from the released pointer to the unique_ptr on the next line.
    auto* dialog = gdecoderEditor::makeDialog(5, &pane, 0, nullptr, true).release();
    std::unique_ptr<CNewDecoderDialogBase> owned(dialog);
    ASSERT_EQ(owned->DoModal(), IDOK);
    EXPECT_EQ(proposed, "0");
    EXPECT_EQ(owned->number(), 0u);

    // With row 0 selected the proposal is 2, the first gap after 0 and 1. Typing 5 hits an
    // existing number and brings up the question.
    pane.decoders = {0, 1, 5};
    pane.selected = 0;
    // Answers are consumed in order: no keeps the dialog open with its input, and the yes queued
    // below lets the second OK through.
    user.answers.push_back(ganswer::no);
    user.scripts.push_back([&](CDialog& d) {
        proposed = d.controlText(1496).view();
        setPageText(d, CStringMatchPage::patternId, "x");
        d.setControlText(1496, "5");
        d.sendCommand(IDOK);
        EXPECT_FALSE(d.hasEnded());
        d.sendCommand(IDOK);
    });
    user.answers.push_back(ganswer::yes);
    auto again = gdecoderEditor::makeDialog(5, &pane, 0, nullptr, true);
    ASSERT_EQ(again->DoModal(), IDOK);
    EXPECT_EQ(proposed, "2");
    ASSERT_EQ(user.messages.size(), 2u);
    EXPECT_EQ(user.messages[0].promptId, 10377);
    EXPECT_EQ(user.messages[0].buttons, gbuttons::yesNo);
    EXPECT_EQ(again->number(), 5u);
}

// The last argument separates the two uses of an existing coder: true duplicates it under the next
// free number, here 6 after 4 and 5, and false edits it under its own number.
TEST_F(coderDialogs, DuplicateAndEdit)
{
    auto coder = loaded<gencoder>(kw::BISTATE, "\tON_STRING\tON\n\tOFF_STRING\tOFF\n");
    pane.encoders = {4, 5, 9};
    pane.selected = 0;

    // Duplicate: the New caption, the coder's values and the next number.
    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.windowTitle(), "New Boolean Encoder");
        EXPECT_EQ(d.controlText(1496).view(), "6");
        EXPECT_EQ(pageText(d, 1713).view(), "ON");
        d.sendCommand(IDOK);
    });
    gencoderEditor duplicate(&pane, 4, coder.get(), true);
    ASSERT_EQ(duplicate.dialog()->DoModal(), IDOK);
    EXPECT_EQ(duplicate.dialog()->number(), 6u);
    // The duplicate must be an object of its own, since the original stays in use.
    EXPECT_NE(duplicate.dialog()->builtCoder(), coder.get());

    // Edit keeping its number asks nothing; moving onto another asks.
    user.scripts.push_back([](CDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Edit Bistate Encoder");
        EXPECT_EQ(d.controlText(1496).view(), "4");
        d.sendCommand(IDOK);
    });
    gencoderEditor keep(&pane, 4, coder.get(), false);
    ASSERT_EQ(keep.dialog()->DoModal(), IDOK);
    EXPECT_TRUE(user.messages.empty());

    user.answers.push_back(ganswer::yes);
    user.scripts.push_back([](CDialog& d) {
        d.setControlText(1496, "9");
        d.sendCommand(IDOK);
    });
    // Number 9 belongs to another row, which the skip of the selected row does not cover, so the
    // question appears.
    gencoderEditor move(&pane, 4, coder.get(), false);
    ASSERT_EQ(move.dialog()->DoModal(), IDOK);
    EXPECT_EQ(user.lastMessage().promptId, 10377);
    EXPECT_EQ(move.dialog()->number(), 9u);
}

// The number is checked before the page. Both strings are empty throughout, yet the first six
// attempts report only the number, and the page's message comes once the number is good.
TEST_F(coderDialogs, RefusedNumberOrPageKeepsTheDialogOpen)
{
    user.scripts.push_back([](CDialog& d) {
        // Covers empty text, letters, a minus sign, trailing characters, one above the 32-bit
        // maximum, and a value too large even for 64 bits.
        for (const char* bad : {"", "ab", "-1", "4294967296x", "4294967296", "99999999999999999999"}) {
            d.setControlText(1496, bad);
            d.sendCommand(IDOK);
            EXPECT_FALSE(d.hasEnded()) << bad;
        }
        // The largest 32-bit number is itself allowed, so the refusal that follows comes from the
        // page.
        d.setControlText(1496, "4294967295");
        // Both on/off strings empty: the page refuses.
        d.sendCommand(IDOK);
        EXPECT_FALSE(d.hasEnded());
        d.sendCommand(IDCANCEL);
    });
    auto dialog = gencoderEditor::makeDialog(1, &pane, 0, nullptr, true);
    EXPECT_EQ(dialog->DoModal(), IDCANCEL);
    ASSERT_EQ(user.messages.size(), 7u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(user.messages[i].promptId, 10082);
        EXPECT_EQ(user.messages[i].text, "Please enter a value between 0 and 4294967295.");
    }
    EXPECT_EQ(user.messages[6].promptId, 10518);
    // No coder is built when every attempt was refused and the dialog was cancelled.
    EXPECT_EQ(dialog->builtCoder(), nullptr);
}

} // namespace
