/*
 * Replaces operator new and delete for the whole program so that one allocation of a chosen size
 * can be made to throw. The constructor arms shared atomics that operator new reads, and the
 * failure disarms itself when it happens.
 */
#include "AllocationFailure.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> g_failSize{0};
std::atomic<int> g_skip{0};
std::atomic<bool> g_fired{false};

} // namespace

namespace searchui_test {

AllocationFailure::AllocationFailure(size_t size, int skip)
{
    g_fired = false;
    g_skip = skip;
    // Stored last, because a size other than 0 is what arms the failure.
    g_failSize = size;
}

AllocationFailure::~AllocationFailure()
{
    g_failSize = 0;
}

bool AllocationFailure::Fired()
{
    return g_fired;
}

} // namespace searchui_test

void* operator new(size_t size)
{
    // Only allocations of the armed size count down the skips: with skip 1 the first passes and
    // the second throws.
    if (size != 0 && g_failSize == size && g_skip-- <= 0) {
        size_t armed = size;
        // The exchange lets a single thread throw when several reach this point.
        if (g_failSize.compare_exchange_strong(armed, 0)) {
            g_fired = true;
            throw std::bad_alloc();
        }
    }
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, size_t) noexcept
{
    std::free(p);
}
