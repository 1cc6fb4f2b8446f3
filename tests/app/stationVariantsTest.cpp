// Variants of the station files of the tests, one value changed in each:
// every number given 15 and 17 significant digits, moved by one unit in the
// last place, set one unit in the last place from 0 and from 1 (the defaults
// of most real fields) and set to the largest and the smallest value the
// loader takes; every reference pointed at an object of each other kind.
// Each variant is either refused by the loader with its line and error, or
// it loads, saves to a file that reloads to the same objects, and the object
// that holds the change is confirmed unchanged by a bare OK in every dialog.
//
// Affordable by sampling, deterministically: a field is known by its
// position (the keywords from its object's type line down to it) and its
// item, and each change is made once per position, in the smallest file that
// holds it (the first occurrence there), so every field of every object kind
// the files show is varied, but not each of its copies. The search for the
// largest and smallest values is made once for a field that all graph
// objects of a screen share (their bounds, points, styles), in the first
// kind of object that has it. A change inside a graph object walks that
// object's panes only.
#include "stationVariants.h"
#include "sweepSupport.h"

#include "store/gobjectType.h"
#include "store/gtitledObject.h"

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <set>
#include <string>

namespace {

using namespace stationVariants;

// The keywords that begin a graph object inside a screen.
const std::set<std::string> graphObjects = {"3D_RECT", "ANALOG_IND", "BISTATE_IND", "BITMAP", "CONTROL",
                                            "CONTROL2", "DIAL", "DIGITAL_IND", "ELLIPSE", "GRAPH",
                                            "GROUP", "LABEL", "LINE", "MARKER", "MULTISTATE_IND",
                                            "RECTANGLE", "SPLINE", "STRING_IND", "TEXT"};

// Where a field sits for the search of its extremes: the graph object's
// kind left out.
std::string searchPosition(const fileLine& line)
{
    std::string position = line.position;
    if (position.rfind("SCREEN/", 0) != 0)
        return position;
    size_t kind = position.find('/') + 1;
    size_t end = position.find('/', kind);
    if (end == std::string::npos || !graphObjects.count(position.substr(kind, end - kind)))
        return position;
    return "SCREEN/*" + position.substr(end);
}

// The index of the screen's graph object that holds the line; -1 for a
// line of the screen itself.
int graphObjectOf(const std::vector<fileLine>& lines, int line)
{
    int index = -1;
    int holder = -1;
    for (int l = lines[line].objectLine + 1; l <= line; ++l) {
        if (lines[l].depth == 1 && graphObjects.count(lines[l].keyword)) {
            ++index;
            holder = l;
        }
    }
    bool inside = holder >= 0 && (line == holder || lines[line].depth > 1);
    return inside ? index : -1;
}

struct source {
    sweepFile file;
    std::string text;
};

// The change to make and the file it is made in.
struct chosenVariant {
    const source* from;
    stationVariant variant;
};

class stationVariantsTest : public sweepTest {
protected:
    // The files that load, smallest first.
    std::vector<source> sources()
    {
        std::vector<source> all;
        for (const sweepFile& file : sweepFiles()) {
            if (loaded(load(file.path.string(), file.library)))
                all.push_back({file, fileBytes(file.path.string())});
        }
        user.messages.clear();
        std::stable_sort(all.begin(), all.end(),
                         [](const source& a, const source& b) { return a.text.size() < b.text.size(); });
        return all;
    }

    // Each change once per field position, from the smallest file.
    static void choose(std::map<std::string, chosenVariant>& chosen, const source& from,
                       const std::vector<stationVariant>& variants)
    {
        std::vector<fileLine> lines = readLines(from.text);
        for (const stationVariant& v : variants) {
            std::string key = lines[v.line].position + "#" + std::to_string(v.item) + "#" + v.what;
            chosen.emplace(key, chosenVariant{&from, v});
        }
    }

    // Whether the text, as a file of the kind of from, loads.
    bool takes(const source& from, const std::string& text)
    {
        std::string path = folder.path(from.file.library ? "probe.kdl" : "probe.stn");
        putFile(path, text);
        bool result = loaded(load(path, from.file.library));
        user.messages.clear();
        return result;
    }

    // The largest and smallest values of each number item position.
    void chooseExtremes(std::map<std::string, chosenVariant>& chosen, const source& from,
                        std::map<std::string, bool>& searched)
    {
        std::vector<fileLine> lines = readLines(from.text);
        for (int l = 0; l < static_cast<int>(lines.size()); ++l) {
            for (int i = 0; i < static_cast<int>(lines[l].items.size()); ++i) {
                const std::string& item = lines[l].items[i];
                std::string key = searchPosition(lines[l]) + "#" + std::to_string(i);
                if (lines[l].depth == 0 || lines[l].objectLine < 0 || !isNumber(item) || searched[key])
                    continue;
                searched[key] = true;
                auto probe = [&](const std::string& value) { return takes(from, withItem(from.text, l, i, value)); };
                bool whole = item.find_first_of(".eE") == std::string::npos;
                for (bool largest : {true, false}) {
                    std::optional<std::string> extreme = extremeTaken(probe, largest, whole);
                    // A whole number field that takes the largest whole
                    // numbers may take reals beyond them.
                    if (whole && extreme && extreme->size() >= 19)
                        extreme = extremeTaken(probe, largest, false);
                    if (!extreme || *extreme == item)
                        continue;
                    std::string what = largest ? "largest value taken" : "smallest value taken";
                    stationVariant v{what, l, i, *extreme, withItem(from.text, l, i, *extreme)};
                    chosen.emplace(key + "#" + what, chosenVariant{&from, v});
                }
            }
        }
    }

    // The variant as a file of its source's kind; whether it loads. A
    // refusal must name the line of the change or one after it (an object
    // found incomplete at its END).
    bool loads(const chosenVariant& chosen)
    {
        const source& from = *chosen.from;
        const stationVariant& v = chosen.variant;
        std::string path = folder.path(from.file.library ? "variant.kdl" : "variant.stn");
        putFile(path, v.text);
        size_t shown = user.messages.size();
        int result = load(path, from.file.library);
        if (loaded(result))
            return true;
        std::string message = messagesSince(shown);
        size_t at = message.find(" on line ");
        int line = at == std::string::npos ? 0 : std::atoi(message.c_str() + at + 9);
        EXPECT_GE(line, v.line + 1) << describe(chosen) << ": refused without its line: " << result << " " << message;
        user.messages.clear();
        return false;
    }

    static std::string describe(const chosenVariant& chosen)
    {
        const stationVariant& v = chosen.variant;
        std::vector<fileLine> lines = readLines(v.text);
        return chosen.from->file.name() + " line " + std::to_string(v.line + 1) + " " + lines[v.line].keyword
               + " item " + std::to_string(v.item) + " = " + v.value + " (" + v.what + ")";
    }

    // The changes that each load, made together in one file where they fall
    // in one object (or one graph object of a screen) and are of one kind.
    struct group {
        const source* from;
        int objectLine;
        std::optional<int> screenObject;
        std::vector<const chosenVariant*> members;
    };

    static std::string groupKey(const chosenVariant& chosen, std::optional<int>& screenObject, int& objectLine)
    {
        const stationVariant& v = chosen.variant;
        std::vector<fileLine> lines = readLines(chosen.from->text);
        objectLine = lines[v.line].objectLine;
        screenObject.reset();
        if (lines[objectLine].keyword == "SCREEN")
            screenObject = graphObjectOf(lines, v.line);
        return chosen.from->file.name() + "#" + std::to_string(objectLine) + "#"
               + std::to_string(screenObject.value_or(-2)) + "#" + v.what;
    }

    // Loads the text and walks its object with bare OKs; false when the
    // text does not load.
    bool walk(const group& g, const std::string& text, const std::string& what)
    {
        const source& from = *g.from;
        std::string path = folder.path(from.file.library ? "variant.kdl" : "variant.stn");
        putFile(path, text);
        if (!loaded(load(path, from.file.library))) {
            user.messages.clear();
            return false;
        }
        user.messages.clear();
        where = what;
        std::vector<fileLine> lines = readLines(text);
        const fileLine& object = lines[g.objectLine];
        std::string type = object.keyword;
        std::string tag = object.items.empty() ? "" : object.items[0];
        editObjects(
            saved(from.file.library), from.file.library,
            [&](const gtitledObject& o) {
                return std::string(o.getTag().view()) == tag && std::string(o.getObjectType()->keyword().view()) == type;
            },
            g.screenObject);
        checkRoundTrip(what, from.file.library);
        user.messages.clear();
        ++walks_;
        return true;
    }

    void check(const group& g)
    {
        std::string text = g.from->text;
        std::string what = g.from->file.name() + ": " + g.members.front()->variant.what + " at line";
        for (const chosenVariant* member : g.members) {
            text = withItem(text, member->variant.line, member->variant.item, member->variant.value);
            what += " " + std::to_string(member->variant.line + 1);
        }
        if (walk(g, text, what))
            return;
        // Changes that load one by one but not together: one by one.
        for (const chosenVariant* member : g.members)
            walk(g, member->variant.text, describe(*member));
    }

    int loaded_ = 0;
    int refused_ = 0;
    int walks_ = 0;
};

TEST_F(stationVariantsTest, EachVariantIsRefusedWithItsLineOrConfirmedUnchanged)
{
    std::vector<source> files = sources();
    ASSERT_GE(files.size(), 20u);
    std::map<std::string, chosenVariant> chosen;
    std::map<std::string, bool> searched;
    for (const source& from : files) {
        choose(chosen, from, numberVariants(from.text));
        choose(chosen, from, referenceVariants(from.text));
        chooseExtremes(chosen, from, searched);
    }
    std::map<std::string, group> groups;
    for (const auto& [key, variant] : chosen) {
        if (!loads(variant)) {
            ++refused_;
            continue;
        }
        ++loaded_;
        std::optional<int> screenObject;
        int objectLine = -1;
        std::string name = groupKey(variant, screenObject, objectLine);
        group& g = groups.try_emplace(name, group{variant.from, objectLine, screenObject, {}}).first->second;
        g.members.push_back(&variant);
    }
    for (const auto& [name, g] : groups)
        check(g);
    std::cout << "Varied " << files.size() << " files: " << chosen.size() << " variants, " << refused_
              << " refused with their line, " << loaded_ << " loaded and confirmed unchanged in " << walks_
              << " walks\n";
}

} // namespace
