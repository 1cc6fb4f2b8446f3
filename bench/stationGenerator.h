#pragma once

// Writes a big station made of the project's own fixture objects, each copy
// under new tags and titles as a user's station has them (stationNames.h):
// every tag a fixture file defines, wherever it stands in the copy
// (definition or reference), becomes the copy's own new tag for it, so the
// copies refer only to each other's objects; every object's title is a new
// one, and some registers have none. Or a minimal station: registers with a
// tag, a title and a level alone. Either is in the order the generator
// copies its pieces: a benchmark times it as the editor saves it
// (editorsOrder.h).

#include "stationNames.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace stationGenerator {

struct counts {
    int registers = 0;
    int screens = 0;
    int programs = 0;
    int devices = 0;
    int screenObjects = 0; // on the biggest screen
    std::string summaryTag;    // a summary register that lists others
    std::string bigScreenTag;  // the screen of screenObjects objects
    std::string commonWord;    // a text part of the tags hold (stationNames.h)
};

inline bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// A title as a station file writes it: in double quotes where it holds a
// comma, which would end a bare value (the titles drawn hold no quote or
// backslash to escape).
inline std::string valueOf(const std::string& title)
{
    return title.find(',') == std::string::npos ? title : '"' + title + '"';
}

inline bool isRegisterType(const std::string& type)
{
    return type.size() > 4 && type.compare(type.size() - 4, 4, "_REG") == 0;
}

// One fixture file: its objects (comments and blank lines dropped), each
// with the tag it defines.
//
// A copy holds all the objects of the file, or only those of some types
// (a part copy): its tags of the other types then name the objects of an
// earlier whole copy, its home, so that the part copy refers only to
// objects that exist and adds no programs or devices of its own.
class kit {
public:
    // The new tags of one copy, one for each tag the file defines, in the
    // order the file defines them.
    using renaming = std::vector<std::string>;

    explicit kit(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            throw std::runtime_error(std::string("cannot read ").append(path));
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.empty() || line[0] == '#')
                continue;
            if (line[0] != '\t' && line != "END")
                startObject(line);
            if (objects_.empty())
                objects_.emplace_back();
            objects_.back().lines.push_back(line);
            objects_.back().devices += startsWith(line, "\tDEVICE\t") || startsWith(line, "\tG2DEVICE\t");
        }
    }

    // What a copy adds; with types, a part copy of objects of those types.
    counts own(const std::set<std::string>* types = nullptr) const
    {
        counts c;
        for (const object& o : objects_) {
            if (types && !types->count(o.type))
                continue;
            c.registers += isRegisterType(o.type);
            c.screens += o.type == "SCREEN";
            c.programs += o.type == "PROGRAM";
            c.devices += o.devices;
        }
        return c;
    }

    // The tags of a new copy, drawn from names; with types, of a part copy
    // of those types whose other tags are its home's.
    renaming renamed(stationNames::names& names, const std::set<std::string>* types = nullptr,
                     const renaming* home = nullptr) const
    {
        renaming tags;
        tags.reserve(tagTypes_.size());
        for (const std::string& type : tagTypes_) {
            if (types && !types->count(type))
                tags.push_back(home->at(tags.size()));
            else
                tags.push_back(isRegisterType(type) ? names.registerTag() : names.otherTag());
        }
        return tags;
    }

    // The tag a copy gives a tag of the file.
    const std::string& tagOf(const renaming& tags, const std::string& tag) const { return tags.at(tags_.at(tag)); }

    // The objects of a copy under its tags, their titles drawn from names;
    // with types, of a part copy of those types. screenObjects > 0 repeats
    // the objects of the screen with the most of them until it holds at
    // least that many.
    void write(std::string& out, const renaming& tags, stationNames::names& names, int screenObjects = 0,
               const std::set<std::string>* types = nullptr) const
    {
        auto tagFor = [&](const std::string& tag) -> const std::string* {
            auto it = tags_.find(tag);
            return it == tags_.end() ? nullptr : &tags[it->second];
        };
        const object* big = screenObjects > 0 ? biggestScreen() : nullptr;
        for (const object& o : objects_) {
            if (types && !types->count(o.type))
                continue;
            std::vector<std::string> grown;
            if (&o == big)
                grown = grownScreen(o, screenObjects);
            const std::vector<std::string>& lines = &o == big ? grown : o.lines;
            bool isRegister = isRegisterType(o.type);
            for (size_t i = 0; i < lines.size(); ++i) {
                // A register's title, when it has one, follows its head;
                // another object's stays where it was.
                bool title = startsWith(lines[i], "\tTITLE\t");
                if (title && !isRegister)
                    out.append("\tTITLE\t\t").append(valueOf(names.title())).append("\r\n");
                if (title)
                    continue;
                out += renamed(lines[i], tagFor);
                out += "\r\n";
                if (lines[i] == "END")
                    out += "\r\n";
                else if (i == 0 && isRegister && names.titled())
                    out.append("\tTITLE\t\t").append(valueOf(names.title())).append("\r\n");
            }
        }
    }

    // The number of objects on the biggest screen of the file once grown.
    int grownObjects(int wanted) const
    {
        const object* big = biggestScreen();
        int per = big ? objectsBetween(*big, screenObjectsStart(*big), big->lines.size()) : 0;
        return per == 0 ? 0 : (wanted + per - 1) / per * per;
    }

    // The tag of the screen with the most objects.
    std::string biggestScreenTag() const
    {
        const object* big = biggestScreen();
        return big ? big->lines.front().substr(big->lines.front().find(' ') + 1) : std::string();
    }

private:
    struct object {
        std::string type;
        std::vector<std::string> lines;
        int devices = 0;
    };

    void startObject(const std::string& line)
    {
        objects_.emplace_back();
        size_t space = line.find(' ');
        if (space == std::string::npos)
            return;
        objects_.back().type = line.substr(0, space);
        if (tags_.emplace(line.substr(space + 1), tagTypes_.size()).second)
            tagTypes_.push_back(objects_.back().type);
    }

    template <class F>
    std::string renamed(const std::string& line, const F& tagFor) const
    {
        if (line[0] != '\t') {
            size_t space = line.find(' ');
            const std::string* tag = space == std::string::npos ? nullptr : tagFor(line.substr(space + 1));
            return tag ? line.substr(0, space + 1) + *tag : line;
        }
        size_t key = line.find_first_not_of('\t');
        size_t gap = line.find('\t', key);
        if (gap == std::string::npos)
            return line;
        size_t value = line.find_first_not_of('\t', gap);
        if (value == std::string::npos)
            return line;
        std::string out = line.substr(0, value);
        size_t at = value;
        while (true) {
            size_t comma = line.find(", ", at);
            std::string item = line.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
            const std::string* tag = tagFor(item);
            out += tag ? *tag : item;
            if (comma == std::string::npos)
                break;
            out += ", ";
            at = comma + 2;
        }
        return out;
    }

    // Where a screen's objects begin: the screen's own fields come first.
    static size_t screenObjectsStart(const object& screen)
    {
        size_t first = 1;
        while (first < screen.lines.size() &&
               !(startsWith(screen.lines[first], "\tCONTROL2") || startsWith(screen.lines[first], "\tLINE") ||
                 startsWith(screen.lines[first], "\tRECTANGLE")))
            ++first;
        return first;
    }

    static int objectsBetween(const object& o, size_t first, size_t last)
    {
        return static_cast<int>(std::count(o.lines.begin() + static_cast<long>(first),
                                           o.lines.begin() + static_cast<long>(last), "\tEND"));
    }

    // The screen with the most objects, null without screens.
    const object* biggestScreen() const
    {
        const object* best = nullptr;
        int most = 0;
        for (const object& o : objects_) {
            if (o.type != "SCREEN")
                continue;
            int n = objectsBetween(o, screenObjectsStart(o), o.lines.size());
            if (n > most) {
                most = n;
                best = &o;
            }
        }
        return best;
    }

    // The screen's lines with its objects repeated; its closing "END" last.
    static std::vector<std::string> grownScreen(const object& screen, int wanted)
    {
        size_t first = screenObjectsStart(screen);
        size_t last = screen.lines.size() - 1;
        int per = objectsBetween(screen, first, last);
        std::vector<std::string> out(screen.lines.begin(), screen.lines.begin() + static_cast<long>(last));
        for (int have = per; per > 0 && have < wanted; have += per)
            out.insert(out.end(), screen.lines.begin() + static_cast<long>(first),
                       screen.lines.begin() + static_cast<long>(last));
        out.insert(out.end(), screen.lines.begin() + static_cast<long>(last), screen.lines.end());
        return out;
    }

    std::vector<object> objects_;
    std::map<std::string, size_t> tags_; // tag: its place in tagTypes_ and in a renaming
    std::vector<std::string> tagTypes_;  // the type of each tag's object
};

// A station of about `registers` registers with, scaled to it, 5,000
// screens (one of 5,000 objects), 2,000 programs and 500 devices at
// 100,000 registers, its tags and titles drawn from names. fixtures: the
// tests folder.
inline counts write(const std::string& fixtures, const std::string& path, int registers, stationNames::names& names)
{
    double scale = registers / 100000.0;
    kit screens(fixtures + "/fuzz/corpus/stationLoadFuzz/screens-everyObject.stn");
    kit programs(fixtures + "/fuzz/corpus/stationLoadFuzz/programSchedules.stn");
    kit devices(fixtures + "/fuzz/corpus/stationLoadFuzz/ports-plant.stn");
    std::vector<kit> registerKits;
    for (const char* name : {"/registers/fixtures/registerSources.stn", "/registers/fixtures/legacySources.stn",
                             "/fuzz/corpus/stationLoadFuzz/registers-dataObjectSources.stn"})
        registerKits.emplace_back(fixtures + name);
    const std::set<std::string> screenTypes{"SCREEN", "IMAGE", "ANALOG_REG", "BISTATE_REG", "DIGITAL_REG",
                                            "STRING_REG"};
    const std::set<std::string> registerTypes{"ANALOG_REG", "BISTATE_REG", "DIGITAL_REG", "STRING_REG"};

    std::string out;
    out.reserve(static_cast<size_t>(registers) * 200);
    counts made;
    // The tags of a copy; part copies of types take the others from their
    // home, a whole copy made before.
    auto add = [&](const kit& k, int screenObjects = 0, const std::set<std::string>* types = nullptr,
                   const kit::renaming* home = nullptr) {
        kit::renaming tags = k.renamed(names, types, home);
        k.write(out, tags, names, screenObjects, types);
        counts c = k.own(types);
        made.registers += c.registers;
        made.screens += c.screens;
        made.programs += c.programs;
        made.devices += c.devices;
        return tags;
    };
    int bigScreen = std::max(100, static_cast<int>(5000 * scale));
    made.screenObjects = screens.grownObjects(bigScreen);
    kit::renaming screensHome = add(screens, bigScreen);
    made.bigScreenTag = screens.tagOf(screensHome, screens.biggestScreenTag());
    while (made.screens < 5000 * scale)
        add(screens, 0, &screenTypes, &screensHome);
    std::vector<kit::renaming> registerHomes;
    for (const kit& k : registerKits)
        registerHomes.push_back(add(k));
    made.summaryTag = registerKits.front().tagOf(registerHomes.front(), "A7");
    while (made.devices < 500 * scale)
        add(devices);
    while (made.programs < 2000 * scale)
        add(programs);
    for (size_t k = 0; made.registers < registers; k = (k + 1) % registerKits.size())
        add(registerKits[k], 0, &registerTypes, &registerHomes[k]);
    made.commonWord = names.commonWord();
    std::ofstream file(path, std::ios::binary);
    if (!(file << out) || !file.flush())
        throw std::runtime_error(std::string("cannot write ").append(path));
    return made;
}

// A station of `registers` minimal registers: a tag, a title and LEVEL
// NONE each, the four classes in turn, written as the editor writes such a
// register, its tags and titles drawn from names.
inline void writeMinimal(const std::string& path, int registers, stationNames::names& names)
{
    static const char* const classes[] = {"BISTATE_REG", "DIGITAL_REG", "ANALOG_REG", "STRING_REG"};
    std::ofstream out(path, std::ios::binary);
    std::string record;
    for (int i = 0; i < registers; ++i) {
        record.assign(classes[i % 4]).append(" ").append(names.registerTag());
        record.append("\r\n\tTITLE\t\t").append(valueOf(names.title())).append("\r\n\tLEVEL\t\tNONE\r\nEND\r\n\r\n");
        out << record;
    }
    if (!out.flush())
        throw std::runtime_error(std::string("cannot write ").append(path));
}

} // namespace stationGenerator
