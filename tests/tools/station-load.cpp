// station-load FILE [ROOM]: loads FILE as the editor's Open does (a library
// when its name ends in ".kdl" or ".korvel-drivers") and prints what the
// user would see and what the load cost. With ROOM, the process may map no
// more than ROOM bytes beyond what it holds when it starts the load: a load
// under a memory limit, in a process of its own. Prints, for each message
// shown, a line "message ID LENGTH TABLES HELD" (TABLES: whether the
// station's tables were "empty" or "full" as it was shown; HELD: the
// resident memory the load added, in KiB, then), the text and a line end;
// then "result CODE", "tables empty|full" after the load, and "peak KiB",
// the resident memory the load added at its highest. A tool for the tests
// of long lines and of loads that run out of memory.
#include "app/stationModel.h"
#include "foundation/gmessageService.h"
#include "foundation/jhashIterator.h"
#include "store/gobjectType.h"
#include "store/jhashDatabaseTable.h"
#include "store/stationFile.h"
#include "support/model/addressSpaceRoom.h"

#include <cstdio>
#include <cstdlib>

namespace {

const char* tables()
{
    jhashTypedIterator<gobjectType> it(objectTypeRegistry());
    gobjectType* type = nullptr;
    while (it.get(type)) {
        if (type->stationTable().count() != 0 || (type->libraryTable() && type->libraryTable()->count() != 0))
            return "full";
    }
    return "empty";
}

// Prints each text as it is shown, without a copy of its own, which would
// count in the load's peak; a box with a choice is answered Cancel.
class printedMessages final : public gmessageService {
public:
    ganswer messageBox(const gstrSlice& text, gbuttons buttons, gicon, int promptId) override
    {
        std::printf("message %d %d %s %ld\n", promptId, static_cast<int>(text.length()), tables(),
                    processStatusKb("VmRSS:") - before);
        std::fwrite(text.data(), 1, static_cast<size_t>(text.length()), stdout);
        std::putchar('\n');
        return buttons == gbuttons::ok ? ganswer::ok : ganswer::cancel;
    }
    bool enterText(gstr&, bool) override { return false; }
    bool warningList(const gstrSlice&, bool question) override { return !question; }

    long before = 0; // the resident memory before the load, in KiB
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: station-load FILE [ROOM]\n");
        return 2;
    }
    printedMessages messages;
    installMessageService(&messages);
    installStationModel();
    if (argc == 3 && !limitAddressSpaceRoom(std::strtoull(argv[2], nullptr, 10))) {
        std::perror("setrlimit");
        return 2;
    }
    messages.before = processStatusKb("VmRSS:");
    gstrSlice path(argv[1]);
    int result = loadObjectFile(path, isLibraryFileName(path), false);
    std::printf("result %d\ntables %s\npeak %ld\n", result, tables(), processStatusKb("VmHWM:") - messages.before);
    return 0;
}
