/*
 * Gives the screen tests an empty global station, a way to load and save it through real files,
 * and recorders for what a screen draws or repaints. Text goes to a scratch file, through the
 * loader into global state, and back out through a save that is read as raw bytes.
 * screenTest::clean() resets that state around a test, while the recorders turn calls into lists a
 * test can compare. The last helpers build the bytes of an image library and load them by the same
 * route.
 */
#pragma once

#include "foundation/gstr.h"
#include "registers/gregister.h"
#include "scl/gsclProgram.h"
#include "scl/sclTables.h"
#include "screens/model/fscreen.h"
#include "screens/model/gbitmap.h"
#include "screens/model/gdrawContext.h"
#include "screens/model/gdrawingProperties.h"
#include "screens/model/gfillInfo.h"
#include "screens/model/gimageLibrary.h"
#include "screens/model/glineInfo.h"
#include "screens/model/gpreviewValues.h"
#include "screens/model/gtextInfo.h"
#include "screens/model/screenTables.h"
#include "store/gobjectType.h"
#include "store/gstationState.h"
#include "store/stationFile.h"
#include "support/model/recordingMessages.h"
#include "support/model/stationLines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace screenTests {

inline std::string fixturePath(const std::string& name)
{
    return std::string(KORVEL_TEST_DATA_DIR) + "/screens/model/fixtures/" + name;
}

// Binary mode keeps CR LF as it stands in the file. A file that cannot be opened gives an empty
// string, so the failure shows in the comparison and not here.
inline std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A scratch file of its own, removed with it.
class scratchFile {
public:
    explicit scratchFile(const std::string& bytes = "")
    {
        // mkstemp() writes the unique name over the six X characters, so this must be a writable
        // array.
        char name[] = "/tmp/korvelScreensXXXXXX";
        int fd = ::mkstemp(name);
        if (fd < 0)
            throw std::runtime_error("mkstemp failed");
        ::close(fd);
        path_ = name;
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before a loader opens it.
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    ~scratchFile() { ::unlink(path_.c_str()); }
    // A copy would unlink the same path too, possibly while the other object still needs the file.
    scratchFile(const scratchFile&) = delete;
    scratchFile& operator=(const scratchFile&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// What a screen shows, one line per drawing call, so that tests can ask
// what was drawn where. Texts are measured as 6 pixels a character, the
// ascent is the size.
class recordingContext final : public gdrawContext {
public:
    std::vector<std::string> calls;
    grect paint;

    // An empty paint rectangle means no clipping: whatever is asked about counts as visible.
    bool isVisible(const grect& rect) const override { return paint.isEmpty() || paint.overlaps(rect); }
    grect paintBounds() const override { return paint; }
    void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const glineInfo& l) override
    {
        add("line " + xy(x1, y1) + " " + xy(x2, y2) + " w" + std::to_string(l.getWidth()));
    }
    void bezier(const grect& a, const grect& b, const glineInfo&) override { add("bezier " + box(a) + " " + box(b)); }
    void rectangle(const grect& r, const glineInfo&, const gfillInfo& f) override
    {
        add("rectangle " + box(r) + " fill" + std::to_string(f.getKind()));
    }
    void ellipse(const grect& r, const glineInfo&, const gfillInfo&) override { add("ellipse " + box(r)); }
    void polyline(const gpoint* p, int n, const glineInfo&) override { add("polyline " + points(p, n)); }
    void polygon(const gpoint* p, int n, const glineInfo&, const gfillInfo&) override
    {
        add("polygon " + points(p, n));
    }
    void text(const grect& r, const gstrSlice& t, const gtextInfo& s) override
    {
        add("text " + box(r) + " a" + std::to_string(s.getAlignment()) + " '" + std::string(t.view()) + "'");
    }
    // A fixed width makes positions computable: Pump takes 24 pixels, whatever fonts the machine
    // has.
    int32_t textWidth(const gstrSlice& t, const gtextInfo&) override { return 6 * t.length(); }
    int32_t ascent(const gtextInfo& s) override { return s.getSize(); }
    void fillBackground(const grect& r, bool useColour, const gcolor& c) override
    {
        // With useColour false the ground is face and the colour is ignored. With it true, an
        // unset colour is recorded as window.
        add("ground " + box(r) + (useColour ? (c.isSet() ? " colour" : " window") : " face"));
    }
    void buttonFace(const grect& r, const gstrSlice& caption) override
    {
        add("button " + box(r) + " '" + std::string(caption.view()) + "'");
    }
    void image(int32_t x, int32_t y, const gbitmap& i) override
    {
        add("image " + xy(x, y) + " " + std::string(i.getName().view()));
    }
    void area3d(const grect& r, int type) override { add("area " + box(r) + " t" + std::to_string(type)); }
    void handle(int32_t x, int32_t y) override { add("handle " + xy(x, y)); }
    void hollowHandle(int32_t x, int32_t y) override { add("hollow " + xy(x, y)); }
    void controlLeader(int32_t px, int32_t py, int32_t qx, int32_t qy) override
    {
        add("leader " + xy(px, py) + " " + xy(qx, qy));
    }
    void marginMarker(int32_t px, int32_t py, int32_t qx, int32_t qy) override
    {
        add("margin " + xy(px, py) + " " + xy(qx, qy));
    }
    void xorFrame(const grect& r) override { add("xorFrame " + box(r)); }
    void xorLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override
    {
        add("xorLine " + xy(x1, y1) + " " + xy(x2, y2));
    }
    void pixel(int32_t x, int32_t y, const gcolor&) override { add("pixel " + xy(x, y)); }
    gcolor systemColour(bool window) const override { return window ? gcolor(255, 255, 255) : gcolor(192, 192, 192); }

    // The calls that start with the text.
    std::vector<std::string> starting(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& c : calls) {
            // rfind() from position 0 matches at the start alone, so the prefix "line " does not
            // pick up polyline calls.
            if (c.rfind(prefix, 0) == 0)
                found.push_back(c);
        }
        return found;
    }

    static std::string xy(int32_t x, int32_t y) { return std::to_string(x) + "," + std::to_string(y); }
    // Edges come in the order left, top, right, bottom, not as width and height; the default
    // bounds of makeScreen() read (0,0,400,300).
    static std::string box(const grect& r)
    {
        return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + ","
            + std::to_string(r.bottom) + ")";
    }

private:
    void add(std::string call) { calls.push_back(std::move(call)); }
    static std::string points(const gpoint* p, int n)
    {
        std::string s;
        for (int i = 0; i < n; ++i) {
            if (i)
                s.push_back(' ');
            s.append(xy(p[i].x, p[i].y));
        }
        return s;
    }
};

// The view of a screen: what it was asked to repaint.
class recordingWindow final : public gscreenWindow {
public:
    // Rectangles stay in call order and are not merged, so a repaint asked for twice shows twice.
    std::vector<grect> invalidated;
    std::vector<grect> focusRects;

    void invalidate(const grect& r) override { invalidated.push_back(r); }
    void drawFocusRect(const grect& r) override { focusRects.push_back(r); }
};

// Every test starts and ends with no station, no image library, the
// drawing defaults reset and the preview values as the editor starts.
class screenTest : public testing::Test {
protected:
    void SetUp() override { clean(); }
    void TearDown() override { clean(); }

    static void clean()
    {
        closeObjectDatabase();
        imageLibrary().clear();
        imageLibrary().forget();
        drawingDefaults().clearAll();
        drawingDefaults().reset();
        previewValues() = gpreviewValues{};
        stationState() = gstationState{};
    }

    // Loads the text as a station file; the load error, 0 on success.
    int loadText(const std::string& text)
    {
        scratchFile file(text);
        return loadObjectFile(gstrSlice(file.path().c_str()), false, false);
    }
    std::string savedStation()
    {
        scratchFile file;
        // ASSERT cannot be used in a function that returns a value. After a failed save this goes
        // on and returns what the file holds, which starts out empty.
        EXPECT_EQ(saveObjectFile(gstrSlice(file.path().c_str()), false), gsaveError::none);
        return fileBytes(file.path());
    }
    // The saved station without its banner and with LF line ends.
    std::string savedObjects()
    {
        std::string bytes = savedStation();
        std::string text;
        for (char c : bytes) {
            // The CRs go first, because they would break up the run of line ends sought below.
            if (c != '\r')
                text.push_back(c);
        }
        // The banner ends at the first run of five line ends, and the 5 skips them. Without such a
        // run the text is returned uncut.
        size_t objects = text.find("\n\n\n\n\n");
        return objects == std::string::npos ? text : text.substr(objects + 5);
    }

    static gregister* makeRegister(const char* tag, const gobjectType& type, int level = gregister::levelNone)
    {
        auto* reg = static_cast<gregister*>(type.defineObject(tag, false));
        reg->setLevel(level);
        return reg;
    }
    static gsclProgram* makeProgram(const char* tag) { return station::programs().define(tag); }
    static fscreen* makeScreen(const char* tag, const grect& bounds = grect{0, 0, 400, 300})
    {
        fscreen* screen = station::screens().define(tag);
        screen->setBounds(bounds);
        return screen;
    }

    // clean() does not touch this, so in a test that loops over cases the messages of earlier
    // cases stay in it.
    recordingMessages messages;
};

// An image library of pictures made of one colour, each w x h pixels: the
// placeholder first, then the named ones.
struct libraryImage {
    // Left out of the bytes for the first image, whose record has no name before it.
    std::string name;
    int16_t x;
    int16_t y;
    int16_t w;
    int16_t h;
    uint8_t colour;
};

// A record is x, y, w and h as 16-bit values, a 32-bit data length and then the data, with the
// high byte of a number first.
inline void appendRecord(std::string& out, const libraryImage& image)
{
    auto put16 = [&](int16_t v) {
        // Going through uint16_t gives negative values their two's complement bytes: -2 becomes FF
        // FE.
        out.push_back(static_cast<char>((uint16_t(v) >> 8) & 0xFF));
        out.push_back(static_cast<char>(uint16_t(v) & 0xFF));
    };
    std::string data;
    for (int row = 0; row < image.h; ++row) {
        // A row is split into runs of at most 256 pixels, since the length is stored less one in a
        // single byte. A width of 300 gives runs of 256 and 44, stored as 255 and 43.
        for (int left = image.w; left > 0; left -= 256) {
            data.push_back(static_cast<char>(image.colour));
            data.push_back(static_cast<char>(std::min(left, 256) - 1));
        }
    }
    put16(image.x);
    put16(image.y);
    put16(image.w);
    put16(image.h);
    // The length precedes the data in the record, so the data is built first. Two rows of 300
    // pixels make 8 bytes, written 00 00 00 08.
    uint32_t n = static_cast<uint32_t>(data.size());
    for (int shift : {24, 16, 8, 0})
        out.push_back(static_cast<char>((n >> shift) & 0xFF));
    out += data;
}

inline std::string libraryBytes(const std::vector<libraryImage>& images)
{
    std::string out;
    for (size_t i = 0; i < images.size(); ++i) {
        // A zero byte ends the name, so the name itself may not contain one.
        if (i > 0) {
            out += images[i].name;
            out.push_back('\0');
        }
        appendRecord(out, images[i]);
    }
    return out;
}

// Loads an image library from bytes through a file, as Load Images does.
inline bool loadLibrary(const std::string& bytes)
{
    scratchFile file(bytes);
    gfileName name;
    name.fullPath = file.path().c_str();
    return imageLibrary().load(name);
}

} // namespace screenTests
