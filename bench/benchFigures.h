#pragma once

// What the benchmarks make of their runs' figures.

#include <algorithm>
#include <vector>

namespace benchFigures {

// The middle value (the mean of the two middle ones for an even count); 0
// for none.
inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace benchFigures
