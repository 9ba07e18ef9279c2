// What composing at the art's density costs the eye: each shot composed at full density
// beside the same shot composed at the art's density and scaled up bilinearly (as the
// browser and the window's renderer scale the frame), as PSNR over the colour channels.
// scripts/density-psnr makes the shots with the tour and runs this.
//
//   density_psnr FULL_DIR ART_DIR   (the PNGs of the same names in both)
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "stage/render/png.h"

namespace {

std::optional<stage::Texture> readShot(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives an empty vector here, so the decoder is handed zero
    // bytes. The parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto decoded = stage::decodePngBytes(bytes.data(), bytes.size());
    if (auto* why = std::get_if<std::string>(&decoded)) {
        std::fprintf(stderr, "density_psnr: cannot read '%s': %s\n", file.c_str(), why->c_str());
        return std::nullopt;
    }
    auto& texture = std::get<stage::Texture>(decoded);
    // psnr() indexes the pixels as one unbroken width × height array, so a picture whose kept area
    // is smaller than its page is refused.
    const stage::Texture::Area kept = texture.trim();
    if (kept.x != 0 || kept.y != 0 || kept.width != texture.width() || kept.height != texture.height()) {
        std::fprintf(stderr, "density_psnr: '%s' is not a whole frame\n", file.c_str());
        return std::nullopt;
    }
    // `texture` is a reference into the variant, so the move has to be spelled out for the pixels
    // to be handed over.
    return std::move(texture);
}

// The image borrows the texture's pixels without copying them: the texture must outlive it, and
// the caller must unref it. The const_cast is there because pixman takes a mutable pointer; the
// image serves only as a source.
pixman_image_t* wrap(const stage::Texture& t) {
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, t.width(), t.height(), const_cast<std::uint32_t*>(t.pixels()),
                                    t.width() * 4);
}

// The art-density shot scaled to the full one's size, bilinearly, edges padded.
std::vector<std::uint32_t> scaledUp(const stage::Texture& art, int width, int height) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    pixman_image_t* source = wrap(art);
    pixman_image_t* target = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, out.data(), width * 4);
    pixman_transform_t scale;
    // pixman's transform maps target coordinates back to source ones, so the factor is art / full:
    // 768 wide scaled up to 1536 gives 0.5.
    pixman_transform_init_scale(&scale, pixman_double_to_fixed(static_cast<double>(art.width()) / width),
                                pixman_double_to_fixed(static_cast<double>(art.height()) / height));
    pixman_image_set_transform(source, &scale);
    pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    // At 0.5 the first target pixel's centre lands at 0.25, outside the first source centre at
    // 0.5. Without padding, the border would blend with transparent black and lower the figure.
    pixman_image_set_repeat(source, PIXMAN_REPEAT_PAD);
    pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, target, 0, 0, 0, 0, 0, 0, width, height);
    pixman_image_unref(target);
    pixman_image_unref(source);
    return out;
}

// `full` must hold at least as many pixels as `scaled`, in the same row order; main() ensures it
// by scaling to the full shot's size.
double psnr(const stage::Texture& full, const std::vector<std::uint32_t>& scaled) {
    double squares = 0;
    const std::size_t n = scaled.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Blue, green and red; alpha, at shift 24, is left out.
        for (int shift : {0, 8, 16}) {
            // The cast makes the subtraction one of doubles; unsigned words would wrap on a
            // negative difference.
            const double d = static_cast<double>((full.pixels()[i] >> shift) & 0xff) - ((scaled[i] >> shift) & 0xff);
            squares += d * d;
        }
    }
    const double mse = squares / (3.0 * static_cast<double>(n));
    // Every channel off by 5 gives a mean square of 25, so 10 · log10(65025 / 25) ≈ 34.2 dB.
    // Identical shots would divide by zero and count as infinite.
    return mse == 0 ? INFINITY : 10 * std::log10(255.0 * 255.0 / mse);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: density_psnr FULL_DIR ART_DIR\n");
        return 2;
    }
    const std::filesystem::path fullDir = argv[1], artDir = argv[2];
    std::vector<std::filesystem::path> shots;
    for (const auto& e : std::filesystem::directory_iterator(fullDir)) {
        if (e.path().extension() == ".png" && std::filesystem::exists(artDir / e.path().filename()))
            shots.push_back(e.path().filename());
    }
    // Directory iteration has no specified order; sorting keeps the report's lines in the same
    // order between runs.
    std::sort(shots.begin(), shots.end());
    if (shots.empty()) {
        std::fprintf(stderr, "density_psnr: no shots of the same names in '%s' and '%s'\n", argv[1], argv[2]);
        return 1;
    }
    int status = 0;
    double lowest = INFINITY, sum = 0;
    for (const auto& name : shots) {
        const auto full = readShot(fullDir / name), art = readShot(artDir / name);
        // Both shots have been read by now, so each failure is reported; the remaining pairs are
        // still compared, but the exit status becomes 1.
        if (!full || !art) {
            status = 1;
            continue;
        }
        const double db = psnr(*full, scaledUp(*art, full->width(), full->height()));
        std::printf("%-40s %dx%d from %dx%d  %6.1f dB\n", name.c_str(), full->width(), full->height(), art->width(),
                    art->height(), db);
        lowest = std::min(lowest, db);
        sum += db;
    }
    std::printf("%zu shots: lowest %.1f dB, mean %.1f dB\n", shots.size(), lowest,
                sum / static_cast<double>(shots.size()));
    return status;
}
