/*
 * Holds the settings that turn a number in a command's data into an analog value: a number format,
 * a factor and an offset. Loading goes line by line through loadField, which tries its own
 * keywords, then the format's, then the base class's. Infinity marks a factor or offset not read
 * yet, and afterLoad must run at the end to replace it by 1 or 0.
 */
#include "g2driver/model/g2driverAnalogNumberSource.h"

#include "formats/gintegerType.h"
#include "foundation/valueParsers.h"
#include "store/gkeyword.h"
#include "store/keywordLines.h"

namespace {

gloadStatus loadReal(const gstr& value, double& field)
{
    // A finite field was already filled, so a second line with the same keyword is refused and the
    // first value stays.
    if (std::isfinite(field))
        return gload::alreadyLoaded;
    double read = 0;
    // An infinite or NaN result is refused because it would look like a field that was never read.
    if (parseDoubleItem(value.data(), read) != itemResult::end || !std::isfinite(read))
        return gload::invalidValue;
    field = read;
    return gload::accepted;
}

} // namespace

g2driverAnalogNumberSource::g2driverAnalogNumberSource(const g2driverAnalogNumberSource& other,
                                                       const g2driverSourceTables& tables)
    : g2driverCommandDataSource(other, tables), format_(other.format_), factor_(other.factor_),
      offset_(other.offset_)
{
}

std::unique_ptr<g2driverDataSource> g2driverAnalogNumberSource::clone(const g2driverSourceTables& tables) const
{
    // The copying constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<g2driverDataSource>(new g2driverAnalogNumberSource(*this, tables));
}

bool g2driverAnalogNumberSource::hasGreaterLessSymbols() const
{
    return gintegerType::isTextType(format_.type())
           && (format_.greaterMarker().hasCharacter() || format_.lessMarker().hasCharacter());
}

void g2driverAnalogNumberSource::writeFields(CObjectFile& file, int indent) const
{
    g2driverCommandDataSource::writeFields(file, indent);
    format_.write(file, indent);
    // An offset of 0 and a factor of 1 are what afterLoad fills in for absent lines, so they can
    // be left out and still load back the same.
    if (std::isfinite(offset_) && offset_ != 0)
        writeRealLine(file, indent, kw::VALUE_OFFSET, offset_);
    if (std::isfinite(factor_) && factor_ != 1)
        writeRealLine(file, indent, kw::VALUE_FACTOR, factor_);
}

gloadStatus g2driverAnalogNumberSource::loadField(int token, gstr& value)
{
    if (token == kw::VALUE_FACTOR)
        return loadReal(value, factor_);
    if (token == kw::VALUE_OFFSET)
        return loadReal(value, offset_);
    gloadStatus status = format_.readKeyword(token, value, true);
    if (status != gload::unknownKeyword)
        return status;
    return g2driverCommandDataSource::loadField(token, value);
}

void g2driverAnalogNumberSource::afterLoad()
{
    if (!std::isfinite(factor_))
        factor_ = 1;
    if (!std::isfinite(offset_))
        offset_ = 0;
    g2driverCommandDataSource::afterLoad();
    format_.afterLoad();
}

bool g2driverAnalogNumberSource::isComplete() const
{
    return g2driverCommandDataSource::isComplete() && format_.isValid();
}
