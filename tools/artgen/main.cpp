// artgen OUTDIR --manifest FILE [--lame PATH] [--contact-sheet FILE] [--check FILE]
// Writes the game's placeholder pictures, sounds and particle files.
// artgen --icons DIR writes the game's icon at every size the desktop and the web app take.
#include "icon.hpp"
#include "manifest.hpp"
#include "painters.hpp"
#include "particles.hpp"
#include "png_page.hpp"
#include "sheet.hpp"
#include "sound.hpp"

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using namespace artgen;

namespace {

int usage()
{
    std::fprintf(stderr,
                 "usage: artgen OUTDIR --manifest FILE [--lame PATH] [--no-sound]\n"
                 "              [--contact-sheet FILE.png] [--check FILE.png]\n"
                 "       artgen --icons DIR\n");
    return 2;
}

// A failed picture is reported and skipped, and the loop goes on, so one run lists the failures
// together while the result still turns false.
bool writePictures(const fs::path& out, const std::vector<Picture>& pictures)
{
    const Registry painters = allPainters();
    bool ok = true;
    for (const Picture& p : pictures) {
        // An unplaced picture is painted around the origin, so its painter works in coordinates
        // relative to its own centre.
        Canvas c(p.width, p.height, p.placed ? p.x : 0, p.placed ? p.y : 0);
        const auto it = painters.find(p.kind);
        if (it == painters.end()) {
            std::fprintf(stderr, "artgen: %s: no painter for kind '%s'\n", p.name.c_str(), p.kind.c_str());
            ok = false;
            continue;
        }
        it->second(c, p);
        // A cairo context keeps its first error and ignores later drawing, so one status check
        // after the painter covers whatever it drew.
        if (cairo_status(c.cr()) != CAIRO_STATUS_SUCCESS || !saveCroppedPng(c.surface(), (out / p.name).string())) {
            std::fprintf(stderr, "artgen: cannot write %s\n", p.name.c_str());
            ok = false;
        }
    }
    return ok;
}

bool writeSounds(const fs::path& out, const std::string& lame)
{
    bool ok = true;
    for (const Sound& s : allSounds()) {
        // The name keeps its extension, so Button.mp3 goes through Button.mp3.tmp.wav and cannot
        // collide with the finished sound.
        const fs::path wav = out / (s.name + ".tmp.wav");
        // The order matters: lame runs only once the WAV is completely written.
        if (!writeWav(wav.string(), s.synth()) || !encodeMp3(lame, wav.string(), (out / s.name).string())) {
            std::fprintf(stderr, "artgen: cannot make %s\n", s.name.c_str());
            ok = false;
        }
        // The temporary WAV goes whether or not encoding worked; the error_code overload keeps a
        // missing file from throwing.
        std::error_code ec;
        fs::remove(wav, ec);
    }
    return ok;
}

bool writeParticles(const fs::path& out)
{
    bool ok = true;
    for (const ParticleFile& f : allParticles()) {
        std::ofstream o(out / f.name);
        o << f.xml;
        ok = ok && static_cast<bool>(o);
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage();
    if (std::string(argv[1]) == "--icons") {
        if (argc != 3)
            return usage();
        const bool ok = writeIcons(argv[2]);
        cairo_debug_reset_static_data();
        return ok ? 0 : 1;
    }
    fs::path out = argv[1];
    std::string manifestPath, lame = "lame", sheet, check;
    bool sound = true;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the argument after the option and moves the loop's own index past it, so a value
        // is not parsed as an option; false when the option comes last.
        auto value = [&](std::string& v) {
            if (i + 1 >= argc)
                return false;
            v = argv[++i];
            return true;
        };
        // The chain yields true for a bad command line: an option without its value, or an unknown
        // one. The comma expression for --no-sound sets the flag and yields false, which means
        // accepted.
        if (a == "--manifest"        ? !value(manifestPath)
            : a == "--lame"          ? !value(lame)
            : a == "--contact-sheet" ? !value(sheet)
            : a == "--check"         ? !value(check)
            : a == "--no-sound"      ? (sound = false, false)
                                     : true)
            return usage();
    }
    if (manifestPath.empty())
        return usage();

    std::ifstream mf(manifestPath);
    if (!mf) {
        std::fprintf(stderr, "artgen: cannot read %s\n", manifestPath.c_str());
        return 1;
    }
    std::optional<ManifestError> err;
    const auto pictures = parseManifest(mf, err);
    if (err) {
        std::fprintf(stderr, "%s:%d: %s\n", manifestPath.c_str(), err->line, err->message.c_str());
        return 1;
    }
    std::error_code ec;
    fs::create_directories(out, ec);

    bool ok = writePictures(out, pictures);
    // The call stands left of && so that it runs even after an earlier step failed; swapping the
    // operands would skip it.
    ok = writeParticles(out) && ok;
    if (sound)
        ok = writeSounds(out, lame) && ok;
    // Both review pictures load the PNGs back from the output folder, so they must come after
    // writePictures.
    if (!sheet.empty())
        ok = writeContactSheet(out.string(), pictures, sheet) && ok;
    if (!check.empty())
        ok = writeScreenCheck(out.string(), check) && ok;
    // Let leak checkers see only our own allocations, not cairo's caches.
    cairo_debug_reset_static_data();
    // Fontconfig goes down after cairo has dropped its cached fonts, which can still hold
    // fontconfig objects.
    FcFini();
    return ok ? 0 : 1;
}
