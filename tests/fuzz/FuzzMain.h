#pragma once
// The libFuzzer entry of one target: the log stays off stderr (it would slow
// the run to a crawl), and a failed check aborts so libFuzzer keeps the input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "fuzz/FuzzTargets.h"

#define ZEMBRAK_FUZZ_TARGET(check)                                                      \
  extern "C" int LLVMFuzzerInitialize(int*, char***) {                                 \
    zk::Log::SetStderr(false);                                                          \
    return 0;                                                                           \
  }                                                                                     \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {             \
    const std::string_view input(reinterpret_cast<const char*>(data), size);            \
    const std::string failure = check;                                                  \
    if (!failure.empty()) {                                                             \
      std::fprintf(stderr, "fuzz check failed: %s\n", failure.c_str());                 \
      std::abort();                                                                     \
    }                                                                                   \
    return 0;                                                                           \
  }
