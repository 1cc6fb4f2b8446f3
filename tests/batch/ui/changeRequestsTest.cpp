/*
 * Checks bulk changes to SABus requests: which scope reaches which part of a request, what happens
 * when a new name leads to an unsuitable register, and how requests are duplicated and deleted.
 * Parts without a direct getter in these tests are checked by searching the text the request
 * writes to a station file. Several tests send more than one command to the same dialog and rely
 * on the selection staying in place.
 */
#include "batchUiFixture.h"

#include "batch/ui/CChangeRequestsDialog.h"
#include "sabus/gsabusRequest.h"
#include "sabus/sabusTables.h"

#include <QPlainTextEdit>

namespace {

using dialog = CChangeRequestsDialog;
constexpr std::initializer_list<int> allScopes{dialog::namesId,           dialog::fixedParametersId,
                                               dialog::queryRegistersId,  dialog::queryProgramsId,
                                               dialog::queryArgumentsId,  dialog::commandProgramsId,
                                               dialog::commandArgumentsId};

class changeRequests : public batchUi {
protected:
    // Replaces the batch station with a small one, because loading empties the station first. Q1
    // has fixed parameters and reads a digital register; Level1 is an analog register, there to be
    // the wrong class.
    void SetUp() override
    {
        batchUi::SetUp();
        loadStation("DIGITAL_REG Mode1\nEND\nANALOG_REG Level1\nEND\n"
                    "REQUEST Q1\n\tOPCODE\t\tL\n\tPARAMETERS\tAA\n\tTYPE\t\tQUERY\n"
                    "\t\tDATA\t\tDIGITAL NUMBER\n\t\t\tREGISTER\tMode1\n\t\t\tFORMAT\t\t16, 4\n\t\tEND\n\tEND\nEND\n"
                    "REQUEST Q2\n\tOPCODE\t\tM\n\tTYPE\t\tQUERY\n\t\tDATA\t\tFIXED STRING\n\t\t\tSTRING\t\tOK\n"
                    "\t\tEND\n\tEND\nEND\n");
    }
    static gsabusRequest* request(const char* tag) { return station::requests().find(tag); }
};

TEST_F(changeRequests, SetAllAndClearAll)
{
    auto d = opened<dialog>();
    EXPECT_EQ(d->windowTitle().toStdString(), "Change/Duplicate SABus Requests");
    // A find text and a selection are in place before the boxes change, so Replace All depends on
    // the scopes alone.
    d->setControlText(dialog::findId, "Q");
    selectTags(*d, {"Q1"});
    d->sendCommand(dialog::clearAllId);
    for (int id : allScopes)
        EXPECT_FALSE(d->isChecked(id)) << id;
    EXPECT_FALSE(d->isControlEnabled(dialog::replaceAllId));
    d->sendCommand(dialog::setAllId);
    for (int id : allScopes)
        EXPECT_TRUE(d->isChecked(id)) << id;
    EXPECT_TRUE(d->isControlEnabled(dialog::replaceAllId));
}

TEST_F(changeRequests, FixedParametersAndRegistersOfTheWrongClass)
{
    auto d = opened<dialog>();
    setFind(*d, "A", "B", false, true);
    scopes(*d, allScopes, {dialog::fixedParametersId});
    selectTags(*d, {"Q1"});
    d->sendCommand(dialog::replaceAllId);
    // Both letters of AA are replaced, and the message counts occurrences, not requests: 2 for a
    // single request.
    EXPECT_EQ(text(request("Q1")->getParameter(0)), "BB");
    EXPECT_EQ(user.lastMessage().text, "\"A\" was replaced 2 times.");

    // Turns Mode1 into Level1, which exists but is analog, while the query needs a digital
    // register. The dialog logs this and keeps Mode1, so the request never refers to a register it
    // cannot use.
    setFind(*d, "Mode", "Level", false, true);
    scopes(*d, allScopes, {dialog::queryRegistersId});
    std::string log;
    user.scripts.push_back([&log](CDialog& w) {
        log = text(fromUiText(w.findChild<QPlainTextEdit*>()->toPlainText()));
        w.sendCommand(IDOK);
    });
    d->sendCommand(dialog::replaceAllId);
    EXPECT_EQ(log, "The register Level1 specified by Q1 is not a digital register: retained register Mode1");
    EXPECT_EQ(user.lastMessage().promptId, 20155);
    EXPECT_NE(written(*request("Q1")).find("REGISTER\tMode1"), std::string::npos);
}

// The command's program is renamed only where its scope is checked.
TEST_F(changeRequests, CommandProgramsFollowTheirScope)
{
    // Both programs exist, so SetLevel can become SetMode as soon as the scope allows it.
    loadStation("PROGRAM SetLevel\nEND\nPROGRAM SetMode\nEND\n"
                "REQUEST C1\n\tOPCODE\t\tS\n\tTYPE\t\tCOMMAND\n\t\tPROGRAM\t\tSetLevel\n\tEND\nEND\n");
    auto d = opened<dialog>();
    setFind(*d, "Level", "Mode", false, true);
    selectTags(*d, {"C1"});
    // Names is checked instead of no scope at all, so that Replace All is enabled and really runs
    // without touching the program.
    scopes(*d, allScopes, {dialog::namesId});
    d->sendCommand(dialog::replaceAllId);
    EXPECT_NE(written(*request("C1")).find("PROGRAM\t\tSetLevel"), std::string::npos);

    scopes(*d, allScopes, {dialog::commandProgramsId});
    d->sendCommand(dialog::replaceAllId);
    EXPECT_NE(written(*request("C1")).find("PROGRAM\t\tSetMode"), std::string::npos) << written(*request("C1"));
}

TEST_F(changeRequests, DuplicateKeepsTheOpcodeAndDeleteAllDeletesEvery)
{
    auto d = opened<dialog>();
    setFind(*d, "Q", "R", false, true);
    scopes(*d, allScopes, {});
    selectTags(*d, {"Q1"});
    d->sendCommand(dialog::duplicateId);
    ASSERT_NE(request("R1"), nullptr);
    // R1 keeps the opcode L of Q1, although both requests are now in the station.
    EXPECT_EQ(request("R1")->getOpcode(), 'L');
    EXPECT_EQ(user.lastMessage().text, "One new SABus request was created.");

    selectTags(*d, {"Q1", "Q2", "R1"});
    user.messages.clear();
    user.answers.push_back(ganswer::ok);
    d->sendCommand(dialog::deleteAllId);
    EXPECT_EQ(station::requests().count(), 0);
    // The question is the sole message: when every selected request is deleted, no report follows.
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.lastMessage().text, "Are you sure you want to delete all 3 selected SABus requests?");
    // Still 1 after a duplication and a deletion, so the value marks a changed station and does
    // not count commands.
    EXPECT_EQ(stationState().modified, 1);
}

} // namespace
