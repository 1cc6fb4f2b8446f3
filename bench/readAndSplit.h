#pragma once

// The floor of a station load: the file read in blocks and cut into lines,
// each line seen once, which any reader of the file does at the least. It
// costs what cat and wc -l of the same file cost, and keeps no memory from
// one call to the next, so that it measures the reading and not the growth
// of the process.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

namespace benchFloor {

// The number of lines of the file; aborts when it cannot be read.
inline long readAndSplit(const std::string& path)
{
    constexpr size_t blockSize = 65536;
    static char block[blockSize];
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        std::abort();
    long lines = 0;
    size_t seen = 0;
    size_t held = 0; // the start of a line the last block cut
    for (;;) {
        ssize_t n = ::read(fd, block + held, blockSize - held);
        if (n < 0)
            std::abort();
        if (n == 0)
            break;
        const char* p = block;
        const char* end = block + held + static_cast<size_t>(n);
        while (const void* lf = std::memchr(p, '\n', static_cast<size_t>(end - p))) {
            std::string_view line(p, static_cast<size_t>(static_cast<const char*>(lf) - p));
            seen += line.size();
            ++lines;
            p = line.data() + line.size() + 1;
        }
        held = static_cast<size_t>(end - p);
        // A line longer than the block is cut where the block ends.
        if (held == blockSize)
            held = 0;
        std::memmove(block, p, held);
    }
    ::close(fd);
    benchmark::DoNotOptimize(seen);
    return lines + (held > 0 ? 1 : 0);
}

} // namespace benchFloor
