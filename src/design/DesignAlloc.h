// Allocations of the design editor. The framework reports an out-of-memory
// as a CMemoryException*, the C++ library as std::bad_alloc; either ends
// the step as a refusal, with the exception object freed.
#pragma once

#include <afx.h>

#include <new>

// TRUE when the step ran to its end; FALSE when it ran out of memory.
template <class TStep>
BOOL RunAllocating(TStep&& step)
{
    try {
        step();
        return TRUE;
    } catch (const std::bad_alloc&) {
        return FALSE;
    } catch (CMemoryException* e) {
        e->Delete();
        return FALSE;
    }
}
