#pragma once

// Which stations the editor's benchmarks generate, as the environment names
// it, so that every kind can be timed by hand while a plain run stays
// quick:
//   KORVEL_BENCH_KIND   the kind of tags and titles (stationNames.h): plain,
//                       accented, danish, symbols, moresymbols, eacute,
//                       case, accents, or a plant's (plantNames.h): plant,
//                       fewtitles, unpadded, latecase, languages; plain
//                       when not set
//   KORVEL_BENCH_ORDER  saved (the order the editor saves a station in,
//                       the default), shuffled (the objects in a random
//                       order), titles (in the order of their titles) or
//                       descending (of their tags, from the last)
//   KORVEL_BENCH_SEED   the seed of the texts and of the shuffle; 1 when not
//                       set

#include "shuffledOrder.h"
#include "stationNames.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace benchStationChoice {

struct choice {
    stationNames::kind texts = stationNames::kind::plain;
    shuffledOrder::order order = shuffledOrder::order::saved;
    uint64_t seed = 1;

    std::string describe() const
    {
        return std::string(stationNames::nameOf(texts)) + " tags and titles, " +
               (order == shuffledOrder::order::saved ? "in the order the editor saves"
                                                     : std::string("objects in order ") + shuffledOrder::nameOf(order)) +
               ", seed " + std::to_string(seed);
    }
};

// Ends the program with a message on a name it does not know.
inline choice fromEnvironment()
{
    choice c;
    const char* kind = std::getenv("KORVEL_BENCH_KIND");
    if (kind && *kind && !stationNames::kindNamed(kind, c.texts)) {
        std::fprintf(stderr, "KORVEL_BENCH_KIND: no kind \"%s\"\n", kind);
        std::exit(2);
    }
    const char* order = std::getenv("KORVEL_BENCH_ORDER");
    if (order && *order && !shuffledOrder::orderNamed(order, c.order)) {
        std::fprintf(stderr, "KORVEL_BENCH_ORDER: saved, shuffled, titles or descending, not \"%s\"\n", order);
        std::exit(2);
    }
    if (const char* seed = std::getenv("KORVEL_BENCH_SEED"))
        c.seed = std::strtoull(seed, nullptr, 10);
    return c;
}

} // namespace benchStationChoice
