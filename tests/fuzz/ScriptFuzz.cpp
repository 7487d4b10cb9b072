// libFuzzer: the script reader.
#include "fuzz/FuzzMain.h"

ZEMBRAK_FUZZ_TARGET(zk::fuzz::Script(input))
