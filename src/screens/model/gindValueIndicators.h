/*
 * Declares the three concrete value indicators, which differ in the class of register they accept
 * and in how they make text from its value. The base class calls back into them through virtual
 * methods for the register part, preview state and formatted text, and does the layout itself.
 * Members begin as "not set" markers; a loaded object gets its defaults in afterLoad, a drawn one
 * in beginCreate. The register pointers are not owned, whereas the exponent notation is.
 */
#pragma once

#include "screens/model/gexponentNotation.h"
#include "screens/model/gindValue.h"

#include <limits>
#include <memory>

// Declarations are enough because the classes hold only pointers. Converting one to
// gregisterSupplement* needs the full type, so the methods that return it are defined in the
// source file.
class ganalogSupplement;
class gdigitalSupplement;
class gstringSupplement;

// DIGITAL_IND: a digital register's value as a number in a base (BASE),
// padded to a minimum of digits (WIDTH), or as the value's name
// (USE_VALUE_NAMES).
class gindDigital final : public gindValue {
public:
    explicit gindDigital(fscreen* screen) noexcept : gindValue(screen) {}
    gindDigital(const gindDigital& source, int32_t dx, int32_t dy, fscreen* screen, bool linkReferences);

    // Reads 0 between construction and afterLoad or beginCreate.
    int32_t base() const noexcept { return base_; }
    int32_t width() const noexcept { return width_; }
    int32_t useValueNames() const noexcept { return useValueNames_; }

    gregisterSupplement* bindRegister(gregister* reg) override;
    // Gives the same part for reading and writing, unlike the analog indicator.
    gregisterSupplement* getRegisterPart(bool forWriting) const override;
    int previewState() const override;
    void formatValue(gstr& value, gstr& exponent) const override;
    int descriptionId() const override { return 20025; }

    void writeHeader(CObjectFile& file, int indent) const override;
    void writeFields(CObjectFile& file, int indent) const override;
    gloadStatus loadField(int token, gstr& value) override;
    void afterLoad() override;
    int beginCreate(int32_t x, int32_t y) override;
    int getPropertyMask() const override { return maskDigital; }
    void setProperties(const gpropDigital& set, int id, int stateId) override;
    void collectProperties(gdrawingProperties& record) const override;
    ggraphObject* clone(int32_t dx, int32_t dy, fscreen* screen, bool linkReferences) const override;
    int replaceText(const gscreenBatchChange& change, gstr& log) override;

private:
    // Null while unbound. Whoever assigns it must also call linkRegister, as bindRegister does
    // not.
    gdigitalSupplement* register_ = nullptr;
    // 0 while not set; loading accepts only 2, 8, 10 and 16.
    int32_t base_ = 0;
    // Minimum number of digits; 0 means no padding and also that no WIDTH line was read.
    int32_t width_ = 0;
    // -1 not set, 0 always the number, 1 the value's name where there is one.
    int32_t useValueNames_ = -1;
};

// STRING_IND: a string register's text.
class gindString final : public gindValue {
public:
    explicit gindString(fscreen* screen) noexcept : gindValue(screen) {}
    gindString(const gindString& source, int32_t dx, int32_t dy, fscreen* screen, bool linkReferences);

    gregisterSupplement* bindRegister(gregister* reg) override;
    gregisterSupplement* getRegisterPart(bool forWriting) const override;
    int previewState() const override;
    // Assigns the preview string as it is and leaves the exponent alone.
    void formatValue(gstr& value, gstr& exponent) const override;
    int descriptionId() const override { return 20214; }

    void writeHeader(CObjectFile& file, int indent) const override;
    int beginCreate(int32_t x, int32_t y) override;
    int getPropertyMask() const override { return maskString; }
    void setProperties(const gpropString& set, int id, int stateId) override;
    void collectProperties(gdrawingProperties& record) const override;
    ggraphObject* clone(int32_t dx, int32_t dy, fscreen* screen, bool linkReferences) const override;
    int replaceText(const gscreenBatchChange& change, gstr& log) override;

private:
    // The only state beyond the base, so the default copy of fields needs no more than this
    // pointer.
    gstringSupplement* register_ = nullptr;
};

// ANALOG_IND: an analog register's value (or its lowest or highest, given
// on the REGISTER line) scaled by FACTOR and OFFSET, with PRECISION
// decimals and PLUS_SIGN, optionally in exponential notation (EXPONENT).
class gindAnalog final : public gindValue {
public:
    explicit gindAnalog(fscreen* screen) noexcept : gindValue(screen) {}
    gindAnalog(const gindAnalog& source, int32_t dx, int32_t dy, fscreen* screen, bool linkReferences);
    ~gindAnalog() override;

    // 1 for the current value, 2 for the lowest, 3 for the highest.
    int32_t valueShown() const noexcept { return valueShown_; }
    double factor() const noexcept { return factor_; }
    double offset() const noexcept { return offset_; }
    int32_t precision() const noexcept { return precision_; }
    // Null when the value is shown in plain decimal notation; the indicator keeps ownership.
    const gexponentNotation* exponent() const noexcept { return exponent_.get(); }

    gregisterSupplement* bindRegister(gregister* reg) override;
    gregisterSupplement* getRegisterPart(bool forWriting) const override;
    int previewState() const override;
    void formatValue(gstr& value, gstr& exponent) const override;
    void styleExponent(gtextInfo& style, int32_t& raise) const override;
    int descriptionId() const override { return 20003; }

    void writeHeader(CObjectFile& file, int indent) const override;
    void writeFields(CObjectFile& file, int indent) const override;
    gloadStatus loadField(int token, gstr& value) override;
    void afterLoad() override;
    // Extends the base's box upwards when the exponent is raised by 3 or more.
    void recalcBounds() override;
    int beginCreate(int32_t x, int32_t y) override;
    int getPropertyMask() const override { return maskAnalog; }
    void setProperties(const gpropAnalog& set, int id, int stateId) override;
    void collectProperties(gdrawingProperties& record) const override;
    ggraphObject* clone(int32_t dx, int32_t dy, fscreen* screen, bool linkReferences) const override;
    int replaceText(const gscreenBatchChange& change, gstr& log) override;

private:
    // Reads a tag with an optional keyword after a comma.
    gloadStatus loadAnalogRegister(const gstr& value);
    // Serves both FACTOR and OFFSET; the target must still hold infinity, otherwise the field
    // counts as already loaded.
    gloadStatus loadReal(double& target, const gstr& value);

    ganalogSupplement* register_ = nullptr;
    // Needs no marker: it is loaded together with the register, whose pointer already guards
    // against a second line.
    int32_t valueShown_ = 1;
    // Infinity stands for not set in both reals, as 0 and 1 are values a file may give.
    double factor_ = std::numeric_limits<double>::infinity();
    double offset_ = std::numeric_limits<double>::infinity();
    // -1 while not set, since 0 decimals is a valid choice.
    int32_t precision_ = -1;
    // -1 not set, 0 no, 1 yes; only 1 is written to the file.
    int32_t plusSign_ = -1;
    std::unique_ptr<gexponentNotation> exponent_;
};
