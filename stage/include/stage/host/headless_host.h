#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "stage/host/host.h"

namespace stage {

// Plays a script with no window and no audio device, one 1/60 s frame at a time, and
// prints what happens as "[seconds] event" lines. See docs/driver.md for the script language.
class HeadlessHost final : public Host {
public:
    using Host::Host;

    // What the `state` command prints after "state ".
    void setStateReporter(std::function<std::string()> reporter) { stateReporter_ = std::move(reporter); }

    // Launches the application and plays the script from `in`; returns 0, or 2 when a
    // line was bad (each is named on `err` with its line number).
    int run(Application& app, std::istream& in, std::ostream& out, std::ostream& err);
    // Reads the script file named in the options, or standard input.
    int run(Application& app) override;

private:
    std::function<std::string()> stateReporter_;
};

}  // namespace stage
