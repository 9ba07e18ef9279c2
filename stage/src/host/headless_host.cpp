/*
 * Plays a script without a window: each line read goes to a ScriptPlayer, which prints what
 * happens, log and trace lines included, to the same output. The exit status is 0 for a clean run,
 * 1 when the launch fails, 2 for a script that cannot be opened or has a bad line, and 3 when the
 * damage check finds a mismatch.
 */
#include "stage/host/headless_host.h"

#include <fstream>
#include <iostream>
#include <string>

#include "stage/audio/audio_engine.h"
#include "stage/base/log.h"
#include "stage/host/frame_times.h"
#include "stage/host/host_session.h"
#include "stage/host/script_player.h"

namespace stage {

int HeadlessHost::run(Application& app, std::istream& in, std::ostream& out, std::ostream& err) {
    ScriptPlayer player(app, out, options_.designSize);
    player.stateReporter = stateReporter_;
    player.composeEveryFrame = true;
    player.checkDamage = options_.checkDamage;
    player.completeWorkAtTouch = true;
    FrameTimes times;
    if (options_.frameTimes) player.frameTimed = [&times](const ScriptPlayer::FrameTiming& t) { times.add(t); };
    // Both sinks hold a reference to player, so the previous ones must be put back before it goes
    // out of scope.
    LineSink previousLog = setLogSink([&player](std::string_view line) { player.print("log " + std::string(line)); });
    LineSink previousTrace = setTraceSink([&player](std::string_view line) { player.print(line); });

    int status = 0;
    {
        // The session ends with the enclosing block, while the player's sinks are still in place,
        // so lines logged during its shutdown reach the player too.
        HostSession session(options_);
        if (!session.launch(app, options_.size.value_or(options_.designSize), makeSilentAudioEngine(), err)) {
            status = 1;
        }
        std::string line;
        for (int number = 1; status != 1; ++number) {
            const script::LineRead read = script::readLine(in, line);
            if (read == script::LineRead::End) break;
            if (read == script::LineRead::TooLong) {
                err << "error line " << number << ": line too long\n";
                status = 2;
                break;
            }
            const std::string error = player.runLine(line);
            if (!error.empty()) {
                err << "error line " << number << ": " << error << '\n';
                // A failing line does not end the run: later lines still play, and a damage
                // mismatch among them raises the status to 3.
                status = 2;
            }
            if (!player.damageMismatch().empty()) {
                err << player.damageMismatch() << '\n';
                status = 3;
                break;
            }
        }
        if (options_.frameTimes) {
            for (const std::string& line : times.report(static_cast<std::size_t>(*options_.frameTimes))) {
                player.print(line);
            }
        }
        out.flush();
    }
    setLogSink(std::move(previousLog));
    setTraceSink(std::move(previousTrace));
    return status;
}

int HeadlessHost::run(Application& app) {
    if (!options_.script) return run(app, std::cin, std::cout, std::cerr);
    std::ifstream file(*options_.script);
    if (!file) {
        complain(options_, std::cerr, "cannot read the script '" + options_.script->string() + "'");
        return 2;
    }
    return run(app, file, std::cout, std::cerr);
}

}  // namespace stage
