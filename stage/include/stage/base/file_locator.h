#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace stage {

using FileBytes = std::vector<unsigned char>;
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

// Finds and reads resource files under one root folder, which may hold anything: a name
// that would leave the root (absolute, "..", or a link leading out) is refused, only
// regular files are opened, and no more than a given number of bytes is ever read.
class FileLocator {
public:
    explicit FileLocator(std::filesystem::path root = {}) : root_(std::move(root)) {}

    void setRoot(std::filesystem::path root) { root_ = std::move(root); }
    [[nodiscard]] const std::filesystem::path& root() const { return root_; }

    // The bytes of `name`, or why they were not read ("outside the resource folder",
    // "no such file", "not a regular file", "too large (over 16 MiB)" …).
    [[nodiscard]] std::variant<FileBytes, std::string> read(std::string_view name, std::size_t maxBytes) const;
    // `name` opened for reading after the same checks, for a reader that streams it.
    [[nodiscard]] std::variant<OpenFile, std::string> open(std::string_view name) const;

private:
    // The real path of `name` with every link followed, or why there is none.
    [[nodiscard]] std::variant<std::filesystem::path, std::string> locate(std::string_view name) const;
    // `name` located and opened, a regular file: its descriptor, or why not.
    [[nodiscard]] std::variant<int, std::string> openRegular(std::string_view name) const;

    std::filesystem::path root_;
};

}  // namespace stage
