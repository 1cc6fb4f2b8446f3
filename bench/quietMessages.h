#pragma once

#include "foundation/gmessageService.h"

#include <cstdio>
#include <cstdlib>

// A benchmark has nobody to answer a message: any message is a failure of
// the run, printed and ended at once so that no figure is taken from it.
class quietMessages final : public gmessageService {
public:
    ganswer messageBox(const gstrSlice& text, gbuttons, gicon, int) override
    {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.length()), text.data());
        std::abort();
    }
    bool enterText(gstr&, bool) override { return false; }
    bool warningList(const gstrSlice&, bool) override { return false; }
};
