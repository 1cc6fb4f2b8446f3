// station-roundtrip IN OUT [ROOM]: loads IN as the editor's Open does (a
// library when the name ends in ".kdl" or ".korvel-drivers") and saves the
// whole station or library to OUT. On a failed load it prints the messages
// the user would have seen and exits 1; on a failed save, its reason, or
// that it was declined (a question of the save is answered No), and exits
// 1. With ROOM, the process may map no more than ROOM bytes beyond what it
// holds when it starts the load. A tool for checks of the file format, and
// of loads that run out of memory as they tell of an error.
#include "app/stationModel.h"
#include "foundation/gmessageService.h"
#include "store/safeSave.h"
#include "store/stationFile.h"
#include "support/model/addressSpaceRoom.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Keeps the texts shown; the box of an unopenable file is answered Cancel.
class capturedMessages final : public gmessageService {
public:
    ganswer messageBox(const gstrSlice& text, gbuttons buttons, gicon, int) override
    {
        shown.append(text.view());
        shown.append("\n");
        return buttons == gbuttons::ok ? ganswer::ok : ganswer::cancel;
    }
    bool enterText(gstr&, bool) override { return false; }
    bool warningList(const gstrSlice&, bool question) override { return !question; }

    std::string shown;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: station-roundtrip IN OUT [ROOM]\n");
        return 2;
    }
    capturedMessages messages;
    installMessageService(&messages);
    installStationModel();
    if (argc == 4 && !limitAddressSpaceRoom(std::strtoull(argv[3], nullptr, 10))) {
        std::perror("setrlimit");
        return 2;
    }
    gstrSlice in(argv[1]);
    if (loadObjectFile(in, isLibraryFileName(in), false) != 0) {
        std::fputs(messages.shown.c_str(), stdout);
        return 1;
    }
    gstr reason;
    if (!saveObjectFileSafely(gstrSlice(argv[2]), false, reason)) {
        // No reason: a question was answered No.
        std::puts(reason.isEmpty() ? "The save was declined." : std::string(reason.view()).c_str());
        return 1;
    }
    return 0;
}
