#include "registers/ui/indicatorSampleValues.h"

#include "platform/settingsStore.h"
#include "support/ui/temporarySettings.h"

#include <gtest/gtest.h>

namespace {

// The sample values the user set for indicators come back as set; a stored
// text that is not wholly a number of its kind gives the default.
TEST(indicatorSampleValues, StoredValuesAreReadAndOthersGiveTheDefaults)
{
    temporarySettings settings;
    EXPECT_EQ(indicatorDigitalValue(), 720u);
    EXPECT_DOUBLE_EQ(indicatorAnalogValue(), 1.53);
    EXPECT_TRUE(indicatorStringValue().isEmpty());

    writeProfileString("Settings", "DigitalValue", "123");
    writeProfileString("Settings", "AnalogValue", "-2.5E+3");
    writeProfileString("Settings", "StringValue", "Tank full");
    EXPECT_EQ(indicatorDigitalValue(), 123u);
    EXPECT_DOUBLE_EQ(indicatorAnalogValue(), -2500.0);
    EXPECT_EQ(std::string(indicatorStringValue().view()), "Tank full");

    writeProfileString("Settings", "DigitalValue", "12x");
    writeProfileString("Settings", "AnalogValue", "1.5 V");
    EXPECT_EQ(indicatorDigitalValue(), 720u);
    EXPECT_DOUBLE_EQ(indicatorAnalogValue(), 1.53);
}

} // namespace
