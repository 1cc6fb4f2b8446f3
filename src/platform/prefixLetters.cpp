#include "platform/prefixLetters.h"

#include "foundation/textEncodings.h"

#include <QChar>
#include <QLocale>

#include <unicode/ucol.h>
#include <unicode/uset.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace {

struct closeSet {
    void operator()(USet* set) const { uset_close(set); }
};

std::u16string textOfByte(unsigned char byte) { return std::u16string(1, windows1252ToUnicode(byte)); }

// Whether the key is the keys of two or more of the pieces, one after the
// other; pieces by their first byte.
bool madeOfPieces(const std::string& key, const std::multimap<char, std::string>& pieces)
{
    // made[i]: the first i bytes are pieces; count[i]: how many, 2 for more
    // than one.
    std::vector<int> count(key.size() + 1, 0);
    std::vector<bool> made(key.size() + 1, false);
    made[0] = true;
    for (size_t from = 0; from < key.size(); ++from) {
        if (!made[from])
            continue;
        auto [first, last] = pieces.equal_range(key[from]);
        for (auto piece = first; piece != last; ++piece) {
            if (key.compare(from, piece->second.size(), piece->second) != 0)
                continue;
            size_t to = from + piece->second.size();
            made[to] = true;
            count[to] = std::max(count[to], std::min(count[from] + 1, 2));
        }
    }
    return made[key.size()] && count[key.size()] >= 2;
}

} // namespace

prefixLetters::prefixLetters(const QLocale& locale)
{
    std::map<char16_t, uint8_t> classes;
    for (int byte = 0; byte < 256; ++byte) {
        char16_t folded = fold(windows1252ToUnicode(static_cast<unsigned char>(byte)));
        auto [at, added] = classes.emplace(folded, static_cast<uint8_t>(folds_.size()));
        if (added) {
            folds_.push_back(folded);
            members_.emplace_back();
        }
        byteClass_[static_cast<size_t>(byte)] = at->second;
        members_[at->second].push_back(static_cast<uint8_t>(byte));
    }
    casesDiffer_.assign(folds_.size(), false);
    readAsAnother_.assign(folds_.size(), false);
    if (locale.language() != QLocale::C)
        firstLevel_ = openIcuCollator(locale, true);
    if (firstLevel_) {
        readJoins();
        readReadings(locale);
    }
    for (int byte = 0; byte < 256; ++byte) {
        uint8_t foldClass = byteClass_[static_cast<size_t>(byte)];
        marks_[static_cast<size_t>(byte)] = readAsAnother_[foldClass] ? foldClass : unmarked;
        marksPrintable_ = marksPrintable_ || (byte >= 0x20 && byte < 0x7F && readAsAnother_[foldClass]);
    }
}

char16_t prefixLetters::fold(char16_t c) { return QChar(c).toCaseFolded().unicode(); }

int prefixLetters::byteOf(char16_t c) { return unicodeToWindows1252(c); }

uint8_t prefixLetters::classOf(char16_t c) const
{
    char16_t folded = fold(c);
    auto at = std::find(folds_.begin(), folds_.end(), folded);
    return at == folds_.end() ? noClass : static_cast<uint8_t>(at - folds_.begin());
}

std::string prefixLetters::keyOf(std::u16string_view text) const
{
    std::string key(64, '\0');
    const auto* chars = reinterpret_cast<const UChar*>(text.data());
    auto length = static_cast<int32_t>(text.size());
    auto* bytes = reinterpret_cast<uint8_t*>(key.data());
    auto made = ucol_getSortKey(firstLevel_.get(), chars, length, bytes, static_cast<int32_t>(key.size()));
    if (made > static_cast<int32_t>(key.size())) {
        key.resize(static_cast<size_t>(made));
        bytes = reinterpret_cast<uint8_t*>(key.data());
        made = ucol_getSortKey(firstLevel_.get(), chars, length, bytes, made);
    }
    key.resize(made > 0 ? static_cast<size_t>(made - 1) : 0);
    return key;
}

// The letters the language joins, of characters Windows-1252 has: its
// collation's tailored texts of more than one character. The root
// collation joins none of them but an "l" and a middle dot, which keeps the
// weights of the "l"; reading every join of the collation costs ten times
// as much.
void prefixLetters::readJoins()
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<USet, closeSet> tailored(ucol_getTailoredSet(firstLevel_.get(), &status));
    if (U_FAILURE(status))
        return;
    std::vector<UChar> text(16);
    for (int32_t i = 0, count = uset_getItemCount(tailored.get()); i < count; ++i) {
        UChar32 first = 0;
        UChar32 last = 0;
        status = U_ZERO_ERROR;
        int32_t length = uset_getItem(tailored.get(), i, &first, &last, text.data(),
                                      static_cast<int32_t>(text.size()), &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            text.resize(static_cast<size_t>(length));
            status = U_ZERO_ERROR;
            length = uset_getItem(tailored.get(), i, &first, &last, text.data(), length, &status);
        }
        if (U_FAILURE(status) || length < 2)
            continue;
        std::u16string join(text.begin(), text.begin() + length);
        if (std::all_of(join.begin(), join.end(), [](char16_t c) { return byteOf(c) >= 0; }))
            joins_.push_back(std::move(join));
    }
    std::sort(joins_.begin(), joins_.end());
    for (const std::u16string& join : joins_)
        for (char16_t c : join)
            casesDiffer_[byteClass_[static_cast<size_t>(byteOf(c))]] = true;
}

// A character is read as another where the first level gives it no weight,
// or the weights of more than one other character or joined letter; or
// those of characters of another class, of which the one the collation
// puts first stands for the texts that read so, and the others are read as
// it.
void prefixLetters::readReadings(const QLocale& locale)
{
    std::array<std::string, 256> keys;
    std::map<std::string, std::vector<uint8_t>> sharing;
    std::set<std::string> distinct;
    for (int byte = 0; byte < 256; ++byte) {
        keys[static_cast<size_t>(byte)] = keyOf(textOfByte(static_cast<unsigned char>(byte)));
        sharing[keys[static_cast<size_t>(byte)]].push_back(static_cast<uint8_t>(byte));
        distinct.insert(keys[static_cast<size_t>(byte)]);
    }
    for (const std::u16string& join : joins_)
        distinct.insert(keyOf(join));
    std::multimap<char, std::string> pieces;
    for (const std::string& piece : distinct)
        if (!piece.empty())
            pieces.emplace(piece.front(), piece);
    icuCollator exact = openIcuCollator(locale);
    if (!exact)
        return;
    auto before = [&exact](uint8_t a, uint8_t b) {
        std::u16string x = textOfByte(a);
        std::u16string y = textOfByte(b);
        return ucol_strcoll(exact.get(), x.data(), 1, y.data(), 1) == UCOL_LESS;
    };
    for (const auto& [key, bytes] : sharing) {
        uint8_t first = *std::min_element(bytes.begin(), bytes.end(), before);
        for (uint8_t byte : bytes) {
            if (key.empty() || madeOfPieces(key, pieces) || byteClass_[byte] != byteClass_[first])
                readAsAnother_[byteClass_[byte]] = true;
        }
    }
    for (bool holding : {false, true})
        for (const std::u16string& join : joins_)
            readJoinedAsOne(join, sharing, holding);
    for (size_t c = 0; c < members_.size(); ++c) {
        for (uint8_t byte : members_[c])
            if (keys[byte] != keys[members_[c].front()])
                casesDiffer_[c] = true;
    }
}

// A joined letter weighed as a character is: that character is read as
// the letter (a Danish "\xE5" as "aa"); or, where the letter holds it (an
// "l" with a middle dot after it) and it is not read so itself, the
// letter's other characters as nothing. holding: the letters that hold the
// character, once those that do not are read.
void prefixLetters::readJoinedAsOne(const std::u16string& join,
                                    const std::map<std::string, std::vector<uint8_t>>& sharing, bool holding)
{
    auto alike = sharing.find(keyOf(join));
    if (alike == sharing.end())
        return;
    auto classOfChar = [this](char16_t c) { return byteClass_[static_cast<size_t>(byteOf(c))]; };
    for (uint8_t byte : alike->second) {
        uint8_t own = byteClass_[byte];
        bool holds = std::any_of(join.begin(), join.end(), [&](char16_t c) { return classOfChar(c) == own; });
        if (holds != holding)
            continue;
        if (!holds) {
            readAsAnother_[own] = true;
            continue;
        }
        if (readAsAnother_[own])
            continue;
        for (char16_t c : join)
            if (classOfChar(c) != own)
                readAsAnother_[classOfChar(c)] = true;
    }
}

bool prefixLetters::startsLongerJoin(std::u16string_view text) const
{
    auto at = std::lower_bound(joins_.begin(), joins_.end(), text,
                               [](const std::u16string& join, std::u16string_view t) { return join < t; });
    for (; at != joins_.end() && std::u16string_view(*at).substr(0, text.size()) == text; ++at) {
        if (at->size() > text.size())
            return true;
    }
    return false;
}

size_t prefixLetters::joinedAtStart(std::u16string_view text) const
{
    for (size_t length = text.size(); length >= 2; --length) {
        if (std::binary_search(joins_.begin(), joins_.end(), text.substr(0, length),
                               [](std::u16string_view a, std::u16string_view b) { return a < b; }))
            return length;
    }
    return 0;
}

std::vector<std::u16string> prefixLetters::joinsGoingOn(std::u16string_view text) const
{
    std::vector<std::u16string> found;
    auto at = std::lower_bound(joins_.begin(), joins_.end(), text,
                               [](const std::u16string& join, std::u16string_view t) { return join < t; });
    for (; at != joins_.end() && std::u16string_view(*at).substr(0, text.size()) == text; ++at) {
        if (at->size() > text.size())
            found.push_back(*at);
    }
    return found;
}
