/*
 * Reads the command line into HostOptions, checks that the chosen inputs can be used, and writes
 * the usage text and error messages. The Options table drives both the refusal of unknown options
 * and the help, while the parser's chain of branches gives each option its effect, so a new option
 * needs an entry in both. Failures come back as text for the caller to show. The folder functions
 * supply defaults from the environment and from where the program's own executable lies.
 */
#include "stage/host/host_options.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string_view>

namespace stage {
namespace {

std::optional<Size> parseSize(std::string_view text) {
    int w = 0, h = 0;
    char tail = 0;
    // The extra %c catches anything after the height. "640x960" converts two items and passes,
    // "640x960px" converts three and "640" only one, so both are refused.
    if (std::sscanf(std::string(text).c_str(), "%dx%d%c", &w, &h, &tail) != 2) return std::nullopt;
    // Both limits are themselves allowed: 16x16 and 8192x8192 pass.
    if (w < 16 || h < 16 || w > 8192 || h > 8192) return std::nullopt;
    return Size{static_cast<float>(w), static_cast<float>(h)};
}

// `name` is matched in full, dashes included. An empty `value` marks an option that takes none,
// and the usage text then leaves out the space after the name.
struct OptionHelp {
    std::string_view name, value, help;
};

// Every option the command line takes, in the usage line's order: the parser refuses any
// other, so --help lists all there are.
constexpr OptionHelp Options[] = {
    {"--headless", "", "no window: play the script's lines (or standard input's) and print what happens"},
    {"--size", "WxH", "the window's size in pixels (headless: the frame's)"},
    {"--resources", "DIR", "the game's pictures, sounds and font, in place of its own"},
    {"--pictures", "DIR", "where the player's pictures are kept"},
    {"--check-damage", "", "headless: also compose every frame whole and report where they differ"},
    {"--frame-times", "N", "headless: time every frame; print how many went over 1/60 s and the N worst"},
    {"--fullscreen", "", "fill the screen; F11 switches between the screen and a window"},
    {"--full-density", "", "compose every pixel of the window, not only as many as the art holds"},
    {"--help", "", "print this and exit"},
    {"--version", "", "print the version and exit"},
};

bool knownOption(std::string_view arg) {
    // Not std::ranges: the browser build's libc++ (clang 14) lacks its algorithms.
    return std::any_of(std::begin(Options), std::end(Options), [arg](const OptionHelp& o) { return o.name == arg; });
}

std::string sizeText(Size size) {
    char text[48];
    // %g drops the trailing zeros, so 640 by 960 reads "640x960", the form that --size accepts.
    std::snprintf(text, sizeof text, "%gx%g", static_cast<double>(size.width), static_cast<double>(size.height));
    return text;
}

}  // namespace

// `program` carries the defaults and each argument overwrites its own field, so of a repeated
// option the last one counts. The first fault ends the parse and its message is returned in place
// of the options.
std::variant<HostOptions, std::string> parseHostOptions(int argc, char** argv, HostOptions program) {
    HostOptions options = std::move(program);
    if (options.resources.empty()) options.resources = defaultResourceFolder(options.installedResources);
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A lone "-" passes as a script name. Arguments are judged in order, so an unknown option
        // before --help is an error, while one after it is never looked at.
        if (arg.starts_with("-") && arg != "-" && !knownOption(arg)) {
            return "unknown option '" + std::string(arg) + "'";
        }
        // Moves `i` on, so the loop does not read the value again as an argument of its own. The
        // next argument is taken whatever it looks like; empty means there was none.
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string_view(argv[++i]);
        };
        if (arg == "--help" || arg == "--version") {
            options.request = arg == "--help" ? HostRequest::Help : HostRequest::Version;
            return options;  // whatever follows: the answer is the same
        }
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--size") {
            auto v = value();
            auto size = v ? parseSize(*v) : std::nullopt;
            if (!size) return "--size takes WIDTHxHEIGHT, e.g. " + sizeText(options.designSize);
            options.size = size;
        } else if (arg == "--full-density") {
            options.fullDensity = true;
        } else if (arg == "--check-damage") {
            options.checkDamage = true;
        } else if (arg == "--frame-times") {
            auto v = value();
            int worst = -1;
            char tail = 0;
            // "10" converts one item and passes, "10x" converts two and is refused. 0 is allowed
            // and asks for the summary without a list.
            if (!v || std::sscanf(std::string(*v).c_str(), "%d%c", &worst, &tail) != 1 || worst < 0 || worst > 100000) {
                return std::string("--frame-times takes how many of the worst frames to print, e.g. 10");
            }
            options.frameTimes = worst;
        } else if (arg == "--resources") {
            auto v = value();
            if (!v) return std::string("--resources takes a folder");
            options.resources = std::string(*v);
        } else if (arg == "--pictures") {
            auto v = value();
            if (!v || v->empty()) return std::string("--pictures takes a folder");
            options.pictures = std::string(*v);
        } else if (arg.starts_with("-") && arg != "-") {
            // Appended, not prepended to a temporary: that is a false -Wrestrict in GCC 12.
            return std::string("'").append(arg) + "' is listed but not handled";  // a fault of this file
        } else if (!options.script) {
            // The first argument that is not an option is the script; a second one is refused
            // below.
            options.script = std::string(arg);
        } else {
            return "more than one script given ('" + std::string(arg) + "')";
        }
    }
    return options;
}

// Returns the first problem found, or nothing. A script that does not exist passes here, as only a
// folder is refused; its absence shows when it is opened.
std::optional<std::string> unreadableInput(const HostOptions& options) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The overload with an error code does not throw: a missing folder simply gives a status that
    // fails exists().
    const fs::file_status folder = fs::status(options.resources, ec);
    const std::string resources = "the resource folder '" + options.resources.string() + "'";
    if (!fs::exists(folder)) return resources + " does not exist";
    if (!fs::is_directory(folder)) return resources + " is not a folder";
    // A folder can exist and still refuse to be listed, which its status does not tell, so it is
    // opened to find out.
    const fs::directory_iterator listing(options.resources, ec);
    if (ec) return resources + " cannot be read";
    // Anything that gives lines will do for the script (a file, a pipe), but not a folder.
    if (options.script && fs::is_directory(*options.script, ec)) {
        return "cannot read the script '" + options.script->string() + "': it is a folder";
    }
    return std::nullopt;
}

std::string hostUsage(const HostOptions& options) {
    std::string usage = "usage: " + options.program;
    std::size_t widest = 0;
    for (const OptionHelp& o : Options) {
        usage += " [" + std::string(o.name) + (o.value.empty() ? "" : " ") + std::string(o.value) + "]";
        // The 1 is for the space between name and value. "--resources DIR" makes 15, so "--size
        // WxH", at 10, is padded with five spaces to line up the help texts.
        widest = std::max(widest, o.name.size() + 1 + o.value.size());
    }
    usage += " [SCRIPT]\n";
    for (const OptionHelp& o : Options) {
        std::string left = std::string(o.name) + (o.value.empty() ? "" : " ") + std::string(o.value);
        left.resize(widest, ' ');
        usage += "  " + left + "  " + std::string(o.help) + "\n";
    }
    return usage;
}

void complain(const HostOptions& options, std::ostream& err, std::string_view message) {
    err << options.program << ": " << message << '\n';
}

// XDG_PICTURES_DIR is tried first and used as it stands; HOME gets "Pictures" added, so /home/me
// gives /home/me/Pictures. Unset and empty variables are passed over, and an empty path means that
// neither would do.
std::filesystem::path userPicturesFolder() {
    // Only absolute paths: a relative one would land wherever the game happens to be started.
    for (const char* variable : {"XDG_PICTURES_DIR", "HOME"}) {
        const char* value = std::getenv(variable);
        if (!value || value[0] != '/') continue;
        const std::filesystem::path folder(value);
        return std::string_view(variable) == "HOME" ? folder / "Pictures" : folder;
    }
    return {};
}

// A "resources" folder beside the executable wins over the installed one, so a copy run from its
// own folder uses its own files. With no installed path given, the folder beside is returned even
// if it does not exist.
std::filesystem::path defaultResourceFolder(const std::filesystem::path& installed) {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Without Linux's /proc the executable cannot be found this way, and the folder is then
    // relative to the working directory.
    if (ec) return "resources";
    auto beside = exe.parent_path() / "resources";
    if (installed.empty() || std::filesystem::is_directory(beside, ec)) return beside;
    // `installed` is taken from the executable's folder: /opt/g/bin/g with ../share/g gives
    // /opt/g/share/g. An absolute path replaces that folder altogether.
    return (exe.parent_path() / installed).lexically_normal();
}

}  // namespace stage
