#pragma once

#include <utility>

#include "stage/director/application.h"
#include "stage/host/host_options.h"

namespace stage {

// A place the game runs in (a window, a page, a script with no screen), set up by the
// program's and the command line's options.
class Host {
public:
    explicit Host(HostOptions options) : options_(std::move(options)) {}
    virtual ~Host() = default;
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Runs the application to its end; returns the process exit status, 1 when the game
    // cannot start there.
    virtual int run(Application& app) = 0;

protected:
    HostOptions options_;
};

}  // namespace stage
