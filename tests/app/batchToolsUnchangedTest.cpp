// The batch tools over every station file of the tests, with a find text
// that occurs nowhere and every scope on: Find All Tags finds nothing,
// Replace All over every object replaces nothing, says so, and leaves the
// station as it was: its save, byte for byte, and its modified flag.
#include "sweepSupport.h"

#include "batch/ui/CBatchListDialog.h"
#include "batch/ui/CChangeProgramsDialog.h"
#include "batch/ui/CChangeRequestsDialog.h"
#include "batch/ui/CChangeScreenObjectsDialog.h"
#include "batch/ui/CModifyParametersDialog.h"
#include "batch/ui/CModifyRegistersDialog.h"
#include "legacy/legacyTables.h"
#include "screens/model/screenTables.h"
#include "shell/CObjectListCtrl.h"
#include "screens/model/fscreen.h"
#include "screens/model/ggraphObject.h"
#include "store/gstationState.h"

#include <QCheckBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace {

constexpr const char* nowhere = "qzxNowhereXzq";

// Each list tool, with the messages of a Find All Tags and of a Replace All
// that found nothing.
struct listTool {
    const char* name;
    std::function<std::unique_ptr<CBatchListDialog>()> open;
    int foundNone;
    int replacedNone;
};

const listTool listTools[] = {
    {"Modify/Duplicate Registers",
     [] { return std::make_unique<CModifyRegistersDialog>(station::legacyDrivers().count() > 0); }, 10192, 20154},
    {"Change Programs", [] { return std::make_unique<CChangeProgramsDialog>(); }, 10190, 20155},
    {"Modify Parameters", [] { return std::make_unique<CModifyParametersDialog>(); }, 10184, 20155},
    {"SABus requests", [] { return std::make_unique<CChangeRequestsDialog>(); }, 10496, 20155},
};

// Options that change sources without a find text: moving them to another
// port, or their data-buffer offsets by an amount.
const std::set<int> optionsWithoutFindText = {CModifyRegistersDialog::portsId, CModifyRegistersDialog::offsetsId};

// The find fields of the dialogs and the replacement beside each.
const std::pair<int, int> findFields[] = {
    {CBatchListDialog::findId, CBatchListDialog::replaceId},
    {CModifyRegistersDialog::deviceFindId, CModifyRegistersDialog::deviceReplaceId},
    {CModifyRegistersDialog::objectFindId, CModifyRegistersDialog::objectReplaceId},
};

// Every box checked as a user clicks it, the matching options the widest
// (any case, any part of a word), the find texts nowhere.
void widestSearchForNowhere(CDialog& d)
{
    for (QCheckBox* box : d.findChildren<QCheckBox*>()) {
        int id = CDialog::controlId(box);
        bool narrows = id == CBatchListDialog::matchCaseId || id == CBatchListDialog::wholeWordId
                       || id == CModifyRegistersDialog::deviceMatchCaseId
                       || id == CModifyRegistersDialog::deviceWholeWordId
                       || id == CModifyRegistersDialog::objectMatchCaseId
                       || id == CModifyRegistersDialog::objectWholeWordId;
        bool wanted = !narrows && optionsWithoutFindText.count(id) == 0;
        if (box->isChecked() != wanted && box->isEnabled())
            box->click();
    }
    for (auto [find, replace] : findFields) {
        if (d.control(find)) {
            d.setControlText(find, nowhere);
            d.setControlText(replace, "replaced");
        }
    }
}

class batchToolsUnchanged : public sweepTest {
protected:
    void checkListTool(const listTool& tool)
    {
        std::unique_ptr<CBatchListDialog> d = tool.open();
        d->ensureInitialized();
        if (d->list().rowCount() == 0)
            return;
        std::string what = file_ + ": " + tool.name;
        widestSearchForNowhere(*d);
        size_t shown = user.messages.size();
        size_t runs = user.dialogs.size();
        d->controlAs<QPushButton>(CBatchListDialog::findTagsId)->click();
        EXPECT_TRUE(d->selectedObjects().empty()) << what;
        d->list().selectAll();
        ASSERT_TRUE(d->isControlEnabled(CBatchListDialog::replaceAllId)) << what;
        d->controlAs<QPushButton>(CBatchListDialog::replaceAllId)->click();
        std::string expected = std::to_string(tool.foundNone) + "," + std::to_string(tool.replacedNone) + ",";
        std::string ids;
        for (size_t i = shown; i < user.messages.size(); ++i)
            ids += std::to_string(user.messages[i].promptId) + ",";
        EXPECT_EQ(ids, expected) << what << ": " << messagesSince(shown);
        EXPECT_EQ(user.dialogs.size(), runs) << what << ": a log was shown";
        checkUnchanged(what);
    }

    void checkUnchanged(const std::string& what)
    {
        std::string after = saved(false);
        EXPECT_TRUE(after == before_) << what << " changed the file:\n" << changedLines(before_, after);
        EXPECT_EQ(stationState().modified, 0) << what;
        before_ = after;
        stationState().modified = 0;
        ++runs_;
    }

    void checkScreenObjects(fscreen& screen)
    {
        if (!screen.firstObject())
            return;
        screen.emptySelection();
        for (ggraphObject* object = screen.firstObject(); object; object = object->getNext())
            screen.selectObject(object);
        screen.gatherSelection();
        CChangeScreenObjectsDialog d(screen);
        d.ensureInitialized();
        widestSearchForNowhere(d);
        size_t shown = user.messages.size();
        ASSERT_TRUE(d.isControlEnabled(CChangeScreenObjectsDialog::replaceAllId));
        d.controlAs<QPushButton>(CChangeScreenObjectsDialog::replaceAllId)->click();
        std::string what = file_ + ": Change Screen Objects of " + std::string(screen.getTag().view());
        // Nothing found is said once: 20155 "... not found."
        EXPECT_EQ(user.messages.size(), shown + 1) << what << ": " << messagesSince(shown);
        if (user.messages.size() == shown + 1) {
            EXPECT_EQ(user.messages.back().promptId, 20155) << what;
        }
        screen.emptySelection();
        checkUnchanged(what);
    }

    void check(const sweepFile& file)
    {
        if (file.library)
            return;
        file_ = file.name();
        if (!loaded(load(file.path.string(), false)))
            return;
        user.messages.clear();
        before_ = saved(false);
        stationState().modified = 0;
        for (const listTool& tool : listTools)
            checkListTool(tool);
        for (fscreen* screen : entriesOf(station::screens()))
            checkScreenObjects(*screen);
        user.messages.clear();
    }

    std::string file_;
    std::string before_;
    int runs_ = 0;
};

TEST_F(batchToolsUnchanged, AFindTextThatOccursNowhereChangesNothing)
{
    for (const sweepFile& file : sweepFiles())
        check(file);
    EXPECT_GE(runs_, 40);
}

} // namespace
