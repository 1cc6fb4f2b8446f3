// ICU read and called where it may be.
#include <unicode/ucol.h>

bool platformCollates()
{
    UErrorCode status = U_ZERO_ERROR;
    return ucol_open("", &status) != nullptr;
}
