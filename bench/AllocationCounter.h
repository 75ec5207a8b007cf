#pragma once
// Counts every heap allocation made through operator new in the benchmark executable, so a
// benchmark can show that its loop allocates nothing.
#include <cstddef>

namespace fh::bench {

std::size_t AllocationCount();

}  // namespace fh::bench
