// Particle definitions in the Apple plist format the engine reads.
#pragma once

#include <string>
#include <vector>

namespace artgen {

struct ParticleFile {
    std::string name;
    std::string xml;
};

std::vector<ParticleFile> allParticles();

}  // namespace artgen
