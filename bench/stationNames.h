#pragma once

// The tags and titles of a generated station, as a user's station has
// them: drawn from a seeded pseudo-random generator, so that the same seed
// makes the same station, and unrelated to each other and to where the
// object stands. A tag is a few words of a small vocabulary, the common ones
// often, with digits and underscores, in one of the ways engineers write
// them ("PUMP_3_FLOW", "TankLevel2", "valve_17_open", "__SUMREG", "TK101");
// a title a few pronounceable words ("sumifham muwho", "Kotu lerra"), some
// of them the same as an earlier one, or the same but for letter case or
// accents. The texts are in the station file's character set, Windows-1252.
//
// A kind of texts adds what stations of other languages or character sets
// hold: letters outside ASCII in every register's tag and every title (the
// accented letters of several languages, the Danish letters, an e acute
// alone), symbols (a degree sign, a dash, a yen sign; or those with the
// section sign, a half, the guillemets and the per mille sign), or tags and
// titles that come in groups differing only in letter case or only in
// accents. The tags of other objects than registers stay plain: some of
// their tables look tags up ignoring case. The kinds of a plant that names
// its points by where they stand (plantNames.h) give register tags and
// titles of their own instead.

#include "plantNames.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace stationNames {

enum class kind {
    plain,
    accented,
    danish,
    symbols,
    moreSymbols,
    eacute,
    caseOnly,
    accentsOnly,
    plant,
    fewTitles,
    unpadded,
    lateCase,
    languages
};

struct namedKind {
    const char* name;
    kind texts;
};

inline constexpr namedKind kinds[] = {{"plain", kind::plain},          {"accented", kind::accented},
                                      {"danish", kind::danish},        {"symbols", kind::symbols},
                                      {"moresymbols", kind::moreSymbols}, {"eacute", kind::eacute},
                                      {"case", kind::caseOnly},        {"accents", kind::accentsOnly},
                                      {"plant", kind::plant},          {"fewtitles", kind::fewTitles},
                                      {"unpadded", kind::unpadded},    {"latecase", kind::lateCase},
                                      {"languages", kind::languages}};

// False for a name of no kind.
inline bool kindNamed(std::string_view name, kind& texts)
{
    for (const namedKind& k : kinds) {
        if (name == k.name) {
            texts = k.texts;
            return true;
        }
    }
    return false;
}

inline const char* nameOf(kind texts)
{
    for (const namedKind& k : kinds) {
        if (k.texts == texts)
            return k.name;
    }
    return "";
}

// splitmix64: the same numbers from the same seed on every machine.
class random {
public:
    explicit random(uint64_t seed) : state_(seed) {}

    uint64_t next()
    {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 to n - 1.
    size_t below(size_t n) { return static_cast<size_t>(next() % n); }
    bool percent(size_t chance) { return below(100) < chance; }
    // 0 to n - 1, the low ones far more often: as the words of a plant's
    // tags, where a few ("PUMP", "FLOW") stand in many.
    size_t skewed(size_t n, int power)
    {
        double u = static_cast<double>(next() >> 11) * 0x1.0p-53;
        double p = u;
        for (int i = 1; i < power; ++i)
            p *= u;
        return std::min(n - 1, static_cast<size_t>(p * static_cast<double>(n)));
    }

private:
    uint64_t state_;
};

// Letter case in Windows-1252, for the letters the texts use.
inline char upper(char c)
{
    auto b = static_cast<unsigned char>(c);
    if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7))
        return static_cast<char>(b - 32);
    return c;
}

inline char lower(char c)
{
    auto b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7))
        return static_cast<char>(b + 32);
    return c;
}

inline bool isLetter(char c) { return upper(c) != c || lower(c) != c; }

inline std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), lower);
    return text;
}

inline std::string uppered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), upper);
    return text;
}

inline bool outsideAscii(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The accented forms of the vowels and of n, c and y, in lower case.
inline std::string_view accentsOf(char letter)
{
    switch (letter) {
    case 'a': return "\xE1\xE0\xE2\xE4\xE5";
    case 'e': return "\xE9\xE8\xEA\xEB";
    case 'i': return "\xED\xEC\xEE\xEF";
    case 'o': return "\xF3\xF2\xF4\xF6\xF8";
    case 'u': return "\xFA\xF9\xFB\xFC";
    case 'n': return "\xF1";
    case 'c': return "\xE7";
    case 'y': return "\xFD";
    default: return "";
    }
}

class names {
public:
    names(kind texts, uint64_t seed) : texts_(texts), random_(seed)
    {
        for (int i = 0; i < 300; ++i) {
            plainTagWords_.push_back(word(1 + random_.below(2)));
            tagWords_.push_back(inKind(plainTagWords_.back()));
        }
        for (int i = 0; i < 3000; ++i)
            titleWords_.push_back(inKind(word(1 + random_.below(3))));
        if (texts >= kind::plant)
            plant_.emplace(static_cast<plantNames::shape>(static_cast<int>(texts) - static_cast<int>(kind::plant)),
                           random_);
    }

    // A register tag no earlier register has; in the kinds of letters or
    // symbols it holds one of them.
    std::string registerTag()
    {
        std::string tag;
        if (takeFirst(pendingTags_, tag))
            return tag;
        do {
            tag = plant_ ? plant_->tag(random_) : marked(tagOf(tagWords_));
        } while (!registerTags_.insert(hashOf(tag)).second);
        if (texts_ == kind::caseOnly || texts_ == kind::accentsOnly)
            queueVariants(tag, pendingTags_, &registerTags_);
        return tag;
    }

    // The tag of another object: plain, and no earlier one the same but
    // for letter case.
    std::string otherTag()
    {
        std::string tag;
        do {
            tag = tagOf(plainTagWords_);
        } while (!otherTags_.insert(hashOf(lowered(tag))).second);
        return tag;
    }

    std::string title()
    {
        std::string title;
        if (plant_)
            return plant_->title(random_);
        if (takeFirst(pendingTitles_, title))
            return title;
        size_t draw = random_.below(100);
        if (earlierTitles_.empty() || draw >= 12)
            title = marked(freshTitle());
        else if (draw < 6)
            title = earlierTitle();
        else if (draw < 10)
            title = caseVariant(earlierTitle());
        else
            title = accentVariant(earlierTitle());
        if (earlierTitles_.size() < 4096)
            earlierTitles_.push_back(title);
        else
            earlierTitles_[random_.below(earlierTitles_.size())] = title;
        if (texts_ == kind::caseOnly || texts_ == kind::accentsOnly)
            queueVariants(title, pendingTitles_, nullptr);
        return title;
    }

    // Whether a register of the mixed station has a title: some have none,
    // and show their tag as their name.
    bool titled() { return random_.percent(85); }

    // A text that part of the tags hold: the commonest word of the tags, in
    // lower case (a search ignoring case finds it in any case).
    std::string commonWord() const { return plant_ ? plant_->commonWord() : lowered(tagWords_.front()); }

private:
    // The first text of the queue taken into text; false when it is empty.
    static bool takeFirst(std::deque<std::string>& queue, std::string& text)
    {
        if (queue.empty())
            return false;
        text = std::move(queue.front());
        queue.pop_front();
        return true;
    }

    static uint64_t hashOf(std::string_view text)
    {
        uint64_t hash = 0xCBF29CE484222325ull;
        for (char c : text)
            hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
        return hash;
    }

    // The letters the kind puts into words in place of a vowel, in lower
    // case; none for the kinds that do not.
    std::string_view kindLetters() const
    {
        switch (texts_) {
        case kind::accented: return "\xE9\xE8\xE1\xE0\xE2\xE4\xE5\xF3\xF6\xF4\xF8\xFA\xFC\xED\xEE\xF1\xE7\xE6";
        case kind::danish: return "\xE6\xF8\xE5";
        case kind::eacute: return "\xE9";
        default: return "";
        }
    }

    std::string_view kindSymbols() const
    {
        switch (texts_) {
        case kind::symbols: return "\xB0\x97\xA5";
        case kind::moreSymbols: return "\xB0\x97\xA5\xA7\xBD\xAB\xBB\x89";
        default: return "";
        }
    }

    // A pronounceable word of some syllables, in lower case ASCII.
    std::string word(size_t syllables)
    {
        static const std::string_view onsets[] = {"b", "c", "d", "f", "g",  "h",  "j",  "k",  "l", "m",
                                                  "n", "p", "r", "s", "t",  "v",  "w",  "z",  "",  "",
                                                  "st", "tr", "pl", "fl", "gr", "br", "sh", "ch", "wh", "kr"};
        static const std::string_view codas[] = {"", "", "", "", "n", "m", "r", "l", "s", "t", "mp", "nk", "ft", "x"};
        std::string w;
        for (size_t s = 0; s < syllables; ++s) {
            w += onsets[random_.below(std::size(onsets))];
            w += "aeiouaeioy"[random_.below(10)];
            w += codas[random_.below(std::size(codas))];
        }
        return w;
    }

    // The word as the kind's language writes it: some of its vowels the
    // kind's letters.
    std::string inKind(std::string w)
    {
        std::string_view letters = kindLetters();
        for (char& c : w) {
            if (!letters.empty() && std::string_view("aeiouy").find(c) != std::string_view::npos &&
                random_.percent(25))
                c = letters[random_.below(letters.size())];
        }
        return w;
    }

    static std::string capitalised(std::string w)
    {
        if (!w.empty())
            w[0] = upper(w[0]);
        return w;
    }

    std::string number()
    {
        size_t digits = 1 + random_.skewed(3, 2);
        std::string n(1, static_cast<char>('1' + random_.below(9)));
        while (n.size() < digits)
            n += static_cast<char>('0' + random_.below(10));
        return n;
    }

    // A tag of words of the vocabulary in one of the ways engineers write
    // them, never starting with a digit.
    std::string tagOf(const std::vector<std::string>& vocabulary)
    {
        size_t style = random_.below(100);
        size_t words = 1 + random_.below(3);
        std::vector<std::string> parts;
        for (size_t i = 0; i < words; ++i)
            parts.push_back(vocabulary[random_.skewed(vocabulary.size(), 3)]);
        if (style < 30 || style >= 90) { // PUMP_3_FLOW, Pump_3_FLOW
            if (random_.percent(60))
                parts.insert(parts.begin() + static_cast<long>(1 + random_.below(parts.size())), number());
            std::string tag;
            for (std::string& part : parts) {
                if (!tag.empty())
                    tag += '_';
                size_t partCase = style < 30 ? 0 : random_.below(3);
                tag += partCase == 0 ? uppered(part) : partCase == 1 ? capitalised(part) : part;
            }
            return tag;
        }
        std::string tag;
        if (style < 50) { // TankLevel2
            for (std::string& part : parts)
                tag += capitalised(part);
            return random_.percent(50) ? tag + number() : tag;
        }
        if (style < 70) { // valve_17_open
            if (random_.percent(60))
                parts.insert(parts.begin() + static_cast<long>(1 + random_.below(parts.size())), number());
            for (std::string& part : parts)
                tag += (tag.empty() ? "" : "_") + part;
            return tag;
        }
        if (style < 80) { // __SUMREG
            tag = random_.percent(50) ? "__" : "_";
            for (std::string& part : parts)
                tag += uppered(part);
            return tag;
        }
        return uppered(parts.front().substr(0, 2 + random_.below(2))) + number(); // TK101
    }

    // The text holding a letter or a symbol of the kind, when it has none:
    // a letter of the text made one of the kind's, or a symbol put in.
    std::string marked(std::string text)
    {
        std::string_view letters = kindLetters();
        std::string_view symbols = kindSymbols();
        if (!symbols.empty()) {
            text.insert(text.begin() + static_cast<long>(1 + random_.below(text.size())),
                        symbols[random_.below(symbols.size())]);
            return text;
        }
        if (letters.empty() || outsideAscii(text))
            return text;
        std::vector<size_t> at;
        for (size_t i = 0; i < text.size(); ++i) {
            if (isLetter(text[i]))
                at.push_back(i);
        }
        if (at.empty())
            return text;
        size_t i = at[random_.below(at.size())];
        char letter = letters[random_.below(letters.size())];
        text[i] = lower(text[i]) == text[i] ? letter : upper(letter);
        return text;
    }

    std::string freshTitle()
    {
        size_t words = 1 + random_.skewed(4, 2);
        std::string title;
        for (size_t i = 0; i < words; ++i)
            title += (title.empty() ? "" : " ") + titleWords_[random_.skewed(titleWords_.size(), 2)];
        size_t style = random_.below(100);
        if (style < 55)
            return title;
        if (style < 80)
            return capitalised(title);
        if (style < 92) {
            for (size_t i = 0; i < title.size(); ++i) {
                if (i == 0 || title[i - 1] == ' ')
                    title[i] = upper(title[i]);
            }
            return title;
        }
        return uppered(title);
    }

    std::string earlierTitle() { return earlierTitles_[random_.below(earlierTitles_.size())]; }

    // The text with another letter case: all lower, all upper, or each
    // letter flipped by chance; the same text when it holds no letter.
    std::string caseVariant(std::string text)
    {
        switch (random_.below(3)) {
        case 0: return lowered(text) != text ? lowered(text) : uppered(text);
        case 1: return uppered(text) != text ? uppered(text) : lowered(text);
        default:
            for (char& c : text) {
                if (random_.percent(30))
                    c = lower(c) == c ? upper(c) : lower(c);
            }
            return text;
        }
    }

    // The text with one or two of its plain letters accented; the same text
    // when it has none that take an accent.
    std::string accentVariant(std::string text)
    {
        std::vector<size_t> at;
        for (size_t i = 0; i < text.size(); ++i) {
            if (!accentsOf(lower(text[i])).empty())
                at.push_back(i);
        }
        for (size_t n = 1 + random_.below(2); n > 0 && !at.empty(); --n) {
            size_t pick = random_.below(at.size());
            size_t i = at[pick];
            at.erase(at.begin() + static_cast<long>(pick));
            std::string_view accents = accentsOf(lower(text[i]));
            char accented = accents[random_.below(accents.size())];
            text[i] = lower(text[i]) == text[i] ? accented : upper(accented);
        }
        return text;
    }

    // One to two more texts that differ from the text only in letter case
    // or only in accents, as the kind has them; tags none an earlier one
    // has.
    void queueVariants(const std::string& text, std::deque<std::string>& queue,
                       std::unordered_set<uint64_t>* taken)
    {
        for (size_t n = 1 + random_.below(2); n > 0; --n) {
            std::string variant = texts_ == kind::caseOnly ? caseVariant(text) : accentVariant(text);
            if (variant == text || (taken && !taken->insert(hashOf(variant)).second))
                continue;
            queue.push_back(std::move(variant));
        }
    }

    kind texts_;
    random random_;
    std::optional<plantNames::names<random>> plant_;
    std::vector<std::string> plainTagWords_;
    std::vector<std::string> tagWords_; // the same in the kind's letters
    std::vector<std::string> titleWords_;
    std::vector<std::string> earlierTitles_;
    std::deque<std::string> pendingTags_;
    std::deque<std::string> pendingTitles_;
    std::unordered_set<uint64_t> registerTags_;
    std::unordered_set<uint64_t> otherTags_;
};

} // namespace stationNames
