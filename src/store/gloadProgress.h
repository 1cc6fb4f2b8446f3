#pragma once

#include <cstdint>

// Where the loader reports how far it has read a file: the Loading Station
// dialog installs itself while it is open; otherwise nothing is reported.
class gloadProgress {
public:
    virtual ~gloadProgress() = default;
    // The file's length in bytes, once before the first line.
    virtual void setRange(int64_t length) = 0;
    // The file position before a line; answers the position the next report
    // is wanted at, so that the lines before it go unreported: a line whose
    // report would show nothing new costs no call. The position at the
    // file's end is reported whatever was answered.
    virtual int64_t setPosition(int64_t position) = 0;
};

void installLoadProgress(gloadProgress* progress);
gloadProgress* loadProgress();
