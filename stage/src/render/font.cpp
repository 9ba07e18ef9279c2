/*
 * Loads font files through FreeType and draws single lines of UTF-8 text into premultiplied
 * textures. A load tries a process-wide cache first, and its outcome, a font or null, is stored
 * there under path and size. Drawing goes over the text twice: once to place the glyphs and
 * measure the line, once to render them into a texture of that size. The cache and a face's glyph
 * slot change without a lock, so calls must not overlap.
 */
#include "render/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "stage/base/file_locator.h"
#include "stage/base/log.h"

namespace stage {
namespace {

// Large families of scripts fit; the face is kept in memory for the whole run.
constexpr std::size_t MaxFontFileBytes = 64u << 20;

// Decodes one code point, moving `i` past it; malformed bytes become U+FFFD.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    // The lead byte's top bits give the number of continuation bytes, or -1 for a byte that cannot
    // start a character. The next test also catches a sequence cut off by the end of the text, so
    // byte() stays within it.
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    if (extra < 0 || s.size() - i <= static_cast<std::size_t>(extra)) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead's payload and each continuation byte adds six bits: E2 82 AC gives
    // 2, then 0x82, then 0x20AC.
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char c = byte(i + static_cast<std::size_t>(k));
        if ((c & 0xC0) != 0x80) {
            // Only the lead is skipped, as the byte after it may start a character of its own.
            ++i;
            return 0xFFFD;
        }
        cp = cp << 6 | (c & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

class FreeTypeFont final : public Font {
public:
    FreeTypeFont(FT_Face face, std::shared_ptr<const FileBytes> bytes) : face_(face), bytes_(std::move(bytes)) {}
    // This body runs before bytes_ is released, so the face closes while its memory still exists.
    ~FreeTypeFont() override { FT_Done_Face(face_); }
    FreeTypeFont(const FreeTypeFont&) = delete;
    FreeTypeFont& operator=(const FreeTypeFont&) = delete;

    [[nodiscard]] Texture render(std::string_view utf8, Color4B color) const override;

private:
    FT_Face face_;
    std::shared_ptr<const FileBytes> bytes_;  // FreeType reads the face from memory
};

Texture FreeTypeFont::render(std::string_view utf8, Color4B color) const {
    if (utf8.empty()) return {};
    // Each load overwrites the face's single glyph slot, so only index and pen position are kept
    // and the second pass loads again.
    struct Placed {
        FT_UInt glyph;
        long penX;  // 26.6
    };
    // First pass: where each glyph goes, with kerning.
    std::vector<Placed> placed;
    long pen = 0;
    FT_UInt previous = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const FT_UInt glyph = FT_Get_Char_Index(face_, nextCodePoint(utf8, i));
        // Index 0, a character the font lacks, is drawn but not kerned.
        if (previous && glyph && FT_HAS_KERNING(face_)) {
            FT_Vector kern{};
            FT_Get_Kerning(face_, previous, glyph, FT_KERNING_DEFAULT, &kern);
            pen += kern.x;
        }
        if (FT_Load_Glyph(face_, glyph, FT_LOAD_DEFAULT) != 0) continue;
        placed.push_back({glyph, pen});
        pen += face_->glyph->advance.x;
        previous = glyph;
    }
    // Both round outwards so that the line is not cut: 1000 and -250 in 26.6 give 16 and -4, a
    // height of 20.
    const long ascender = (face_->size->metrics.ascender + 63) >> 6;
    const long descender = face_->size->metrics.descender >> 6;  // negative
    const int width = static_cast<int>((pen + 63) >> 6);
    const int height = static_cast<int>(ascender - descender);
    if (width <= 0 || height <= 0) return {};

    Texture out(width, height);
    std::uint32_t* pixels = out.pixels();
    for (const Placed& p : placed) {
        if (FT_Load_Glyph(face_, p.glyph, FT_LOAD_RENDER) != 0) continue;
        const FT_Bitmap& bitmap = face_->glyph->bitmap;
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) continue;
        const long left = (p.penX >> 6) + face_->glyph->bitmap_left;
        // The baseline is at row `ascender`, and bitmap_top counts upwards from it.
        const long top = ascender - face_->glyph->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const long y = top + static_cast<long>(row);
            if (y < 0 || y >= height) continue;
            const unsigned char* line = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
            for (unsigned col = 0; col < bitmap.width; ++col) {
                const long x = left + static_cast<long>(col);
                if (x < 0 || x >= width || line[col] == 0) continue;
                // Coverage is scaled by the colour's alpha, then each channel by the result:
                // coverage 255, alpha 128 and red 200 store 128 and 100.
                const unsigned a = line[col] * color.a / 255u;
                std::uint32_t& pixel = pixels[y * width + x];
                // Glyphs that touch keep the stronger coverage rather than adding up.
                if (a <= pixel >> 24) continue;
                pixel = a << 24 | (color.r * a / 255u) << 16 | (color.g * a / 255u) << 8 | color.b * a / 255u;
            }
        }
    }
    out.touch();
    return out;
}

struct FontLibrary {
    FT_Library library = nullptr;
    std::map<std::pair<std::string, float>, std::shared_ptr<const Font>, std::less<>> faces;
    std::set<std::string, std::less<>> reported;

    FontLibrary() {
        if (FT_Init_FreeType(&library) != 0) library = nullptr;
    }
    ~FontLibrary() {
        faces.clear();  // before the library they belong to
        if (library) FT_Done_FreeType(library);
    }
};

FontLibrary& fonts() {
    static FontLibrary instance;
    return instance;
}

}  // namespace

std::shared_ptr<const Font> loadFont(const FileLocator& files, std::string_view file, float size) {
    FontLibrary& lib = fonts();
    // Keyed by the resource folder too, so that another folder gets its own faces.
    const std::pair<std::string, float> key{(files.root() / std::string(file)).string(), size};
    // A null entry counts as found, so a failed file is not read again at that size.
    if (auto it = lib.faces.find(key); it != lib.faces.end()) return it->second;

    std::string failure;
    std::shared_ptr<const Font> font;
    if (!lib.library) {
        failure = "FreeType did not start";
    } else if (!(size > 0 && size < 1000)) {
        // NaN ends up here too, as it fails the comparisons.
        failure = "size out of range";
    } else if (auto read = files.read(file, MaxFontFileBytes); auto* reason = std::get_if<std::string>(&read)) {
        failure = *reason;
    } else {
        auto bytes = std::make_shared<const FileBytes>(std::move(std::get<FileBytes>(read)));
        FT_Face face = nullptr;
        if (FT_New_Memory_Face(lib.library, bytes->data(), static_cast<FT_Long>(bytes->size()), 0, &face) != 0) {
            failure = "not a font";
        } else if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(size * 64)), 72, 72) != 0) {
            // No FreeTypeFont owns the face yet, so it is closed by hand.
            FT_Done_Face(face);
            failure = "cannot be scaled";
        } else {
            // At 72 dpi a point is one pixel: size 12.5 was passed as 800.
            font = std::make_shared<FreeTypeFont>(face, std::move(bytes));
        }
    }
    if (!failure.empty() && lib.reported.insert(key.first).second)
        log("font: cannot load '%.*s': %s", static_cast<int>(file.size()), file.data(), failure.c_str());
    lib.faces.emplace(key, font);
    return font;
}

}  // namespace stage
