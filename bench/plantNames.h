#pragma once

// The tags and titles of a plant that names its points by where they
// stand: tags of the site, the area, the line, the equipment and the
// signal, 30 to 60 characters that share long starts
// ("SITE03.NORTH_BASIN.LINE07.PUMP0142.DISCHARGE_PRESSURE_PV": at a
// million registers half of them share their first 24 characters with
// thousands of others), and titles that say the same in a sentence
// ("Discharge pressure high alarm, pump 142, north basin, line 7"). Its
// kinds:
//   plant      as above
//   fewtitles  a few hundred titles shared by every register
//   unpadded   numbers not padded with zeros ("SITE3.NORTH_BASIN.LINE7.PUMP142...")
//   latecase   titles in groups equal but for the case of letters past
//              their 24th character
//   languages  the areas, equipment and measures in Czech, Swedish, German,
//              Hungarian, Turkish and French words, with those languages'
//              letters of Windows-1252

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace plantNames {

enum class shape { plant, fewTitles, unpadded, lateCase, languages };

// Draws its numbers from the generator of stationNames (Random).
template <class Random>
class names {
public:
    names(shape kind, Random& random) : shape_(kind)
    {
        if (kind == shape::fewTitles || kind == shape::lateCase) {
            for (int i = 0; i < 320; ++i)
                sharedTitles_.push_back(freshTitle(drawPoint(random)));
        }
    }

    // A tag; its point is the one the next title tells of.
    std::string tag(Random& random)
    {
        last_ = drawPoint(random);
        return tagOf(last_);
    }

    std::string title(Random& random)
    {
        if (shape_ == shape::fewTitles)
            return sharedTitles_[random.below(sharedTitles_.size())];
        if (shape_ == shape::lateCase)
            return caseFlippedPast24(sharedTitles_[random.below(sharedTitles_.size())], random);
        return freshTitle(last_);
    }

    // A word that part of the tags hold, in lower case.
    std::string commonWord() const { return "basin"; }

private:
    struct word {
        std::string_view tag;
        std::string_view title;
    };
    struct point {
        size_t site;
        size_t area;
        size_t line;
        size_t equipment;
        size_t number;
        size_t signal;
        size_t suffix;
    };

    static constexpr word areas[] = {{"NORTH_BASIN", "north basin"},   {"SOUTH_BASIN", "south basin"},
                                     {"INTAKE", "intake"},             {"FILTER_HALL", "filter hall"},
                                     {"PUMP_HOUSE", "pump house"},     {"CLEAR_WATER", "clear water"},
                                     {"SLUDGE", "sludge"},             {"RIVER_OUTFALL", "river outfall"}};
    static constexpr word equipments[] = {
        {"PUMP", "pump"},   {"VALVE", "valve"},     {"MOTOR", "motor"},     {"TANK", "tank"},   {"BLOWER", "blower"},
        {"MIXER", "mixer"}, {"FILTER", "filter"},   {"SCREEN", "screen"},   {"GATE", "gate"},   {"DOSER", "doser"},
        {"METER", "meter"}, {"HEATER", "heater"},   {"CHILLER", "chiller"}, {"FAN", "fan"},     {"PRESS", "press"}};
    static constexpr word measures[] = {{"DISCHARGE_PRESSURE", "Discharge pressure"},
                                       {"SUCTION_PRESSURE", "Suction pressure"},
                                       {"FLOW", "Flow"},
                                       {"LEVEL", "Level"},
                                       {"SPEED", "Speed"},
                                       {"CURRENT", "Current"},
                                       {"TEMPERATURE", "Temperature"},
                                       {"VIBRATION", "Vibration"},
                                       {"POSITION", "Position"},
                                       {"RUN_HOURS", "Run hours"},
                                       {"STATUS", "Status"},
                                       {"FAULT", "Fault"}};
    static constexpr word suffixes[] = {{"PV", "value"},           {"SP", "set point"},
                                        {"HI_ALM", "high alarm"},  {"LO_ALM", "low alarm"},
                                        {"HIHI_ALM", "high high alarm"}, {"CMD", "command"}};
    // Czech, Swedish, German, Hungarian, Turkish and French words in their
    // letters of Windows-1252, in capitals for tags and as a sentence has
    // them for titles.
    static constexpr word foreignAreas[] = {
        {"\x8A" "ACHTA_SEVER", "\x9A" "achta sever"},   {"N\xC1" "DR\x8E_JIH", "n\xE1" "dr\x9E jih"},
        {"\xC5" "TERLOPP", "\xE5" "terlopp"},            {"V\xC4" "RMEV\xC4" "XLARE", "v\xE4" "rmev\xE4" "xlare"},
        {"\xDC" "BERLAUF", "\xFC" "berlauf"},            {"STRASSE", "Stra\xDF" "e"},
        {"SZIVATTY\xDA", "szivatty\xFA"},                {"CSATORNA", "csatorna"},
        {"\xC7" "AMUR_HAVUZU", "\xE7" "amur havuzu"},    {"G\xDC\xC7_\xDC" "NITESI", "g\xFC\xE7 \xFC" "nitesi"},
        {"\xC9" "CLUSE", "\xE9" "cluse"},                {"R\xC9SERVOIR", "r\xE9servoir"}};
    static constexpr word foreignEquipments[] = {
        {"V\xDDTLAK", "v\xFDtlak"},         {"SP\xC4RR", "sp\xE4rr"},            {"SCHIEBER", "Schieber"},
        {"F\xDCLLSTAND", "F\xFCllstand"},    {"SZELEP", "szelep"},                {"ZSILIP", "zsilip"},
        {"POMPA", "pompa"},                  {"G\xD6STERGE", "g\xF6sterge"},      {"\xC9LECTROVANNE", "\xE9lectrovanne"},
        {"C\x8C" "UR", "c\x9C" "ur"},        {"PUMPSTATION", "pumpstation"},      {"CHLADI\xC8", "chladi\xE8"}};
    static constexpr word foreignMeasures[] = {{"TLAK", "Tlak"},           {"FL\xD6" "DE", "Fl\xF6" "de"},
                                              {"DRUCK", "Druck"},         {"STR\xD6MUNG", "Str\xF6mung"},
                                              {"NYOM\xC1S", "Nyom\xE1s"}, {"\xC1RAML\xC1S", "\xC1raml\xE1s"},
                                              {"BASIN\xC7", "Basin\xE7"}, {"\xD6L\xC7\xDCM", "\xD6l\xE7\xFC" "m"},
                                              {"D\xC9" "BIT", "D\xE9" "bit"}, {"PRESSION", "Pression"},
                                              {"NIV\xC5", "Niv\xE5"},     {"S\xDBRET\xC9", "S\xFBret\xE9"}};

    bool foreign() const { return shape_ == shape::languages; }

    point drawPoint(Random& random) const
    {
        auto pick = [&random](const auto& words, int power) { return random.skewed(std::size(words), power); };
        point p{};
        p.site = 1 + random.skewed(12, 2);
        p.area = foreign() ? pick(foreignAreas, 2) : pick(areas, 2);
        p.line = 1 + random.skewed(12, 2);
        p.equipment = foreign() ? pick(foreignEquipments, 2) : pick(equipments, 2);
        p.number = 1 + random.below(600);
        p.signal = foreign() ? pick(foreignMeasures, 1) : pick(measures, 1);
        p.suffix = pick(suffixes, 1);
        return p;
    }

    std::string numberOf(size_t n, size_t width) const
    {
        std::string digits = std::to_string(n);
        if (shape_ != shape::unpadded && digits.size() < width)
            digits.insert(0, width - digits.size(), '0');
        return digits;
    }

    const word& areaOf(const point& p) const { return foreign() ? foreignAreas[p.area] : areas[p.area]; }
    const word& equipmentOf(const point& p) const
    {
        return foreign() ? foreignEquipments[p.equipment] : equipments[p.equipment];
    }
    const word& measureOf(const point& p) const { return foreign() ? foreignMeasures[p.signal] : measures[p.signal]; }

    std::string tagOf(const point& p) const
    {
        std::string tag = "SITE" + numberOf(p.site, 2);
        tag.append(".").append(areaOf(p).tag);
        tag.append(".LINE").append(numberOf(p.line, 2));
        tag.append(".").append(equipmentOf(p).tag).append(numberOf(p.number, 4));
        tag.append(".").append(measureOf(p).tag).append("_").append(suffixes[p.suffix].tag);
        return tag;
    }

    std::string freshTitle(const point& p) const
    {
        std::string title(measureOf(p).title);
        title.append(" ").append(suffixes[p.suffix].title);
        title.append(", ").append(equipmentOf(p).title).append(" ").append(std::to_string(p.number));
        title.append(", ").append(areaOf(p).title).append(", line ").append(std::to_string(p.line));
        return title;
    }

    // The title as it is, or half the time with one of its ASCII letters
    // past the 24th in the other case.
    static std::string caseFlippedPast24(std::string title, Random& random)
    {
        if (title.size() <= 24 || random.percent(50))
            return title;
        size_t at = 24 + random.below(title.size() - 24);
        for (; at < title.size(); ++at) {
            char& c = title[at];
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
                c = static_cast<char>(c ^ 0x20);
                break;
            }
        }
        return title;
    }

    shape shape_;
    point last_{};
    std::vector<std::string> sharedTitles_;
};

} // namespace plantNames
