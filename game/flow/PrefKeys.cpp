#include "engine/prefs/PreferenceStore.h"
