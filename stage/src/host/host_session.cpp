#include "stage/host/host_session.h"

#include <cassert>
#include <csignal>

#include "base/large_blocks.h"
#include "stage/director/director.h"
#include "stage/host/art_density.h"

namespace stage {

HostSession::HostSession(const HostOptions& options) : options_(options) {
    assert(options.designSize.width > 0 && options.designSize.height > 0 && "host: the program sets no design size");
    returnLargeBlocksToSystem();
#ifdef SIGXFSZ
    // A write past the file-size limit fails as a full disk does, instead of ending the game.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    Director& d = director();
    d.reset();
    d.files().setRoot(options.resources);
    d.setPicturesFolder(options.pictures.value_or(std::filesystem::path()));
}

HostSession::~HostSession() { director().reset(); }

bool HostSession::launch(Application& app, Size frame, std::unique_ptr<AudioEngine> audio, std::ostream& err) {
    Director& d = director();
    d.setFrameSize(frame);
    d.setAudio(std::move(audio));
    (void)app.surfaceAttributes();  // 8-bit ARGB is all the hosts draw
    app_ = &app;
    if (app.applicationDidFinishLaunching()) return true;
    complain(options_, err, "the game did not launch");
    return false;
}

Size HostSession::composedFrame(int width, int height) {
    if (options_.fullDensity) return {static_cast<float>(width), static_cast<float>(height)};
    if (!artScale_) artScale_ = readArtScale(director().files());
    return artDensityFrame(width, height, options_.designSize, *artScale_);
}

std::tm wallCalendar() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

void HostSession::toBackground() {
    if (!app_ || background_) return;
    background_ = true;
    // The fingers go with the window or page: what they held is let go, even when no end
    // of their touches ever comes.
    director().touchDispatcher().cancelAll();
    app_->applicationDidEnterBackground();
}

void HostSession::toForeground() {
    if (!app_ || !background_) return;
    background_ = false;
    app_->applicationWillEnterForeground();
}

}  // namespace stage
