#pragma once

#include "registers/registerTables.h"
#include "registers/sources/legacyStation.h"
#include "registers/sources/ui/CSourcePane.h"
#include "registers/sources/ui/sourcePaneTestSupport.h"
#include "registers/ui/CRegisterDialog.h"
#include "registers/ui/registerDialogFixture.h"

#include <QComboBox>
#include <string>

// The register dialogs over the legacy station (legacyStation.h), with
// helpers to reach the source pane and its controls.
class legacyPaneTest : public registerDialogTest {
protected:
    void SetUp() override
    {
        registerDialogTest::SetUp();
        recordingMessages loading;
        ASSERT_EQ(loadStationText(legacyStationText, loading), 0) << loading.lastText();
    }

    // Loads a station file of the fixtures folder instead.
    void loadFixture(const char* name)
    {
        emptyAll();
        recordingMessages loading;
        std::string path = std::string(KORVEL_TEST_DATA_DIR) + "/registers/fixtures/" + name;
        ASSERT_EQ(loadObjectFile(gstrSlice(path.c_str()), false, false), 0) << loading.lastText();
    }

    static void emptyRegisters() { station::registers().deleteAll(); }

    static CSourcePane& pane(CDialog& d) { return paneOf(d); }

    // Chooses the source type in the dialog's combo.
    static void chooseType(CDialog& d, gsourceType::kind kind)
    {
        auto* combo = d.controlAs<QComboBox>(CRegisterDialog::sourceTypeId);
        combo->setCurrentIndex(combo->findData(kind));
    }

    // Selects the row of a pane's list or combo by its text.
    static void choose(CDialog& p, int id, const char* text)
    {
        for (int i = 0; i < p.itemCount(id); ++i) {
            if (p.itemText(id, i).view() == text)
                return p.selectItem(id, i);
        }
        ADD_FAILURE() << "no row " << text << " in " << id;
    }

    static std::string selected(CDialog& p, int id)
    {
        int row = p.selectedItem(id);
        return row < 0 ? "" : std::string(p.itemText(id, row).view());
    }

    // New register of the class: tag R, the type chosen, then the pane
    // script, then OK.
    gregister* newRegister(int classCode, gsourceType::kind kind, std::function<void(CDialog&, CSourcePane&)> fill)
    {
        return run(classCode, nullptr, nullptr, [=](CDialog& d) {
            d.setControlText(CRegisterDialog::tagId, "R");
            chooseType(d, kind);
            fill(d, pane(d));
            d.sendCommand(IDOK);
        });
    }
};
