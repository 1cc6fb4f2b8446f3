/*
 * Drives an integer input format page through its controls and checks both directions: a record
 * handed to create fills the controls, and apply turns the controls back into a record. The tests
 * build the page inside a host window, act on it as a user would, and then look either at the
 * stored record or at the prompt caught by the recording responder. Creation comes before the
 * controls are touched, since the page starts out without a format or a parent. Several tests
 * reuse one output record over a chain of refusals, correcting one entry at a time until apply
 * succeeds.
 */
#include "formats/gintegerInputFormat.h"
#include "formats/gintegerType.h"
#include "formats/ui/CIntegerInputFormatPage.h"
#include "platform/recordingResponder.h"
#include "support/ui/pageHost.h"

#include <gtest/gtest.h>

namespace {

using page = CIntegerInputFormatPage;

// Members are destroyed in reverse order, so the page goes away before the host that is its
// parent. Keep the host declared above the page.
struct integerInputPage : testing::Test {
    pageHost host;
    page p;
    recordingResponder user;

    // A null format makes the page open with its defaults. The variant chooses the template: 0
    // gives 740 and 1 gives 794.
    void create(const gintegerInputFormat* format, int variant = 0)
    {
        p.create(host, pageHost::placeholderId, format, variant);
    }
    // Returns 0 when nothing has been recorded, which also keeps back() from being called on an
    // empty list. Messages accumulate, so the id can be left over from an earlier refusal; check
    // the result of apply as well.
    int lastPrompt() const { return user.messages.empty() ? 0 : user.messages.back().promptId; }
};

TEST_F(integerInputPage, PlacedOverThePlaceholderInEitherForm)
{
    create(nullptr, 1);
    EXPECT_EQ(p.templateId(), 794);
    EXPECT_EQ(p.parentWidget(), &host);
    EXPECT_EQ(p.pos(), host.control(pageHost::placeholderId)->pos());
    // The starting position is saved because moveTo counts from the original place, not from the
    // current one: moveTo(12) lands 12 below it, and moveTo(0) comes back to it. If offsets added
    // up, the second call would leave the page 12 too low.
    QPoint at = p.pos();
    p.moveTo(12);
    EXPECT_EQ(p.pos(), at + QPoint(0, 12));
    p.moveTo(0);
    EXPECT_EQ(p.pos(), at);

    // A second page can be put on the same host and placeholder, so creating the first one does
    // not use the placeholder up.
    page narrow;
    narrow.create(host, pageHost::placeholderId, nullptr, 0);
    EXPECT_EQ(narrow.templateId(), 740);
}

TEST_F(integerInputPage, DefaultsAndTheirRecord)
{
    create(nullptr);
    // The text is looked up through the selected index, so this check does not depend on where the
    // entry stands in the list.
    EXPECT_EQ(p.itemText(page::encodingId, p.selectedItem(page::encodingId)).view(), "Decimal");
    EXPECT_EQ(p.itemCount(page::encodingId), 8);
    EXPECT_FALSE(p.isChecked(page::fixedWidthId));
    EXPECT_FALSE(p.isControlEnabled(page::widthFieldId));
    EXPECT_EQ(p.controlText(page::widthFieldId).view(), "1");
    EXPECT_TRUE(p.isChecked(page::leadingSpacesId));
    EXPECT_TRUE(p.isChecked(page::trailingSpacesId));
    // The spaces choice is ticked but disabled, because skipping leading characters is off. It is
    // the choice already in place when skipping is turned on.
    EXPECT_FALSE(p.isControlEnabled(page::leadingSpacesId));

    gintegerInputFormat format;
    ASSERT_TRUE(p.apply(format));
    EXPECT_EQ(format.type(), gintegerType::decimal);
    // Width 0 means no fixed width, even though the disabled field shows "1". The ticked but
    // inactive spaces choices likewise store nothing, so both character sets stay null.
    EXPECT_EQ(format.width(), 0);
    EXPECT_TRUE(format.leading().isNull());
    EXPECT_TRUE(format.trailing().isNull());
    EXPECT_TRUE(format.isValid());
    EXPECT_TRUE(user.messages.empty());
}

TEST_F(integerInputPage, ShowsADecimalRecordWithTrailingSpaces)
{
    gintegerInputFormat format;
    format.setType(gintegerType::decimal);
    format.setWidth(4);
    // Only the trailing set is given. A single space is shown as the spaces choice and not as
    // custom text, while the leading set stays null and leaves its box unticked.
    format.setTrailing(" ");
    create(&format);
    EXPECT_TRUE(p.isChecked(page::fixedWidthId));
    EXPECT_EQ(p.controlText(page::widthFieldId).view(), "4");
    EXPECT_FALSE(p.isChecked(page::skipLeadingId));
    EXPECT_TRUE(p.isChecked(page::leadingSpacesId));
    EXPECT_FALSE(p.isControlEnabled(page::leadingSpacesId));
    EXPECT_TRUE(p.isChecked(page::allowTrailingId));
    EXPECT_TRUE(p.isChecked(page::trailingSpacesId));
    EXPECT_TRUE(p.isControlEnabled(page::trailingSpacesId));

    gintegerInputFormat out;
    ASSERT_TRUE(p.apply(out));
    EXPECT_EQ(out.width(), 4);
    EXPECT_EQ(out.trailing().view(), " ");
    EXPECT_TRUE(out.leading().isNull());
}

TEST_F(integerInputPage, CharacterSetsRoundTripEscaped)
{
    gintegerInputFormat format;
    format.setType(gintegerType::hex);
    format.setWidth(6);
    // Three bytes, tab, # and backslash, appear in the field as five characters: the tab becomes
    // \t, # stays as it is and the backslash is doubled. Apply has to undo this exactly.
    format.setLeading(gstrSlice("\t#\\", 3));
    // An empty set differs from a null one: empty selects "any character", null means that
    // skipping is off. The isNull check at the end of the test keeps the two apart after the round
    // trip.
    format.setTrailing("");
    create(&format, 1);
    EXPECT_TRUE(p.isChecked(page::leadingTheseId));
    EXPECT_EQ(p.controlText(page::leadingFieldId).view(), "\\t#\\\\");
    EXPECT_TRUE(p.isChecked(page::trailingAnyId));

    gintegerInputFormat out;
    ASSERT_TRUE(p.apply(out));
    EXPECT_EQ(out.leading().view(), std::string_view("\t#\\", 3));
    EXPECT_EQ(out.trailing().view(), "");
    EXPECT_FALSE(out.trailing().isNull());
}

TEST_F(integerInputPage, RefusesBadCharacterSets)
{
    create(nullptr);
    // The first click turns skipping on, and the second chooses a custom set, which enables its
    // text field. The field is still empty, so apply refuses.
    clickButton(p, page::skipLeadingId);
    clickButton(p, page::leadingTheseId);
    EXPECT_TRUE(p.isControlEnabled(page::leadingFieldId));
    gintegerInputFormat out;
    EXPECT_FALSE(p.apply(out));
    EXPECT_EQ(lastPrompt(), 10543);
    EXPECT_EQ(user.lastMessage().text, "Please enter all the characters allowed as leading characters.");

    // An escape with a single hex digit cannot be read. It has its own prompt, separate from the
    // one for an empty field.
    p.setControlText(page::leadingFieldId, "\\x4");
    EXPECT_FALSE(p.apply(out));
    EXPECT_EQ(lastPrompt(), 10545);

    // With a good leading set in place, the refusals that follow can only concern the trailing
    // field, which goes through the same two faults: empty, then an unreadable escape.
    p.setControlText(page::leadingFieldId, "ab");
    clickButton(p, page::fixedWidthId);
    p.setControlText(page::widthFieldId, "3");
    clickButton(p, page::allowTrailingId);
    clickButton(p, page::trailingTheseId);
    EXPECT_FALSE(p.apply(out));
    EXPECT_EQ(lastPrompt(), 10544);
    p.setControlText(page::trailingFieldId, "\\xG");
    EXPECT_FALSE(p.apply(out));
    EXPECT_EQ(lastPrompt(), 10546);
    p.setControlText(page::trailingFieldId, "-");
    ASSERT_TRUE(p.apply(out));
    EXPECT_EQ(out.leading().view(), "ab");
    EXPECT_EQ(out.trailing().view(), "-");
}

TEST_F(integerInputPage, EncodingChangesTheWidth)
{
    create(nullptr);
    // Selecting this encoding turns fixed width on by itself and disables the character choices.
    p.selectItem(page::encodingId, 0); // Byte
    EXPECT_TRUE(p.isChecked(page::fixedWidthId));
    EXPECT_EQ(p.controlText(page::widthFieldId).view(), "1");
    EXPECT_FALSE(p.isControlEnabled(page::skipLeadingId));
    // Selecting an encoding adjusts the width, but typing afterwards does not. The 2 stays in the
    // field until apply refuses it and moves the focus there.
    p.setControlText(page::widthFieldId, "2");
    gintegerInputFormat out;
    EXPECT_FALSE(p.apply(out));
    EXPECT_EQ(lastPrompt(), 10529);
    EXPECT_TRUE(p.hasFocus(page::widthFieldId));

    // 7 is too wide for the multibyte encoding, so selecting it cuts the field to 4. The 5 typed
    // next is not cut, and apply refuses it.
    p.setControlText(page::widthFieldId, "7");
    p.selectItem(page::encodingId, 1); // Multibyte (lo-hi)
    EXPECT_EQ(p.controlText(page::widthFieldId).view(), "4");
    p.setControlText(page::widthFieldId, "5");
    EXPECT_FALSE(p.apply(out));
    EXPECT_EQ(lastPrompt(), 10528);

    p.selectItem(page::encodingId, 3); // BCD
    // BCD takes any width from 1: the one typed stays.
    EXPECT_EQ(p.controlText(page::widthFieldId).view(), "5");
    // BCD cannot go without a fixed width. The box can still be unticked, so it is apply that has
    // to catch this.
    clickButton(p, page::fixedWidthId);
    EXPECT_FALSE(p.isChecked(page::fixedWidthId));
    EXPECT_FALSE(p.apply(out));
    EXPECT_EQ(lastPrompt(), 10530);

    clickButton(p, page::fixedWidthId);
    // Ticking the box again brings a different refusal, because an empty width field has a prompt
    // of its own.
    p.setControlText(page::widthFieldId, "");
    EXPECT_FALSE(p.apply(out));
    EXPECT_EQ(lastPrompt(), 10524);
    p.setControlText(page::widthFieldId, "9");
    ASSERT_TRUE(p.apply(out));
    EXPECT_EQ(out.type(), gintegerType::bcd);
    EXPECT_EQ(out.width(), 9);
    EXPECT_TRUE(out.isValid());
}

TEST_F(integerInputPage, BinaryEncodingsTakeNoCharacterSets)
{
    gintegerInputFormat format;
    format.setType(gintegerType::decimal);
    format.setWidth(3);
    // Both sets are filled on purpose, one with "any character" and one with "x", so the null
    // checks below prove that switching to a binary encoding discards them. Width 3 is allowed
    // there and is kept.
    format.setLeading("");
    format.setTrailing("x");
    create(&format);
    p.selectItem(page::encodingId, 2); // Multibyte (hi-lo)
    gintegerInputFormat out;
    ASSERT_TRUE(p.apply(out));
    EXPECT_EQ(out.type(), gintegerType::multibyteHiLo);
    EXPECT_EQ(out.width(), 3);
    EXPECT_TRUE(out.leading().isNull());
    EXPECT_TRUE(out.trailing().isNull());
    EXPECT_TRUE(out.isValid());
}

// The list shows a signed byte under the same entry as the unsigned one. Opening such a record and
// applying it unchanged therefore alters its type from signedByte to byte.
TEST_F(integerInputPage, SignedRecordShowsItsUnsignedTwin)
{
    gintegerInputFormat format;
    format.setType(gintegerType::signedByte);
    format.setWidth(1);
    create(&format);
    EXPECT_EQ(p.itemText(page::encodingId, p.selectedItem(page::encodingId)).view(), "Byte");
    gintegerInputFormat out;
    ASSERT_TRUE(p.apply(out));
    EXPECT_EQ(out.type(), gintegerType::byte);
}

} // namespace
