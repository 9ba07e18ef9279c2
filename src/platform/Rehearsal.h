#pragma once

#include <functional>
#include <string>
#include <vector>

// A screen built only to learn which pictures it will load (decodeAheadFor): nobody sees
// that build, so it may change nothing but its own nodes. The rehearsal keeps that rule
// rather than trusting the build: sound and ads do nothing then (AudioService and AdService
// ask `running`), trace lines are dropped, there is no pictures folder, the texture
// cache lists pictures instead of decoding them, and what else a build could reach (the
// game state, as `state` describes it; a scene change; background work; a timer or an
// action outliving the build) is compared before and after, each change named a breach.
// Log lines still go out: a broken file is named once, whenever it is first read; a screen
// whose build logs anything else stays quiet while rehearsed (a test of every row sees).
class Rehearsal {
public:
    struct Outcome {
        std::vector<std::string> pictures;  // in the order the build asked for them
        std::vector<std::string> breaches;  // what it changed that it must not have
    };

    // Runs `build`, which must let go of all it made before it returns, rehearsed.
    [[nodiscard]] static Outcome rehearse(const std::function<void()>& build,
                                          const std::function<std::string()>& state);

    [[nodiscard]] static bool running() { return current != nullptr; }
    // Named by the game where a rehearsed build does what a rehearsal cannot allow.
    static void breach(std::string what);

private:
    static inline Outcome* current = nullptr;
};
