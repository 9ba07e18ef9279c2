/*
 * Turns a resource name into an open file or its bytes, or into a short reason why not. Each
 * request goes through locate(), which resolves the name to a real path inside the root folder,
 * then openRegular(), which accepts regular files only. open() wraps the resulting descriptor in a
 * stream, while read() loads the contents up to a limit.
 */
#include "stage/base/file_locator.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace stage {
namespace fs = std::filesystem;
namespace {

// Compares whole path components, so /data/res2 does not count as inside /data/res, as it would
// with a text prefix. The folder itself does count.
bool isInside(const fs::path& path, const fs::path& folder) {
    const auto [end, rest] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return end == folder.end();
}

// Owns a descriptor and closes it on every early return, unless release() has handed it on.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    [[nodiscard]] int fd() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// "16 MiB", "64 KiB" or "100 bytes": a limit as log lines name it.
std::string describeBytes(std::size_t bytes) {
    // Picks the largest unit that divides evenly: 1536 is shown as "1536 bytes", not rounded to
    // KiB.
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

std::variant<fs::path, std::string> FileLocator::locate(std::string_view name) const {
    const fs::path relative{std::string(name)};
    if (name.empty() || relative.has_root_path()) return std::string("outside the resource folder");
    // Tested by component, so a name such as "a..b" is still accepted.
    for (const auto& part : relative) {
        if (part == "..") return std::string("outside the resource folder");
    }
    std::error_code ec;
    // The root is resolved as well, since it may itself be reached through a link and would then
    // not match the resolved file path.
    const fs::path folder = fs::canonical(root_, ec);
    if (ec) return std::string("no such file");
    const fs::path real = fs::canonical(folder / relative, ec);
    if (ec) return std::string(ec == std::errc::no_such_file_or_directory ? "no such file" : "cannot be found");
    // A link is fine as long as it ends inside the folder.
    if (!isInside(real, folder)) return std::string("outside the resource folder");
    return real;
}

std::variant<int, std::string> FileLocator::openRegular(std::string_view name) const {
    auto located = locate(name);
    if (auto* reason = std::get_if<std::string>(&located)) return *reason;
    // Without blocking, so that a FIFO is refused below instead of waiting for a writer.
    Descriptor file(::open(std::get<fs::path>(located).c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (file.fd() < 0) return std::string(errno == ENOENT ? "no such file" : "cannot be opened");
    struct stat info {};
    // Asks about the descriptor and not the path, so the answer concerns the very file that was
    // opened.
    if (::fstat(file.fd(), &info) != 0) return std::string("cannot be opened");
    if (!S_ISREG(info.st_mode)) return std::string("not a regular file");
    return file.release();
}

std::variant<OpenFile, std::string> FileLocator::open(std::string_view name) const {
    auto opened = openRegular(name);
    if (auto* reason = std::get_if<std::string>(&opened)) return *reason;
    Descriptor file(std::get<int>(opened));
    OpenFile stream(::fdopen(file.fd(), "rb"));
    if (!stream) return std::string("cannot be opened");
    // The stream owns the descriptor only once fdopen has succeeded; until then `file` closes it.
    file.release();
    return stream;
}

std::variant<FileBytes, std::string> FileLocator::read(std::string_view name, std::size_t maxBytes) const {
    auto opened = openRegular(name);
    if (auto* reason = std::get_if<std::string>(&opened)) return *reason;
    const Descriptor file(std::get<int>(opened));
    struct stat info {};
    if (::fstat(file.fd(), &info) != 0) return std::string("cannot be opened");
    const std::string tooLarge = "too large (over " + describeBytes(maxBytes) + ")";
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return tooLarge;

    // The size can be wrong (a file still growing, a kernel file), so the read is bounded too.
    FileBytes bytes(std::min<std::size_t>(static_cast<std::size_t>(info.st_size), maxBytes) + 1);
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t n = ::read(file.fd(), bytes.data() + filled, bytes.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::string("cannot be read");
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
        // The spare byte tells a file that ended from one that goes on. With a limit of 1000, a
        // 100-byte file gets 101 bytes and stops at the empty read; if all 101 fill up, the buffer
        // grows to 202, and so on up to 1001, where a full buffer means the file is too large.
        if (filled == bytes.size() && filled <= maxBytes) bytes.resize(std::min(maxBytes + 1, bytes.size() * 2));
    }
    if (filled > maxBytes) return tooLarge;
    bytes.resize(filled);
    return bytes;
}

}  // namespace stage
