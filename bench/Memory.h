#pragma once
// Heap allocations counted by a replaced global operator new, and the
// process's resident set from /proc.
#include <cstdint>

namespace zk::bench {

// Every operator new in this process so far.
uint64_t AllocationCount();
// While on, each allocation prints its call stack to stderr.
void TraceAllocations(bool on);
// Current and peak resident set, in bytes (0 where /proc is not readable).
uint64_t ResidentBytes();
uint64_t PeakResidentBytes();

}  // namespace zk::bench
