#include "store/stationFile.h"

#include "storeTestSupport.h"
#include "support/model/recordingMessages.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// The kinds of objects a station file holds, each as a few objects that
// name nothing outside their own kind, so that any set of kinds is a whole
// station. Each register kind has two registers: a kind written twice shows
// as a count, and one lost beside another as a missing name.
struct objectKind {
    const char* name;
    const char* text;
};

const std::vector<objectKind>& objectKinds()
{
    static const std::vector<objectKind> kinds = {
        {"bistate", "BISTATE_REG B1\nEND\nBISTATE_REG B2\nEND\n"},
        {"digital", "DIGITAL_REG D1\nEND\nDIGITAL_REG D2\nEND\n"},
        {"analog", "ANALOG_REG A1\n\tTITLE Temperature\nEND\nANALOG_REG A2\nEND\n"},
        {"string", "STRING_REG S1\nEND\nSTRING_REG S2\nEND\n"},
        {"ports", "PORT COM1\n\tDEVICE_PATH /dev/ttyUSB0\n\tSETTINGS 19200, 7, EVEN, 2\n\tLINE_TERM CR+LF\nEND\n"},
        {"legacy drivers", "DRIVER LD1\nEND\nMASK LM1\n\tpattern2 #+\n\tBUFFER_SIZE 40\n\tTIMEOUT 1\nEND\n"
                           "PARAMETER LP1\nEND\n"},
        {"G2 drivers", "G2DRIVER G1\n\tTITLE G2 driver\nEND\n"},
        {"screens", "IMAGE logo\n\tBOUNDS 0, 0, 2, 1\n\tSIZE 2\n\tBITMAP BQE=\nEND\n"
                    "SCREEN Main\n\tBOUNDS 0, 0, 640, 480\n\tBITMAP\n\t\tIMAGE logo\n"
                    "\t\tPOSITION 10, 20\n\tEND\nEND\n"},
        {"programs", "PROGRAM Start\n\tTITLE Starts the line\nEND\n"},
        {"requests", "REQUEST Q1\n\tOPCODE Q\n\tTYPE QUERY\n\t\tDATA FIXED STRING\n\t\t\tSTRING ok\n\t\tEND\n\tEND\nEND\n"},
    };
    return kinds;
}

// A file of its own in memory, named through /proc: the loader and the
// writer open it by name like any station file, and its sync costs nothing.
class memoryFile {
public:
    memoryFile() : fd_(::memfd_create("korvelKindSet", MFD_CLOEXEC)) {}
    ~memoryFile() { ::close(fd_); }
    memoryFile(const memoryFile&) = delete;
    memoryFile& operator=(const memoryFile&) = delete;

    std::string name() const { return "/proc/self/fd/" + std::to_string(fd_); }

private:
    int fd_;
};

// The object lines of a file: those that start an object at the left edge
// (type keyword and name, the keyword in capitals), sorted.
std::vector<std::string> objectLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '\t' || line[0] == '#' || line == "END")
            continue;
        size_t blank = line.find(' ');
        std::transform(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(std::min(blank, line.size())),
                       line.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

class objectKindSets : public emptyStation {
protected:
    std::string load(const std::string& name)
    {
        emptyAll();
        return loadObjectFile(gstrSlice(name.c_str()), false, false) == 0 ? "" : messages.lastText();
    }

    std::string save(const memoryFile& file)
    {
        EXPECT_EQ(saveObjectFile(gstrSlice(file.name().c_str()), false), 0);
        return fileBytes(file.name());
    }

    recordingMessages messages;
};

// Every set of kinds, the empty one included: each object is written once,
// and what was written loads and saves to the same bytes.
TEST_F(objectKindSets, EveryObjectIsWrittenOnceAndSavesAgainUnchanged)
{
    const auto& kinds = objectKinds();
    memoryFile source, first, second;
    for (unsigned set = 0; set < (1u << kinds.size()); ++set) {
        std::string text, what;
        for (size_t k = 0; k < kinds.size(); ++k) {
            if ((set & (1u << k)) == 0)
                continue;
            text += kinds[k].text;
            what += std::string(what.empty() ? "" : " + ") + kinds[k].name;
        }
        SCOPED_TRACE(what.empty() ? "the empty station" : what);
        putFile(source.name(), text);
        ASSERT_EQ(load(source.name()), "");
        std::string saved = save(first);
        ASSERT_EQ(objectLines(saved), objectLines(text));
        ASSERT_EQ(load(first.name()), "");
        ASSERT_EQ(save(second), saved);
    }
}

} // namespace
