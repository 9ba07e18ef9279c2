#include "stage/base/new_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <system_error>

namespace stage {
namespace {

std::string lastError() { return std::generic_category().message(errno); }

// A name no one else uses: hidden, and the process's and this write's own.
std::filesystem::path temporaryBeside(const std::filesystem::path& file) {
    static std::atomic<unsigned> written{0};
    // Appended piece by piece: text prepended to a temporary string is a false -Wrestrict in
    // GCC 12's optimised builds.
    std::string name = ".";
    name += file.filename().string();
    name += '.';
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(written++);
    name += ".part";
    return file.parent_path() / name;
}

// Gives the complete temporary file its name unless that name is taken. 0, or the errno.
int publish(const std::filesystem::path& temporary, const std::filesystem::path& file) {
#ifdef __linux__
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system that cannot rename without replacing: a hard link cannot replace either.
    if (::link(temporary.c_str(), file.c_str()) == 0) {
        ::unlink(temporary.c_str());
        return 0;
    }
    if (errno == EEXIST) return errno;
#endif
    // Neither (the browser's file system): look, then rename.
    struct stat there {};
    if (::lstat(file.c_str(), &there) == 0) return EEXIST;
    return std::rename(temporary.c_str(), file.c_str()) == 0 ? 0 : errno;
}

}  // namespace

std::string writeNewFile(const std::filesystem::path& file, const FileWriter& write) {
    struct stat there {};
    if (::lstat(file.c_str(), &there) == 0) return std::generic_category().message(EEXIST);
    const std::filesystem::path temporary = temporaryBeside(file);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return lastError();
    std::FILE* out = ::fdopen(fd, "wb");
    if (!out) {
        const std::string reason = lastError();
        ::close(fd);
        ::unlink(temporary.c_str());
        return reason;
    }
    std::string failure = write(out);
    if (failure.empty() && (std::fflush(out) != 0 || ::fsync(fd) != 0)) failure = lastError();
    if (std::fclose(out) != 0 && failure.empty()) failure = lastError();
    if (failure.empty()) {
        if (const int error = publish(temporary, file)) failure = std::generic_category().message(error);
    }
    if (!failure.empty()) ::unlink(temporary.c_str());  // half a file is no file
    return failure;
}

}  // namespace stage
