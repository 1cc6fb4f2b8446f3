#pragma once

#include <cstdint>

// Where a value type writes its station-file form: the few writes it needs
// of the file, which the station file implements. It keeps the value types
// free of the file they are written to.
class gvalueWriter {
public:
    virtual void writeBytes(const char* bytes, int32_t count) = 0;
    // 1 a line end, 2 the list separator, anything else nothing.
    virtual void writeEnding(int ending) = 0;
    // The real-number form that reads back as the value, then the ending.
    virtual void writeReal(double value, int ending) = 0;

protected:
    ~gvalueWriter() = default;
};
