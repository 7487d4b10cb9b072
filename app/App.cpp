#include "engine/scene/Scene.h"
