/*
 * Provides the fixture that clears the global station tables and state around a test, so objects
 * defined in one test cannot be found by the next.
 */
#pragma once

#include "g2driver/model/g2driverTables.h"
#include "legacy/legacyTables.h"
#include "ports/portTables.h"
#include "registers/registerTables.h"
#include "sabus/sabusTables.h"
#include "scl/sclTables.h"
#include "screens/model/gimage.h"
#include "screens/model/screenTables.h"
#include "store/gobjectType.h"
#include "store/gstationState.h"
#include "store/jhashDatabaseTable.h"
#include "storeFiles.h"

#include <gtest/gtest.h>

#include <vector>

// Every test of the store starts and ends with an empty station.
class emptyStation : public testing::Test {
protected:
    void SetUp() override { emptyAll(); }
    void TearDown() override { emptyAll(); }

    // Static and callable in mid-test, for instance between writing an object and reading it back.
    static void emptyAll()
    {
        for (const gobjectType* t : allTypes()) {
            t->stationTable().deleteAll();
            // The library table is optional for a type, unlike the station table.
            if (t->libraryTable())
                t->libraryTable()->deleteAll();
        }
        // Images a loaded station handed to the image table go with it.
        removeStationImages();
        // Comes last, so changes the deletions may make to the state are wiped too.
        stationState() = gstationState{};
    }

    // Kept by hand: objects of a type left out here would survive from test to test.
    static std::vector<const gobjectType*> allTypes()
    {
        return {&objectTypes::image(),           &objectTypes::screen(),          &objectTypes::legacyDriver(),
                &objectTypes::legacyMask(),      &objectTypes::bistateRegister(), &objectTypes::digitalRegister(),
                &objectTypes::analogRegister(),  &objectTypes::stringRegister(),  &objectTypes::serialPort(),
                &objectTypes::legacyParameter(), &objectTypes::program(),         &objectTypes::request(),
                &objectTypes::g2Driver()};
    }
};
