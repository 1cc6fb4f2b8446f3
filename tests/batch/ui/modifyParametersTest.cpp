/*
 * Exercises replacing, duplicating and deleting legacy parameters through their batch dialog. Each
 * test sets the find and replace texts, turns on some scopes, selects tags and sends a command,
 * then reads the parameters back from the global table and the messages from the recorded user.
 * Answers and scripts for questions and nested dialogs must be queued before the command that
 * raises them.
 */
#include "batchUiFixture.h"

#include "batch/ui/CModifyParametersDialog.h"
#include "legacy/glegacyParameter.h"
#include "legacy/legacyTables.h"

namespace {

using dialog = CModifyParametersDialog;
// The scopes this dialog offers; a test passes them along with those it wants on.
constexpr std::initializer_list<int> allScopes{dialog::namesId, dialog::defaultValuesId};

class modifyParameters : public batchUi {
protected:
    static glegacyParameter* parameter(const char* tag) { return station::legacyParameters().find(tag); }
    static std::string value(const char* tag) { return text(parameter(tag)->getDefaultValue()); }
};

TEST_F(modifyParameters, DefaultValuesEveryOccurrence)
{
    auto d = opened<dialog>();
    EXPECT_EQ(d->windowTitle().toStdString(), "Modify/Duplicate Parameters");
    setFind(*d, "0", "1", false, true);
    scopes(*d, allScopes, {dialog::defaultValuesId});
    selectTags(*d, {"P1"});
    d->sendCommand(dialog::replaceAllId);
    // The value starts as 100, so both zeros become 1 and the message counts two replacements in
    // one parameter.
    EXPECT_EQ(value("P1"), "111");
    EXPECT_EQ(user.lastMessage().text, "\"0\" was replaced 2 times.");

    setFind(*d, "0", "5", true, true);
    selectTags(*d, {"P2"});
    d->sendCommand(dialog::replaceAllId);
    EXPECT_EQ(value("P2"), "1 5");
    // The names scope is off, so the title stays as it was.
    EXPECT_EQ(text(parameter("P2")->getTitle(false)), "Second");
}

TEST_F(modifyParameters, NamesOfUntitledParametersWithoutTheFindText)
{
    // Takes the place of the fixture's parameters: neither of these has a title, nor P1 in its
    // tag.
    loadStation("PARAMETER Speed\nEND\nPARAMETER Rate\nEND\n");
    auto d = opened<dialog>();
    setFind(*d, "P1", "Q", false, true);
    scopes(*d, allScopes, {dialog::namesId});
    selectTags(*d, {"Speed", "Rate"});
    d->sendCommand(dialog::replaceAllId);
    // A name that falls back on the tag must not be stored as a title when nothing was replaced.
    EXPECT_FALSE(parameter("Speed")->hasTitle());
    EXPECT_FALSE(parameter("Rate")->hasTitle());
    EXPECT_EQ(user.lastMessage().text, "\"P1\" not found.");
    EXPECT_EQ(user.lastMessage().icon, gicon::warning);
    EXPECT_EQ(stationState().modified, 0);
}

TEST_F(modifyParameters, DuplicateAppliesTheScopesToCopies)
{
    auto d = opened<dialog>();
    setFind(*d, "1", "3", false, true);
    scopes(*d, allScopes, {dialog::defaultValuesId});
    selectTags(*d, {"P1", "P2"});
    // P2 has no 1 in its tag: the log is shown and accepted.
    user.scripts.push_back([](CDialog& log) { log.sendCommand(IDOK); });
    d->sendCommand(dialog::duplicateId);
    ASSERT_NE(parameter("P3"), nullptr);
    // The tag takes the replacement although just the default values scope is on: P1 gives P3, and
    // 100 gives 300 in the copy while the original keeps 100.
    EXPECT_EQ(value("P3"), "300");
    EXPECT_EQ(value("P1"), "100");
    // With the names scope off the copied title still reads P1.
    EXPECT_EQ(text(parameter("P3")->getTitle(true)), "P1");
    EXPECT_EQ(user.lastMessage().promptId, 20164);
    ASSERT_EQ(user.dialogs.size(), 1u);
    EXPECT_EQ(user.dialogs[0].templateId, 568);
}

TEST_F(modifyParameters, DeleteAll)
{
    auto d = opened<dialog>();
    selectTags(*d, {"P1", "P2"});
    user.answers.push_back(ganswer::ok);
    d->sendCommand(dialog::deleteAllId);
    // The question is the first message, hence front() and not lastMessage().
    EXPECT_EQ(user.messages.front().text, "Are you sure you want to delete both selected parameters?");
    EXPECT_EQ(parameter("P1"), nullptr);
    EXPECT_EQ(d->list().rowCount(), 0);
    EXPECT_EQ(stationState().modified, 1);
}

} // namespace
