/*
 * Opens an ICU collator for a locale and sets its attributes, handing it back in a pointer whose
 * deleter calls ICU's own close function.
 */
#include "platform/icuCollator.h"

#include <QByteArray>
#include <QLocale>

#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>

void closeIcuCollator::operator()(UCollator* collator) const { ucol_close(collator); }

void closeIcuElements::operator()(UCollationElements* elements) const { ucol_closeElements(elements); }

icuCollator openIcuCollator(const QLocale& locale, bool firstLevelOnly)
{
    // ICU joins a locale's parts with underscores: "en-GB" becomes "en_GB".
    QByteArray name = locale.bcp47Name().replace(QLatin1Char('-'), QLatin1Char('_')).toLatin1();
    UErrorCode status = U_ZERO_ERROR;
    icuCollator collator(ucol_open(name.constData(), &status));
    if (U_FAILURE(status))
        return nullptr;
    // An ICU call given a failed status does nothing, so the check at the end covers all four
    // settings.
    ucol_setAttribute(collator.get(), UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    ucol_setAttribute(collator.get(), UCOL_STRENGTH, firstLevelOnly ? UCOL_PRIMARY : UCOL_DEFAULT_STRENGTH, &status);
    ucol_setAttribute(collator.get(), UCOL_NUMERIC_COLLATION, UCOL_OFF, &status);
    ucol_setAttribute(collator.get(), UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
    return U_FAILURE(status) ? nullptr : std::move(collator);
}
