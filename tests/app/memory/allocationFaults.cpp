/*
 * Makes one chosen allocation fail, or only counts them. Each __wrap_ function asks fails() first
 * and passes the call on to its __real_ partner unless this is the one to fail. Only calls of the
 * arming thread count, while armed and not paused. A run under count() gives the total, and failAt
 * can then be tried with 1 up to that total.
 */
#include "allocationFaults.h"

#include <cstddef>
#include <new>
#include <pthread.h>

namespace {

// Armed, and counting now.
bool armed = false;
// Separate from armed, so a pause keeps the count reached so far.
bool counting = false;
long seen = 0;
// Counted from 1; 0 matches no allocation, as seen is at least 1 when compared.
long failing = 0;
bool hit = false;
pthread_t armedBy;

// Whether this allocation is the one to fail.
bool fails() noexcept
{
    if (!armed || !counting || !pthread_equal(pthread_self(), armedBy))
        return false;
    ++seen;
    // Equality lets exactly one fail: with failing 3, calls 1 and 2 pass, 3 fails and 4 passes
    // again.
    if (seen != failing)
        return false;
    hit = true;
    return true;
}

void arm(long n)
{
    seen = 0;
    failing = n;
    hit = false;
    armedBy = pthread_self();
    armed = true;
    counting = true;
}

} // namespace

namespace allocationFaults {

void failAt(long n) { arm(n); }
void count() { arm(0); }
// Leaves seen and hit alone, so counted() and failed() still answer afterwards, until the next
// arming.
void stop() { armed = false; }
long counted() { return seen; }
bool failed() { return hit; }

paused::paused() : paused(false) {}

paused::paused(bool on) : was_(counting) { counting = on; }

// Puts back the earlier state instead of true, so pauses can be nested.
paused::~paused() { counting = was_; }

} // namespace allocationFaults

// The link renames each call of the program's own objects to these (see
// CMakeLists.txt); __real_ names the allocator itself.
extern "C" {
void* __real_malloc(size_t);
void* __real_calloc(size_t, size_t);
void* __real_realloc(void*, size_t);
void* __real_aligned_alloc(size_t, size_t);
void* __real__Znwm(size_t);
void* __real__Znam(size_t);
void* __real__ZnwmSt11align_val_t(size_t, std::align_val_t);
void* __real__ZnamSt11align_val_t(size_t, std::align_val_t);
void* __real__ZnwmRKSt9nothrow_t(size_t, const std::nothrow_t&) noexcept;
void* __real__ZnamRKSt9nothrow_t(size_t, const std::nothrow_t&) noexcept;

void* __wrap_malloc(size_t n) { return fails() ? nullptr : __real_malloc(n); }
void* __wrap_calloc(size_t n, size_t size) { return fails() ? nullptr : __real_calloc(n, size); }
// A failure leaves the old block untouched and still the caller's, as realloc promises.
void* __wrap_realloc(void* p, size_t n) { return fails() ? nullptr : __real_realloc(p, n); }
void* __wrap_aligned_alloc(size_t alignment, size_t n)
{
    return fails() ? nullptr : __real_aligned_alloc(alignment, n);
}
void* __wrap__Znwm(size_t n)
{
    // The throwing forms of new may not return null, so failure has to be an exception here.
    if (fails())
        throw std::bad_alloc();
    return __real__Znwm(n);
}
void* __wrap__Znam(size_t n)
{
    if (fails())
        throw std::bad_alloc();
    return __real__Znam(n);
}
void* __wrap__ZnwmSt11align_val_t(size_t n, std::align_val_t alignment)
{
    if (fails())
        throw std::bad_alloc();
    return __real__ZnwmSt11align_val_t(n, alignment);
}
void* __wrap__ZnamSt11align_val_t(size_t n, std::align_val_t alignment)
{
    if (fails())
        throw std::bad_alloc();
    return __real__ZnamSt11align_val_t(n, alignment);
}
void* __wrap__ZnwmRKSt9nothrow_t(size_t n, const std::nothrow_t& tag) noexcept
{
    // The nothrow forms report failure by null; an exception would end the program at noexcept.
    return fails() ? nullptr : __real__ZnwmRKSt9nothrow_t(n, tag);
}
void* __wrap__ZnamRKSt9nothrow_t(size_t n, const std::nothrow_t& tag) noexcept
{
    return fails() ? nullptr : __real__ZnamRKSt9nothrow_t(n, tag);
}
}
