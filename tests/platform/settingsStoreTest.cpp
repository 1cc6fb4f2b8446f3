/*
 * Exercises the settings store against files in temporary folders, both through the profile
 * helpers and through direct reads and writes on a hive. The profile helpers write below a fixed
 * key in the user's hive, and the tests look at the same values from either side or in the file
 * itself. A temporarySettings object comes first in each test, before settings() is used, so that
 * the values come from its folders. Machine files are written as raw text, which lets the tests
 * check how the parser treats text the store did not write.
 */
#include "platform/settingsStore.h"

#include "support/ui/temporarySettings.h"

#include <gtest/gtest.h>

namespace {

const gstrSlice generalKey = "Software\\Korvel Viziveridizuva inc.\\K.O.R.V.E.L. Quillane\\General";

TEST(settingsStore, ProfileValuesRoundTripAndKeepBackslashedSections)
{
    temporarySettings temp;
    // Nothing is written yet, so the caller's default comes back.
    EXPECT_EQ(profileInt("Select Dialogs\\Registers", "PosX", -1), -1);
    EXPECT_TRUE(writeProfileInt("Select Dialogs\\Registers", "PosX", 512));
    EXPECT_TRUE(writeProfileInt("General", "MaximizeApp", 1));
    EXPECT_TRUE(writeProfileString("Settings", "Image Library", "/data/pictures.korvel-images"));

    EXPECT_EQ(profileInt("Select Dialogs\\Registers", "PosX", -1), 512);
    EXPECT_EQ(profileInt("General", "MaximizeApp", 0), 1);
    EXPECT_EQ(profileString("Settings", "Image Library", "").view(), "/data/pictures.korvel-images");
    // The relative section is placed below the profile key, and its backslashes stand single in
    // the header, not escaped as in a value.
    EXPECT_NE(temp.readUserFile().find(
                  "[Software\\Korvel Viziveridizuva inc.\\K.O.R.V.E.L. Quillane\\Select Dialogs\\Registers]\nPosX=512\n"),
              std::string::npos);
}

TEST(settingsStore, AwkwardTextRoundTrips)
{
    temporarySettings temp;
    // Blanks at both ends, a backslash, line breaks, a control byte and a non-ASCII byte would
    // each be lost or split the line if written raw.
    const char raw[] = " lead=\\back\nline\r\x01 \xE9 trail ";
    gstrSlice value(raw, sizeof raw - 1);
    // Unescaped, this name would look like a section header, break at its own equals sign and lose
    // its trailing blank.
    ASSERT_TRUE(settings().writeString(settingsHive::currentUser, generalKey, "[odd=name ", value));
    // The empty name is a valid one: it holds the key's default value, written as @ in a file.
    ASSERT_TRUE(settings().writeString(settingsHive::currentUser, generalKey, "", "default"));
    EXPECT_EQ(settings().readString(settingsHive::currentUser, generalKey, "[odd=name ")->view(), value.view());
    EXPECT_EQ(settings().readString(settingsHive::currentUser, generalKey, "")->view(), "default");
}

TEST(settingsStore, IntegersReadOnlyWhenWhole)
{
    temporarySettings temp;
    // Text up to 32 unsigned bits is accepted and wraps to int: 4294967295 - 4294967296 = -1, and
    // 2147483648 becomes INT32_MIN. 4294967296 needs a 33rd bit, so it gives no value, as do empty
    // text, trailing letters and hex.
    struct {
        const char* text;
        std::optional<int> expected;
    } cases[] = {
        {"12", 12}, {"-1", -1}, {"4294967295", -1}, {"2147483648", INT32_MIN},
        {"", std::nullopt}, {"12a", std::nullopt}, {"4294967296", std::nullopt}, {"0x10", std::nullopt},
    };
    for (const auto& c : cases) {
        // Stored as a string so that readInt meets the exact text, including forms writeInt would
        // not produce.
        settings().writeString(settingsHive::currentUser, generalKey, "v", c.text);
        EXPECT_EQ(settings().readInt(settingsHive::currentUser, generalKey, "v"), c.expected) << c.text;
    }
}

TEST(settingsStore, KeyExistsForTheKeyAndForKeysBelowIt)
{
    temporarySettings temp;
    EXPECT_FALSE(settings().keyExists(settingsHive::currentUser, profileKey));
    writeProfileInt("General", "WarnNewLogStrings", 0);
    EXPECT_TRUE(settings().keyExists(settingsHive::currentUser, profileKey));
    // Neither key holds a value of its own; both exist only through the General section below
    // them.
    EXPECT_TRUE(settings().keyExists(settingsHive::currentUser, companyKey));
    // A key whose name merely starts with the same letters is another key.
    EXPECT_FALSE(settings().keyExists(settingsHive::currentUser, "Software\\Korvel"));
    // Letter case makes another key.
    EXPECT_FALSE(settings().keyExists(settingsHive::currentUser, "Software\\Korvel Viziveridizuva Inc."));
}

TEST(settingsStore, MachineHiveIsReadOnly)
{
    temporarySettings temp;
    // CRLF line ends, a comment line and blanks around the name and value must all be dropped on
    // reading.
    temp.writeMachineFile("HKEY_LOCAL_MACHINE.ini",
                          "; written by the installation\r\n"
                          "[SOFTWARE\\Korvel Viziveridizuva inc.]\r\n"
                          "Help File Path = /usr/share/korvel/help \r\n");
    EXPECT_EQ(settings().readString(settingsHive::localMachine, "SOFTWARE\\Korvel Viziveridizuva inc.", "Help File Path")
                  ->view(),
              "/usr/share/korvel/help");
    EXPECT_FALSE(settings().writeString(settingsHive::localMachine, "SOFTWARE\\X", "a", "b"));
    // The machine's value does not show through the user's hive; a plain read stays in the hive it
    // names.
    EXPECT_FALSE(settings().readString(settingsHive::currentUser, "SOFTWARE\\Korvel Viziveridizuva inc.", "Help File Path"));
}

// A value written by hand reads as it looks: only the escapes the store
// writes are read as such, a backslash before anything else stays.
TEST(settingsStore, HandWrittenBackslashesStayUnlessTheyEscape)
{
    // In the file's own characters, the pair at the start of \\server\share reads as one
    // backslash, while the one before "share" stays. \x41 becomes A, but \x needs two hex digits,
    // so \x4 and \xZZ stay as written, as does a backslash at the end.
    struct {
        const char* written;
        const char* read;
    } const cases[] = {
        {"C:\\Program Files\\Korvel", "C:\\Program Files\\Korvel"},
        {"\\\\server\\share", "\\server\\share"},
        {"a\\x41b", "aAb"},
        {"a\\x4", "a\\x4"},
        {"a\\xZZ", "a\\xZZ"},
        {"end\\", "end\\"},
    };
    for (const auto& c : cases) {
        temporarySettings temp;
        temp.writeMachineFile("HKEY_LOCAL_MACHINE.ini", std::string("[SOFTWARE\\Korvel]\nPath=") + c.written + "\n");
        std::optional<gstr> read = settings().readString(settingsHive::localMachine, "SOFTWARE\\Korvel", "Path");
        ASSERT_TRUE(read) << c.written;
        EXPECT_EQ(read->view(), c.read) << c.written;
    }
}

TEST(settingsStore, ClassesReadUserFirstThenMachineAndWriteToUser)
{
    temporarySettings temp;
    temp.writeMachineFile("HKEY_CLASSES_ROOT.ini", "[.stn]\n@=Korvel.StationFile\n[.kdl]\n@=Korvel.DriverFile\n");
    EXPECT_EQ(settings().readString(settingsHive::classesRoot, ".stn", "")->view(), "Korvel.StationFile");
    // The write goes to the user's side and hides the machine's .stn from then on, while .kdl,
    // present only in the machine file, is still found.
    EXPECT_TRUE(settings().writeString(settingsHive::classesRoot, ".stn", "", "Mine.StationFile"));
    EXPECT_EQ(settings().readString(settingsHive::classesRoot, ".stn", "")->view(), "Mine.StationFile");
    EXPECT_TRUE(settings().keyExists(settingsHive::classesRoot, ".kdl"));
}

TEST(settingsStore, DeleteValueAndSeeAnotherWritersChanges)
{
    temporarySettings temp;
    writeProfileString("Settings", "Image Library", "/a.kil");
    writeProfileInt("Settings", "Other", 3);
    EXPECT_TRUE(deleteProfileValue("Settings", "Image Library"));
    // The value is already gone, so a second delete reports false.
    EXPECT_FALSE(deleteProfileValue("Settings", "Image Library"));
    EXPECT_EQ(profileString("Settings", "Image Library", "none").view(), "none");

    // A second store on the same files stands for another running editor.
    settingsStore other;
    // These are the folders temp set up, so both stores share files. settings() has already
    // handled Other as 3 and must still return the 4 written by the other store, not a remembered
    // value.
    other.setFolders(temp.folder() + "/user", temp.folder() + "/machine");
    other.writeInt(settingsHive::currentUser, profileSectionKey("Settings"), "Other", 4);
    EXPECT_EQ(profileInt("Settings", "Other", 0), 4);
}

TEST(settingsStore, NoFolderHoldsNothing)
{
    temporarySettings temp;
    settingsStore none;
    // With no folders, a write reports failure and a read gives no value, even though temp has
    // working folders for the shared store.
    none.setFolders({}, {});
    EXPECT_FALSE(none.writeInt(settingsHive::currentUser, "K", "v", 1));
    EXPECT_FALSE(none.readInt(settingsHive::currentUser, "K", "v"));
}

} // namespace
