/*
 * Loads station texts into the object database, inspects the screens that result, and saves them
 * again to compare the written form. The tests share one global station, so loops over cases call
 * clean() before loading the next text. Control runs from loadText() through station::screens() to
 * a screen's object list, and back out through savedStation() or savedObjects(). The first returns
 * the exact bytes with CR LF line ends, the second drops the banner and the CRs, so an expected
 * string must suit the helper used.
 */
#include "screenTestSupport.h"

#include "registers/registerTables.h"
#include "scl/sclTables.h"
#include "screens/model/ggraphControl.h"
#include "screens/model/ggraphDrawings.h"
#include "screens/model/ggraphGroup.h"
#include "screens/model/gindValueIndicators.h"
#include "screens/model/screenTables.h"

namespace {

using namespace screenTests;

class screenFile : public screenTest {
protected:
    fscreen* screen(const char* tag) { return station::screens().find(tag); }

    // The kinds of a screen's objects by their header keywords, back to
    // front.
    std::vector<std::string> headers(const fscreen& s)
    {
        std::vector<std::string> out;
        for (ggraphObject* o = s.firstObject(); o; o = o->getNext()) {
            // Indent 0 puts the keyword at the very start of the line; with a leading tab the cut
            // below would return an empty string.
            std::string line = writtenText([&](CObjectFile& f) { o->writeHeader(f, 0); });
            // Cuts at the first tab or line end, so CONTROL2, a tab and PROGRAM give CONTROL2.
            // Without either, substr() takes npos as its length and keeps the whole line.
            out.push_back(line.substr(0, line.find_first_of("\t\n")));
        }
        return out;
    }
};

TEST_F(screenFile, StationWithEveryObjectKindLoadsAndSavesByteForByte)
{
    std::string fixture = fileBytes(fixturePath("screens.stn"));
    ASSERT_EQ(loadText(fixture), gloadError::none) << (messages.messages.empty() ? "" : messages.lastText());
    EXPECT_EQ(savedStation(), fixture);

    fscreen* overview = screen("Overview");
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(headers(*overview),
              (std::vector<std::string>{
                  "CONTROL2", "LINE", "SPLINE", "RECTANGLE", "ELLIPSE", "TEXT", "BITMAP", "BITMAP", "3D_RECT", "GROUP",
                  "BISTATE_IND", "BISTATE_IND", "MULTISTATE_IND", "DIGITAL_IND", "STRING_IND", "ANALOG_IND", "DIAL",
                  "DIAL", "GRAPH", "GRAPH", "MARKER", "MARKER", "CONTROL2", "CONTROL2", "BISTATE_IND", "BISTATE_IND",
                  "MULTISTATE_IND", "LABEL"}));
    // Every reference made while loading lists the object as a user.
    gregister* pump = station::registers().find("Pump");
    gstr users;
    pump->usedBy().describeUsers(users);
    // One line stands for one reference and equal lines are not merged: three bistate indicators,
    // a marker and a label give five lines.
    EXPECT_EQ(std::string(users.view()),
              "\nA bistate indicator on screen Plant overview\nA bistate indicator on screen Plant overview"
              "\nAn X-Y marker on screen Plant overview\nA bistate indicator on screen Plant overview"
              "\nA label on screen Plant overview");
    gstr screenUsers;
    screen("Detail")->describeUsers(screenUsers);
    EXPECT_EQ(std::string(screenUsers.view()), "\nA control with caption \"Details\" on screen Plant overview");
    gstr programUsers;
    station::programs().find("Ack")->describeUsers(programUsers);
    EXPECT_EQ(std::string(programUsers.view()), "\nThe screen Plant overview");

    // The file saved reads back to the same file.
    std::string saved = savedStation();
    // The station is closed before reloading, so the second save holds what the saved text brought
    // back and not objects left from the first load.
    closeObjectDatabase();
    ASSERT_EQ(loadText(saved), gloadError::none);
    EXPECT_EQ(savedStation(), fixture);
}

// Older keywords are read, but the save uses the current form. ACK_CONTROL with its program on one
// line becomes a block, CONTROL becomes CONTROL2 and moves behind the rectangle read before it,
// and its SCREEN_COLOR NO line is not written back.
TEST_F(screenFile, OlderFormsLoadAndAreWrittenInTheCurrentOnes)
{
    ASSERT_EQ(loadText("BISTATE_REG B\nEND\nSTRING_REG S\nLEVEL NONE\nEND\nPROGRAM P\nEND\n"
                       "SCREEN S1\nBOUNDS 0, 0, 100, 100\nACK_CONTROL P\n"
                       "RECTANGLE\nBOUNDS 1, 1, 2, 2\nLINE_STYLE SOLID, 1, 00-00-00\nFILL_STYLE EMPTY\nEND\n"
                       "CONTROL PROGRAM\nBOUNDS 5, 5, 9, 9\nPROGRAM P\nSCREEN_COLOR NO\nEND\n"
                       "STRING_IND\nREGISTER S\nBOUNDS 0, 0, 50, 14\nPREFIX 50%\nSUFFIX2 \" %\"\n"
                       "MASKED_STATE\nTEXT 100%\nSTYLE DEFAULT, NORMAL, 8, LEFT, 00-00-00\nEND\n"
                       "OFF_STYLE DEFAULT, NORMAL, 8, LEFT, 00-00-00\nEND\n"
                       "LABEL\nREGISTER B\nBOUNDS 0, 20, 50, 34\nPREFIX 10%\nSUFFIX level\nEND\n"
                       "END\n"),
              gloadError::none);
    // The registers and the program stand before SCREEN and are cut off. A plain percent sign of
    // the older fields is doubled, so PREFIX 50% becomes PREFIX2 50%%. In the label, prefix 10%
    // and suffix level join into TEXT 10%%%level: a doubled sign for the literal one, then a
    // single one where the value stands.
    EXPECT_EQ(
        savedObjects().substr(savedObjects().find("SCREEN")),
        "SCREEN S1\n"
        "\tBOUNDS\t\t0, 0, 100, 100\n"
        "\tACK_CONTROL\n\t\tPROGRAM\t\tP\n\tEND\n"
        "\tCONTROL2\tPROGRAM\n\t\tBOUNDS\t\t5, 5, 9, 9\n\t\tPROGRAM\n\t\t\tPROGRAM\t\tP\n\t\tEND\n\tEND\n"
        "\tRECTANGLE\n\t\tBOUNDS\t\t1, 1, 2, 2\n\t\tLINE_STYLE\tSOLID, 1, 00-00-00\n\t\tFILL_STYLE\tEMPTY\n\tEND\n"
        "\tSTRING_IND\n\t\tREGISTER\tS\n\t\tPREFIX2\t\t50%%\n\t\tSUFFIX2\t\t\" %\"\n\t\tBOUNDS\t\t0, 0, 50, 14\n"
        "\t\tMASKED_STATE\n\t\t\tTEXT2\t\t100%%\n\t\t\tSTYLE\t\tDEFAULT, NORMAL, 8, LEFT, 00-00-00\n\t\tEND\n"
        "\t\tOFF_STYLE\tDEFAULT, NORMAL, 8, LEFT, 00-00-00\n\tEND\n"
        "\tLABEL\n\t\tREGISTER\tB\n\t\tTEXT\t\t10%%%level\n\t\tBOUNDS\t\t0, 20, 50, 34\n\tEND\n"
        "END\n\n");
}

// Without a GRID line the origin follows from the bounds: left 20 and top 40 modulo the spacing of
// 16 give 4 and 8, and nothing is written. Bounds of -20 and -40 give 12 and 8, since the
// remainder is brought into 0 to 15, and here the line is written although the file had none.
TEST_F(screenFile, GridLineIsLeftOutOnlyWhenItHoldsTheDefaults)
{
    struct {
        const char* block;
        const char* written; // the GRID line written back, "" for none
        // Negative origins are expected in reduced form: -3 at spacing 4 gives 1, and -1 at
        // spacing 6 gives 5.
        int32_t originX;
        int32_t originY;
        bool shown;
        bool snap;
    } const cases[] = {
        {"BOUNDS 20, 40, 100, 100\n", "", 4, 8, false, false},
        {"BOUNDS -20, -40, 100, 100\n", "\tGRID\t\t12, 8, 16, 16, FALSE, FALSE\n", 12, 8, false, false},
        {"BOUNDS 0, 0, 10, 10\nGRID 3, 5, 16, 16, FALSE, TRUE\n", "\tGRID\t\t3, 5, 16, 16, FALSE, TRUE\n", 3, 5, false,
         true},
        {"GRID 0, 0, 16, 16, TRUE, FALSE\nBOUNDS 0, 0, 10, 10\n", "\tGRID\t\t0, 0, 16, 16, TRUE, FALSE\n", 0, 0, true,
         false},
        {"GRID -3, -1, 4, 6, FALSE, FALSE\nBOUNDS 0, 0, 10, 10\n", "\tGRID\t\t1, 5, 4, 6, FALSE, FALSE\n", 1, 5, false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.block);
        clean();
        ASSERT_EQ(loadText(std::string("SCREEN S\n") + c.block + "END\n"), gloadError::none);
        fscreen* s = screen("S");
        int32_t x = 0, y = 0;
        s->getGridOrigin(x, y);
        EXPECT_EQ(x, c.originX);
        EXPECT_EQ(y, c.originY);
        EXPECT_EQ(s->isGridShown(), c.shown);
        EXPECT_EQ(s->isSnapOn(), c.snap);
        std::string saved = savedObjects();
        std::string grid = saved.find("GRID") == std::string::npos ? "" : saved.substr(saved.find("\tGRID"));
        // The added 1 keeps the line end in the result. Without a GRID line, find() gives npos and
        // substr() of the empty string stays empty, which equals the expected text.
        EXPECT_EQ(grid.substr(0, grid.find('\n') + (grid.empty() ? 0 : 1)), c.written);
    }
}

// Whatever GRID loads saves at a fixed point: the second save writes what
// the first did, and the grid drawn and snapped to stays the one loaded. An
// origin that already saves as it was read is kept as written.
TEST_F(screenFile, GridSavesAtAFixedPoint)
{
    struct {
        const char* grid;
        const char* saved;
    } const cases[] = {
        {"-25, 8, 10, 20, TRUE, FALSE", "5, 8, 10, 20, TRUE, FALSE"},
        {"-2147483648, -2147483648, 10, 7, TRUE, TRUE", "2, 5, 10, 7, TRUE, TRUE"},
        {"25, 8, 10, 20, TRUE, FALSE", "25, 8, 10, 20, TRUE, FALSE"},
        {"-25, -3, -10, 0, TRUE, TRUE", "-25, -3, -10, 0, TRUE, TRUE"},
    };
    // Reads the two effects of the grid, the dots drawn and the points snapped to. S is looked up
    // on each call, because clean() between the calls does away with the earlier screen.
    auto grid = [this](std::vector<std::string>& pixels, std::vector<int32_t>& snapped) {
        fscreen* s = screen("S");
        recordingContext dc;
        dc.paint = s->getBounds();
        s->draw(dc);
        pixels = dc.starting("pixel ");
        snapped.clear();
        for (int32_t at : {-7, 0, 13, 39}) {
            int32_t x = at, y = at;
            s->snapToGrid(x, y);
            snapped.insert(snapped.end(), {x, y});
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grid);
        clean();
        ASSERT_EQ(loadText(std::string("SCREEN S\nGRID ") + c.grid + "\nBOUNDS 0, 0, 40, 30\nEND\n"), gloadError::none);
        std::vector<std::string> pixels;
        std::vector<int32_t> snapped;
        grid(pixels, snapped);
        std::string first = savedStation();
        EXPECT_NE(first.find(std::string("\tGRID\t\t") + c.saved + "\r\n"), std::string::npos) << first;
        clean();
        ASSERT_EQ(loadText(first), gloadError::none);
        EXPECT_EQ(savedStation(), first);
        std::vector<std::string> pixelsAgain;
        std::vector<int32_t> snappedAgain;
        grid(pixelsAgain, snappedAgain);
        // An origin moved from -25 to 5 describes the same grid at spacing 10, so dots and snapped
        // points must stay equal.
        EXPECT_EQ(pixelsAgain, pixels);
        EXPECT_EQ(snappedAgain, snapped);
    }
}

TEST_F(screenFile, ScreenFieldsAndTheirRefusals)
{
    // A block continues the screen opened in the loop. Missing BOUNDS gives incompleteObject, a
    // repeated field fieldLoadedTwice, and a malformed or short value invalidFieldValue.
    // BISTATE_IND without a shape gives missingFieldValue, with an unknown one invalidFieldValue.
    // A group of a single rectangle is incomplete, and a group refuses CONTROL as an unknown
    // field.
    struct {
        const char* block;
        int error;
    } const cases[] = {
        {"TITLE x\nEND\n", gloadError::incompleteObject},
        {"BOUNDS 0, 0, 1, 1\nGRID 0, 0, 16, 16, FALSE, FALSE\nGRID 0, 0, 16, 16, FALSE, FALSE\nEND\n",
         gloadError::fieldLoadedTwice},
        {"BOUNDS 0, 0, 1, 1\nGRID 0, 0, 16, 16, MAYBE, FALSE\nEND\n", gloadError::invalidFieldValue},
        {"BOUNDS 0, 0, 1, 1\nGRID 0, 0, 16, 16, FALSE\nEND\n", gloadError::invalidFieldValue},
        {"BOUNDS 0, 0, 1, 1\nBOUNDS 0, 0, 1, 1\nEND\n", gloadError::fieldLoadedTwice},
        {"BOUNDS 0, 0, 1\nEND\n", gloadError::invalidFieldValue},
        {"BOUNDS 0, 0, 1, 1\nBACKGROUND 12-34\nEND\n", gloadError::invalidFieldValue},
        {"BOUNDS 0, 0, 1, 1\nSHOW YES\nSHOW NO\nEND\n", gloadError::fieldLoadedTwice},
        {"BOUNDS 0, 0, 1, 1\nIN_MENU PERHAPS\nEND\n", gloadError::invalidFieldValue},
        {"BOUNDS 0, 0, 1, 1\nBISTATE_IND\nEND\nEND\n", gloadError::missingFieldValue},
        {"BOUNDS 0, 0, 1, 1\nBISTATE_IND TITLE\nEND\nEND\n", gloadError::invalidFieldValue},
        {"BOUNDS 0, 0, 1, 1\nLINE 1\nEND\nEND\n", gloadError::invalidFieldValue},
        {"BOUNDS 0, 0, 1, 1\nCONTROL2 SOMEWHERE\nEND\nEND\n", gloadError::invalidFieldValue},
        {"BOUNDS 0, 0, 1, 1\nGROUP\nRECTANGLE\nBOUNDS 0, 0, 1, 1\nLINE_STYLE SOLID, 1, 00-00-00\n"
         "FILL_STYLE EMPTY\nEND\nEND\nEND\n",
         gloadError::incompleteObject},
        {"BOUNDS 0, 0, 1, 1\nGROUP\nCONTROL PROGRAM\nEND\nEND\nEND\n", gloadError::unknownField},
        {"BOUNDS 0, 0, 1, 1\nLINE\nUSER_LEVEL OPERATOR\nUSER_LEVEL OPERATOR\nEND\nEND\n", gloadError::fieldLoadedTwice},
        {"BOUNDS 0, 0, 1, 1\nLINE\nUSER_LEVEL EVERYONE\nEND\nEND\n", gloadError::invalidFieldValue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.block);
        clean();
        EXPECT_EQ(loadText(std::string("SCREEN S\n") + c.block), c.error);
    }
}

TEST_F(screenFile, ControlOfTheOlderKeywordGoesBehindWhatWasReadBefore)
{
    // T is defined first so that both controls find their screen. The line is read before either
    // control; the CONTROL block goes in front of it in the list, which is behind it on the
    // screen, and the CONTROL2 block is appended.
    ASSERT_EQ(loadText("SCREEN T\nBOUNDS 0, 0, 9, 9\nEND\nSCREEN S\nBOUNDS 0, 0, 100, 100\n"
                       "LINE\nPOINTS 0, 0, 5, 5\nLINE_STYLE SOLID, 1, 00-00-00\nEND\n"
                       "CONTROL SCREEN\nBOUNDS 0, 0, 9, 9\nSCREEN T\nEND\n"
                       "CONTROL2 SCREEN\nBOUNDS 0, 0, 9, 9\nSCREEN T\nEND\nEND\n"),
              gloadError::none);
    EXPECT_EQ(headers(*screen("S")), (std::vector<std::string>{"CONTROL2", "LINE", "CONTROL2"}));
}

// A line without USER_LEVEL has level 0 and USER_LEVEL NONE gives 1; both are saved without the
// field. The name mask is accepted in lower case and written as MASK.
TEST_F(screenFile, UserLevelsOneAndNoneAreNotWritten)
{
    ASSERT_EQ(loadText("SCREEN S\nBOUNDS 0, 0, 100, 100\n"
                       "LINE\nPOINTS 0, 0, 5, 5\nLINE_STYLE SOLID, 1, 00-00-00\nEND\n"
                       "LINE\nUSER_LEVEL NONE\nPOINTS 0, 0, 5, 5\nLINE_STYLE SOLID, 1, 00-00-00\nEND\n"
                       "LINE\nUSER_LEVEL mask\nPOINTS 0, 0, 5, 5\nLINE_STYLE SOLID, 1, 00-00-00\nEND\n"
                       "LINE\nUSER_LEVEL SET TITLE\nPOINTS 0, 0, 5, 5\nLINE_STYLE SOLID, 1, 00-00-00\nEND\nEND\n"),
              gloadError::none);
    std::vector<int> levels;
    for (ggraphObject* o = screen("S")->firstObject(); o; o = o->getNext())
        levels.push_back(o->getUserLevel());
    EXPECT_EQ(levels, (std::vector<int>{0, 1, 12, 13}));
    std::string saved = savedObjects();
    // The text defines no register, because a LEVEL NONE line would be found by this search as
    // well.
    EXPECT_EQ(saved.find("NONE"), std::string::npos);
    EXPECT_NE(saved.find("\t\tUSER_LEVEL\tMASK\n"), std::string::npos);
    EXPECT_NE(saved.find("\t\tUSER_LEVEL\tSET TITLE\n"), std::string::npos);
}

TEST_F(screenFile, IndicatorRegistersMustHaveTheClassTheyShow)
{
    // A is an analog register and D a digital one. Two texts end right after the second ON_STATE
    // or STATE 2, as the repeated header itself is refused. PREFIX and PREFIX2 count as one field,
    // and a label refuses TEXT together with PREFIX in either order.
    struct {
        const char* objects;
        int error;
    } const cases[] = {
        {"DIGITAL_IND\nREGISTER A\nEND\n", gloadError::invalidFieldValue},
        {"MULTISTATE_IND LINE\nREGISTER A\nEND\n", gloadError::invalidFieldValue},
        {"STRING_IND\nREGISTER A\nEND\n", gloadError::invalidFieldValue},
        {"ANALOG_IND\nREGISTER A, HIGHEST\nEND\n", gloadError::invalidFieldValue},
        {"GRAPH\nREGISTER A, 0\nEND\n", gloadError::invalidFieldValue},
        {"DIAL\nREGISTER A, VALUE, 0, 1\nOFF_STATE x\nEND\nEND\n", gloadError::invalidFieldValue},
        {"MARKER\nLABEL A\nEND\n", gloadError::invalidFieldValue},
        {"BISTATE_IND LINE\nREGISTER A\nON_STATE\nLINE_STYLE SOLID, 1, 00-00-00\nEND\nON_STATE\n",
         gloadError::fieldLoadedTwice},
        {"MULTISTATE_IND LINE\nREGISTER D\nSTATE 2\nLINE_STYLE SOLID, 1, 00-00-00\nEND\nSTATE 2\n",
         gloadError::fieldLoadedTwice},
        {"DIGITAL_IND\nBASE 12\nEND\n", gloadError::invalidFieldValue},
        {"STRING_IND\nPREFIX a\nPREFIX2 b\nEND\n", gloadError::fieldLoadedTwice},
        {"LABEL\nTEXT a\nPREFIX b\nEND\n", gloadError::fieldLoadedTwice},
        {"LABEL\nPREFIX b\nTEXT a\nEND\n", gloadError::fieldLoadedTwice},
        {"3D_RECT\nBOUNDS 0, 0, 1, 1\nEND\n", gloadError::incompleteObject},
        {"DIAL\nREGISTER A, VALUE, 0, 1\nBOUNDS 0, 0, 9, 9\nEND\n", gloadError::incompleteObject},
        {"CONTROL2 NETWORK\nBOUNDS 0, 0, 1, 1\nSTATION x\nEND\n", gloadError::incompleteObject},
        {"CONTROL2 PROGRAM\nSTATION x\nEND\n", gloadError::unknownField},
        {"MARKER\nX_COORDINATE A, VALUE, 0, 1\nY_COORDINATE A, VALUE, 0, 1\nBOUNDS 0, 0, 9, 9\n"
         "ON_STATE\nIMAGE x\nEND\nOFF_STATE\nIMAGE x\nEND\nEND\n",
         gloadError::incompleteObject},
        {"GRAPH\nBOUNDS 0, 0, 9, 9\nREGISTER A, 0, 1\nTYPE MARKERS\nIMAGE x\nLINE_STYLE SOLID, 1, 00-00-00\nEND\n",
         gloadError::incompleteObject},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.objects);
        clean();
        EXPECT_EQ(loadText(std::string("BISTATE_REG B\nEND\nANALOG_REG A\nLEVEL NONE\nEND\nDIGITAL_REG D\nLEVEL "
                                       "NONE\nEND\nSCREEN S\nBOUNDS 0, 0, 100, 100\n")
                           + c.objects),
                  c.error);
    }
}

// An indicator may name a register that is defined later in the file; the placeholder takes the
// class the indicator needs. The digital definition of Later then fits, and its class code is 2.
TEST_F(screenFile, PlaceholderRegisterTakesTheClassOfItsFirstIndicator)
{
    ASSERT_EQ(loadText("SCREEN S\nBOUNDS 0, 0, 100, 100\nDIGITAL_IND\nREGISTER Later\nBOUNDS 0, 0, 9, 9\n"
                       "ON_STYLE DEFAULT, NORMAL, 8, LEFT, 00-00-00\nEND\nEND\n"
                       "DIGITAL_REG Later\nLEVEL NONE\nEND\n"),
              gloadError::none);
    EXPECT_EQ(gregister::classCode(*station::registers().find("Later")), 2);
    // The analog indicator makes Other analog, so STRING_REG Other is refused. The tags are new
    // because clean() is not called after the first load.
    EXPECT_EQ(loadText("SCREEN S2\nBOUNDS 0, 0, 100, 100\nANALOG_IND\nREGISTER Other\nBOUNDS 0, 0, 9, 9\n"
                       "ON_STYLE DEFAULT, NORMAL, 8, LEFT, 00-00-00\nEND\nEND\nSTRING_REG Other\nEND\n"),
              gloadError::registerKindDiffers);
}

} // namespace
