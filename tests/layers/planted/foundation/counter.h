#pragma once

// A template declared here and defined, with an explicit instantiation, in a
// higher folder: each instance is a weak symbol, defined above its user.
template<class T>
struct counter {
    T next();
    T value{};
};

// Defined in the header, so a weak symbol in every object that calls it.
[[gnu::noinline]] inline int step() { return 1; }

int countTwice();
