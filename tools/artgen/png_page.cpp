/*
 * Writes a picture as a PNG holding its visible box, and rebuilds the full-size picture from such
 * a file. Saving finds the box, lets cairo encode that part into memory, then splices two chunks
 * with page size and offset in behind the header. Loading lets cairo decode the same bytes, walks
 * the chunks up to the pixel data for those two, and paints the part onto a clear page. Both
 * directions keep the file in a byte vector that cairo reaches through stream callbacks.
 */
#include "png_page.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace artgen {

namespace {

using Bytes = std::vector<unsigned char>;

// The CRC that PNG requires, taken a byte at a time through a 256-entry table built on the first
// call. The register starts as all ones and is inverted at the end; readers reject or skip chunks
// whose sum differs.
std::uint32_t crc32(const unsigned char* data, std::size_t size)
{
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i)
        c = table[(c ^ data[i]) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

std::uint32_t get32(const unsigned char* p)
{
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// Most significant byte first, as PNG stores numbers: 768 (0x300) becomes 00 00 03 00.
void put32(unsigned char* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

// One chunk of nine bytes: two 32-bit numbers and a unit (0: pixels), as vpAg and oFFs have.
using PairChunk = std::array<unsigned char, 4 + 4 + 9 + 4>;
// Layout by offset: length at 0, type at 4, the two numbers at 8 and 12, unit at 16, CRC at 17, 21
// bytes together. The type must have four characters.
PairChunk pairChunk(const char* type, std::uint32_t a, std::uint32_t b)
{
    PairChunk chunk{};
    put32(&chunk[0], 9);
    std::memcpy(&chunk[4], type, 4);
    put32(&chunk[8], a);
    put32(&chunk[12], b);
    chunk[16] = 0;
    // The CRC covers type and data, 13 bytes, but not the length field; the length counts the 9
    // data bytes alone.
    put32(&chunk[17], crc32(&chunk[4], 4 + 9));
    return chunk;
}

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length)
{
    auto* out = static_cast<Bytes*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// A read position in bytes it does not own, so the vector must outlive the reader.
struct Reader {
    const Bytes& bytes;
    std::size_t at = 0;
};

cairo_status_t readFrom(void* closure, unsigned char* data, unsigned int length)
{
    auto* r = static_cast<Reader*>(closure);
    // The position stays within the size, so this subtraction cannot wrap. A short file ends as a
    // read error, not a partial copy.
    if (r->bytes.size() - r->at < length)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, r->bytes.data() + r->at, length);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
}

constexpr std::size_t SignatureBytes = 8;
// Length, type, 13 bytes of IHDR data and CRC make 25; with the signature, the pixel-independent
// start of the file is 33 bytes.
constexpr std::size_t HeaderChunkBytes = 4 + 4 + 13 + 4;

}  // namespace

// Expects an ARGB32 image surface, where the top byte of each native 32-bit pixel is alpha. The
// right and bottom limits are exclusive: pixels showing in columns 10 to 19 of a 100-wide picture
// give left 10 and right 20, and with the margin x 9 and width 12.
Crop visibleCrop(cairo_surface_t* picture)
{
    // Pending drawing has to reach the pixel memory before it is read directly.
    cairo_surface_flush(picture);
    const int w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    const unsigned char* data = cairo_image_surface_get_data(picture);
    int left = w, right = 0, top = h, bottom = 0;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            if (row[x] >> 24 == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x + 1);
            top = std::min(top, y);
            bottom = std::max(bottom, y + 1);
        }
    }
    if (left >= right)
        return {0, 0, 1, 1};  // nothing shows: one transparent pixel stands for it
    const int x0 = std::max(left - 1, 0), y0 = std::max(top - 1, 0);
    const int x1 = std::min(right + 1, w), y1 = std::min(bottom + 1, h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool saveCroppedPng(cairo_surface_t* picture, const std::string& path)
{
    const Crop crop = visibleCrop(picture);
    const int w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
    if (crop.x == 0 && crop.y == 0 && crop.width == w && crop.height == h) {
        return cairo_surface_write_to_png(picture, path.c_str()) == CAIRO_STATUS_SUCCESS;
    }
    cairo_surface_t* part = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, crop.width, crop.height);
    cairo_t* cr = cairo_create(part);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // The negative offset brings the crop's top left corner to the origin of the smaller surface.
    cairo_set_source_surface(cr, picture, -crop.x, -crop.y);
    cairo_paint(cr);
    cairo_destroy(cr);
    Bytes png;
    const bool encoded = cairo_surface_write_to_png_stream(part, append, &png) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(part);
    if (!encoded || png.size() < SignatureBytes + HeaderChunkBytes)
        return false;

    // Both chunks go right after the header, before the pixels, where readers look for them.
    const PairChunk page = pairChunk("vpAg", static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    const PairChunk offset = pairChunk("oFFs", static_cast<std::uint32_t>(crop.x), static_cast<std::uint32_t>(crop.y));
    const auto write = [](std::ofstream& out, const unsigned char* data, std::size_t size) {
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    };
    constexpr std::size_t head = SignatureBytes + HeaderChunkBytes;
    std::ofstream out(path, std::ios::binary);
    write(out, png.data(), head);
    write(out, page.data(), page.size());
    write(out, offset.data(), offset.size());
    write(out, png.data() + head, png.size() - head);
    // Flushing first makes a failed disk write show in the stream state; a file that could not be
    // opened gives false here too.
    return static_cast<bool>(out.flush());
}

// The caller owns the surface returned and must destroy it, failed or not. An unreadable file
// leaves no bytes, so the first callback read fails and cairo hands back a surface in an error
// state.
cairo_surface_t* loadPagedPng(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Reader reader{bytes};
    cairo_surface_t* part = cairo_image_surface_create_from_png_stream(readFrom, &reader);
    if (cairo_surface_status(part) != CAIRO_STATUS_SUCCESS)
        return part;

    int pageW = 0, pageH = 0, x = 0, y = 0;
    // Length, type and CRC take 12 bytes around a chunk's data, so that many must remain before
    // the fields are read.
    for (std::size_t at = SignatureBytes; at + 12 <= bytes.size();) {
        const std::uint32_t length = get32(&bytes[at]);
        // Comparing with what is left avoids adding to an untrusted length, which could point past
        // the buffer.
        if (length > bytes.size() - at - 12)
            break;
        const unsigned char* type = &bytes[at + 4];
        const unsigned char* data = &bytes[at + 8];
        if (std::memcmp(type, "IDAT", 4) == 0)
            break;
        if (length == 9 && std::memcmp(type, "vpAg", 4) == 0) {
            pageW = static_cast<int>(get32(data));
            pageH = static_cast<int>(get32(data + 4));
        }
        if (length == 9 && std::memcmp(type, "oFFs", 4) == 0) {
            x = static_cast<int>(get32(data));
            y = static_cast<int>(get32(data + 4));
        }
        at += 12 + length;
    }
    // Without a page size the decoded picture is already whole; an offset on its own is ignored.
    if (pageW <= 0 || pageH <= 0)
        return part;
    cairo_surface_t* whole = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pageW, pageH);
    cairo_t* cr = cairo_create(whole);
    cairo_set_source_surface(cr, part, x, y);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(part);
    return whole;
}

}  // namespace artgen
