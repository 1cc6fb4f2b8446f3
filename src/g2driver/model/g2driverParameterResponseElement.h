/*
 * Declares the reply elements that compare what a device sends back with a parameter value of the
 * request. The base class owns the binding and the steps of loading, saving and decoding; each of
 * the five kinds fills in a format, its keyword lines and the comparison. An element has to be
 * placed in a template's response list before its scope line is loaded, since the parameter table
 * is found through that template. A later change of list or driver looks the tag up again, which
 * can leave the element unbound and so incomplete.
 */
#pragma once

#include "formats/gintegerInputFormat.h"
#include "formats/gnumberInputFormat.h"
#include "formats/gonOffPatterns.h"
#include "formats/gstringMatch.h"
#include "formats/gvalueStringMap.h"
#include "g2driver/model/g2driverResponseElement.h"

#include <cmath>
#include <cstdint>

class g2driverParameter;
class g2driverParameterValue;

// The response elements that must repeat the value given for a parameter
// of the driver (DRIVER_PARAM) or of the template (TEMPLATE_PARAM): the
// bytes at the element's place decode by the parameter's kind and must
// equal the value of the request that was sent (0, 0.0 or the empty text
// when it gave none).
class g2driverParameterResponseElement : public g2driverResponseElement {
public:
    // Null before binding, and again after a move to a place where the tag is missing or has a
    // kind that is refused.
    g2driverParameter* getParameter() const noexcept { return parameter_; }
    // Binds the parameter (or none) and links the element into its users.
    void setParameter(g2driverParameter* parameter);
    // The kind the parameter must have.
    virtual int32_t getValueKind() const = 0;

    void writeFields(CObjectFile& file, int indent) const override;
    // Handles the scope keywords itself, then offers the rest to the common base and lastly to
    // loadRecord. A second scope line gives alreadyLoaded.
    gloadStatus loadField(int token, gstr& value) override;
    // Can go from true back to false: a move that finds no matching parameter clears parameter_
    // although the kind's settings are unchanged.
    bool isComplete() const override { return parameter_ && recordComplete(); }

    // The parameter's tag.
    gstr describe() const override;
    // Looks up template parameters again, while setDriver does so for driver parameters. Each
    // leaves a binding of the other scope alone, so a change of both needs both calls.
    void setList(g2driverResponseList* list) override;
    void setDriver(g2driver* driver) override;
    // Returns decoded with the cursor past the bytes read, or needMore with the cursor where it
    // was. A reply that contradicts the request also gives needMore.
    int decode(g2serialTransaction& transaction, const char*& cursor, int32_t remaining) override;

protected:
    g2driverParameterResponseElement() = default;
    // A copy bound by tag: DRIVER_PARAM parameters in driverParameters, the
    // others in templateParameters; a tag that is not there is a fault.
    g2driverParameterResponseElement(const g2driverParameterResponseElement& other,
                                     g2driverParameterTable& driverParameters,
                                     g2driverParameterTable& templateParameters, g2driverResponseValueTable& values);

    // Called last by writeFields, after the common lines and the scope line. Its keywords must be
    // ones loadRecord accepts.
    virtual void writeRecord(CObjectFile& file, int indent) const = 0;
    // Sees only tokens that the common base reported as unknown, so a kind must not reuse a
    // keyword of the base.
    virtual gloadStatus loadRecord(int token, gstr& value) = 0;
    virtual bool recordComplete() const = 0;
    // Decodes at cursor over remaining bytes and compares with the value
    // (null: none given); true moves the cursor past what was read.
    virtual bool matches(const char*& cursor, int32_t remaining, const g2driverParameterValue* value) const = 0;

private:
    // Finds a parameter of the same name in the table and checks its kind. A null table or a
    // different scope changes nothing, while a failed search unbinds the element.
    void rebind(int32_t scope, g2driverParameterTable* table);

    // Refers to a parameter held by a table of the driver or template; it is replaced through
    // setParameter so that uses_ follows.
    g2driverParameter* parameter_ = nullptr;
    // Not taken over by the copying constructor: each element builds its own list with its own
    // address, and setParameter then fills it.
    gusesList uses_{this};
};

// BISTATE: the off pattern first, then the on pattern, anchored at the
// cursor; the state must be the parameter's.
class g2driverBistateResponseElement : public g2driverParameterResponseElement {
public:
    g2driverBistateResponseElement() = default;
    const gonOffPatterns& patterns() const noexcept { return patterns_; }
    // Hands out the member for editing; matches reads the same object, so a change applies from
    // the next decode.
    gonOffPatterns& patterns() noexcept { return patterns_; }
    int getType() const override { return g2responseElementType::bistate; }
    int32_t getValueKind() const override;
    g2driverResponseElement* duplicate(g2driverParameterTable& driverParameters,
                                       g2driverParameterTable& templateParameters,
                                       g2driverResponseValueTable& responseValues, g2driverResponseDataNameTable&,
                                       jhashTypedDatabaseTable<g2driverProgram>*, g2driverErrorCodeTable&,
                                       bool) const override;

protected:
    void writeRecord(CObjectFile& file, int indent) const override { patterns_.writeFields(file, indent); }
    gloadStatus loadRecord(int token, gstr& value) override { return patterns_.loadField(token, value); }
    bool recordComplete() const override { return patterns_.isComplete(); }
    // Compares the state of the matching pattern with the value's number, and with 0 when there is
    // no value.
    bool matches(const char*& cursor, int32_t remaining, const g2driverParameterValue* value) const override;

private:
    // Private: copies are made through duplicate, which supplies the tables that the tag is looked
    // up in.
    g2driverBistateResponseElement(const g2driverBistateResponseElement& other,
                                   g2driverParameterTable& driverParameters,
                                   g2driverParameterTable& templateParameters, g2driverResponseValueTable& values);
    gonOffPatterns patterns_;
};

// DIGITAL NUMBER: an integer in the input format.
class g2driverDigitalNumberResponseElement : public g2driverParameterResponseElement {
public:
    g2driverDigitalNumberResponseElement() = default;
    const gintegerInputFormat& format() const noexcept { return format_; }
    gintegerInputFormat& format() noexcept { return format_; }
    int getType() const override { return g2responseElementType::digitalNumber; }
    int32_t getValueKind() const override;
    // Only the format has something to finish after loading; the parameter was bound when its
    // scope line was read.
    void afterLoad() override { format_.afterLoad(); }
    g2driverResponseElement* duplicate(g2driverParameterTable& driverParameters,
                                       g2driverParameterTable& templateParameters,
                                       g2driverResponseValueTable& responseValues, g2driverResponseDataNameTable&,
                                       jhashTypedDatabaseTable<g2driverProgram>*, g2driverErrorCodeTable&,
                                       bool) const override;
    // Follows from the format alone, so the transaction is ignored and the result does not depend
    // on the value expected.
    span decodeSpan(const g2serialTransaction&) const override { return integerSpan(format_); }

protected:
    void writeRecord(CObjectFile& file, int indent) const override { format_.write(file, indent); }
    gloadStatus loadRecord(int token, gstr& value) override { return format_.readKeyword(token, value, true); }
    // A valid format is enough for this half; whether a parameter is bound is tested by
    // isComplete.
    bool recordComplete() const override { return format_.isValid(); }
    // Reads with the format, then requires equality with the value as an unsigned 32-bit number.
    bool matches(const char*& cursor, int32_t remaining, const g2driverParameterValue* value) const override;

private:
    g2driverDigitalNumberResponseElement(const g2driverDigitalNumberResponseElement& other,
                                         g2driverParameterTable& driverParameters,
                                         g2driverParameterTable& templateParameters,
                                         g2driverResponseValueTable& values);
    gintegerInputFormat format_;
};

// DIGITAL STRINGS: the value of the first pattern that matches, in
// ascending value order.
class g2driverDigitalStringsResponseElement : public g2driverParameterResponseElement {
public:
    g2driverDigitalStringsResponseElement() = default;
    const gvalueStringMap& strings() const noexcept { return strings_; }
    // Editing the map can change which number a given text stands for, and with it which replies
    // are accepted.
    gvalueStringMap& strings() noexcept { return strings_; }
    int getType() const override { return g2responseElementType::digitalStrings; }
    int32_t getValueKind() const override;
    g2driverResponseElement* duplicate(g2driverParameterTable& driverParameters,
                                       g2driverParameterTable& templateParameters,
                                       g2driverResponseValueTable& responseValues, g2driverResponseDataNameTable&,
                                       jhashTypedDatabaseTable<g2driverProgram>*, g2driverErrorCodeTable&,
                                       bool) const override;

protected:
    void writeRecord(CObjectFile& file, int indent) const override { strings_.write(file, indent); }
    gloadStatus loadRecord(int token, gstr& value) override { return strings_.loadKeyword(token, value); }
    // A map without entries could not match anything, so at least one is required before the
    // element counts as complete.
    bool recordComplete() const override { return strings_.hasEntries(); }
    bool matches(const char*& cursor, int32_t remaining, const g2driverParameterValue* value) const override;

private:
    g2driverDigitalStringsResponseElement(const g2driverDigitalStringsResponseElement& other,
                                          g2driverParameterTable& driverParameters,
                                          g2driverParameterTable& templateParameters,
                                          g2driverResponseValueTable& values);
    gvalueStringMap strings_;
};

// ANALOG: a real number in the input format, equal to (value x FACTOR) +
// OFFSET.
class g2driverAnalogResponseElement : public g2driverParameterResponseElement {
public:
    g2driverAnalogResponseElement() = default;
    const gnumberInputFormat& format() const noexcept { return format_; }
    gnumberInputFormat& format() noexcept { return format_; }
    double factor() const noexcept { return factor_; }
    double offset() const noexcept { return offset_; }
    // Keeps the numbers as they are given. Use 1 and 0 for no scaling; writeRecord then leaves
    // both lines out, and loading restores the same numbers through afterLoad.
    void setScaling(double factor, double offset) noexcept
    {
        factor_ = factor;
        offset_ = offset;
    }
    int getType() const override { return g2responseElementType::analog; }
    int32_t getValueKind() const override;
    // Besides finishing the format, turns a factor that is still HUGE_VAL into 1 and such an
    // offset into 0.
    void afterLoad() override;
    g2driverResponseElement* duplicate(g2driverParameterTable& driverParameters,
                                       g2driverParameterTable& templateParameters,
                                       g2driverResponseValueTable& responseValues, g2driverResponseDataNameTable&,
                                       jhashTypedDatabaseTable<g2driverProgram>*, g2driverErrorCodeTable&,
                                       bool) const override;

protected:
    void writeRecord(CObjectFile& file, int indent) const override;
    gloadStatus loadRecord(int token, gstr& value) override;
    // The scale is not asked for, because a missing FACTOR or OFFSET has a neutral value to fall
    // back on.
    bool recordComplete() const override { return format_.isValid(); }
    // Scales the request value and compares it exactly with the number read: 3 with factor 2 and
    // offset 1 calls for 7.
    bool matches(const char*& cursor, int32_t remaining, const g2driverParameterValue* value) const override;

private:
    g2driverAnalogResponseElement(const g2driverAnalogResponseElement& other, g2driverParameterTable& driverParameters,
                                  g2driverParameterTable& templateParameters, g2driverResponseValueTable& values);
    gnumberInputFormat format_;
    // HUGE_VAL means not given. It is kept apart from 1 until afterLoad, and matches reads it as 1
    // if afterLoad has not run.
    double factor_ = HUGE_VAL;
    // Not given while it is HUGE_VAL, and then read as 0. This is also the number expected when
    // the request gave no value.
    double offset_ = HUGE_VAL;
};

// STRING: the PATTERN part of the string match, byte for byte the text.
class g2driverStringResponseElement : public g2driverParameterResponseElement {
public:
    g2driverStringResponseElement() = default;
    const gstringMatch& match() const noexcept { return match_; }
    gstringMatch& match() noexcept { return match_; }
    int getType() const override { return g2responseElementType::string; }
    int32_t getValueKind() const override;
    g2driverResponseElement* duplicate(g2driverParameterTable& driverParameters,
                                       g2driverParameterTable& templateParameters,
                                       g2driverResponseValueTable& responseValues, g2driverResponseDataNameTable&,
                                       jhashTypedDatabaseTable<g2driverProgram>*, g2driverErrorCodeTable&,
                                       bool) const override;

protected:
    void writeRecord(CObjectFile& file, int indent) const override { match_.write(file, indent); }
    // Everything but the scope line and the common lines ends up here, and the status from the
    // match object is the final answer of loadField.
    gloadStatus loadRecord(int token, gstr& value) override { return match_.readKeyword(token, value); }
    // Only the pattern is required, as it yields the text to compare; other settings of the match
    // do not count towards completeness.
    bool recordComplete() const override { return match_.pattern().isSet(); }
    // Two conditions in turn: the match must succeed on the bytes, and the text it yields must
    // equal the value's text in length and content.
    bool matches(const char*& cursor, int32_t remaining, const g2driverParameterValue* value) const override;

private:
    g2driverStringResponseElement(const g2driverStringResponseElement& other, g2driverParameterTable& driverParameters,
                                  g2driverParameterTable& templateParameters, g2driverResponseValueTable& values);
    gstringMatch match_;
};
