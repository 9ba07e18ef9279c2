#pragma once

#include <map>
#include <string>
#include <string_view>

#include "stage/scene/particle_system.h"

namespace stage {

// Reads each particle file once, so a screen that makes an emitter per tap does no file
// work, and a broken file is named once in the log however often it is asked for.
class EmitterCache {
public:
    [[nodiscard]] const EmitterConfig& load(std::string_view file);
    void clear() { configs_.clear(); }

private:
    std::map<std::string, EmitterConfig, std::less<>> configs_;
};

}  // namespace stage
