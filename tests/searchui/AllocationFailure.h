// Out of memory on purpose: an allocation of a given size after arming
// throws std::bad_alloc, as operator new does when memory runs out.
#pragma once

#include <cstddef>

namespace searchui_test {

class AllocationFailure {
public:
    // Arms the failure of the next allocation of exactly `size` bytes, or of
    // the one after `skip` more of that size.
    explicit AllocationFailure(size_t size, int skip = 0);
    // Disarms it.
    ~AllocationFailure();
    // True once the armed allocation has thrown.
    static bool Fired();
};

} // namespace searchui_test
