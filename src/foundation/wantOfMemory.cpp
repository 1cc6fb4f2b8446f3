#include "foundation/wantOfMemory.h"

#include "foundation/gmessageService.h"
#include "foundation/textLookup.h"

#include <cstring>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// Room for a message box and what showing it takes: its window, its
// picture on screen, the event loop it runs. Mapped and never touched, it
// costs address space and no memory of its own.
constexpr size_t reserveBytes = size_t{16} << 20;

void* reserve = nullptr;
bool telling = false;

void giveBackReserve() noexcept
{
    if (reserve)
        ::munmap(reserve, reserveBytes);
    reserve = nullptr;
}

// Standard error, by a write that asks for no memory.
void writeToStandardError(const char* text) noexcept
{
    size_t length = std::strlen(text);
    while (length > 0) {
        ssize_t written = ::write(STDERR_FILENO, text, length);
        if (written <= 0)
            return;
        text += written;
        length -= static_cast<size_t>(written);
    }
}

void writeLineToStandardError(const char* text) noexcept
{
    writeToStandardError(text);
    writeToStandardError("\n");
}

} // namespace

void holdMemoryReserve() noexcept
{
    if (reserve)
        return;
    void* mapped = ::mmap(nullptr, reserveBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    reserve = mapped == MAP_FAILED ? nullptr : mapped;
}

bool memoryReserveHeld() noexcept { return reserve != nullptr; }

void tellOfWantOfMemory() noexcept
{
    const char* found = lookedUpText(outOfMemoryText);
    const char* text = found ? found : "";
    if (telling) {
        writeLineToStandardError(text);
        return;
    }
    telling = true;
    giveBackReserve();
    try {
        messageService().messageBox(gstrSlice(text), gbuttons::ok, gicon::warning, outOfMemoryText);
    } catch (...) {
        writeLineToStandardError(text);
    }
    holdMemoryReserve();
    telling = false;
}
