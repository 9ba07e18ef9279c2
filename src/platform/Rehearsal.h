#pragma once

// While one lives, a screen is being built only to learn which pictures it will load
// (decodeAheadFor): sound and ads do nothing for that build, which nobody sees.
class Rehearsal {
public:
    Rehearsal() { ++depth; }
    ~Rehearsal() { --depth; }
    Rehearsal(const Rehearsal&) = delete;
    Rehearsal& operator=(const Rehearsal&) = delete;

    [[nodiscard]] static bool running() { return depth > 0; }

private:
    static inline int depth = 0;
};
