/*
 * Reads a particle file on first request and keeps the result, even a failed one's defaults.
 */
#include "stage/scene/emitter_cache.h"

namespace stage {

const EmitterConfig& EmitterCache::load(std::string_view file) {
    if (auto it = configs_.find(file); it != configs_.end()) return it->second;
    return configs_.emplace(std::string(file), loadEmitterConfig(file)).first->second;
}

}  // namespace stage
