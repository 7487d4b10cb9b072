/*
 * Sets a source's volume, testing for NaN first because std::clamp would let it through.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

namespace zk {

void AudioSource::SetVolume(float volume) { volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

}  // namespace zk
