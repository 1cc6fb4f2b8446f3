// The whole editor under a user who changes his mind, at the keyboard:
// every object of every station and library file of the tests is opened
// (see bareOkWalker.h), the buttons that open dialogs pressed by Tab and
// Enter. Twice for each object: first its dialog takes Enter on each of
// its buttons, then it is changed and left by Escape, by Enter on its
// Cancel or by its close box, every dialog inside it confirmed by Enter on
// OK; then every dialog inside it is changed and left so, and its own OK
// takes Enter. After each the save must be the save before, byte for byte.
#include "sweepSupport.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>

namespace {

class leaveUnchanged : public sweepTest {};

TEST_F(leaveUnchanged, EscapeCancelAndTheCloseBoxLeaveEveryFileAsItWas)
{
    walker.byKeys = true;
    int files = 0;
    for (const sweepFile& file : sweepFiles()) {
        where = file.name();
        if (!loaded(load(file.path.string(), file.library)))
            continue;
        ++files;
        const std::string before = saved(file.library);
        walker.leaveOuter = true;
        walker.leaveInner = false;
        editObjects(before, file.library);
        walker.leaveOuter = false;
        walker.leaveInner = true;
        editObjects(before, file.library);
    }
    EXPECT_GE(files, 50);
    std::cout << "Walked " << files << " files, " << objectsEdited << " objects: " << walker.left
              << " dialogs left, " << walker.buttonsPressed << " buttons pressed by Enter\n";
}

} // namespace
