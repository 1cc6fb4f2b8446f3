// Variants of the station files of the tests, one value changed in each:
// every number given 15 and 17 significant digits, moved by one unit in the
// last place, set one unit in the last place from 0 and from 1 (the defaults
// of most real fields) and set to the largest and the smallest value the
// loader takes; every reference pointed at an object of each other kind.
// Each variant is either refused by the loader with its line and error, or
// it loads, saves to a file that reloads to the same objects, and the object
// that holds the change is confirmed unchanged by a bare OK in every dialog.
//
// Affordable by sampling: a field is known by its position (the keywords
// from its object's type line down to it) and its item, and each change is
// made once per position, in the smallest file that holds it (the first
// occurrence there), so every field of every object kind the files show is
// varied, but not each of its copies.
#include "stationVariants.h"
#include "sweepSupport.h"

#include "store/gobjectType.h"
#include "store/gtitledObject.h"

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <string>

namespace {

using namespace stationVariants;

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
                std::string key = lines[l].position + "#" + std::to_string(i);
                if (lines[l].depth == 0 || !isNumber(item) || searched[key])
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

    void check(const chosenVariant& chosen)
    {
        const source& from = *chosen.from;
        const stationVariant& v = chosen.variant;
        std::vector<fileLine> lines = readLines(v.text);
        if (lines[v.line].objectLine < 0)
            return;
        const fileLine& object = lines[lines[v.line].objectLine];
        where = from.file.name() + " line " + std::to_string(v.line + 1) + " " + lines[v.line].keyword + " item "
                + std::to_string(v.item) + " = " + v.value + " (" + v.what + ")";
        std::string path = folder.path(from.file.library ? "variant.kdl" : "variant.stn");
        putFile(path, v.text);
        size_t shown = user.messages.size();
        int result = load(path, from.file.library);
        if (!loaded(result)) {
            ++refused_;
            // Refused with its line: the message names the line of the
            // change or one after it (an object found incomplete at its END).
            std::string message = messagesSince(shown);
            EXPECT_NE(message.find("on line"), std::string::npos) << where << ": " << result << " " << message;
            user.messages.clear();
            return;
        }
        ++loaded_;
        user.messages.clear();
        std::string type = object.keyword;
        std::string tag = object.items.empty() ? "" : object.items[0];
        editObjects(saved(from.file.library), from.file.library, [&](const gtitledObject& o) {
            return std::string(o.getTag().view()) == tag && std::string(o.getObjectType()->keyword().view()) == type;
        });
        checkRoundTrip(where, from.file.library);
        user.messages.clear();
    }

    int loaded_ = 0;
    int refused_ = 0;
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
    for (const auto& [key, variant] : chosen)
        check(variant);
    std::cout << "Varied " << files.size() << " files: " << chosen.size() << " variants, " << loaded_
              << " loaded and confirmed unchanged, " << refused_ << " refused with their line\n";
}

} // namespace
