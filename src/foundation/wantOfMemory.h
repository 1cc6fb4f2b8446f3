#pragma once

#include <new>

// A command that cannot get the memory it needs is refused: the user is
// told so, and what the command had changed is as it was. Telling takes
// memory too, which a program short of it may not get: a reserve of address
// space is held while the program runs and given back while the message
// shows, and a message that cannot be shown even so goes to standard error
// by a write that asks for no memory.

// The message: "Insufficient memory to perform operation."
constexpr int outOfMemoryText = 61706;

// Takes the reserve unless it is held; without the memory for it the
// program goes on without one. Called as a program starts; telling takes
// it again after the message.
void holdMemoryReserve() noexcept;
// Whether the reserve is held.
bool memoryReserveHeld() noexcept;

// Shows the message through the message service, the reserve given back
// meanwhile. A refusal that comes while the message shows is written to
// standard error rather than shown in a second box.
void tellOfWantOfMemory() noexcept;

// Runs command; one that runs out of memory is told of and answers false.
template <class F>
bool refuseWithoutMemory(F&& command)
{
    try {
        command();
        return true;
    } catch (const std::bad_alloc&) {
        tellOfWantOfMemory();
        return false;
    }
}
