#pragma once

#include <memory>

#include "stage/audio/audio_engine.h"

namespace stage {

class FileLocator;

// SDL2_mixer on the default device; without one, a silent engine (and a log line).
// In the stage_mixer library.
[[nodiscard]] std::unique_ptr<AudioEngine> makeMixerAudioEngine(const FileLocator& files);

}  // namespace stage
