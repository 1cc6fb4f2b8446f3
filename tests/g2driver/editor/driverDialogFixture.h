/*
 * Shared ground for the tests that run driver dialogs: a loaded station, temporary settings and a
 * responder that plays the user. Scripts are queued in the responder first and run once a modal
 * dialog is open. To check a whole station, saved writes it to the temporary folder and returns
 * the bytes, which a test can compare with expected.
 */
#pragma once

#include "g2driver/editor/CEditG2DeviceDriverDialog.h"
#include "g2driver/model/g2driverTables.h"
#include "g2driver/model/g2driverTestSupport.h"
#include "platform/CDialog.h"
#include "platform/recordingResponder.h"
#include "platform/settingsStore.h"
#include "store/stationFile.h"
#include "support/ui/temporarySettings.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The meter station of the model tests loaded into an empty station, with
// settings of the test's own and a user who answers from the test's scripts.
class driverDialogTest : public emptyStation {
protected:
    void SetUp() override
    {
        emptyStation::SetUp();
        ASSERT_EQ(loadObjectFile(gstrSlice(g2Fixture("meter.stn").c_str()), false, false), gloadError::none);
        // Cleared after loading, so that a later 1 comes from the test's own actions.
        stationState().modified = 0;
    }

    // Looked up on each call, so it gives null once the driver has been deleted.
    g2driver* meter() const { return station::g2Drivers().find("Meter"); }
    std::string saved()
    {
        std::string out = folder.path("out.stn");
        EXPECT_EQ(saveObjectFile(gstrSlice(out.c_str()), false), gsaveError::none);
        return fileBytes(out);
    }
    static std::string expected() { return fileBytes(g2Fixture("meter.expected.stn")); }

    // Runs the driver dialog; the script drives it after it has opened.
    int runDriverDialog(g2driver* source, g2driver* target, std::function<void(CEditG2DeviceDriverDialog&)> script,
                        std::source_location where = std::source_location::current())
    {
        // Queued before DoModal, which returns only when the dialog has closed. The default
        // argument makes where the calling line in the test.
        user.scripts.push_back([script](CEditG2DeviceDriverDialog& d) { script(d); }, where);
        CEditG2DeviceDriverDialog dialog(source, target, nullptr);
        return dialog.DoModal();
    }

    static std::vector<std::string> items(const CDialog& d, int id)
    {
        std::vector<std::string> out;
        for (int i = 0; i < d.itemCount(id); ++i)
            out.emplace_back(d.itemText(id, i).view());
        return out;
    }
    static int indexOf(const CDialog& d, int id, const char* text)
    {
        // The first match wins, and -1 means that no item has this text.
        for (int i = 0; i < d.itemCount(id); ++i) {
            if (d.itemText(id, i).view() == text)
                return i;
        }
        return -1;
    }
    static void select(CDialog& d, int id, const char* text)
    {
        int index = indexOf(d, id, text);
        // ASSERT leaves only this helper, so -1 never reaches selectItem, but the calling test
        // goes on.
        ASSERT_GE(index, 0) << text;
        d.selectItem(id, index);
    }
    std::vector<std::string> messageTexts() const
    {
        std::vector<std::string> out;
        for (const shownMessage& m : user.messages)
            out.push_back(m.text);
        return out;
    }

    // Members are built in this order, and before SetUp runs, so the temporary settings are in
    // place when the station is loaded.
    temporarySettings temp;
    recordingResponder user;
    tempFolder folder;
};
