/*
 * Declares the elements that put one parameter's value into a command as bytes. A shared base
 * holds the link to the parameter and takes care of loading, saving, completeness and rebinding,
 * while five derived kinds supply a format, the keyword lines for it and the conversion from value
 * to bytes. Settings arrive line by line through loadField, afterLoad then finishes them, and
 * encode later obtains the bytes from encodeValue. Copies come from duplicate or cloneForTemplate,
 * which bind by tag in the tables they are given. The scope keyword functions at the end also
 * serve the response elements.
 */
#pragma once

#include "formats/gintegerOutputFormat.h"
#include "formats/gnumberOutputFormat.h"
#include "formats/gonOffStrings.h"
#include "formats/gstringOutputFormat.h"
#include "formats/gvalueTextMap.h"
#include "g2driver/model/g2driverCommandElement.h"

#include <cmath>
#include <cstdint>

// Declared only by name, since this header handles both types through pointers; code that reads a
// parameter or a value must include their own headers.
class g2driverParameter;
class g2driverParameterValue;

// The command elements that send one parameter's value: the parameter by
// scope and tag (DRIVER_PARAM or TEMPLATE_PARAM in a template,
// PARAMETER in a command's DATA block), typed by the element's kind, and
// kept bound by tag when the element moves to another template, command or
// driver.
class g2driverParameterCommandElement : public g2driverCommandElement {
public:
    ~g2driverParameterCommandElement() override = default;

    // May be null: an element starts unbound, and isComplete stays false until a parameter is set.
    g2driverParameter* getParameter() const noexcept { return parameter_; }
    // Binds the parameter (or none) and links the element into its users.
    void setParameter(g2driverParameter* parameter);
    // The kind the parameter must have.
    virtual int32_t parameterKind() const = 0;

    // The scope line, then the kind's own lines.
    void writeFields(CObjectFile& file, int indent) const override;
    gloadStatus loadField(int token, gstr& value) override;
    // Both halves are needed: a finished format without a parameter is incomplete, and so is a
    // bound parameter with an unfinished format. The pointer is tested first, so ownComplete is
    // not called on an unbound element.
    bool isComplete() const override { return parameter_ && ownComplete(); }

    // The parameter's tag.
    gstr describe() const override;
    // The owner decides which table a tag is looked up in, so a move to another template, command
    // or driver has to go through these three setters. Otherwise parameter_ would go on pointing
    // at the parameter of the old owner.
    void setTemplate(g2driverCommandTemplate* owner) override;
    void setCommand(g2driverCommand* owner) override;
    void setDriver(g2driver* driver) override;
    // Pass 1: the parameter's value (its default when there is none).
    void encode(g2driverCommandBuilder& builder, int pass, g2driverCommandOutput& output) override;

protected:
    // Gives the derived kinds an empty, unbound element, to be filled by loadField or by the
    // setters.
    g2driverParameterCommandElement() = default;
    // A copy bound by tag: DRIVER_PARAM parameters in driverParameters,
    // others in otherParameters. A tag that is not there is a fault.
    g2driverParameterCommandElement(const g2driverParameterCommandElement& other,
                                    g2driverParameterTable& driverParameters,
                                    g2driverParameterTable& otherParameters);

    // This hook and loadOwnField must agree on their keywords: whatever is written here has to be
    // accepted there, or a saved element cannot be loaded again.
    virtual void writeOwnFields(CObjectFile& file, int indent) const = 0;
    virtual gloadStatus loadOwnField(int token, gstr& value) = 0;
    // Answers for the kind's own settings alone; isComplete adds the test for the parameter.
    virtual bool ownComplete() const = 0;
    // The bytes for the value; null for no value.
    virtual gstr encodeValue(const g2driverParameterValue* value) const = 0;

private:
    void rebind(int32_t scope, g2driverParameterTable* table);

    // Not owned: the destructor is defaulted and leaves the parameter alone, which belongs to one
    // of the parameter tables.
    g2driverParameter* parameter_ = nullptr;
    // Built with this element's address, so the list belongs to this one object. A copied element
    // needs a list made with its own address.
    gusesList uses_{this};
};

// BISTATE: the ON text for a value that is on, else the OFF text.
class g2driverBistateCommandElement : public g2driverParameterCommandElement {
public:
    g2driverBistateCommandElement() = default;
    const gonOffStrings& strings() const noexcept { return strings_; }
    // Returns the member itself, not a copy, so an edit takes effect at once in ownComplete,
    // writeOwnFields and encodeValue.
    gonOffStrings& strings() noexcept { return strings_; }

    void writeHeader(CObjectFile& file, int indent) const override;
    void afterLoad() override { strings_.afterLoad(); }
    // Receives a single parameter table, that of a command, whereas cloneForTemplate receives one
    // table for the driver and one for the template. Choose by where the copy is going to live,
    // because the tags must be present there.
    g2driverCommandElement* duplicate(g2driverParameterTable& commandParameters,
                                      g2driverProgramTable*) const override;
    g2driverCommandElement* cloneForTemplate(g2driverParameterTable& driverParameters,
                                             g2driverParameterTable& templateParameters,
                                             g2driverCommandDataNameTable&, g2driverProgramTable*) const override;
    int typeId() const override { return g2commandElementType::bistate; }
    int32_t parameterKind() const override;

protected:
    void writeOwnFields(CObjectFile& file, int indent) const override { strings_.writeFields(file, indent); }
    gloadStatus loadOwnField(int token, gstr& value) override { return strings_.loadField(token, value); }
    bool ownComplete() const override { return strings_.isSet(); }
    gstr encodeValue(const g2driverParameterValue* value) const override;

private:
    // Private, so outside code reaches it through duplicate or cloneForTemplate.
    g2driverBistateCommandElement(const g2driverBistateCommandElement& other,
                                  g2driverParameterTable& driverParameters, g2driverParameterTable& otherParameters);

    gonOffStrings strings_;
};

// DIGITAL NUMBER: the value in the integer output format.
class g2driverDigitalNumberCommandElement : public g2driverParameterCommandElement {
public:
    g2driverDigitalNumberCommandElement() = default;
    const gintegerOutputFormat& format() const noexcept { return format_; }
    // Changes made through this reference are not announced to the element; isComplete sees them
    // because it asks the format afresh on each call.
    gintegerOutputFormat& format() noexcept { return format_; }

    void writeHeader(CObjectFile& file, int indent) const override;
    void afterLoad() override { format_.afterLoad(); }
    g2driverCommandElement* duplicate(g2driverParameterTable& commandParameters,
                                      g2driverProgramTable*) const override;
    g2driverCommandElement* cloneForTemplate(g2driverParameterTable& driverParameters,
                                             g2driverParameterTable& templateParameters,
                                             g2driverCommandDataNameTable&, g2driverProgramTable*) const override;
    int typeId() const override { return g2commandElementType::digitalNumber; }
    int32_t parameterKind() const override;

protected:
    void writeOwnFields(CObjectFile& file, int indent) const override { format_.writeFields(file, indent); }
    gloadStatus loadOwnField(int token, gstr& value) override { return format_.loadField(token, value, false); }
    // No flag is stored for completeness: the format is asked each time, so the answer follows
    // later edits.
    bool ownComplete() const override { return format_.isComplete(); }
    gstr encodeValue(const g2driverParameterValue* value) const override;

private:
    g2driverDigitalNumberCommandElement(const g2driverDigitalNumberCommandElement& other,
                                        g2driverParameterTable& driverParameters,
                                        g2driverParameterTable& otherParameters);

    gintegerOutputFormat format_;
};

// DIGITAL STRINGS: the string of the value, else the default string.
class g2driverDigitalStringsCommandElement : public g2driverParameterCommandElement {
public:
    g2driverDigitalStringsCommandElement() = default;
    const gvalueTextMap& strings() const noexcept { return strings_; }
    gvalueTextMap& strings() noexcept { return strings_; }

    void writeHeader(CObjectFile& file, int indent) const override;
    void afterLoad() override { strings_.afterLoad(); }
    g2driverCommandElement* duplicate(g2driverParameterTable& commandParameters,
                                      g2driverProgramTable*) const override;
    g2driverCommandElement* cloneForTemplate(g2driverParameterTable& driverParameters,
                                             g2driverParameterTable& templateParameters,
                                             g2driverCommandDataNameTable&, g2driverProgramTable*) const override;
    int typeId() const override { return g2commandElementType::digitalStrings; }
    int32_t parameterKind() const override;

protected:
    void writeOwnFields(CObjectFile& file, int indent) const override { strings_.writeFields(file, indent); }
    gloadStatus loadOwnField(int token, gstr& value) override { return strings_.loadField(token, value); }
    // At least one entry is required. A map without entries keeps the element incomplete even when
    // its parameter is bound.
    bool ownComplete() const override { return strings_.hasEntries(); }
    gstr encodeValue(const g2driverParameterValue* value) const override;

private:
    g2driverDigitalStringsCommandElement(const g2driverDigitalStringsCommandElement& other,
                                         g2driverParameterTable& driverParameters,
                                         g2driverParameterTable& otherParameters);

    gvalueTextMap strings_;
};

// ANALOG: (value x FACTOR) + OFFSET in the number output format.
class g2driverAnalogCommandElement : public g2driverParameterCommandElement {
public:
    g2driverAnalogCommandElement() = default;
    const gnumberOutputFormat& format() const noexcept { return format_; }
    gnumberOutputFormat& format() noexcept { return format_; }
    double factor() const noexcept { return factor_; }
    double offset() const noexcept { return offset_; }
    // Stores both numbers without a range test. With factor 0.1 and offset 5, a value of 200
    // becomes 200 x 0.1 + 5 = 25; pass 1 and 0 to leave the value unscaled.
    void setScaling(double factor, double offset) noexcept
    {
        factor_ = factor;
        offset_ = offset;
    }

    void writeHeader(CObjectFile& file, int indent) const override;
    void afterLoad() override;
    g2driverCommandElement* duplicate(g2driverParameterTable& commandParameters,
                                      g2driverProgramTable*) const override;
    g2driverCommandElement* cloneForTemplate(g2driverParameterTable& driverParameters,
                                             g2driverParameterTable& templateParameters,
                                             g2driverCommandDataNameTable&, g2driverProgramTable*) const override;
    int typeId() const override { return g2commandElementType::analog; }
    int32_t parameterKind() const override;

protected:
    void writeOwnFields(CObjectFile& file, int indent) const override;
    gloadStatus loadOwnField(int token, gstr& value) override;
    // Looks at the format only, so an element is not held back by factor_ or offset_ while they
    // still have their starting value.
    bool ownComplete() const override { return format_.isComplete(); }
    gstr encodeValue(const g2driverParameterValue* value) const override;

private:
    g2driverAnalogCommandElement(const g2driverAnalogCommandElement& other,
                                 g2driverParameterTable& driverParameters, g2driverParameterTable& otherParameters);

    gnumberOutputFormat format_;
    // HUGE_VAL marks a factor that has not been given. The analog response element uses the same
    // mark and reads it as 1. It must be replaced before any arithmetic: where HUGE_VAL is
    // infinity, 0 x infinity is not a number.
    double factor_ = HUGE_VAL;
    // Carries the same mark as factor_, but the neutral value here is 0, since adding 0 leaves the
    // scaled value unchanged.
    double offset_ = HUGE_VAL;
};

// STRING: the text in the string output format.
class g2driverStringCommandElement : public g2driverParameterCommandElement {
public:
    g2driverStringCommandElement() = default;
    const gstringOutputFormat& format() const noexcept { return format_; }
    // The string kind has no settings of its own besides this format, so editing it through the
    // reference changes everything but the bound parameter.
    gstringOutputFormat& format() noexcept { return format_; }

    void writeHeader(CObjectFile& file, int indent) const override;
    void afterLoad() override { format_.afterLoad(); }
    g2driverCommandElement* duplicate(g2driverParameterTable& commandParameters,
                                      g2driverProgramTable*) const override;
    g2driverCommandElement* cloneForTemplate(g2driverParameterTable& driverParameters,
                                             g2driverParameterTable& templateParameters,
                                             g2driverCommandDataNameTable&, g2driverProgramTable*) const override;
    int typeId() const override { return g2commandElementType::string; }
    int32_t parameterKind() const override;

protected:
    void writeOwnFields(CObjectFile& file, int indent) const override { format_.writeFields(file, indent); }
    gloadStatus loadOwnField(int token, gstr& value) override { return format_.loadField(token, value); }
    // The string format demands nothing, so an element with only a bound parameter already counts
    // as complete.
    bool ownComplete() const override { return true; }
    gstr encodeValue(const g2driverParameterValue* value) const override;

private:
    g2driverStringCommandElement(const g2driverStringCommandElement& other,
                                 g2driverParameterTable& driverParameters, g2driverParameterTable& otherParameters);

    gstringOutputFormat format_;
};

// The scope keyword of a parameter (DRIVER_PARAM, TEMPLATE_PARAM, PARAMETER).
int scopeKeyword(int32_t scope) noexcept;
// The scope a keyword names, or -1.
int32_t scopeOfKeyword(int token) noexcept;
