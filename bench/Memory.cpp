/*
 * Replaces the global operator new and delete, so that allocations through them raise one shared
 * counter and, while tracing is on, print their call stack before the memory is taken. Direct
 * calls to malloc are not counted. The resident set figures are read from the process's status
 * file on each call.
 */
#include "bench/Memory.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

std::atomic<uint64_t> allocations{0};
std::atomic<bool> tracing{false};

// Where an allocation came from, straight to stderr: backtrace_symbols_fd
// does not allocate, so it can run inside operator new.
void Trace(std::size_t size) {
  // Taking the flag down claims the trace: an allocation made while this one prints, on this
  // thread or another, returns here and cannot recurse. The last line puts it up again.
  if (!tracing.exchange(false)) return;
  char line[64];
  const int n = std::snprintf(line, sizeof line, "bench: allocation of %zu bytes\n", size);
  if (n > 0) (void)!write(2, line, static_cast<size_t>(n));
  void* frames[24];
  backtrace_symbols_fd(frames, backtrace(frames, 24), 2);
  tracing = true;
}

void* Allocate(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  Trace(size);
  // malloc(0) may return null, which would pass for a failure here, so an empty request takes one
  // byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  Trace(size);
  const auto a = static_cast<std::size_t>(align);
  // The size is rounded up to a multiple of the alignment: 100 bytes at 64 become 128.
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}

uint64_t StatusKiB(const char* field) {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  uint64_t kib = 0;
  const size_t n = std::strlen(field);
  while (std::fgets(line, sizeof line, f)) {
    if (std::strncmp(line, field, n) == 0) {
      // The field name includes its colon; strtoull skips the blanks after it and stops before the
      // unit. A field that is not found leaves 0.
      kib = std::strtoull(line + n, nullptr, 10);
      break;
    }
  }
  std::fclose(f);
  return kib;
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  Trace(size);
  // The nothrow form hands back null on failure instead of throwing.
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  Trace(size);
  return std::malloc(size ? size : 1);
}
// free takes blocks from malloc and aligned_alloc alike, so all the forms of delete can ignore
// size and alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace zk::bench {

uint64_t AllocationCount() { return allocations.load(std::memory_order_relaxed); }
void TraceAllocations(bool on) { tracing = on; }
uint64_t ResidentBytes() { return StatusKiB("VmRSS:") * 1024; }
uint64_t PeakResidentBytes() { return StatusKiB("VmHWM:") * 1024; }

}  // namespace zk::bench
