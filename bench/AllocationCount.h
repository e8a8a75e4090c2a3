// Counts the heap allocations of the whole benchmark program, so that a benchmark can report
// how many its loop made.
#pragma once

#include <cstddef>

namespace bench {

// Allocations through operator new since the program started.
std::size_t AllocationCount();

}  // namespace bench
