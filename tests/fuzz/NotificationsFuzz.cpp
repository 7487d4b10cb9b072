// libFuzzer: the local notifications' reader, through its file on a RAM disk.
#include <unistd.h>

#include "fuzz/FuzzMain.h"

namespace {
const std::filesystem::path& Folder() {
  static const std::filesystem::path folder =
      std::filesystem::path(std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp") /
      ("zembrak-fuzz-notes-" + std::to_string(getpid()));
  return folder;
}
}  // namespace

ZEMBRAK_FUZZ_TARGET(zk::fuzz::Notifications(input, Folder()))
