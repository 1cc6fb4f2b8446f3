#pragma once

// Makes one allocation of the program's own code fail, as the first one
// that finds no memory would: the allocations its objects ask for of
// malloc, calloc, realloc, aligned_alloc and operator new, which the link
// of this test program sends here (--wrap); those Qt and the standard
// library make inside their own code are not counted. Only the thread that
// armed it counts. operator new throws std::bad_alloc, the others answer
// null.
namespace allocationFaults {

// The nth allocation from now fails, and only it (n >= 1).
void failAt(long n);
// Counts from now, failing none.
void count();
// Counts no more.
void stop();
// The allocations counted since failAt or count.
long counted();
// Whether the one failAt named came and failed.
bool failed();

// While one lives, allocations are not counted (or are, for resumed), as
// they were again after it: the test's own part in a command, its user's
// scripts and what records them, fails nothing.
class paused {
public:
    paused();
    ~paused();
    paused(const paused&) = delete;
    paused& operator=(const paused&) = delete;

protected:
    explicit paused(bool counting);

private:
    bool was_;
};

class resumed : public paused {
public:
    resumed() : paused(true) {}
};

} // namespace allocationFaults
