// libFuzzer: the scene-data loader and the scene's checks of every value.
#include "fuzz/FuzzMain.h"

ZEMBRAK_FUZZ_TARGET(zk::fuzz::Scene(input))
