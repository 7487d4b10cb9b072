// libFuzzer: the preference store's reader, load -> save -> load.
#include "fuzz/FuzzMain.h"

ZEMBRAK_FUZZ_TARGET(zk::fuzz::Store(input))
