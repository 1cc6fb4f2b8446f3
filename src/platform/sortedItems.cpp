#include "platform/sortedItems.h"

#include "foundation/charClasses.h"
#include "foundation/jhashTable.h"
#include "foundation/largeBlocks.h"
#include "foundation/numberSort.h"
#include "foundation/textEncodings.h"
#include "platform/asciiCollation.h"
#include "platform/caselessPack.h"
#include "platform/markedLetters.h"
#include "platform/collationKeys.h"
#include "platform/memoryOrder.h"
#include "platform/nextBlocksSort.h"
#include "platform/printableRanks.h"
#include "platform/sharedListModel.h"
#include "platform/textCodec.h"

#include <QCollator>
#include <QComboBox>
#include <QListWidget>
#include <QStandardItemModel>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <numeric>
#include <optional>
#include <utility>

namespace {

// The positions of the texts textOf(i) gives, sorted by the keys of the
// lists' collation at full strength, made once for each; equal keys keep the
// order of their positions. An empty text goes before every other, as the
// collation's comparison puts it, even before one whose characters the
// collation passes over and whose key is the empty text's.
template <class TextOf>
std::vector<uint32_t> keyedOrder(size_t count, const listCollation& collation, const TextOf& textOf)
{
    std::vector<QCollatorSortKey> keys;
    keys.reserve(count);
    std::vector<bool> empty(count);
    for (size_t i = 0; i < count; ++i) {
        keys.push_back(collation.sortKey(textOf(i)));
        empty[i] = textOf(i).isEmpty();
    }
    std::vector<uint32_t> order(count);
    std::iota(order.begin(), order.end(), uint32_t{0});
    std::sort(order.begin(), order.end(), [&keys, &empty](uint32_t a, uint32_t b) {
        int r = empty[a] != empty[b] ? (empty[a] ? -1 : 1) : keys[a].compare(keys[b]);
        return r != 0 ? r < 0 : a < b;
    });
    return order;
}

template <class Item>
void arrange(std::vector<Item>& items, const std::vector<uint32_t>& order)
{
    std::vector<Item> sorted;
    sorted.reserve(items.size());
    for (uint32_t i : order)
        sorted.push_back(std::move(items[i]));
    items = std::move(sorted);
}

// Sorts the items by the user's collation of their texts at full strength.
template <class Item>
void sortCollated(std::vector<Item>& items)
{
    arrange(items, keyedOrder(items.size(), listCollation::user(),
                              [&items](size_t i) -> const QString& { return items[i].text; }));
}

int signOf(int r) { return r < 0 ? -1 : r > 0 ? 1 : 0; }

bool sameBytes(const gstrSlice& a, const gstrSlice& b)
{
    return a.length() == b.length() &&
           (a.length() == 0 || std::memcmp(a.data(), b.data(), static_cast<size_t>(a.length())) == 0);
}

// What tells a sort's texts apart by their bytes (nextBlocksSort): the
// same bytes, and a hash of them read eight at a time, as the thousands of
// copies of a title and of the same in other cases are read.
struct bytesAlike {
    static bool same(const gstrSlice& a, const gstrSlice& b) { return sameBytes(a, b); }
    static uint64_t hash(const gstrSlice& text)
    {
        constexpr uint64_t spread = 0x9E3779B97F4A7C15ull;
        const int32_t length = text.length();
        uint64_t hash = static_cast<uint64_t>(length) * spread;
        int32_t i = 0;
        for (; i + 8 <= length; i += 8) {
            uint64_t word;
            std::memcpy(&word, text.data() + i, 8);
            hash = std::rotl((hash ^ word) * spread, 29);
        }
        uint64_t last = 0;
        if (i < length)
            std::memcpy(&last, text.data() + i, static_cast<size_t>(length - i));
        return (hash ^ last) * spread;
    }
};

// A model text as its window text, in the caller's memory where it is
// short, for one comparison by a collation.
class uiText {
public:
    explicit uiText(const gstrSlice& text) : chars_(text.length())
    {
        for (int32_t i = 0; i < text.length(); ++i)
            chars_[i] = windows1252ToUnicode(static_cast<unsigned char>(text[i]));
    }

    QStringView view() const { return QStringView(chars_.data(), chars_.size()); }

private:
    QVarLengthArray<char16_t, 128> chars_;
};

int compareExact(const QCollator& exact, const gstrSlice& a, const gstrSlice& b)
{
    return signOf(exact.compare(uiText(a).view(), uiText(b).view()));
}

// What making a key reads of each character, in one place: its first ranks
// (none where the ranks do not place it), its accent where the collation
// weighs it as most languages do (markedLetters), and what it is.
struct keyedCharacter {
    static constexpr uint8_t placed = 1;       // the ranks place it
    static constexpr uint8_t ranked = 2;       // a printable ASCII character the ranks order by itself
    static constexpr uint8_t known = 4;        // markedLetters knows it
    static constexpr uint8_t capital = 8;      // a capital, which markedLetters or ASCII tells
    static constexpr uint8_t startsJoined = 16; // may start a letter the collation joins
    static constexpr uint8_t even = 32;        // it has one first rank
    static constexpr uint8_t endsJoined = 64;  // may follow a character that starts one

    std::array<uint8_t, 3> ranks{};
    uint8_t count = 0;
    uint8_t accent = 0;
    uint8_t kind = 0;
};

class keyedCharacters {
public:
    explicit keyedCharacters(const asciiCollation& ranks) : ranks_(ranks)
    {
        for (unsigned c = 0; c < 256; ++c) {
            auto byte = static_cast<unsigned char>(c);
            const asciiCollation::firstLevel& level = ranks.firstLevelOf(byte);
            uint8_t levels = ranks.marks().levelsOf(byte);
            keyedCharacter& character = characters_[c];
            if (level.known) {
                character.ranks = level.ranks;
                character.count = level.count;
                character.kind |= keyedCharacter::placed | (level.count == 1 ? keyedCharacter::even : 0);
            }
            bool capital = (byte >= 'A' && byte <= 'Z') || (levels & markedLetters::capital) != 0;
            character.accent = levels & markedLetters::accent;
            character.kind |= (ranks.rank(byte) != 0 ? keyedCharacter::ranked : 0) |
                              ((levels & markedLetters::known) != 0 ? keyedCharacter::known : 0) |
                              (capital ? keyedCharacter::capital : 0);
            if (ranks.startsJoined(byte))
                character.kind |= keyedCharacter::startsJoined;
            if (ranks.endsJoined(byte))
                character.kind |= keyedCharacter::endsJoined;
        }
        for (unsigned c = 0; c < 256; ++c) {
            const keyedCharacter& character = characters_[c];
            words_[c] = character.ranks[0] | uint64_t{character.kind} << kindShift |
                        uint64_t{character.accent} << accentShift |
                        uint64_t{(character.kind & keyedCharacter::capital) != 0 ? 1u : 0u} << capitalShift;
        }
        words_[end] = uint64_t{keyedCharacter::placed | keyedCharacter::ranked | keyedCharacter::known |
                               keyedCharacter::even}
                      << kindShift;
        if (printableRanks::available() && printablesPlain()) {
            auto [starts, ends] = printableJoins();
            printable_.emplace(printableFirstRanks(), starts, ends, printablesNotAlwaysRanked());
        }
    }

    // A character's first rank, kind, accent and whether it is a capital
    // in one number, a byte each from the lowest, so that a text's kinds
    // and accents are gathered by one AND and one OR of the numbers.
    static constexpr int kindShift = 8;
    static constexpr int accentShift = 16;
    static constexpr int capitalShift = 24;
    // The number read past a text's last character: a 0 rank, and nothing
    // that changes what the text's characters tell.
    static constexpr unsigned end = 256;

    const keyedCharacter& operator[](unsigned char c) const { return characters_[c]; }
    uint64_t word(unsigned c) const { return words_[c]; }
    const asciiCollation& ranks() const { return ranks_; }
    // What reads a text of printable ASCII characters alone by its first
    // ranks and capitals, where they are all its key holds: where each
    // printable character has one first rank and no accent, and is a
    // capital where ASCII says. It leaves a text where two of them may
    // start a joined letter, and tells of each text whether it holds a
    // character the ranks do not order by itself and one markedLetters does
    // not know: where both, the ranks alone do not order it. Null where
    // not, or where the processor cannot.
    const printableRanks* printable() const { return printable_ ? &*printable_ : nullptr; }

private:
    static bool isPrintable(unsigned c)
    {
        return c >= printableRanks::firstCharacter && c < printableRanks::firstCharacter + printableRanks::characters;
    }

    bool printablesPlain() const
    {
        constexpr uint8_t plain = keyedCharacter::placed | keyedCharacter::even;
        for (unsigned c = printableRanks::firstCharacter; isPrintable(c); ++c) {
            const keyedCharacter& character = characters_[c];
            bool capital = (character.kind & keyedCharacter::capital) != 0;
            if ((character.kind & plain) != plain || character.accent != 0 || capital != (c >= 'A' && c <= 'Z'))
                return false;
        }
        return true;
    }

    // The printable characters that start a letter the collation joins
    // with a printable one, and those that end such a letter: the texts
    // the reader takes hold no other characters, so that one that starts
    // only letters ended by others, as Danish "l" does with a middle dot,
    // is none. Taken for one, it sent every text with an "l" before an "a"
    // (which ends a Danish "aa") to be read a character at a time: a tenth
    // of a big station's tags.
    std::pair<printableRanks::characterSet, printableRanks::characterSet> printableJoins() const
    {
        printableRanks::characterSet starts;
        printableRanks::characterSet ends;
        for (unsigned c = printableRanks::firstCharacter; isPrintable(c); ++c) {
            for (unsigned d = printableRanks::firstCharacter; isPrintable(d); ++d) {
                if (ranks_.joins(static_cast<unsigned char>(c), static_cast<unsigned char>(d))) {
                    starts[c - printableRanks::firstCharacter] = true;
                    ends[d - printableRanks::firstCharacter] = true;
                }
            }
        }
        return {starts, ends};
    }

    printableRanks::characterSet printablesOfKind(uint8_t kind) const
    {
        printableRanks::characterSet set;
        for (unsigned c = printableRanks::firstCharacter; isPrintable(c); ++c)
            set[c - printableRanks::firstCharacter] = (characters_[c].kind & kind) != 0;
        return set;
    }

    // The printable characters the ranks do not order by themselves, and
    // those markedLetters does not know; where the ranks order each
    // printable character by itself, none.
    printableRanks::watchedSets printablesNotAlwaysRanked() const
    {
        printableRanks::characterSet unranked = ~printablesOfKind(keyedCharacter::ranked);
        if (unranked.none())
            return {};
        return {unranked, ~printablesOfKind(keyedCharacter::known)};
    }

    std::array<uint8_t, printableRanks::characters> printableFirstRanks() const
    {
        std::array<uint8_t, printableRanks::characters> ranks{};
        for (unsigned c = printableRanks::firstCharacter; isPrintable(c); ++c)
            ranks[c - printableRanks::firstCharacter] = characters_[c].ranks[0];
        return ranks;
    }

    const asciiCollation& ranks_;
    std::array<keyedCharacter, 256> characters_{};
    std::array<uint64_t, end + 1> words_{};
    std::optional<printableRanks> printable_;
};

// How making a key looks for a pair of characters that starts a letter the
// collation joins: not at all in a language that joins none; where only
// characters few texts hold may end one (no letter or digit of ASCII), in a
// text whose characters' kinds, gathered as it is read, hold both one that
// may start it and one that may end it, which costs a character nothing
// more; else at each character as the text is read, as Danish needs, whose
// "a" may both start and end one, so that most texts would hold both.
enum class joinLook { none, byKinds, byPairs };

joinLook joinLookOf(const asciiCollation& ranks)
{
    if (!ranks.joinsAny())
        return joinLook::none;
    for (unsigned c = 0; c < 128; ++c) {
        if (charClass::isAlnum(static_cast<char>(c)) && ranks.endsJoined(static_cast<unsigned char>(c)))
            return joinLook::byPairs;
    }
    return joinLook::byKinds;
}

// The ranks of a text's sixteen characters past those its key's numbers
// hold, a byte each, the first the most significant, 0 past its end, where
// the key is wide: names that share their first 24 characters with
// thousands of others, as a plant's tags by site, area and line do, are
// mostly told apart by them without a read of their texts. A narrow key
// holds none: it is two thirds of a wide one's size, which a sort of a
// list whose texts mostly end within the numbers moves and maps the memory
// of at each pass.
template <bool wide>
struct nextRanks {
    unsigned __int128 ranks;
};

template <>
struct nextRanks<false> {
    static constexpr unsigned __int128 ranks = 0;
};

// A model text's first fifteen first ranks packed into two numbers whose
// order is theirs, seven bits each, nine in the first and six in the second,
// and after them which of its first fifteen characters are capitals, so
// that the keys alone order texts of up to fifteen characters that differ
// only by case too; its next nine first ranks in a third, so that texts
// alike in their first fifteen, as numbered names are in tens, are ordered
// without reading them again; with the text's length and position, for
// the sort by ranks. Where the ranks take eight bits, the numbers hold
// eight, six and eight ranks and the case of the first fourteen. A wide
// key holds the next sixteen ranks too, a byte each, which the sort reads
// only where the others are alike (nextRanks). The key holds no more, so
// that sorting many moves little: the few texts alike in all of it are
// read. A text of
// accented letters whose accents the collation weighs as most languages
// do (markedLetters) has its first accent, and whether more follow, in
// its key too, so that texts that differ only by accents, or by case
// besides, are mostly ordered by their keys as well. A text holding any
// other character with first ranks alone is keyed by its first ranks, and
// its case bits tell nothing: where its ranks equal another text's only
// the collation orders the two. Of a text holding a character with other
// than one first rank (none, or two or three), the ranks are not its
// characters'.
template <int bits, bool isWide>
struct rankedKey {
    static constexpr bool wide = isWide;
    static constexpr int32_t inHigh = 64 / bits;
    static constexpr int32_t packed = inHigh + 6;
    static constexpr int32_t tailed = packed + 64 / bits;
    static constexpr uint64_t firstOnly = uint64_t{1} << packed;
    static constexpr uint64_t uneven = uint64_t{1} << (packed + 1);
    static constexpr int caseAndKind = packed + 2;
    // The length of a text the ranks do not order; a longer one's is
    // counted as the longest.
    static constexpr uint16_t unranked = UINT16_MAX;
    static constexpr uint16_t longest = UINT16_MAX - 1;
    // Of the first accent, its place counted back from this one, so that an
    // earlier accent makes a greater number, and its number; whether more
    // follow. A text with its first accent further on is left to the
    // collation.
    static constexpr int32_t lastAccentPlace = 510;
    static constexpr uint16_t moreAccents = 1;

    uint64_t high;
    uint64_t low;
    uint64_t tail;
    uint16_t length;
    // 0 for a text without accents.
    uint16_t accents;
    uint32_t index;
    [[no_unique_address]] nextRanks<wide> next;

    static uint16_t lengthOf(int32_t length) { return static_cast<uint16_t>(std::min<int32_t>(length, longest)); }

    // False when the ranks do not order the text. Pairs that may start a
    // joined letter are looked for as look tells; a text without ranks is
    // left to the collation.
    template <joinLook look>
    static bool make(const gstrSlice& text, uint32_t index, const keyedCharacters& table, rankedKey& key)
    {
        if (!(table.printable() && makePrintable(text, index, *table.printable(), table.ranks(), key)) &&
            !makeEven<look>(text, index, table, key) && !makeUneven<look>(text, index, table, key))
            return false;
        if constexpr (wide)
            key.next.ranks = key.even() && text.length() <= tailed ? 0 : ranksFrom(key, text, tailed, table);
        return true;
    }

    // The key of a text of printable ASCII characters alone, where the
    // table reads such texts (keyedCharacters::printable): each has one
    // first rank and no accent, so that the key holds their ranks and case,
    // and whether the ranks alone order the text: where each character is
    // one the ranks order by itself, or where markedLetters knows each, as
    // makeEven tells it.
    static bool makePrintable(const gstrSlice& text, uint32_t index, const printableRanks& printable,
                              const asciiCollation& ranks, rankedKey& key)
    {
        static_assert(inHigh + 6 == packed && packed + inHigh == tailed, "the numbers printableRanks packs");
        printableRanks::packedText read;
        if (!printable.pack<bits>(reinterpret_cast<const unsigned char*>(text.data()), text.length(), read))
            return false;
        unsigned cases = read.capitals >> (32 - packed);
        unsigned mask = (1u << packed) - 1;
        key.high = read.numbers[0];
        bool fullyRanked = !read.holds[0] || !read.holds[1];
        key.low = (read.numbers[1] << caseAndKind) | (fullyRanked ? 0 : firstOnly) |
                  (ranks.capitalsFirst() ? ~cases & mask : cases);
        key.tail = read.numbers[2];
        key.length = lengthOf(text.length());
        key.accents = 0;
        key.index = index;
        return true;
    }

    // The key of a text makeEven leaves: one with a character of other than
    // one first rank, or a pair that starts a joined letter. Its ranks are
    // not its characters', so neither its case nor its accents tell
    // anything where its ranks equal another text's: the key holds the
    // ranks alone, and the collation orders such texts. A joined pair puts
    // its ranks; a pair read apart, its characters theirs.
    template <joinLook look>
    static bool makeUneven(const gstrSlice& text, uint32_t index, const keyedCharacters& table, rankedKey& key)
    {
        const asciiCollation& ranks = table.ranks();
        const auto* chars = reinterpret_cast<const unsigned char*>(text.data());
        int32_t length = text.length();
        // The first ranks as they come, three places to spare for the ranks
        // of a character that fill them past the last.
        std::array<uint8_t, tailed + 3> placed;
        int32_t filled = 0;
        for (int32_t i = 0; i < length; ++i) {
            unsigned char c = chars[i];
            const asciiCollation::firstLevel* level = nullptr;
            if (look != joinLook::none && (table[c].kind & keyedCharacter::startsJoined) != 0 && i + 1 < length &&
                ranks.joins(c, chars[i + 1]) && !ranks.readApart(c, chars[i + 1])) {
                level = ranks.joinedLevel(c, chars[i + 1]);
                if (!level)
                    return false;
                ++i;
            } else if ((table[c].kind & keyedCharacter::placed) == 0) {
                return false;
            }
            const std::array<uint8_t, 3>& putting = level ? level->ranks : table[c].ranks;
            if (filled < tailed) {
                std::memcpy(&placed[static_cast<size_t>(filled)], putting.data(), putting.size());
                filled += level ? level->count : table[c].count;
            }
        }
        // A text's end is a 0 in each place past it.
        std::fill(placed.begin() + std::min(filled, tailed), placed.end(), uint8_t{0});
        uint64_t high = 0;
        uint64_t low = 0;
        uint64_t tail = 0;
        for (int32_t i = 0; i < inHigh; ++i)
            high = (high << bits) | placed[static_cast<size_t>(i)];
        for (int32_t i = inHigh; i < packed; ++i)
            low = (low << bits) | placed[static_cast<size_t>(i)];
        for (int32_t i = packed; i < tailed; ++i)
            tail = (tail << bits) | placed[static_cast<size_t>(i)];
        key.high = high;
        key.low = (low << caseAndKind) | uneven | firstOnly;
        key.tail = tail;
        key.length = lengthOf(length);
        key.accents = 0;
        key.index = index;
        return true;
    }

    // The key of a text whose characters each have one first rank, no two
    // of them starting a joined letter, as most texts are: each rank goes
    // straight to its place in the key. False, the key unset, for any other
    // text. The characters the key holds are read by a loop of a fixed
    // length, the least of the three numbers' ends the text fits in, with
    // the text's end in each place past it: loops as long as each text end
    // where the processor cannot foresee, some three times a text, which
    // costs more than the places read in vain. Each character is one number
    // (keyedCharacters::word) whose kind and accent gather by an AND and an
    // OR. What only some texts need (where their first accent is, whether a
    // pair starts a joined letter) is looked for after it, in those alone.
    template <joinLook look>
    static bool makeEven(const gstrSlice& text, uint32_t index, const keyedCharacters& table, rankedKey& key)
    {
        int32_t length = text.length();
        if (length <= inHigh)
            return makeEvenIn<look, inHigh>(text, index, table, key);
        if (length <= packed)
            return makeEvenIn<look, packed>(text, index, table, key);
        return makeEvenIn<look, tailed>(text, index, table, key);
    }

    template <joinLook look, int32_t places>
    static bool makeEvenIn(const gstrSlice& text, uint32_t index, const keyedCharacters& table, rankedKey& key)
    {
        static constexpr unsigned char none = 0;
        int32_t length = text.length();
        const auto* chars = length > 0 ? reinterpret_cast<const unsigned char*>(text.data()) : &none;
        int32_t last = std::max(length - 1, 0);
        uint64_t every = ~uint64_t{0};
        uint64_t some = 0;
        // A character that may start a joined letter right before one that
        // may end it (byPairs), or else the two anywhere in the text
        // (byKinds): only a text that has them has its pairs looked up. Of
        // the previous number shifted, only its kind's bit that tells a
        // start lands on the bit that tells an end.
        static_assert(keyedCharacter::startsJoined << 2 == keyedCharacter::endsJoined);
        uint64_t previous = 0;
        uint64_t pairs = 0;
        auto read = [&](uint64_t word) {
            every &= word;
            some |= word;
            if constexpr (look == joinLook::byPairs) {
                pairs |= (previous << 2) & word;
                previous = word;
            }
        };
        unsigned cases = 0;
        std::array<uint64_t, 3> numbers{};
#pragma GCC unroll 24
        for (int32_t i = 0; i < places; ++i) {
            uint64_t word = table.word(i < length ? chars[std::min(i, last)] : keyedCharacters::end);
            read(word);
            size_t n = i < inHigh ? 0 : i < packed ? 1 : 2;
            numbers[n] = (numbers[n] << bits) | (word & 0xFF);
            if (i < packed)
                cases = (cases << 1) | static_cast<unsigned>(word >> keyedCharacters::capitalShift);
        }
        for (int32_t i = places; i < length; ++i)
            read(table.word(chars[i]));
        auto all = static_cast<uint8_t>(every >> keyedCharacters::kindShift);
        auto accented = static_cast<uint8_t>(some >> keyedCharacters::accentShift);
        auto kinds = static_cast<uint8_t>(some >> keyedCharacters::kindShift);
        bool mayJoin = look == joinLook::byPairs
                           ? ((pairs >> keyedCharacters::kindShift) & keyedCharacter::endsJoined) != 0
                           : (kinds & keyedCharacter::startsJoined) != 0 && (kinds & keyedCharacter::endsJoined) != 0;
        if ((all & keyedCharacter::even) == 0 ||
            (look != joinLook::none && mayJoin && holdsJoinStart(chars, length, table.ranks())))
            return false;
        cases <<= packed - std::min(places, packed);
        bool fullyRanked = (all & keyedCharacter::ranked) != 0;
        key.accents = 0;
        if (!fullyRanked && (all & keyedCharacter::known) != 0) {
            const unsigned char* first =
                accented == 0 ? chars + length
                              : std::find_if(chars, chars + length, [&table](unsigned char c) { return table[c].accent != 0; });
            int32_t at = static_cast<int32_t>(first - chars);
            fullyRanked = accented == 0 || at <= lastAccentPlace;
            if (accented != 0 && fullyRanked) {
                bool more = std::any_of(first + 1, chars + length, [&table](unsigned char c) { return table[c].accent != 0; });
                key.accents = static_cast<uint16_t>(((lastAccentPlace + 1 - at) << 7) | (table[*first].accent << 1) |
                                                    (more ? moreAccents : 0));
            }
        }
        unsigned mask = (1u << packed) - 1;
        key.high = numbers[0];
        key.low = (numbers[1] << caseAndKind) | (fullyRanked ? 0 : firstOnly) |
                  (table.ranks().capitalsFirst() ? ~cases & mask : cases);
        key.tail = numbers[2];
        key.length = lengthOf(length);
        key.index = index;
        return true;
    }

    // The first ranks of the text from the place-th on, sixteen of them, a
    // byte each, the first the most significant, 0 past the last: of a
    // text each of whose characters has one, those of its characters from
    // the place-th on; of another, counted through its text from the start
    // as makeUneven counts them.
    static unsigned __int128 ranksFrom(const rankedKey& key, const gstrSlice& text, int32_t place,
                                       const keyedCharacters& table)
    {
        constexpr int32_t count = 16;
        const auto* chars = reinterpret_cast<const unsigned char*>(text.data());
        const int32_t length = text.length();
        unsigned __int128 block = 0;
        if (key.even()) {
            uint64_t high = 0;
            uint64_t low = 0;
#pragma GCC unroll 8
            for (int32_t i = place; i < place + count / 2; ++i)
                high = (high << 8) | (i < length ? table.word(chars[i]) & 0xFF : 0);
            if (length > place + count / 2) {
#pragma GCC unroll 8
                for (int32_t i = place + count / 2; i < place + count; ++i)
                    low = (low << 8) | (i < length ? table.word(chars[i]) & 0xFF : 0);
            }
            return (static_cast<unsigned __int128>(high) << 64) | low;
        }
        const asciiCollation& ranks = table.ranks();
        int32_t filled = 0;
        for (int32_t i = 0; i < length && filled < place + count; ++i) {
            unsigned char c = chars[i];
            const asciiCollation::firstLevel* level = nullptr;
            if ((table[c].kind & keyedCharacter::startsJoined) != 0 && i + 1 < length &&
                ranks.joins(c, chars[i + 1]) && !ranks.readApart(c, chars[i + 1])) {
                level = ranks.joinedLevel(c, chars[i + 1]);
                ++i;
            }
            const std::array<uint8_t, 3>& putting = level ? level->ranks : table[c].ranks;
            int levels = level ? level->count : table[c].count;
            for (int j = 0; j < levels; ++j, ++filled) {
                if (filled >= place && filled < place + count)
                    block |= static_cast<unsigned __int128>(putting[static_cast<size_t>(j)])
                             << (8 * (place + count - 1 - filled));
            }
        }
        return block;
    }

    // Whether two of the characters, one after the other, may start a
    // joined letter.
    static bool holdsJoinStart(const unsigned char* chars, int32_t length, const asciiCollation& ranks)
    {
        for (int32_t i = 1; i < length; ++i) {
            if (ranks.joins(chars[i - 1], chars[i]))
                return true;
        }
        return false;
    }

    // Whether the keys hold equal ranks, in texts that only their case,
    // or their characters past the ranks the keys hold, or the collation
    // can order.
    static bool sameRanks(const rankedKey& a, const rankedKey& b)
    {
        return a.high == b.high && a.low >> caseAndKind == b.low >> caseAndKind;
    }

    bool whole() const { return length <= packed; }
    // Whether the text's ranks may go on past those the numbers hold.
    bool goesOn() const
    {
        if constexpr (wide)
            return next.ranks != 0;
        else
            return !even() || length > tailed;
    }
    bool ranksOnly() const { return (low & firstOnly) != 0; }
    // Whether each character has one first rank.
    bool even() const { return (low & uneven) == 0; }

    // The order the keys alone give their texts: -1, 0 or 1, or 2 where
    // only the texts can tell.
    static int byKeys(const rankedKey& a, const rankedKey& b)
    {
        if (a.high != b.high)
            return a.high < b.high ? -1 : 1;
        bool byCollation = a.ranksOnly() || b.ranksOnly();
        bool accented = a.accents != 0 || b.accents != 0;
        if (a.low >> caseAndKind != b.low >> caseAndKind || (a.whole() && b.whole() && !byCollation && !accented))
            return a.low == b.low ? 0 : a.low < b.low ? -1 : 1;
        // First ranks decide wherever they differ, and a text's end (a 0)
        // goes before any rank.
        if (a.tail != b.tail)
            return a.tail < b.tail ? -1 : 1;
        if (a.next.ranks != b.next.ranks)
            return a.next.ranks < b.next.ranks ? -1 : 1;
        // Texts of a rank a character that end within the ranks the keys
        // hold, all of them equal, differ only by accents and case: the
        // first accent where they differ orders them, a letter without one
        // first; then, where the case of their first fifteen differs, it.
        if (byCollation || !a.even() || !b.even() || a.length > tailed || b.length > tailed)
            return 2;
        if (a.accents != b.accents)
            return a.accents < b.accents ? -1 : 1;
        if ((a.accents & moreAccents) != 0)
            return 2;
        if (a.low != b.low)
            return a.low < b.low ? -1 : 1;
        return a.whole() && b.whole() ? 0 : 2;
    }
    // Whether compare reads the two texts.
    static bool readsTexts(const rankedKey& a, const rankedKey& b) { return byKeys(a, b) == 2; }
    // Whether the key orders its text against any other such key of the
    // same ranks by its numbers alone (byKeys): a whole text each of whose
    // characters the ranks order, without accents.
    bool byNumbersAlone() const { return whole() && !ranksOnly() && accents == 0; }
    // Whether byKeys orders the key's text against any other such key's
    // alike in all their ranks without the texts: a whole text each of
    // whose characters has one rank that the ranks order, with at most one
    // accent.
    bool byKeysAlone() const { return whole() && !ranksOnly() && even() && (accents & moreAccents) == 0; }

    // exact orders texts of equal first ranks that only the collation can;
    // textAt gives a key's text by its position.
    template <class TextAt, class Exact>
    static int compare(const rankedKey& a, const rankedKey& b, const asciiCollation& ranks, const TextAt& textAt,
                       const Exact& exact)
    {
        if (int order = byKeys(a, b); order != 2)
            return order;
        return compareTexts(a, b, textAt(a.index), textAt(b.index), ranks, exact);
    }

    // The same where the keys leave the order to the texts, x a's and y b's.
    template <class Exact>
    static int compareTexts(const rankedKey& a, const rankedKey& b, const gstrSlice& x, const gstrSlice& y,
                            const asciiCollation& ranks, const Exact& exact)
    {
        bool byCollation = a.ranksOnly() || b.ranksOnly();
        // Equal texts, which a sort of names meets often, are equal bytes.
        if (sameBytes(x, y))
            return 0;
        if (!a.even() || !b.even()) {
            int order = ranks.compareFirstLevels(x, y);
            return order != 0 ? order : exact(x, y);
        }
        int32_t common = std::min(x.length(), y.length());
        for (int32_t i = packed; i < common; ++i) {
            uint8_t p = ranks.firstRank(static_cast<unsigned char>(x[i]));
            uint8_t q = ranks.firstRank(static_cast<unsigned char>(y[i]));
            if (p != q)
                return p < q ? -1 : 1;
        }
        if (x.length() != y.length())
            return x.length() < y.length() ? -1 : 1;
        if (int order = ranks.marks().compare(x, y); order != 2)
            return order;
        return byCollation ? exact(x, y) : ranks.compareCase(x.data(), y.data(), x.length());
    }
};

template <class Key>
using keyList = std::vector<Key, largeBlockAllocator<Key>>;

// The room the sorts of a list's runs by their texts reuse: of each key of
// a run its text's number, then its text's place; of each distinct text
// the key that first holds it, its hash and its place; the distinct texts
// in order; a table of them by their hashes (their numbers + 1, 0 where
// free); where each place's keys start, and where its next key goes.
struct textGroups {
    std::vector<uint16_t> textOf;
    std::vector<uint32_t> firstOf;
    std::vector<uint32_t> hashes;
    std::vector<uint16_t> placeOf;
    std::vector<uint16_t> sorted;
    std::vector<uint32_t> table;
    std::vector<size_t> starts;
    std::vector<size_t> next;
};

// Gives each key of a run the number of its text (textOf gives its bytes)
// in room.textOf, numbered as first met, the keys read in turn, each
// told first to reading: false where the run holds more than most distinct
// texts, or where their hashes crowd the table.
template <class Iterator, class TextOf, class Reading>
bool numberTexts(Iterator from, size_t count, size_t most, const TextOf& textOf, const Reading& reading,
                 textGroups& room)
{
    constexpr size_t longestProbe = 32;
    room.textOf.resize(count);
    room.firstOf.clear();
    room.hashes.clear();
    room.table.assign(std::bit_ceil(2 * most), 0);
    const size_t mask = room.table.size() - 1;
    for (size_t k = 0; k < count; ++k) {
        reading(from + static_cast<ptrdiff_t>(k));
        gstrSlice text = textOf(from[static_cast<ptrdiff_t>(k)]);
        uint32_t hash = jhashStringTable::hashText(text);
        size_t slot = hash & mask;
        for (size_t probe = 0;; ++probe, slot = (slot + 1) & mask) {
            uint32_t held = room.table[slot];
            if (held == 0) {
                if (room.firstOf.size() == most)
                    return false;
                room.firstOf.push_back(static_cast<uint32_t>(k));
                room.hashes.push_back(hash);
                room.table[slot] = static_cast<uint32_t>(room.firstOf.size());
                room.textOf[k] = static_cast<uint16_t>(room.firstOf.size() - 1);
                break;
            }
            if (room.hashes[held - 1] == hash &&
                sameBytes(textOf(from[static_cast<ptrdiff_t>(room.firstOf[held - 1])]), text)) {
                room.textOf[k] = static_cast<uint16_t>(held - 1);
                break;
            }
            if (probe == longestProbe)
                return false;
        }
    }
    return true;
}

// Sorts a run of keys whose comparisons read their texts by the texts'
// order (-1, 0 or 1), equal texts by index, where the run holds few
// distinct texts against its keys, as the many repeated names of a big
// station make: each distinct text (textOf gives its bytes) is ordered
// against the others once, and the keys by the place of their text and
// their index, rather than each key's text read against others' some
// log n times over. Distinct texts the order finds equal take one place.
// ties, where given, gets whether each key's text equals the one before
// it, counted from first. False, the run as it was, where the run holds
// more distinct texts than that. reading(at) is told of each key before
// its text is first read, in their order. The keys are placed in place,
// each moved to its text's next free place and the one it displaces on in
// turn, so that a run as long as all the keys takes no copy of them.
template <class Iterator, class TextOf, class Order, class Reading>
bool sortByFewTexts(Iterator from, Iterator to, Iterator first, const TextOf& textOf, const Order& order,
                    const Reading& reading, textGroups& room, std::vector<bool>* ties)
{
    using key = typename std::iterator_traits<Iterator>::value_type;
    const size_t count = static_cast<size_t>(to - from);
    // Telling the texts apart pays where each has a few keys; a run of more
    // distinct texts is sooner sorted by comparing them.
    const size_t most = std::min<size_t>(std::max<size_t>(8, count / 4), UINT16_MAX);
    if (!numberTexts(from, count, most, textOf, reading, room))
        return false;
    // Each distinct text's place: how many others go before it, those it
    // equals sharing one.
    const size_t found = room.firstOf.size();
    auto textKey = [&](size_t text) -> const key& { return from[static_cast<ptrdiff_t>(room.firstOf[text])]; };
    std::vector<uint16_t>& sorted = room.sorted;
    sorted.resize(found);
    std::iota(sorted.begin(), sorted.end(), uint16_t{0});
    std::sort(sorted.begin(), sorted.end(), [&](uint16_t a, uint16_t b) { return order(textKey(a), textKey(b)) < 0; });
    std::vector<uint16_t>& placeOf = room.placeOf;
    placeOf.resize(found);
    for (size_t at = 0; at < found; ++at) {
        bool same = at > 0 && order(textKey(sorted[at - 1]), textKey(sorted[at])) == 0;
        placeOf[sorted[at]] = same ? placeOf[sorted[at - 1]] : static_cast<uint16_t>(at);
    }
    for (uint16_t& text : room.textOf)
        text = placeOf[text];
    std::vector<size_t>& starts = room.starts;
    starts.assign(found + 1, 0);
    for (uint16_t at : room.textOf)
        ++starts[at + 1u];
    for (size_t at = 1; at <= found; ++at)
        starts[at] += starts[at - 1];
    std::vector<size_t>& next = room.next;
    next.assign(starts.begin(), starts.end() - 1);
    for (size_t at = 0; at < found; ++at) {
        while (next[at] < starts[at + 1]) {
            size_t k = next[at];
            size_t belongs = room.textOf[k];
            if (belongs == at) {
                ++next[at];
                continue;
            }
            size_t there = next[belongs]++;
            std::swap(from[static_cast<ptrdiff_t>(k)], from[static_cast<ptrdiff_t>(there)]);
            std::swap(room.textOf[k], room.textOf[there]);
        }
    }
    auto byIndex = [](const key& a, const key& b) { return a.index < b.index; };
    for (size_t at = 0; at < found; ++at) {
        Iterator begin = from + static_cast<ptrdiff_t>(starts[at]);
        Iterator end = from + static_cast<ptrdiff_t>(starts[at + 1]);
        std::sort(begin, end, byIndex);
        for (Iterator k = begin; ties && k != end; ++k)
            (*ties)[static_cast<size_t>(k - first)] = k != begin;
    }
    return true;
}

// Orders the keys from from to to by their numbers, and by index each run
// of keys of equal numbers: ties, where given, gets that each key but a
// run's first equals the one before it, counted from first.
template <class Iterator, class Numbers>
void sortByIndexWhereEqual(Iterator from, Iterator to, Iterator first, const Numbers& numbers, std::vector<bool>* ties)
{
    using key = typename std::iterator_traits<Iterator>::value_type;
    auto byNumbers = [&numbers](const key& a, const key& b) { return numbers(a) < numbers(b); };
    if (!std::is_sorted(from, to, byNumbers))
        std::sort(from, to, byNumbers);
    auto byIndex = [](const key& a, const key& b) { return a.index < b.index; };
    for (Iterator equal = from; equal != to;) {
        Iterator past = equal + 1;
        while (past != to && numbers(*past) == numbers(*equal))
            ++past;
        std::sort(equal, past, byIndex);
        for (Iterator k = equal + 1; ties && k != past; ++k)
            (*ties)[static_cast<size_t>(k - first)] = true;
        equal = past;
    }
}

// Sorts keys alike in their ranks by order, which orders them by the keys
// alone (-1, 0 or 1), equal ones by index; ties, where given, gets from
// tiesFrom on whether each key's text equals the one before it's.
template <class Iterator, class Order>
void sortByKeysAlone(Iterator from, Iterator to, const Order& order, std::vector<bool>* ties, size_t tiesFrom)
{
    using key = typename std::iterator_traits<Iterator>::value_type;
    std::sort(from, to, [&order](const key& a, const key& b) {
        int byKeys = order(a, b);
        return byKeys != 0 ? byKeys < 0 : a.index < b.index;
    });
    for (Iterator k = from + 1; ties && k < to; ++k)
        (*ties)[tiesFrom + static_cast<size_t>(k - from)] = order(*(k - 1), *k) == 0;
}

// Sorts a run of keys alike in their first numbers by order (-1, 0 or 1),
// equal ones by index, where the keys hold all their texts' ranks, none
// going on past the 24 of the tails (goesOn): most names are such texts, and order
// reads the texts of two keys only where their ranks are all alike (case
// or accents past the first characters), which sorting by blocks would
// read at every key. Else by sortByTails. ties as sortByKeysAlone.
template <class Iterator, class Order, class RefineRun>
void sortRunOf(Iterator from, Iterator to, Iterator first, const Order& order, const RefineRun& refineRun,
               std::vector<bool>* ties)
{
    using key = typename std::iterator_traits<Iterator>::value_type;
    if (std::none_of(from, to, [](const key& k) { return k.goesOn(); }))
        sortByKeysAlone(from, to, order, ties, static_cast<size_t>(from - first));
    else
        sortByTails(from, to, refineRun);
}

// Sorts a run of keys alike in their first numbers (high and low) by their
// tails and then, in wide keys, their next ranks, which hold what their
// texts hold next, and each run of keys equal in those, which may only be
// told apart by what their texts hold past them, by that (refineRun,
// nextBlocksSort):
// no text is read for a key its numbers tell from the others. Equal keys
// are ordered by index first, as the blocks leave keys equal in all.
template <class Iterator, class RefineRun>
void sortByTails(Iterator from, Iterator to, const RefineRun& refineRun)
{
    using key = typename std::iterator_traits<Iterator>::value_type;
    auto tailFirst = [](const key& k) { return (static_cast<unsigned __int128>(k.tail) << 64) | k.index; };
    auto nextOf = [](const key& k) { return k.next.ranks; };
    // A short run sorts by comparing its keys, sooner than by the passes
    // and the second block of a sort by their bytes.
    constexpr ptrdiff_t shortRun = 256;
    auto sortBy = [](Iterator begin, Iterator end, const auto& numbers) {
        if (end - begin < shortRun)
            std::sort(begin, end, [&](const key& a, const key& b) { return numbers(a) < numbers(b); });
        else
            numberSort::sort(std::to_address(begin), std::to_address(end), numbers);
    };
    auto inRuns = [](Iterator begin, Iterator end, const auto& same, const auto& sortRun) {
        for (Iterator equal = begin; equal != end;) {
            Iterator past = equal + 1;
            while (past != end && same(*past, *equal))
                ++past;
            if (past - equal > 1)
                sortRun(equal, past);
            equal = past;
        }
    };
    sortBy(from, to, tailFirst);
    auto sameTails = [](const key& a, const key& b) { return a.tail == b.tail; };
    if constexpr (!key::wide) {
        inRuns(from, to, sameTails, refineRun);
        return;
    }
    inRuns(from, to, sameTails, [&](Iterator begin, Iterator end) {
        sortBy(begin, end, nextOf);
        inRuns(begin, end, [](const key& a, const key& b) { return a.next.ranks == b.next.ranks; }, refineRun);
    });
}

// Sorts keys (with high, low and index) by their texts' order (-1, 0 or 1),
// equal texts by index, the keys by themselves first and then each run of
// keys that sameRun finds alike: order orders by the keys where they
// differ, so that only within a run may it read the texts, and a run's
// texts are read while they are in the cache rather than whenever two keys
// of a run meet in a sort of them all, as the many names a station repeats
// do. sortRun(from, to) sorts a run that needs its texts read, setting its
// ties, by what its texts hold past the keys (sortByTails). readsTexts
// tells the keys of a run whose comparison reads their texts. textOf gives
// a key's text: a long run whose texts are few against its keys is sorted
// by them (sortByFewTexts). fetch(key, step) asks ahead for what reading a
// key's text reads, step by step (fetchSteps of them, the last the text
// itself): each step's read is asked for further ahead than the next's,
// which needs it to find where to read, so that the reads of many keys
// overlap rather than each waiting for the last. numbersAlone tells a key whose order against any of its
// run is aloneNumbers' alone: a run of such keys, as the many short names a
// station repeats make, is in order once sorted by those numbers and the
// keys of equal ones by index, without reading a text. ties, where given,
// gets whether each sorted key's text equals the one before it, found
// while the run's texts are in the cache: keys of two runs have unequal
// texts.
template <int fetchSteps, class Iterator, class SameRun, class ReadsTexts, class TextOf, class Fetch, class Order,
          class NumbersAlone, class AloneNumbers, class SortRun>
void sortInRuns(Iterator begin, Iterator end, const SameRun& sameRun, const ReadsTexts& readsTexts,
                const TextOf& textOf, const Fetch& fetch, const Order& order, const NumbersAlone& numbersAlone,
                const AloneNumbers& aloneNumbers, const SortRun& sortRun, std::vector<bool>* ties)
{
    using key = typename std::iterator_traits<Iterator>::value_type;
    if (ties)
        ties->assign(static_cast<size_t>(end - begin), false);
    // Keys equal in both numbers fall in one run, ordered by index too: the
    // numbers alone, compared as one, order the rest.
    auto numbers = [](const key& k) { return (static_cast<unsigned __int128>(k.high) << 64) | k.low; };
    auto byNumbers = [&numbers](const key& a, const key& b) { return numbers(a) < numbers(b); };
    // A list sorted by one column is often in order by the other too, as
    // numbered tags and names are: a look at each key costs less than a
    // sort that finds them in order.
    if (!std::is_sorted(begin, end, byNumbers))
        numberSort::sort(std::to_address(begin), std::to_address(end), numbers);
    // The keys whose comparisons read their texts, in their order: one look
    // at each pair of neighbours finds them, and most keys of a list of
    // tags are none of them.
    std::vector<uint32_t> reading;
    for (Iterator k = begin; k + 1 < end; ++k) {
        if (!readsTexts(*k, *(k + 1)))
            continue;
        auto at = static_cast<uint32_t>(k - begin);
        if (reading.empty() || reading.back() != at)
            reading.push_back(at);
        reading.push_back(at + 1);
    }
    // The texts of the reading keys some way ahead are asked for while a
    // run is sorted: the runs' texts lie all over memory, and most runs are
    // short. A key's first step is asked for (fetchSteps - 1) * ahead
    // reading keys before its last, each next step ahead of them later;
    // fetched counts the reading keys whose last step was asked for.
    constexpr ptrdiff_t ahead = 32;
    // Runs this long whose comparisons read texts are first tried as runs
    // of few texts; a shorter one costs its sort little.
    constexpr ptrdiff_t manyKeys = 8;
    textGroups groups;
    const auto readers = static_cast<ptrdiff_t>(reading.size());
    ptrdiff_t fetched = -ahead * (fetchSteps - 1);
    auto fetchUpTo = [&](Iterator limit) {
        for (; fetched < readers && (fetched < 0 || begin + reading[static_cast<size_t>(fetched)] < limit); ++fetched) {
            for (int step = 0; step < fetchSteps; ++step) {
                ptrdiff_t j = fetched + ahead * (fetchSteps - 1 - step);
                if (j >= 0 && j < readers)
                    fetch(begin[reading[static_cast<size_t>(j)]], step);
            }
        }
    };
    for (Iterator from = begin; from != end;) {
        Iterator to = from + 1;
        while (to != end && sameRun(*from, *to))
            ++to;
        if (to - from > 1 && std::all_of(from, to, numbersAlone)) {
            sortByIndexWhereEqual(from, to, begin, aloneNumbers, ties);
        } else if (to - from > 1) {
            auto aheadOf = [&](Iterator at) { return end - at > ahead ? at + ahead : end; };
            // A long run's keys are read in turn, each text asked for some
            // way ahead; a short run's all at once, before its sort reads
            // them in any order.
            bool many = to - from >= manyKeys && readsTexts(*from, *(from + 1));
            fetchUpTo(aheadOf(many ? from : to));
            bool sorted = many && sortByFewTexts(from, to, begin, textOf, order,
                                                 [&](Iterator at) { fetchUpTo(aheadOf(at)); }, groups, ties);
            if (!sorted) {
                fetchUpTo(aheadOf(to));
                sortRun(from, to);
            }
        }
        from = to;
    }
}

} // namespace

// The texts a sort reads: textAt(i) for each i below count, held by
// objects where held is given.
struct textsToRead {
    const std::function<gstrSlice(size_t)>& textAt;
    const heldTexts* held;
    size_t count;
};

namespace {

// Asks for the text at position, in three steps as sortInRuns takes them:
// a held text is read through its holder's place in the holders, then the
// holder's first two cache lines, which tell where the text lies.
void fetchText(const textsToRead& reader, uint32_t position, int step)
{
    if (step == 2) {
        __builtin_prefetch(reader.textAt(position).data());
    } else if (reader.held && step == 0) {
        __builtin_prefetch(&reader.held->holders[position]);
    } else if (reader.held) {
        const auto* holder = static_cast<const char*>(reader.held->holders[position]);
        __builtin_prefetch(holder);
        __builtin_prefetch(holder + 64);
    }
}

std::vector<uint32_t> allPositions(size_t count)
{
    std::vector<uint32_t> positions(count);
    std::iota(positions.begin(), positions.end(), uint32_t{0});
    return positions;
}

// Visits every text the reader gives, visit(k, position, text), k counting
// the visits, each text asked for ahead of its turn: held texts object by
// object in the order the objects lie in memory, a page at a time, others
// in the order of their positions.
template <class Visit>
void visitTexts(const textsToRead& reader, const Visit& visit)
{
    auto prefetched = [](const gstrSlice& text) {
        __builtin_prefetch(text.data());
        return text;
    };
    if (reader.held) {
        const heldTexts& held = *reader.held;
        visitInMemoryOrder(
            reader.count, [&held](size_t i) { return held.holders[i]; },
            [&](const void* holder) { return prefetched(held.textOf(holder)); }, visit);
        return;
    }
    visitReadingAhead(allPositions(reader.count), std::span<const void* const>{},
                      [&](uint32_t i) { return prefetched(reader.textAt(i)); }, visit);
}

// Whether most of the texts are longer than characters, as a sample of
// them spread over the positions tells: the keys of a sort hold the ranks
// of sixteen characters past their numbers' where most texts go on past
// them, as a plant's long names do, and no more where few do.
bool mostLongerThan(const textsToRead& reader, int32_t characters)
{
    constexpr size_t samples = 256;
    const size_t count = std::min(samples, reader.count);
    size_t longer = 0;
    for (size_t k = 0; k < count; ++k)
        longer += reader.textAt(k * reader.count / count).length() > characters ? 1 : 0;
    return 2 * longer > count;
}

// The keys of the texts the ranks order; the positions of the others go
// to others. The loop that reads the texts does nothing else, so that the
// reads of many overlap: the others are taken out after it. Each key is
// written after the last, in the order the texts were read.
template <class Key, joinLook look>
keyList<Key> rankedKeys(const textsToRead& reader, const keyedCharacters& table, std::vector<uint32_t>& others)
{
    keyList<Key> keys(reader.count);
    bool allRanked = true;
    visitTexts(reader, [&](size_t k, uint32_t position, const gstrSlice& text) {
        if (!Key::template make<look>(text, position, table, keys[k])) {
            keys[k].length = Key::unranked;
            keys[k].index = position;
            allRanked = false;
        }
    });
    if (allRanked)
        return keys;
    size_t kept = 0;
    for (const Key& key : keys) {
        if (key.length == Key::unranked)
            others.push_back(key.index);
        else
            keys[kept++] = key;
    }
    keys.resize(kept);
    // Where most texts are left to the collation, their keys take the room.
    if (kept < keys.capacity() / 2)
        keys.shrink_to_fit();
    return keys;
}

// The first of the sorted ranked texts from from on that goes after the
// keyed one, searched for by steps that double from from: a keyed text
// among many ranked ones costs a search, keyed texts as many as the ranked
// ones a walk.
template <class Keys, class After>
size_t firstAfter(const Keys& ranked, size_t from, const After& after)
{
    size_t low = from;
    size_t high = from;
    size_t step = 1;
    while (high < ranked.size() && !after(ranked[high])) {
        low = high + 1;
        high += step;
        step *= 2;
    }
    high = std::min(high, ranked.size());
    while (low < high) {
        size_t middle = low + (high - low) / 2;
        if (after(ranked[middle]))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// What merged needs to tell, of each text in the merged order, whether it
// equals the one before it: of the sorted ranked texts, whether each equals
// the one before it; of the sorted keyed texts, whether each may (their
// keys are equal); and equal, which tells two texts apart by their
// positions, for the pairs neither tells.
struct tiesToMerge {
    std::vector<bool> ranked;
    std::vector<bool> keyed;
    std::function<bool(uint32_t, uint32_t)> equal;
    std::vector<bool>* merged;
};

// The sorted ranked texts and the sorted keyed ones (their positions) in
// one order; ties, where given, gets which texts equal the one before.
template <class Keys>
std::vector<uint32_t> merged(const Keys& ranked, const std::vector<uint32_t>& keyed,
                             const std::function<gstrSlice(size_t)>& textAt, const QCollator& exact,
                             tiesToMerge* ties = nullptr)
{
    if (ranked.empty() && !ties)
        return keyed;
    std::vector<uint32_t> positions;
    reserveOnHugePages(positions, ranked.size() + keyed.size());
    // Which list the text before came from; a text from the other one is
    // compared with it.
    bool lastRanked = false;
    auto put = [&](uint32_t position, bool fromRanked, size_t at) {
        if (ties) {
            bool tie = false;
            if (!positions.empty()) {
                if (fromRanked != lastRanked)
                    tie = ties->equal(positions.back(), position);
                else if (fromRanked)
                    tie = ties->ranked[at];
                else
                    tie = ties->keyed[at] && ties->equal(positions.back(), position);
            }
            ties->merged->push_back(tie);
        }
        lastRanked = fromRanked;
        positions.push_back(position);
    };
    if (ties) {
        ties->merged->clear();
        ties->merged->reserve(ranked.size() + keyed.size());
    }
    size_t from = 0;
    for (size_t at = 0; at < keyed.size(); ++at) {
        uint32_t index = keyed[at];
        size_t place = from;
        if (from < ranked.size()) {
            uiText text(textAt(index));
            place = firstAfter(ranked, from, [&](const auto& r) {
                int order = signOf(exact.compare(uiText(textAt(r.index)).view(), text.view()));
                return order != 0 ? order > 0 : r.index > index;
            });
        }
        for (; from < place; ++from)
            put(ranked[from].index, true, from);
        put(index, false, at);
    }
    for (; from < ranked.size(); ++from)
        put(ranked[from].index, true, from);
    return positions;
}

// QString's case-insensitive comparison, quicker where the texts are ASCII
// up to where they differ, as tags mostly are: equal characters are passed
// over without folding, and only from a first difference outside ASCII does
// it fold the whole texts.
int compareCaseless(QStringView a, QStringView b)
{
    qsizetype common = std::min(a.size(), b.size());
    const char16_t* p = a.utf16();
    const char16_t* q = b.utf16();
    for (qsizetype i = 0; i < common; ++i) {
        char16_t x = p[i];
        char16_t y = q[i];
        if (x == y)
            continue;
        if (x >= 0x80 || y >= 0x80)
            return QtPrivate::compareStrings(a, b, Qt::CaseInsensitive);
        x = x >= 'A' && x <= 'Z' ? char16_t(x + 32) : x;
        y = y >= 'A' && y <= 'Z' ? char16_t(y + 32) : y;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// A text's first sixteen characters, folded, packed into two numbers whose
// order is theirs, so that most comparisons of a sort need not reach the
// texts themselves: names of a station mostly differ, or are equal, within
// them. A window text packs (ordered) where it is ASCII without NUL; a model
// text's key (placedKey) packs alike, always, by its bytes' caseless ranks.
// whole tells that the numbers hold all of the text.
struct caselessKey {
    static constexpr qsizetype packed = 16;

    uint64_t high = 0;
    uint64_t low = 0;
    uint32_t index = 0;
    bool ordered = true;
    bool whole = true;

    // codeOf: a character's place in the order, below 256; 0 where the key
    // cannot order it.
    template <class Char, class CodeOf>
    static caselessKey of(const Char* chars, qsizetype size, uint32_t index, const CodeOf& codeOf)
    {
        caselessKey key;
        key.index = index;
        key.whole = size <= packed;
        for (qsizetype i = 0; i < packed; ++i) {
            unsigned c = i < size ? codeOf(chars[i]) : 0;
            if (i < size && c == 0)
                key.ordered = false;
            uint64_t& half = i < 8 ? key.high : key.low;
            half = (half << 8) | c;
        }
        return key;
    }

    static caselessKey of(QStringView text, uint32_t index)
    {
        return of(text.utf16(), text.size(), index, [](char16_t c) -> unsigned {
            return c == 0 || c >= 0x80 ? 0 : c >= 'A' && c <= 'Z' ? c + 32 : c;
        });
    }

    // -1, 0 or 1 when the keys decide the texts' order, 2 when only the
    // texts can.
    static int compare(const caselessKey& a, const caselessKey& b)
    {
        if (!a.ordered || !b.ordered)
            return 2;
        if (a.high != b.high)
            return a.high < b.high ? -1 : 1;
        if (a.low != b.low)
            return a.low < b.low ? -1 : 1;
        return a.whole && b.whole ? 0 : 2;
    }
};

// Where the first count bytes of p and q first differ; count where they
// do not. Eight bytes are compared at a time.
int32_t firstDifference(const unsigned char* p, const unsigned char* q, int32_t count)
{
    int32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        uint64_t x;
        uint64_t y;
        std::memcpy(&x, p + i, 8);
        std::memcpy(&y, q + i, 8);
        if (x != y) {
            // The first byte in memory is the number's lowest where the
            // processor is little-endian.
            int bits = std::endian::native == std::endian::little ? std::countr_zero(x ^ y) : std::countl_zero(x ^ y);
            return i + bits / 8;
        }
    }
    while (i < count && p[i] == q[i])
        ++i;
    return i;
}

// compareCaseless on the window texts of two model texts, by their bytes'
// caseless ranks.
int compareCaseless(const gstrSlice& a, const gstrSlice& b)
{
    int32_t common = std::min(a.length(), b.length());
    const auto* p = reinterpret_cast<const unsigned char*>(a.data());
    const auto* q = reinterpret_cast<const unsigned char*>(b.data());
    // Equal bytes have equal ranks: the ranks are read from the first byte
    // that differs, which in names alike in their first characters, as a
    // sort's keys leave them, lies well on.
    const std::array<uint8_t, 256>& ranks = caselessRanks();
    for (int32_t i = firstDifference(p, q, common); i < common; ++i) {
        uint8_t x = ranks[p[i]];
        uint8_t y = ranks[q[i]];
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.length() == b.length() ? 0 : a.length() < b.length() ? -1 : 1;
}

// A model text's key: the caseless ranks of its first 24 characters, in
// three numbers, and of a text of up to 24 characters their case bits
// (caseBits) as well, so that texts equal but for case are ordered, and
// told equal, without reading them. A big station's names, each repeated
// many times, mostly are such texts, and its tags mostly differ within
// them: the numbered tags of a kind, alike in their first sixteen
// characters, differ in the next eight. A wide key holds the ranks of the
// next sixteen characters too, for tags that share longer starts
// (nextRanks).
template <bool isWide>
struct placedKey {
    static constexpr bool wide = isWide;
    // In shape, above a cased text's length.
    static constexpr uint32_t cased = uint32_t{1} << 31;
    static constexpr int caseShift = 5;
    // The characters a key holds.
    static constexpr int32_t held = 24;

    uint64_t high;
    uint64_t low;
    uint64_t tail;
    // The length, or for a text with case bits cased, the bits and the
    // length.
    uint32_t shape;
    uint32_t index;
    // The caseless ranks of the next sixteen characters (nextOf).
    [[no_unique_address]] nextRanks<wide> next;

    // The caseless ranks of the text's sixteen characters from place on,
    // the first the most significant, 0 past the last.
    static unsigned __int128 nextOf(const gstrSlice& text, int32_t place)
    {
        if (text.length() <= place)
            return 0;
        caselessPack pack =
            caselessPackOf(reinterpret_cast<const unsigned char*>(text.data()) + place, text.length() - place);
        return (static_cast<unsigned __int128>(pack.high) << 64) | pack.low;
    }

    static placedKey of(const gstrSlice& text, uint32_t index)
    {
        constexpr int32_t packed = caselessKey::packed;
        const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
        const int32_t size = text.length();
        caselessPack first = caselessPackOf(bytes, size);
        caselessPack next = size > packed ? caselessPackOf(bytes + packed, size - packed) : caselessPack{0, 0, 0};
        placedKey key{first.high, first.low, next.high, static_cast<uint32_t>(size), index, {}};
        if constexpr (wide)
            key.next.ranks = nextOf(text, held);
        if (size <= held) {
            uint32_t cases = first.cases << (held - packed) | next.cases >> (2 * packed - held);
            key.shape = cased | cases << caseShift | static_cast<uint32_t>(size);
        }
        return key;
    }

    // Whether the key holds all of the text, its case too.
    bool whole() const { return (shape & cased) != 0; }
    // Whether the text goes on past what the numbers hold.
    bool goesOn() const
    {
        if constexpr (wide)
            return next.ranks != 0;
        else
            return !whole();
    }
    uint32_t caseOf() const { return (shape & ~cased) >> caseShift; }

    // -1, 0 or 1 when the keys decide the texts' order ignoring case, 2
    // when only the texts can.
    static int compare(const placedKey& a, const placedKey& b)
    {
        if (a.high != b.high)
            return a.high < b.high ? -1 : 1;
        if (a.low != b.low)
            return a.low < b.low ? -1 : 1;
        if (a.tail != b.tail)
            return a.tail < b.tail ? -1 : 1;
        if (a.next.ranks != b.next.ranks)
            return a.next.ranks < b.next.ranks ? -1 : 1;
        return a.whole() && b.whole() ? 0 : 2;
    }
};

// Sorts the keys by their texts (textOf(index)), with thenCodes texts equal
// but for case by their characters' codes, and equal texts by their
// indices: the order of a stable sort, without the buffer of one as long as
// the keys, which a list of every register of a station makes costly.
template <class TextOf>
void sortKeys(std::vector<caselessKey>& keys, const TextOf& textOf, bool thenCodes)
{
    std::sort(keys.begin(), keys.end(), [&textOf, thenCodes](const caselessKey& a, const caselessKey& b) {
        int order = caselessKey::compare(a, b);
        if (order == 2)
            order = compareCaseless(textOf(a.index), textOf(b.index));
        if (order == 0 && thenCodes)
            order = signOf(textOf(a.index).compare(textOf(b.index), Qt::CaseSensitive));
        return order != 0 ? order < 0 : a.index < b.index;
    });
}

// Texts equal when case is ignored, by the codes of their window
// characters, as the C locale's collation with case orders them.
int compareCodes(const gstrSlice& a, const gstrSlice& b)
{
    int32_t common = std::min(a.length(), b.length());
    const auto* p = reinterpret_cast<const unsigned char*>(a.data());
    const auto* q = reinterpret_cast<const unsigned char*>(b.data());
    // Two bytes have two codes: the first byte that differs decides, and
    // equal names, which a sort meets often, are read as bytes alone.
    int32_t differs = firstDifference(p, q, common);
    if (differs != common) {
        char16_t x = windows1252ToUnicode(p[differs]);
        char16_t y = windows1252ToUnicode(q[differs]);
        return x < y ? -1 : 1;
    }
    return a.length() == b.length() ? 0 : a.length() < b.length() ? -1 : 1;
}

// The texts' order by QString's case-insensitive comparison, and with
// thenCodes that of equal ones by compareCodes; ties as sortInRuns gives
// them.
template <class Key>
std::vector<uint32_t> caselessOrderBy(const textsToRead& reader, bool thenCodes, std::vector<bool>* ties)
{
    // Each text is asked for well before its key is made, so that the reads
    // of many overlap. No vector of the texts is kept besides: for every
    // register of a big station it would cost more memory than the keys.
    std::vector<Key, largeBlockAllocator<Key>> keys(reader.count);
    visitTexts(reader, [&](size_t k, uint32_t i, const gstrSlice& text) { keys[k] = Key::of(text, i); });
    const std::function<gstrSlice(size_t)>& textAt = reader.textAt;
    auto sameKeys = [](const Key& a, const Key& b) { return a.high == b.high && a.low == b.low; };
    // Keys alike whose texts they hold whole, case and all, are ordered
    // without the texts.
    auto readsTexts = [](const Key& a, const Key& b) { return Key::compare(a, b) == 2; };
    auto aloneNumbers = [thenCodes](const Key& k) { return std::pair(k.tail, thenCodes ? k.caseOf() : 0u); };
    auto fetch = [&reader](const Key& k, int step) { fetchText(reader, k.index, step); };
    auto order = [&](const Key& a, const Key& b) {
        int byKeys = Key::compare(a, b);
        if (byKeys == 2)
            byKeys = compareCaseless(textAt(a.index), textAt(b.index));
        if (byKeys != 0 || !thenCodes)
            return byKeys;
        if (a.whole() && b.whole())
            return a.caseOf() == b.caseOf() ? 0 : a.caseOf() < b.caseOf() ? -1 : 1;
        return compareCodes(textAt(a.index), textAt(b.index));
    };
    // Keys alike in all the characters their keys hold are ordered by their
    // texts' next ones, and those alike in all by their codes.
    auto textOf = [&textAt](const Key& k) { return textAt(k.index); };
    auto nextCaseless = [](const Key&, const gstrSlice& text, int32_t place) { return Key::nextOf(text, place); };
    auto byCodes = [thenCodes](const Key& a, const Key& b, const gstrSlice& x, const gstrSlice& y) {
        if (!thenCodes)
            return 0;
        if (a.whole() && b.whole())
            return a.caseOf() == b.caseOf() ? 0 : a.caseOf() < b.caseOf() ? -1 : 1;
        return compareCodes(x, y);
    };
    nextBlocksSort<Key, gstrSlice> byBlocks;
    auto sortRun = [&](auto from, auto to) {
        sortRunOf(from, to, keys.begin(), order, [&](auto equal, auto past) {
            auto tiesFrom = static_cast<size_t>(equal - keys.begin());
            // Whole texts alike but for case are ordered by their keys.
            if (std::all_of(equal, past, [](const Key& k) { return k.whole(); })) {
                sortByKeysAlone(equal, past, [&](const Key& a, const Key& b) {
                    return byCodes(a, b, gstrSlice(), gstrSlice());
                }, ties, tiesFrom);
                return;
            }
            byBlocks.template sort<3>(equal, past, Key::held + (Key::wide ? 16 : 0), textOf, fetch, nextCaseless,
                                      byCodes, [](const Key& k) { return k.index; }, bytesAlike{}, ties, tiesFrom);
        }, ties);
    };
    sortInRuns<3>(keys.begin(), keys.end(), sameKeys, readsTexts, textOf, fetch, order,
                  [](const Key& k) { return k.whole(); }, aloneNumbers, sortRun, ties);
    std::vector<uint32_t> positions;
    reserveOnHugePages(positions, reader.count);
    for (const Key& key : keys)
        positions.push_back(key.index);
    return positions;
}

std::vector<uint32_t> caselessOrder(const textsToRead& reader, bool thenCodes, std::vector<bool>* ties)
{
    if (mostLongerThan(reader, placedKey<false>::held))
        return caselessOrderBy<placedKey<true>>(reader, thenCodes, ties);
    return caselessOrderBy<placedKey<false>>(reader, thenCodes, ties);
}

// The texts the ranks order are sorted by them, every other by the
// collation's key (keys, where ICU has the collation), and the two merged,
// so that a few texts with other letters cost what they are, and many the
// keys ICU makes of them.
template <class key>
std::vector<uint32_t> rankedOrderBy(const textsToRead& reader, const asciiCollation* ranks, const QCollator& exact,
                                    const collationKeys* keys, std::vector<bool>* ties)
{
    keyList<key> ranked;
    std::vector<uint32_t> others;
    const std::function<gstrSlice(size_t)>& textAt = reader.textAt;
    std::optional<keyedCharacters> table;
    if (ranks)
        table.emplace(*ranks);
    if (!ranks)
        others = allPositions(reader.count);
    else if (joinLook look = joinLookOf(*ranks); look == joinLook::byPairs)
        ranked = rankedKeys<key, joinLook::byPairs>(reader, *table, others);
    else if (look == joinLook::byKinds)
        ranked = rankedKeys<key, joinLook::byKinds>(reader, *table, others);
    else
        ranked = rankedKeys<key, joinLook::none>(reader, *table, others);
    auto byCollation = [&exact](const gstrSlice& a, const gstrSlice& b) { return compareExact(exact, a, b); };
    auto fetch = [&reader](const key& k, int step) { fetchText(reader, k.index, step); };
    // Keys alike in all the ranks they hold are ordered by the ranks of
    // their texts' next characters, and those alike in every rank by their
    // accents and case, or the collation.
    auto textOf = [&textAt](const key& k) { return textAt(k.index); };
    auto ranksAt = [&table](const key& k, const gstrSlice& text, int32_t place) {
        return key::ranksFrom(k, text, place, *table);
    };
    auto byText = [&](const key& a, const key& b) { return key::compare(a, b, *ranks, textAt, byCollation); };
    auto byOtherLevels = [&](const key& a, const key& b, const gstrSlice& x, const gstrSlice& y) {
        int order = key::byKeys(a, b);
        return order != 2 ? order : key::compareTexts(a, b, x, y, *ranks, byCollation);
    };
    nextBlocksSort<key, gstrSlice> byBlocks;
    auto sortRun = [&](auto from, auto to) {
        sortRunOf(from, to, ranked.begin(), byText, [&](auto equal, auto past) {
            auto tiesFrom = static_cast<size_t>(equal - ranked.begin());
            // Whole texts alike but for case and an accent are ordered by
            // their keys.
            if (std::all_of(equal, past, [](const key& k) { return k.byKeysAlone(); })) {
                sortByKeysAlone(equal, past, [](const key& a, const key& b) { return key::byKeys(a, b); }, ties,
                                tiesFrom);
                return;
            }
            byBlocks.template sort<3>(equal, past, key::tailed + (key::wide ? 16 : 0), textOf, fetch, ranksAt,
                                      byOtherLevels,
                                      [](const key& k) { return k.index; }, bytesAlike{}, ties, tiesFrom);
        }, ties);
    };
    sortInRuns<3>(
        ranked.begin(), ranked.end(), [](const key& a, const key& b) { return key::sameRanks(a, b); },
        [](const key& a, const key& b) { return key::sameRanks(a, b) && key::readsTexts(a, b); }, textOf, fetch, byText,
        [](const key& k) { return k.byNumbersAlone(); },
        [](const key& k) { return (static_cast<unsigned __int128>(k.high) << 64) | k.low; }, sortRun, ties);
    if (others.empty())
        return merged(ranked, others, textAt, exact);
    // Texts the ranks do not order go among the others', and the ties found
    // among the ranked ones move with them.
    tiesToMerge merging;
    if (ties) {
        merging.ranked = std::move(*ties);
        merging.merged = ties;
        merging.equal = [&](uint32_t a, uint32_t b) {
            gstrSlice x = textAt(a);
            gstrSlice y = textAt(b);
            if (sameBytes(x, y))
                return true;
            return !(ranks && ranks->orders(x) && ranks->orders(y)) && compareExact(exact, x, y) == 0;
        };
    }
    std::vector<uint32_t> keyed;
    if (keys) {
        keyed = keys->sorted(std::move(others), textAt, reader.held, ties ? &merging.keyed : nullptr);
    } else {
        keyed = std::move(others);
        std::stable_sort(keyed.begin(), keyed.end(),
                         [&](uint32_t a, uint32_t b) { return compareExact(exact, textAt(a), textAt(b)) < 0; });
        merging.keyed.assign(keyed.size(), true);
    }
    return merged(ranked, keyed, textAt, exact, ties ? &merging : nullptr);
}

template <int bits>
std::vector<uint32_t> rankedOrder(const textsToRead& reader, const asciiCollation* ranks, const QCollator& exact,
                                  const collationKeys* keys, std::vector<bool>* ties)
{
    if (mostLongerThan(reader, rankedKey<bits, false>::tailed))
        return rankedOrderBy<rankedKey<bits, true>>(reader, ranks, exact, keys, ties);
    return rankedOrderBy<rankedKey<bits, false>>(reader, ranks, exact, keys, ties);
}

} // namespace

int compareCollated(const QString& a, const QString& b)
{
    return listCollation::user().compare(QStringView(a), QStringView(b));
}

namespace {

template <class Item>
void sortByText(std::vector<Item>& items, listOrder order)
{
    bool collated = order == listOrder::collated;
    if (collated && !listCollation::user().collatesByCodes()) {
        sortCollated(items);
        return;
    }
    std::vector<caselessKey> keys;
    keys.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        keys.push_back(caselessKey::of(items[i].text, static_cast<uint32_t>(i)));
    sortKeys(keys, [&items](uint32_t i) { return QStringView(items[i].text); }, collated);
    std::vector<Item> sorted;
    sorted.reserve(items.size());
    for (const caselessKey& key : keys)
        sorted.push_back(std::move(items[key.index]));
    items = std::move(sorted);
}

} // namespace

void sortListedItems(std::vector<listedItem>& items, listOrder order) { sortByText(items, order); }

void sortListedItems(std::vector<listedItem>& items, const std::function<gstrSlice(size_t)>& modelTextAt)
{
    arrange(items, sortedOrder(items.size(), modelTextAt, listOrder::collated));
}

void sortListedItems(std::vector<sharedItem>& items, const std::function<gstrSlice(size_t)>& modelTextAt)
{
    arrange(items, sortedOrder(items.size(), modelTextAt, listOrder::collated));
}

int compareListed(const gstrSlice& a, const gstrSlice& b, listOrder order)
{
    if (order == listOrder::collated)
        return listCollation::user().compare(a, b);
    return signOf(compareCaseless(a, b));
}

int compareListed(const QString& a, const QString& b, listOrder order)
{
    if (order == listOrder::collated)
        return compareCollated(a, b);
    return signOf(compareCaseless(QStringView(a), QStringView(b)));
}

bool equalListed(const gstrSlice& a, const gstrSlice& b) { return listCollation::user().equal(a, b); }

bool equalListedByBytes(const gstrSlice& text) { return listCollation::user().equalByBytes(text); }

std::vector<uint32_t> sortedOrder(size_t count, const std::function<gstrSlice(size_t)>& textAt, listOrder order,
                                  std::vector<bool>* ties)
{
    if (order == listOrder::collated)
        return listCollation::user().sorted(count, textAt, ties);
    if (ties)
        ties->clear();
    return caselessOrder(textsToRead{textAt, nullptr, count}, false, nullptr);
}

std::vector<uint32_t> sortedOrder(const heldTexts& texts, listOrder order, std::vector<bool>* ties)
{
    if (order == listOrder::collated)
        return listCollation::user().sorted(texts, ties);
    if (ties)
        ties->clear();
    std::function<gstrSlice(size_t)> textAt = [&texts](size_t i) { return texts.textOf(texts.holders[i]); };
    return caselessOrder(textsToRead{textAt, &texts, texts.holders.size()}, false, nullptr);
}

std::vector<uint32_t> collatedOrder(size_t count, const std::function<gstrSlice(size_t)>& textAt,
                                    const QLocale& locale)
{
    return listCollation(locale).sorted(count, textAt);
}

listCollation::listCollation(const QLocale& locale)
    : exact_(locale), byCodes_(locale.language() == QLocale::C)
{
    exact_.setCaseSensitivity(Qt::CaseSensitive);
    if (!byCodes_) {
        keys_ = collationKeys::of(locale);
        if (std::optional<asciiCollation> ranks = asciiCollation::of(exact_))
            ranks_ = std::make_unique<const asciiCollation>(*ranks);
    }
}

listCollation::~listCollation() = default;

const listCollation& listCollation::user()
{
    static const listCollation collation(QLocale::system());
    return collation;
}

// At full strength two texts are equal only as equal bytes where the ranks
// order both, and in the C locale.
int listCollation::compare(const gstrSlice& a, const gstrSlice& b) const
{
    if (sameBytes(a, b))
        return 0;
    if (byCodes_) {
        int order = signOf(compareCaseless(a, b));
        return order != 0 ? order : compareCodes(a, b);
    }
    if (ranks_ && ranks_->orders(a) && ranks_->orders(b))
        return ranks_->compare(a, b);
    return compareExact(exact_, a, b);
}

int listCollation::compare(QStringView a, QStringView b) const
{
    if (byCodes_) {
        int order = signOf(compareCaseless(a, b));
        return order != 0 ? order : signOf(a.compare(b, Qt::CaseSensitive));
    }
    return signOf(exact_.compare(a, b));
}

bool listCollation::equal(const gstrSlice& a, const gstrSlice& b) const
{
    if (sameBytes(a, b))
        return true;
    if (equalByBytes(a) && equalByBytes(b))
        return false;
    return compareExact(exact_, a, b) == 0;
}

bool listCollation::equalByBytes(const gstrSlice& text) const { return byCodes_ || (ranks_ && ranks_->orders(text)); }

// In the C locale by codes; elsewhere by the ranks, eight bits each where
// the language has more than fit in seven.
std::vector<uint32_t> listCollation::sorted(size_t count, const std::function<gstrSlice(size_t)>& textAt,
                                            std::vector<bool>* ties) const
{
    return sorted(textsToRead{textAt, nullptr, count}, ties);
}

std::vector<uint32_t> listCollation::sorted(const heldTexts& texts, std::vector<bool>* ties) const
{
    std::function<gstrSlice(size_t)> textAt = [&texts](size_t i) { return texts.textOf(texts.holders[i]); };
    return sorted(textsToRead{textAt, &texts, texts.holders.size()}, ties);
}

std::vector<uint32_t> listCollation::sorted(const textsToRead& reader, std::vector<bool>* ties) const
{
    if (byCodes_)
        return caselessOrder(reader, true, ties);
    if (ranks_ && ranks_->wide())
        return rankedOrder<8>(reader, ranks_.get(), exact_, keys_.get(), ties);
    return rankedOrder<7>(reader, ranks_.get(), exact_, keys_.get(), ties);
}

void sortListedItems(std::vector<sharedItem>& items, listOrder order) { sortByText(items, order); }

void appendListedItems(QComboBox& combo, const std::vector<listedItem>& items)
{
    auto* model = qobject_cast<QStandardItemModel*>(combo.model());
    if (!model || combo.modelColumn() != 0) {
        for (const listedItem& item : items)
            combo.addItem(item.text, item.data);
        return;
    }
    QList<QStandardItem*> rows;
    rows.reserve(static_cast<qsizetype>(items.size()));
    for (const listedItem& item : items) {
        auto* row = new QStandardItem(item.text);
        row->setData(item.data, Qt::UserRole);
        rows.append(row);
    }
    model->invisibleRootItem()->appendRows(rows);
}

void appendListedItems(QListWidget& list, const std::vector<listedItem>& items)
{
    for (const listedItem& item : items) {
        auto* row = new QListWidgetItem(item.text);
        row->setData(Qt::UserRole, item.data);
        list.addItem(row);
    }
}
