// ICU read and called above platform, the one folder that may.
#include <unicode/ucol.h>

bool shellCollates()
{
    UErrorCode status = U_ZERO_ERROR;
    return ucol_open("", &status) != nullptr;
}
