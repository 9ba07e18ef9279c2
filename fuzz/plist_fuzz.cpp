// Particle definitions are files too: any bytes must give an emitter or a logged refusal.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "stage/base/log.h"
#include "stage/scene/particle_system.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (stage::setLogSink({}), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const stage::EmitterConfig config = stage::parseEmitterConfig(text, "fuzz.plist");
    stage::ParticleSystem system(config);
    for (int i = 0; i < 30; ++i) system.update(1.0f / 60);
    return 0;
}
