/*
 * Converts between a list of numbers and the edit's text. Key filtering, writing and reading all
 * ask for the user's list separator at the time of the call, so none keeps a copy.
 */
#include "shell/CNumberListEdit.h"

#include "foundation/charClasses.h"
#include "platform/textCodec.h"
#include "platform/userLocale.h"
#include "shell/editNumbers.h"

bool CNumberListEdit::acceptsChar(unsigned char c) const
{
    char ch = static_cast<char>(c);
    return charClass::isDigit(ch) || charClass::isWhite(ch) || ch == getUserListSeparator();
}

void CNumberListEdit::setValues(const garrayVariable<uint32_t>& list)
{
    if (list.size() == 0)
        return;
    const char separator[3] = {getUserListSeparator(), ' ', 0};
    gstr text("");
    for (int32_t i = 0; i < list.size(); ++i) {
        // With a comma as separator, 3 and 15 become "3, 15".
        if (i > 0)
            text.append(separator);
        text.append(formatUnsigned(list[i]));
    }
    setText(toUiText(text));
}

bool CNumberListEdit::getValues(garrayVariable<uint32_t>& list) const
{
    // Cleared first, so that an empty text leaves no old numbers behind.
    list.clear();
    gstr text = fromUiText(this->text());
    if (text.isEmpty())
        return true;
    std::vector<uint32_t> numbers;
    bool read = readUnsignedList(text, getUserListSeparator(), numbers);
    for (uint32_t number : numbers)
        list.append(number);
    return read;
}
