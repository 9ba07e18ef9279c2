#pragma once

#include <ctime>
#include <iosfwd>
#include <memory>
#include <optional>

#include "stage/audio/audio_engine.h"
#include "stage/director/application.h"
#include "stage/host/host_options.h"

namespace stage {

// The boot and tear-down every host shares, around its own loop: a fresh director on the
// resource folder, then the frame size and audio the host brings and the application
// launched; at the end every scene ended and the director as at process start.
class HostSession {
public:
    explicit HostSession(const HostOptions& options);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // False, and a message on `err`, when the application did not launch.
    bool launch(Application& app, Size frame, std::unique_ptr<AudioEngine> audio, std::ostream& err);
    [[nodiscard]] const HostOptions& options() const { return options_; }
    // The frame a window or page composes for a screen area of that many pixels: at the
    // art's density (artDensityFrame), or the whole area with the full-density option.
    [[nodiscard]] Size composedFrame(int width, int height);

    // The launched application goes to the background (a minimised window, a hidden page)
    // or comes back; being told again where it already is changes nothing.
    void toBackground();
    void toForeground();
    [[nodiscard]] bool inBackground() const { return background_; }

private:
    const HostOptions& options_;
    Application* app_ = nullptr;
    bool background_ = false;
    std::optional<float> artScale_;  // read when first asked for
};

// The local date and time by the wall clock: the calendar of a host on a real clock.
[[nodiscard]] std::tm wallCalendar();

}  // namespace stage
