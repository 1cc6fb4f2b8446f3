#include "registers/sources/ui/sourcePaneTestSupport.h"
#include "registers/ui/CEditAnalogRegisterDialog.h"
#include "registers/ui/CLogStringsTabDialog.h"
#include "registers/ui/CValueLogPane.h"
#include "registers/ui/CValueLogStringsPane.h"

#include <QLineEdit>

namespace {

// A register whose legacy parameter is gone from the station: the source's
// own pane has nothing to offer, so the dialog carries the source as it is.
std::string withGoneParameter(const char* head)
{
    return std::string(head) + "SOURCE PARAMETER\nPARAMETER Speed\nEND\nEND\n";
}

// The carried source adds no empty room: the dialog ends a margin below
// its lowest control.
TEST_F(registerDialogTest, CarriedSourceLeavesNoEmptyRoomBelow)
{
    gregister* reg = loadRegister(withGoneParameter("BISTATE_REG B\nLEVEL NONE\n")).reg;
    std::string before = writtenRegister(*reg);
    run(1, reg, reg, [](CDialog& d) {
        QWidget& pane = paneOf(d);
        int lowest = 0;
        for (QWidget* w : d.findChildren<QWidget*>()) {
            if (w != &pane && w->isVisibleTo(&d))
                lowest = std::max(lowest, w->mapTo(&d, QPoint(0, w->height())).y());
        }
        EXPECT_LT(d.height() - lowest, 3 * d.fontMetrics().height());
        d.sendCommand(IDOK);
    });
    ASSERT_FALSE(user.messages.empty());
    EXPECT_EQ(user.messages.front().promptId, 10185);
    EXPECT_EQ(writtenRegister(*reg), before);
}

// The parameter's one value is the register's size, shown read-only.
TEST_F(registerDialogTest, CarriedSourceThatSuppliesOneValueKeepsTheSizeReadOnly)
{
    gregister* reg = loadRegister(withGoneParameter("ANALOG_REG A\nLEVEL NONE\n")).reg;
    std::string before = writtenRegister(*reg);
    run(3, reg, reg, [](CDialog& d) {
        EXPECT_TRUE(d.controlAs<QLineEdit>(CEditAnalogRegisterDialog::sizeId)->isReadOnly());
        EXPECT_EQ(d.controlText(CEditAnalogRegisterDialog::sizeId).view(), "1");
        d.sendCommand(IDOK);
    });
    EXPECT_EQ(writtenRegister(*reg), before);
}

// A carried source that names no values leaves the sample of other values
// its number, "Use value names" checked or not.
TEST_F(registerDialogTest, CarriedSourceWithoutValueNamesShowsTheNumberInTheSample)
{
    gregister* reg = loadRegister(withGoneParameter("DIGITAL_REG Pump\nLEVEL NONE\nVALUE_LOG_INFO\nVALUES ALL\n"
                                                    "PREFIX \"% at \"\nSUFFIX !\nEND\n"))
                         .reg;
    run(2, reg, reg, [this](CDialog& d) {
        user.scripts.push_front([](CDialog& tabs) {
            CDialog& values = dynamic_cast<CLogStringsTabDialog&>(tabs).valuePane();
            for (int click = 0; click < 2; ++click) {
                SCOPED_TRACE(values.isChecked(CValueLogStringsPane::useNamesId));
                EXPECT_EQ(values.controlText(CValueLogStringsPane::sampleId).view(), "Pump at 720!");
                clickButton(values, CValueLogStringsPane::useNamesId);
            }
            tabs.sendCommand(IDCANCEL);
        });
        d.sendCommand(CRegisterDialog::logStringsId);
        d.sendCommand(IDCANCEL);
    });
}

} // namespace
