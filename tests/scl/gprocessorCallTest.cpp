/*
 * Covers a call as a reference to a program plus a list of arguments: loading it from lines,
 * finding its program, and editing, copying and moving its arguments. A PROGRAM line may name a
 * program that does not exist yet and then leaves a placeholder in the table it searches, by
 * default the station's; the tests therefore start from an empty station. Argument names are
 * compared without regard to case throughout.
 */
#include "scl/gprocessorCall.h"
#include "scl/sclTables.h"

#include "g2driver/model/g2driverProgram.h"
#include "scl/gsclProgram.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"
#include "store/storeTestSupport.h"
#include "support/model/recordingMessages.h"

#include <string>

namespace {

class processorCall : public emptyStation {
protected:
    static gloadStatus line(gprocessorCall& call, int token, const char* value)
    {
        gstr v(value);
        return call.loadLine(token, v);
    }
    // Goes through a real file, hence the \r\n in the expected texts. The file is closed before it
    // is read back, so that everything written has reached it.
    std::string written(const gprocessorCall& call)
    {
        CObjectFile file;
        EXPECT_EQ(file.open(folder.path("out").c_str(), CObjectFile::modeWrite, false), 1);
        call.writeFields(file, 1);
        EXPECT_TRUE(file.close());
        return fileBytes(folder.path("out"));
    }

    tempFolder folder;
    recordingMessages messages;
};

TEST_F(processorCall, LinesAndTheirStatuses)
{
    gprocessorCall call;
    EXPECT_FALSE(call.isComplete());
    EXPECT_EQ(written(call), "");

    EXPECT_EQ(line(call, kw::PROGRAM, ""), gload::invalidValue);
    EXPECT_EQ(line(call, kw::PROGRAM, "A, B"), gload::invalidValue);
    EXPECT_EQ(line(call, kw::PROGRAM, "Later"), gload::accepted);
    EXPECT_EQ(line(call, kw::PROGRAM, "Other"), gload::alreadyLoaded);
    EXPECT_EQ(line(call, kw::ARGUMENT, "Speed, 2"), gload::accepted);
    EXPECT_EQ(line(call, kw::ARGUMENT, "SPEED, 3"), gload::alreadyLoaded);
    // A name ending in % takes only a boolean, so 3 is refused and the line adds nothing to the
    // count below.
    EXPECT_EQ(line(call, kw::ARGUMENT, "Mode%, 3"), gload::invalidValue);
    EXPECT_EQ(line(call, kw::ARGUMENT, "Mode$, \"auto\""), gload::accepted);
    EXPECT_EQ(line(call, kw::TITLE, "x"), gload::unknownKeyword);
    EXPECT_EQ(call.argumentCount(), 2);
    // A program known only by its placeholder is enough for the call to be complete.
    EXPECT_TRUE(call.isComplete());
    EXPECT_EQ(written(call), "\tPROGRAM\t\tLater\r\n\tARGUMENT\tSpeed, 2\r\n\tARGUMENT\tMode$, auto\r\n");

    // The tag was referred to before its program was read.
    gsclProgram* placeholder = station::programs().find("Later");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(stationState().unresolved, 1);
    // Defining the program later hands back the placeholder itself, so pointers that calls already
    // hold stay good.
    EXPECT_EQ(station::programs().define("Later"), placeholder);
    EXPECT_EQ(call.getProgram(), placeholder);
}

TEST_F(processorCall, DriverCallsLookUpTheDriversPrograms)
{
    jhashTypedDatabaseTable<g2driverProgram> driverPrograms(5);
    gprocessorCall call;
    // Has to come before the PROGRAM line, which looks the name up as it is loaded.
    call.setProgramTable(&driverPrograms);
    EXPECT_EQ(line(call, kw::PROGRAM, "Init"), gload::accepted);
    EXPECT_EQ(call.getProgram(), driverPrograms.find("Init"));
    // The station's own table gets no placeholder for a driver's program.
    EXPECT_EQ(station::programs().find("Init"), nullptr);

    gprocessorCall copy(call);
    EXPECT_EQ(copy.getProgram(), call.getProgram());
    EXPECT_EQ(copy.getProgramTable(), &driverPrograms);
}

TEST_F(processorCall, ArgumentList)
{
    gprocessorCall call;
    for (const char* text : {"A, 1", "B$, x", "C%, TRUE"}) {
        auto* a = new gprogramArgument();
        ASSERT_EQ(a->parse(text), 1);
        // The call takes over the allocated argument, so nothing here deletes it.
        EXPECT_EQ(call.addArgument(a, true), 1);
    }
    gprogramArgument sameName;
    sameName.parse("b$, y");
    // True refuses a name the call already has and returns 0; false, below, adds it all the same.
    EXPECT_EQ(call.addArgumentCopy(sameName, true), 0);
    EXPECT_EQ(call.findArgument(sameName), 1);
    EXPECT_EQ(call.addArgumentCopy(sameName, false), 1);
    // With B$ at 1 and b$ at 3, the search reports the later one.
    EXPECT_EQ(call.findArgument(sameName), 3);

    EXPECT_EQ(call.replaceInArguments("x", "z", false, true), 1);
    // Removing leaves a null at the index so that the others keep theirs; packing closes the gap
    // and C% moves from 2 to 1.
    call.removeArgument(1);
    EXPECT_EQ(call.getArgument(1), nullptr);
    call.packArguments();
    ASSERT_EQ(call.argumentCount(), 3);
    EXPECT_EQ(call.getArgument(1)->name().view(), "C%");

    gprocessorCall other;
    // assign makes arguments of its own, while takeFrom below moves them and leaves its source
    // empty.
    other.assign(call);
    EXPECT_EQ(other.argumentCount(), 3);
    EXPECT_NE(other.getArgument(0), call.getArgument(0));
    gprocessorCall taken;
    taken.takeFrom(other);
    EXPECT_EQ(taken.argumentCount(), 3);
    EXPECT_EQ(other.argumentCount(), 0);
    taken.clear();
    EXPECT_FALSE(taken.isSet());
    EXPECT_EQ(taken.argumentCount(), 0);
}

TEST_F(processorCall, LongArgumentListsStillRefuseDuplicates)
{
    gprocessorCall call;
    for (int i = 0; i < 100; ++i) {
        gstr text;
        text.format("V%d, %d", i, i);
        EXPECT_EQ(line(call, kw::ARGUMENT, text.data()), gload::accepted);
    }
    EXPECT_EQ(line(call, kw::ARGUMENT, "v7, 1"), gload::alreadyLoaded);
    // Removal frees the name for a new line, and V99, which lies beyond the gap, must still be
    // found.
    call.removeArgument(7);
    EXPECT_EQ(line(call, kw::ARGUMENT, "v7, 1"), gload::accepted);
    EXPECT_EQ(line(call, kw::ARGUMENT, "V99, 1"), gload::alreadyLoaded);
}

} // namespace
