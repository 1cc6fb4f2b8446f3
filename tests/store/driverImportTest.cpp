/*
 * Checks that importing a driver moves the same object from the library's table into the station's
 * table of its kind, so pointers to it stay good. A tag already taken there gets the first free
 * number, counted from 2.
 */
#include "g2driver/model/g2driver.h"
#include "g2driver/model/g2driverTables.h"
#include "legacy/glegacyDriver.h"
#include "legacy/legacyTables.h"
#include "storeTestSupport.h"

namespace {

using driverImport = emptyStation;

TEST_F(driverImport, DriverMovesUnderTheFirstFreeNumberedTag)
{
    // PLC and PLC-2 are both taken, so the import has to go on to PLC-3; Meter clashes with
    // nothing and keeps its tag.
    station::g2Drivers().define("PLC");
    station::g2Drivers().define("PLC-2");
    g2driver* first = driverLibrary::g2Drivers().define("PLC");
    first->setTitle("Imported PLC");
    first->setLibraryFlag(1);
    g2driver* fresh = driverLibrary::g2Drivers().define("Meter");

    first->importIntoStation();
    EXPECT_EQ(first->getTag().view(), "PLC-3");
    EXPECT_EQ(station::g2Drivers().find("PLC-3"), first);
    EXPECT_EQ(first->getTitle(false).view(), "Imported PLC");
    EXPECT_EQ(first->getLibraryFlag(), 0);
    EXPECT_EQ(stationState().modified, 1);
    EXPECT_EQ(driverLibrary::g2Drivers().count(), 1);

    fresh->importIntoStation();
    EXPECT_EQ(station::g2Drivers().find("Meter"), fresh);
    EXPECT_EQ(driverLibrary::g2Drivers().count(), 0);
}

TEST_F(driverImport, LegacyDriverGoesToTheLegacyTable)
{
    station::legacyDrivers().define("Old");
    glegacyDriver* driver = driverLibrary::legacyDrivers().define("Old");
    driver->importIntoStation();
    EXPECT_EQ(driver->getTag().view(), "Old-2");
    EXPECT_EQ(station::legacyDrivers().find("Old-2"), driver);
    EXPECT_EQ(driverLibrary::legacyDrivers().count(), 0);
    // The other kind's table must stay empty.
    EXPECT_EQ(station::g2Drivers().count(), 0);
}

} // namespace
