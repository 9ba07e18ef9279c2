#include "album/AlbumFolder.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string_view>
#include <tuple>

#include "stage/director/director.h"
#include "stage/render/png.h"

using namespace stage;

namespace {

constexpr std::string_view Prefix = "makeover-";
constexpr std::string_view Suffix = ".png";
// Four digits at most, the same limit takenFrom sets on the number; raising one without the other
// would leave saved pictures out of the list.
constexpr int MostInASecond = 9999;

// What orders kept pictures: the moment taken ("YYYYMMDD-HHMMSS") and the number within it.
struct Taken {
    std::string moment;
    int number;
    // Not a defaulted <=>: the browser build's standard library (libc++ 14) has none for strings.
    friend bool operator>(const Taken& a, const Taken& b) {
        // The number is compared as an integer, so 10 ranks above 9, which comparing names as text
        // would get wrong. The moment can stay text because its fields have fixed widths, largest
        // unit first.
        return std::tie(a.moment, a.number) > std::tie(b.moment, b.number);
    }
};

std::string nameOf(const std::string& moment, int number) {
    return std::string(Prefix) + moment + "-" + std::to_string(number) + std::string(Suffix);
}

bool digits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The moment and number of a name keepPicture gave, or nothing for any other name.
std::optional<Taken> takenFrom(std::string_view name) {
    if (!name.starts_with(Prefix) || !name.ends_with(Suffix)) return std::nullopt;
    name.remove_prefix(Prefix.size());
    name.remove_suffix(Suffix.size());
    // YYYYMMDD-HHMMSS-N
    if (name.size() < 17 || name[8] != '-' || name[15] != '-') return std::nullopt;
    const std::string_view date = name.substr(0, 8), time = name.substr(9, 6), count = name.substr(16);
    // Refusing a leading zero leaves one spelling per number, as nameOf writes it. With one to
    // four digits the conversion below cannot fail or overflow, so its result goes unchecked.
    if (!digits(date) || !digits(time) || !digits(count) || count.size() > 4 || count[0] == '0') return std::nullopt;
    int number = 0;
    std::from_chars(count.data(), count.data() + count.size(), number);
    return Taken{std::string(name.substr(0, 15)), number};
}

std::string sizeInMiB(std::uintmax_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

// Why the album has no room for a picture of `bytes` more, or nothing.
std::string noRoom(const std::filesystem::path& folder, std::uintmax_t bytes, const AlbumLimits& limits) {
    std::error_code ec;
    if (const std::size_t count = keptPictures(folder, ec).size(); count >= limits.mostPictures) {
        return "the album is full (" + std::to_string(count) + " pictures)";
    }
    const std::filesystem::space_info space = std::filesystem::space(folder, ec);
    // Unknown, the write itself finds out.
    if (!ec && space.available < bytes + limits.spareBytes) {
        return "the disk is nearly full (" + sizeInMiB(space.available) + " free)";
    }
    return {};
}

}  // namespace

std::string momentNow() {
    const std::tm now = director().calendarTime();
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &now);
    return text;
}

Keeping keepPicture(const Texture& picture, const std::filesystem::path& folder, const std::string& moment,
                    const AlbumLimits& limits) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return {{}, ec.message()};
    // The file can take no more than the pixels, uncompressed.
    const auto bytes = static_cast<std::uintmax_t>(picture.width()) * static_cast<std::uintmax_t>(picture.height()) * 4;
    if (std::string full = noRoom(folder, bytes, limits); !full.empty()) return {{}, full, true};

    // Whether a name is taken; "not found" is no error here.
    const auto taken = [](const std::filesystem::path& file, std::error_code& error) {
        const auto status = std::filesystem::symlink_status(file, error);
        if (status.type() == std::filesystem::file_type::not_found) error.clear();
        return std::filesystem::exists(status);
    };
    for (int number = 1; number <= MostInASecond; ++number) {
        const std::filesystem::path file = folder / nameOf(moment, number);
        if (taken(file, ec)) continue;
        if (ec) return {{}, ec.message()};
        const std::string failure = writeNewPng(picture, file);
        if (failure.empty()) return {file, {}};
        // Taken by someone else between the look and the write: the next number.
        if (taken(file, ec)) continue;
        return {{}, failure};
    }
    return {{}, "too many pictures in one second"};
}

std::vector<std::filesystem::path> keptPictures(const std::filesystem::path& folder, std::error_code& ec) {
    std::vector<std::pair<Taken, std::filesystem::path>> found;
    ec.clear();
    // Stepped by hand: a folder that goes wrong half-way ends the list instead of throwing.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        auto taken = takenFrom(it->path().filename().string());
        std::error_code statusError;
        if (taken && it->symlink_status(statusError).type() == std::filesystem::file_type::regular) {
            found.emplace_back(std::move(*taken), it->path());
        }
    }
    if (ec == std::errc::no_such_file_or_directory) ec.clear();  // nothing kept yet
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::filesystem::path> files;
    for (auto& [taken, file] : found) files.push_back(std::move(file));
    return files;
}

std::string deletePicture(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::remove(file, ec) && !ec) return "no such file";
    return ec ? ec.message() : std::string();
}
