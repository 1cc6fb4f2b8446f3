/*
 * Exercises the dialog that copies the source of one register to others. A small station is loaded
 * before each test; rows are then picked in the From and To lists, the copy command is sent, and
 * the outcome is read from the controls, the messages, the registers' written fields and the
 * modified value. The registers live in one global table, so what the dialog changes is seen
 * through a lookup by tag.
 */
#include "batchUiFixture.h"

#include "batch/ui/CCopyRegisterSourcesDialog.h"
#include "registers/gregister.h"
#include "registers/registerTables.h"
#include "shell/CIconListBox.h"

namespace {

using dialog = CCopyRegisterSourcesDialog;

class copyRegisterSources : public batchUi {
protected:
    void SetUp() override
    {
        batchUi::SetUp();
        // Flow1 and Flow3 differ in address, so the address in a register's written fields tells
        // whose source it holds. Flow2 and Flow4 have no source yet, and Mode1 is the one register
        // of another class.
        loadStation("ANALOG_REG Flow1\n\tSOURCE\t\tNETWORK2\n\t\tREGISTER\tFLOW\n\t\tADDRESS\t\t10.0.0.2\n\tEND\nEND\n"
                    "ANALOG_REG Flow2\nEND\n"
                    "ANALOG_REG Flow3\n\tSOURCE\t\tNETWORK2\n\t\tREGISTER\tOTHER\n\t\tADDRESS\t\t10.0.0.3\n\tEND\nEND\n"
                    "ANALOG_REG Flow4\nEND\nDIGITAL_REG Mode1\nEND\n");
    }
    static gregister* reg(const char* tag) { return station::registers().find(tag); }
    // Replaces the selection by the rows whose whole text equals one of the names. front() needs a
    // match, so each name must stand in the list when this is called.
    static void pick(CRegisterListBox* list, std::initializer_list<const char*> names)
    {
        list->clearSelection();
        QAbstractItemModel& rows = *list->model();
        for (const char* name : names) {
            QModelIndexList found = rows.match(rows.index(0, 0), Qt::DisplayRole, QString::fromLatin1(name), 1,
                                               Qt::MatchExactly);
            list->selectionModel()->select(found.front(), QItemSelectionModel::Select);
        }
    }
    static CRegisterListBox* from(dialog& d) { return dynamic_cast<CRegisterListBox*>(d.control(dialog::fromId)); }
    static CRegisterListBox* to(dialog& d) { return dynamic_cast<CRegisterListBox*>(d.control(dialog::toId)); }
};

TEST_F(copyRegisterSources, FromChoosesTheClassOffered)
{
    auto d = opened<dialog>();
    EXPECT_EQ(from(*d)->count(), 5);
    EXPECT_EQ(to(*d)->count(), 0);
    EXPECT_FALSE(d->isControlShown(dialog::kindTextId));
    EXPECT_FALSE(d->isControlEnabled(dialog::copyId));

    pick(from(*d), {"Flow1"});
    EXPECT_TRUE(d->isControlShown(dialog::kindTextId));
    EXPECT_EQ(text(d->controlText(dialog::kindTextId)), "Remote register value source");
    // The four analog registers, Flow1 itself among them; the digital Mode1 is not offered.
    EXPECT_EQ(to(*d)->count(), 4);
    pick(to(*d), {"Flow2"});
    EXPECT_TRUE(d->isControlEnabled(dialog::copyId));
    // Another register of the same class keeps the To list and its choice.
    pick(from(*d), {"Flow3"});
    EXPECT_EQ(to(*d)->selectionModel()->selectedRows().size(), 1);
    EXPECT_TRUE(d->isControlEnabled(dialog::copyId));

    // Without a source: nothing to copy.
    pick(from(*d), {"Mode1"});
    EXPECT_EQ(text(d->controlText(dialog::kindTextId)), "<No source>");
    EXPECT_EQ(to(*d)->count(), 0);
    EXPECT_FALSE(d->isControlEnabled(dialog::copyId));
}

TEST_F(copyRegisterSources, CopyAsksBeforeReplacingSources)
{
    auto d = opened<dialog>();
    pick(from(*d), {"Flow1"});
    pick(to(*d), {"Flow2", "Flow4"});
    d->sendCommand(dialog::copyId);
    // Neither target had a source, so the report is the single message and no question came before
    // it.
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.lastMessage().text, "The source was copied to 2 registers.");
    EXPECT_EQ(reg("Flow4")->sourceTypeCode(), gsourceType::remoteRegister);
    EXPECT_NE(written(*reg("Flow4")).find("10.0.0.2"), std::string::npos);
    EXPECT_EQ(stationState().modified, 1);

    stationState().modified = 0;
    pick(to(*d), {"Flow3"});
    d->sendCommand(dialog::copyId); // Cancel
    // Flow3 has a source of its own, so the command asks first; with no answer queued nothing is
    // replaced.
    EXPECT_EQ(user.lastMessage().promptId, 10267);
    EXPECT_NE(written(*reg("Flow3")).find("10.0.0.3"), std::string::npos);
    EXPECT_EQ(stationState().modified, 0);

    // The From register among the targets is counted and left alone.
    pick(to(*d), {"Flow1", "Flow3"});
    // The answer is queued beforehand because the question comes up inside sendCommand.
    user.answers.push_back(ganswer::ok);
    d->sendCommand(dialog::copyId);
    EXPECT_NE(written(*reg("Flow3")).find("10.0.0.2"), std::string::npos);
    EXPECT_NE(written(*reg("Flow1")).find("10.0.0.2"), std::string::npos);
    EXPECT_EQ(user.lastMessage().text, "The source was copied to 2 registers.");
}

} // namespace
