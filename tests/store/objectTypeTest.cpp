/*
 * Checks the registry of object types: the order it is walked in, lookup by keyword, defining
 * objects through a type, and the questions asked of a whole station or library, such as what is
 * referenced but undefined. Types may share one table, and several tests rest on that: a name
 * taken by an analog register is taken for a bistate one too. The last test leaves the registry
 * aside and checks the holder that gives out a subsystem's types once they are installed.
 */
#include "store/gobjectType.h"

#include "foundation/gfault.h"
#include "foundation/jhashIterator.h"
#include "g2driver/model/g2driver.h"
#include "g2driver/model/g2driverTables.h"
#include "legacy/glegacyMask.h"
#include "legacy/legacyTables.h"
#include "ports/portTables.h"
#include "registers/gregister.h"
#include "registers/registerTables.h"
#include "scl/gsclProgram.h"
#include "scl/sclTables.h"
#include "screens/model/fscreen.h"
#include "screens/model/screenTables.h"
#include "store/gtitledObject.h"
#include "store/stationTables.h"
#include "storeTestSupport.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using objectType = emptyStation;

TEST_F(objectType, RegistryIteratesInTheFixedSaveOrder)
{
    std::vector<std::string> order;
    // The expected list is compared whole, so a type added, dropped or moved in the registry fails
    // here.
    jhashTypedIterator<gobjectType> it(objectTypeRegistry());
    gobjectType* type = nullptr;
    while (it.get(type))
        order.emplace_back(type->keyword().view());
    EXPECT_EQ(order, (std::vector<std::string>{"MASK", "ANALOG_REG", "PORT", "IMAGE", "DRIVER", "REQUEST",
                                               "BISTATE_REG", "STRING_REG", "PROGRAM", "DIGITAL_REG", "G2DRIVER",
                                               "SCREEN", "PARAMETER"}));
}

TEST_F(objectType, LookupIgnoresCaseAndKnowsOnlyTypeKeywords)
{
    EXPECT_EQ(objectTypeRegistry().find("mask"), &objectTypes::legacyMask());
    EXPECT_EQ(objectTypeRegistry().find("MaSk"), &objectTypes::legacyMask());
    EXPECT_EQ(objectTypeRegistry().find("g2driver"), &objectTypes::g2Driver());
    // REGISTER is no type's keyword, although the register types share a table; each is found by
    // its own, such as DIGITAL_REG.
    EXPECT_EQ(objectTypeRegistry().find("REGISTER"), nullptr);
    EXPECT_EQ(objectTypes::digitalRegister().displayNameId(), 20177);
    EXPECT_TRUE(objectTypes::digitalRegister().sharesTable());
    EXPECT_EQ(&objectTypes::digitalRegister().stationTable(), &station::registers());
}

TEST_F(objectType, DefineObjectSetsKindAndLibraryFlag)
{
    gtitledObject* reg = objectTypes::analogRegister().defineObject("R1", false);
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(reg->getObjectType(), &objectTypes::analogRegister());
    EXPECT_EQ(gregister::classCode(*static_cast<gregister*>(reg)), 3);
    // The name is refused with null because R1 already stands defined in the table both types use.
    EXPECT_EQ(objectTypes::bistateRegister().defineObject("R1", false), nullptr);

    // A placeholder that a reference gave a kind keeps it: the loader
    // compares kinds after defining.
    station::registers().reference("R2")->setObjectType(objectTypes::digitalRegister());
    gtitledObject* r2 = objectTypes::stringRegister().defineObject("R2", false);
    ASSERT_NE(r2, nullptr);
    EXPECT_EQ(r2->getObjectType(), &objectTypes::digitalRegister());

    gtitledObject* d = objectTypes::g2Driver().defineObject("D", true);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->getLibraryFlag(), 1);
    // The flag chooses the table: with true the object goes into the driver library, and the
    // station's table of the same kind stays without it.
    EXPECT_NE(driverLibrary::g2Drivers().find("D"), nullptr);
    EXPECT_EQ(station::g2Drivers().find("D"), nullptr);
}

TEST_F(objectType, UndefinedObjectsAreListedOncePerTableInRegistryOrder)
{
    // The screen is referenced first, yet the expected text has mask, register, screen, as the
    // registry orders them.
    station::screens().reference("S 1");
    station::registers().reference("R")->setObjectType(objectTypes::stringRegister());
    station::legacyMasks().reference("M");
    station::programs().define("defined");
    driverLibrary::g2Drivers().reference("G");
    // Entries are appended to the text already there and each brings its own leading line break,
    // so the empty text below ends up starting with one.
    gstr station("Before:");
    listUndefinedObjects(station, false);
    EXPECT_EQ(station.view(), "Before:\n legacy data mask: \"M\"\n register: \"R\"\n screen: \"S 1\"");
    gstr library;
    listUndefinedObjects(library, true);
    EXPECT_EQ(library.view(), "\n device driver: \"G\"");
}

TEST_F(objectType, DriverObjectQuestions)
{
    // With no objects the first question holds, as nothing contradicts it, while the second needs
    // at least one driver object. A mask counts as one; the register added later makes only the
    // first question false.
    EXPECT_TRUE(holdsOnlyDriverObjects());
    EXPECT_FALSE(holdsDriverObjects());
    station::legacyMasks().define("M");
    EXPECT_TRUE(holdsOnlyDriverObjects());
    EXPECT_TRUE(holdsDriverObjects());
    station::registers().define("R");
    EXPECT_FALSE(holdsOnlyDriverObjects());
}

TEST_F(objectType, AKeywordInstalledTwiceIsAnInternalFault)
{
    // Another PORT would change where ports stand in a saved file.
    static gobjectType secondPort("port", station::serialPorts(), nullptr, false, 20173);
    // The lower-case "port" collides with PORT because keywords match without regard to case. The
    // lambda captures nothing and can name secondPort only because that is static.
    EXPECT_THAT([] { installObjectType(secondPort); },
                testing::ThrowsMessage<gfault>(testing::StrEq("object type installed twice in installObjectType()")));
    EXPECT_EQ(objectTypeRegistry().find("PORT"), &objectTypes::serialPort());
}

// A subsystem's tables and types, as it installs them.
struct oneTable {
    int bucketCount = 7;
};
// Constant initialisation makes the holder ready before any dynamic initialiser runs. Nothing here
// undoes an install, so the test's first check holds only until install() has run in this process.
constinit stationTables::installed<oneTable> oneTableTypes("one table used before its install");

TEST(installedTypes, AreAnInternalFaultBeforeTheInstallAndAfterASecondOne)
{
    EXPECT_THAT([] { return oneTableTypes->bucketCount; },
                testing::ThrowsMessage<gfault>(testing::StrEq("one table used before its install")));
    oneTableTypes.install();
    EXPECT_EQ(oneTableTypes->bucketCount, 7);
    EXPECT_THAT([] { oneTableTypes.install(); },
                testing::ThrowsMessage<gfault>(
                    testing::StrEq("object types installed twice in stationTables::installed::install()")));
}

} // namespace
