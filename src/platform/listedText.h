#pragma once

#include "foundation/gstr.h"
#include "foundation/textEncodings.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>

// The text of a list's row as a search reads it, character by character,
// whichever kind the list holds: a model text (Windows-1252 bytes) or a
// window text.
class listedText {
public:
    listedText() = default;
    listedText(const gstrSlice& bytes) : bytes_(bytes.data()), length_(bytes.length()) {}
    listedText(QStringView chars) : chars_(chars.utf16()), length_(static_cast<int32_t>(chars.size())) {}

    int32_t length() const { return length_; }
    // Where the characters lie.
    const void* data() const { return bytes_ ? static_cast<const void*>(bytes_) : chars_; }
    // The bytes of a model text; null for a window text.
    const char* bytes() const { return bytes_; }
    char16_t at(int32_t i) const
    {
        return bytes_ ? windows1252ToUnicode(static_cast<unsigned char>(bytes_[i])) : chars_[i];
    }
    // The Windows-1252 byte of a character, -1 for none.
    int byteAt(int32_t i) const
    {
        if (bytes_)
            return static_cast<unsigned char>(bytes_[i]);
        char16_t c = chars_[i];
        return c < 0x80 || (c >= 0xA0 && c <= 0xFF) ? c : unicodeToWindows1252(c);
    }

private:
    const char* bytes_ = nullptr;
    const char16_t* chars_ = nullptr;
    int32_t length_ = 0;
};

// The text of a row of a list, by its place among the rows searched. A list
// whose rows make their texts as they are asked for puts the text in held,
// which keeps it while the search reads it.
using listedTextAt = std::function<listedText(size_t row, QString& held)>;
