/*
 * Turns a real number into bytes or text for a device, and loads, writes and checks the settings
 * for it. loadField takes one keyword at a time, afterLoad fills in a missing exponent setting for
 * decimal text, and isComplete then tests that the settings fit the type and the width. format
 * gives decimal text to formatDecimal, which lays out the field itself, and the other types to
 * formatBytes after scaling by the decimals. Whole numbers stay in doubles on the way, so text and
 * bcd digits are not limited to 32 bits.
 */
#include "formats/gnumberOutputFormat.h"

#include "formats/gintegerType.h"
#include "formats/gnumberInputFormat.h"
#include "foundation/valueParsers.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr double twoToThe32 = 4294967296.0;

// The low 32 bits of the two's complement of an integral value.
uint32_t lowBits(double integral)
{
    // fmod keeps the sign, and a negative double must not be cast to an unsigned type: -1 stays
    // -1, then gains 2^32 and becomes 0xFFFFFFFF.
    double low = std::fmod(integral, twoToThe32);
    return static_cast<uint32_t>(low < 0 ? low + twoToThe32 : low);
}

// The digits of an integral, non-negative value in base 2, 8 or 16; the
// divisions are exact in these bases.
gstr digitsInBase(double integral, uint32_t base, char hexCase)
{
    gstr reversed("");
    // The lowest digit comes first, so the text is reversed at the end: 26 in base 16 gives "A1",
    // then "1A". Testing after the step lets 0 give "0".
    do {
        double digit = std::fmod(integral, base);
        char c = hexDigitChar(static_cast<int>(digit));
        reversed.append(hexCase == 'a' && c > '9' ? static_cast<char>(c - 'A' + 'a') : c);
        integral = (integral - digit) / base;
    } while (integral > 0);
    std::reverse(reversed.getBuffer(), reversed.getBuffer() + reversed.length());
    return reversed;
}

// The integer part of a finite value as decimal digits, with the thousands
// separator between groups of three when one is given.
gstr integerText(double v, const gcharOption& separator)
{
    char digits[330];
    // floor is needed because to_chars without decimals would round 2.7 to 3. The largest double
    // has 309 digits, so the buffer holds every finite value.
    auto end = std::to_chars(digits, digits + sizeof digits, std::floor(v), std::chars_format::fixed, 0).ptr;
    int32_t count = static_cast<int32_t>(end - digits);
    gstr out("");
    for (int32_t i = 0; i < count; ++i) {
        // Looks at the digits still to come: in 1234567 a separator goes in where 6 and 3 are
        // left, giving 1,234,567.
        if (i > 0 && (count - i) % 3 == 0 && separator.hasCharacter())
            out.append(separator.character());
        out.append(digits[i]);
    }
    return out;
}

void appendCharacter(gstr& out, const gcharOption& option)
{
    if (option.hasCharacter())
        out.append(option.character());
}

} // namespace

void gnumberOutputFormat::setDecimals(int32_t decimals, const gcharOption& marker)
{
    decimals_ = decimals;
    // A flag of its own is needed, since 0 and negative counts are values a file may give.
    decimalsGiven_ = true;
    decimalMarker_ = marker;
}

void gnumberOutputFormat::setExponent(int32_t digits, int32_t mantissaDigits, const gstrSlice& positive,
                                      const gstrSlice& negative)
{
    exponentDigits_ = digits;
    mantissaDigits_ = mantissaDigits;
    positivePrefix_.assign(positive);
    negativePrefix_.assign(negative);
}

gloadStatus gnumberOutputFormat::loadField(int token, const gstr& value)
{
    switch (token) {
    case kw::DECIMALS:
        if (decimalsGiven_)
            return gload::alreadyLoaded;
        return readDecimals(value);
    case kw::EXPONENT:
        if (exponentDigits_ != -1)
            return gload::alreadyLoaded;
        return readExponent(value);
    case kw::SYMBOLS:
        if (hasSymbols())
            return gload::alreadyLoaded;
        return parseCharOptions(value.data(), symbols_, 3) ? gload::accepted : gload::invalidValue;
    default:
        return gintegerOutputFormat::loadField(token, value, true);
    }
}

// The marker is optional, but after a count of 0 it is refused.
gloadStatus gnumberOutputFormat::readDecimals(const gstr& value)
{
    int32_t number = 0;
    const char* next = nullptr;
    int result = parseIntItem(value.data(), number, next);
    gcharOption marker;
    if (result == itemResult::error
        || (result == itemResult::comma && (number == 0 || marker.parse(next, next, true) != itemResult::end)))
        return gload::invalidValue;
    setDecimals(number, marker);
    return gload::accepted;
}

// "EXPONENT 0", or "EXPONENT digits, mantissa digits, positive, negative".
gloadStatus gnumberOutputFormat::readExponent(const gstr& value)
{
    int32_t digits = 0;
    const char* next = nullptr;
    int result = parseIntItem(value.data(), digits, next);
    if (result == itemResult::end && digits == 0) {
        exponentDigits_ = 0;
        return gload::accepted;
    }
    int32_t mantissa = 0;
    gstr positive;
    gstr negative;
    // The order matters: each step starts where the one before left next, and the first failure
    // ends the chain. Nothing is stored until all four items are good.
    if (result != itemResult::comma || digits <= 0 || parseIntItem(next, mantissa, next) != itemResult::comma
        || mantissa < 0 || positive.parse(next, next) != itemResult::comma || !negative.parseValue(next)
        || positive.isEmpty() || negative.isEmpty())
        return gload::invalidValue;
    setExponent(digits, mantissa, positive, negative);
    return gload::accepted;
}

void gnumberOutputFormat::writeFields(CObjectFile& file, int indent) const
{
    gintegerOutputFormat::writeFields(file, indent);
    bool decimal = type() == gintegerType::decimal;
    if (decimal && hasSymbols()) {
        gkeyword::byToken(kw::SYMBOLS).writeKey(file, indent);
        for (int i = 0; i < 3; ++i)
            symbols_[i].write(file, i < 2 ? 2 : 1);
    }
    // A negative count is written back too: it scales the byte types.
    if (decimals_ != 0) {
        bool withMarker = decimal && decimalMarker_.isSet();
        gkeyword::byToken(kw::DECIMALS).writeKey(file, indent);
        file.writeInt(decimals_, withMarker ? 2 : 1);
        if (withMarker)
            decimalMarker_.write(file, 1);
    }
    // Empty prefixes would not load again.
    if (decimal && exponentDigits_ > 0 && mantissaDigits_ >= 0 && !positivePrefix_.isEmpty()
        && !negativePrefix_.isEmpty()) {
        gkeyword::byToken(kw::EXPONENT).writeKey(file, indent);
        file.writeInt(exponentDigits_, 2);
        file.writeInt(mantissaDigits_, 2);
        writeStringValue(file, positivePrefix_, 2);
        writeStringValue(file, negativePrefix_, 1);
    }
}

void gnumberOutputFormat::afterLoad()
{
    gintegerOutputFormat::afterLoad();
    // The other types keep -1, which isComplete asks of them.
    if (type() == gintegerType::decimal && exponentDigits_ == -1)
        exponentDigits_ = 0;
}

bool gnumberOutputFormat::isComplete() const noexcept
{
    if (!gintegerOutputFormat::isComplete())
        return false;
    if (type() != gintegerType::decimal)
        return !hasSymbols() && !decimalMarker_.isSet() && exponentDigits_ == -1;
    if (!hasSymbols() || (decimals_ > 0 && !decimalMarker_.isSet()))
        return false;
    // With an exponent part, decimals and mantissa digits cannot both be missing, or no place
    // would be left for a significant digit.
    if (exponentDigits_ > 0 && decimals_ <= 0 && mantissaDigits_ <= 0)
        return false;
    return isValidFor(width());
}

bool gnumberOutputFormat::isValidFor(int32_t width) const noexcept
{
    if (type() != gintegerType::decimal || width == 0)
        return true;
    bool separators = symbols_[thousandsSeparator].hasCharacter();
    int64_t need = decimals_ != 0 ? 1 : 0;
    // With 2 exponent digits, 1 mantissa digit, 4 decimals and prefixes of 2 characters this gives
    // 9; the marker and one separator added below make 11, as in 1.234,5E+06.
    if (exponentDigits_ > 0) {
        int64_t mantissa = mantissaDigits_;
        need = int64_t{exponentDigits_} + decimals_ + mantissa
            + std::max(positivePrefix_.length(), negativePrefix_.length());
        if (mantissa > 3 && separators)
            need += (mantissa - 1) / 3;
    }
    if (decimals_ != 0) {
        need += decimalMarker_.hasCharacter() ? 1 : 0;
        if (decimals_ > 3 && separators)
            need += (int64_t{decimals_} - 1) / 3;
    }
    return width >= need;
}

gstr gnumberOutputFormat::format(double value) const
{
    if (type() == gintegerType::notGiven || width() > gintegerType::maxOutputWidth)
        return gstr("");
    if (type() == gintegerType::decimal)
        return formatDecimal(value);
    // The decimals shift the value up, so 12.34 with 2 decimals goes out as 1234.
    return formatBytes(decimals_ != 0 ? scaleByPowerOf10(value, decimals_) : value);
}

gstr gnumberOutputFormat::formatBytes(double value) const
{
    if (!std::isfinite(value))
        return gstr("");
    // Signed types round halves away from zero, -2.5 to -3, and keep the low 32 bits. The types
    // below drop the sign, so -7 goes out as 7.
    if (gintegerType::isSigned(type()))
        return encode(lowBits(std::round(value)));
    double magnitude = std::floor(std::fabs(value) + 0.5);
    if (gintegerType::isTextType(type()))
        return placeInField(digitsInBase(magnitude, gintegerType::base(type()), hexCase()));
    if (type() != gintegerType::bcd)
        return encode(lowBits(magnitude));
    gstr out(std::max(width(), 0));
    // Filled from the last byte, two digits in each: 1234 in two bytes becomes 0x12 0x34, and
    // unused leading bytes become 0.
    for (int32_t i = out.length() - 1; i >= 0; --i) {
        double pair = std::fmod(magnitude, 100);
        magnitude = (magnitude - pair) / 100;
        int p = static_cast<int>(pair);
        *out.at(i) = static_cast<char>(p / 10 * 16 + p % 10);
    }
    return out;
}

gstr gnumberOutputFormat::formatDecimal(double value) const
{
    int32_t decimals = std::max(decimals_, 0);
    if (!std::isfinite(value) || decimals > gintegerType::maxOutputWidth
        || exponentDigits_ > gintegerType::maxOutputWidth)
        return gstr("");
    gstr sign("");
    appendCharacter(sign, symbols_[value < 0 ? minusSign : plusSign]);
    double v = std::fabs(value);

    bool withExponent = exponentDigits_ > 0;
    double e = 0;
    // Brings v to mantissaDigits_ integer digits: 1234.5 with one digit has a logarithm just above
    // 3, so e is 3 and v 1.2345. Zero is left out because its logarithm is infinite.
    if (withExponent && v != 0) {
        e = std::floor(std::log10(v)) - mantissaDigits_ + 1;
        v = scaleByPowerOf10(v, -e);
    }
    // Half a unit of the last place is added once, so the digits below can simply be cut off. That
    // can carry into a new digit: 9.996 with 2 decimals becomes 10.001, which with one mantissa
    // digit is brought back to 1.0001 while e grows by 1.
    v += scaleByPowerOf10(0.5, -decimals);
    if (withExponent && v >= scaleByPowerOf10(1, mantissaDigits_)) {
        e += 1;
        v /= 10;
    }
    if (!std::isfinite(v))
        return gstr("");

    gstr digits = integerText(v, symbols_[thousandsSeparator]);
    gstr fraction("");
    if (decimals > 0) {
        appendCharacter(fraction, decimalMarker_);
        double rest = v - std::floor(v);
        for (int32_t i = 1; i <= decimals; ++i) {
            rest *= 10;
            double digit = std::min(std::floor(rest), 9.0);
            rest -= digit;
            fraction.append(static_cast<char>('0' + static_cast<int>(digit)));
            if (i % 3 == 0 && i < decimals)
                appendCharacter(fraction, symbols_[thousandsSeparator]);
        }
    }
    gstr exponent("");
    if (withExponent) {
        // The prefix carries the sign of the exponent, so its digits come from the absolute value,
        // filled with zeros: 5 in two places is 05.
        exponent.assign(e < 0 ? negativePrefix_ : positivePrefix_);
        gstr places(exponentDigits_);
        double magnitude = std::fabs(e);
        for (int32_t i = places.length() - 1; i >= 0; --i) {
            double digit = std::fmod(magnitude, 10);
            magnitude = (magnitude - digit) / 10;
            *places.at(i) = static_cast<char>('0' + static_cast<int>(digit));
        }
        exponent.append(places);
    }

    // Only integer digits are given up when space is short. Width 8 with "-", "12" and ".50" has
    // others 4, kept 2 and padding 2; width 0 takes the length the text needs, so nothing is
    // padded.
    int32_t others = sign.length() + fraction.length() + exponent.length();
    int32_t length = width() > 0 ? width() : others + digits.length();
    // A field too short keeps the lowest integer digits that fit.
    int32_t kept = std::clamp(length - others, 0, digits.length());
    gstrSlice integer(digits.end() - kept, kept);
    gstr padding(std::max(length - others - kept, 0));
    std::fill_n(padding.getBuffer(), padding.length(), padByte());

    gstr out("");
    // For that example, padded with spaces, full right puts both spaces before the sign, left puts
    // them at the end, and any other alignment puts them between sign and digits.
    if (field().alignment == gfieldWidth::fullRight)
        out.append(padding);
    out.append(sign);
    if (field().alignment != gfieldWidth::left && field().alignment != gfieldWidth::fullRight)
        out.append(padding);
    out.append(integer);
    out.append(fraction);
    out.append(exponent);
    if (field().alignment == gfieldWidth::left)
        out.append(padding);
    return out;
}
