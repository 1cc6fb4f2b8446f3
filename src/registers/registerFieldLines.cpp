/*
 * Writes and reads single field lines for the register records. The readers share one scheme:
 * refuse a field that no longer holds its unset mark, parse into a local, and store only when the
 * whole value is valid, so a refused line leaves the field as it was.
 */
#include "registers/registerFieldLines.h"

#include "foundation/valueParsers.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"
#include "store/gstorable.h"


void writeTextValue(CObjectFile& file, const gstrSlice& text, int ending)
{
    if (text.isEmpty()) {
        file.writeString("\"\"");
        file.writeEnding(ending);
        return;
    }
    writeStringValue(file, text, ending);
}

void writeTextLine(CObjectFile& file, int indent, int keywordToken, const gstrSlice& text)
{
    gkeyword::byToken(keywordToken).writeKey(file, indent);
    writeTextValue(file, text, 1);
}

void writeMinimumChange(CObjectFile& file, int indent, double change)
{
    if (change > 0)
        writeRealLine(file, indent, kw::MIN_CHANGE, change);
    else if (change < 0)
        writeRealLine(file, indent, kw::MIN_CHANGE_DB, -change);
}

int loadRealField(double& field, double unset, const gstr& value)
{
    if (field != unset)
        return gload::alreadyLoaded;
    double read = 0;
    // A value equal to the unset mark is refused, because once stored it would look like a line
    // never read.
    if (parseDoubleItem(value.data(), read) != itemResult::end || read == unset)
        return gload::invalidValue;
    field = read;
    return gload::accepted;
}

int loadMinimumChange(const gstr& value, bool dB, double& change)
{
    if (change != 0)
        return gload::alreadyLoaded;
    double read = 0;
    // Written as a negated comparison so that a NaN is refused along with zero and negative
    // numbers.
    if (parseDoubleItem(value.data(), read) != itemResult::end || !(read > 0))
        return gload::invalidValue;
    // The sign carries the unit: 3 dB is stored as -3, and writeMinimumChange turns it back into 3
    // under MIN_CHANGE_DB.
    change = dB ? -read : read;
    return gload::accepted;
}

int loadFlagField(int8_t& flag, const gstr& value, int trueToken, int falseToken)
{
    // loadBooleanKeyword works on a 32-bit field, so the byte is widened for the call and narrowed
    // again afterwards.
    int32_t field = flag;
    gloadStatus status = loadBooleanKeyword(value, field, trueToken, falseToken);
    flag = static_cast<int8_t>(field);
    return status;
}

int loadTextField(gstr& text, const gstr& value)
{
    if (!text.isNull())
        return gload::alreadyLoaded;
    gstr read;
    if (!read.parseValue(value.data()))
        return gload::invalidValue;
    text.adopt(read);
    return gload::accepted;
}

int parseLogModeItem(const char* text, int32_t& mode, const char*& next)
{
    static constexpr int keywords[] = {kw::NONE, kw::ALL, kw::ON_STATE, kw::OFF_STATE, kw::INCLUDE, kw::EXCLUDE};
    int token = -1;
    int result = parseKeywordItem(text, token, next);
    if (result == itemResult::error)
        return result;
    for (int i = 0; i < 6; ++i) {
        if (keywords[i] == token) {
            // The position gives the mode: INCLUDE at index 4 becomes 5. A valid keyword outside
            // the list falls through to the error below, with the mode untouched.
            mode = i + 1;
            return result;
        }
    }
    return itemResult::error;
}
