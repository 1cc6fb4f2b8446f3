/*
 * Splits a named response element between a base that looks after the name and derived classes
 * that look after the format. Loading, saving and the completeness check run in the base, which
 * calls writeRecord, loadRecord and recordComplete for the rest. The derived classes pass these
 * calls on to the one format or match object they hold, and use the same object to decode.
 */
#pragma once

#include "formats/gintegerInputFormat.h"
#include "formats/gstringMatch.h"
#include "g2driver/model/g2driverResponseElement.h"

#include <cstdint>

// The response elements that declare a named value with NAME: what they
// decode is stored under the name in the current match attempt, for the
// conditions, repeat counts and lengths of the elements after them.
class g2driverValueResponseElement : public g2driverResponseElement {
public:
    ~g2driverValueResponseElement() override;

    // Null until a name is loaded, set or copied. Without one, decode still reads its bytes but
    // stores nothing.
    g2driverResponseValue* getResponseValue() const override { return value_; }
    // 1 numerical, 2 string.
    virtual int32_t getValueKind() const = 0;
    // Declares the value (of the element's kind) in place of the one before.
    void setValue(g2driverResponseValue* value);

    void writeFields(CObjectFile& file, int indent) const override;
    gloadStatus loadField(int token, gstr& value) override;
    bool isComplete() const override { return value_ && recordComplete(); }
    // The value's name.
    gstr describe() const override;

protected:
    g2driverValueResponseElement() = default;
    // A copy that declares the name again in values.
    g2driverValueResponseElement(const g2driverValueResponseElement& other, g2driverResponseValueTable& values);

    // Called after NAME has been written, so the record's lines follow it.
    virtual void writeRecord(CObjectFile& file, int indent) const = 0;
    // Gets the tokens that are neither NAME nor known to the base; its status is the final answer
    // of loadField.
    virtual gloadStatus loadRecord(int token, gstr& value) = 0;
    virtual bool recordComplete() const = 0;

private:
    gloadStatus loadName(const gstr& value);
    void declare(g2driverResponseValue* value, int32_t kind);

    // Not owned. The entry's definer may be a different element once that one has declared the
    // same entry.
    g2driverResponseValue* value_ = nullptr;
};

// NUMERICAL VALUE: an integer in the input format.
class g2driverNumericalValueResponseElement : public g2driverValueResponseElement {
public:
    g2driverNumericalValueResponseElement() = default;
    const gintegerInputFormat& format() const noexcept { return format_; }
    gintegerInputFormat& format() noexcept { return format_; }

    int getType() const override { return g2responseElementType::numericalValue; }
    // Also what loadName compares with the kind of an entry that exists already.
    int32_t getValueKind() const override { return g2driverResponseValue::numerical; }
    void afterLoad() override { format_.afterLoad(); }
    // Of the tables only responseValues is used, because the name is all that has to be declared
    // again for the copy.
    g2driverResponseElement* duplicate(g2driverParameterTable&, g2driverParameterTable&,
                                       g2driverResponseValueTable& responseValues, g2driverResponseDataNameTable&,
                                       jhashTypedDatabaseTable<g2driverProgram>*, g2driverErrorCodeTable&,
                                       bool) const override;
    int decode(g2serialTransaction& transaction, const char*& cursor, int32_t remaining) override;
    // Helps the transaction decide when a start that failed here is tried again. With the elements
    // before it settled, a least of 4, the cursor at 9 and 10 bytes received and held, the next
    // try is due at byte 13. Too high a least or too low a most would miss a match.
    span decodeSpan(const g2serialTransaction&) const override { return integerSpan(format_); }

protected:
    void writeRecord(CObjectFile& file, int indent) const override { format_.write(file, indent); }
    gloadStatus loadRecord(int token, gstr& value) override { return format_.readKeyword(token, value, true); }
    bool recordComplete() const override { return format_.isValid(); }

private:
    g2driverNumericalValueResponseElement(const g2driverNumericalValueResponseElement& other,
                                          g2driverResponseValueTable& values);
    gintegerInputFormat format_;
};

// STRING VALUE: the PATTERN part of a string match.
class g2driverStringValueResponseElement : public g2driverValueResponseElement {
public:
    g2driverStringValueResponseElement() = default;
    const gstringMatch& match() const noexcept { return match_; }
    gstringMatch& match() noexcept { return match_; }

    int getType() const override { return g2responseElementType::stringValue; }
    int32_t getValueKind() const override { return g2driverResponseValue::text; }
    g2driverResponseElement* duplicate(g2driverParameterTable&, g2driverParameterTable&,
                                       g2driverResponseValueTable& responseValues, g2driverResponseDataNameTable&,
                                       jhashTypedDatabaseTable<g2driverProgram>*, g2driverErrorCodeTable&,
                                       bool) const override;
    int decode(g2serialTransaction& transaction, const char*& cursor, int32_t remaining) override;

protected:
    void writeRecord(CObjectFile& file, int indent) const override { match_.write(file, indent); }
    gloadStatus loadRecord(int token, gstr& value) override { return match_.readKeyword(token, value); }
    // Without a pattern there is nothing to match, so the element is incomplete even when it has a
    // name.
    bool recordComplete() const override { return match_.pattern().isSet(); }

private:
    g2driverStringValueResponseElement(const g2driverStringValueResponseElement& other,
                                       g2driverResponseValueTable& values);
    gstringMatch match_;
};
