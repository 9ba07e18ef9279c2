#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace stage {

// Finds resource files under one root folder. Names are relative; a name that would
// leave the root (absolute, or with "..") is refused, so no file outside it is read.
class FileLocator {
public:
    explicit FileLocator(std::filesystem::path root = {}) : root_(std::move(root)) {}

    void setRoot(std::filesystem::path root) { root_ = std::move(root); }
    [[nodiscard]] const std::filesystem::path& root() const { return root_; }

    // The full path of `name`, or nothing when the name is refused.
    [[nodiscard]] std::optional<std::filesystem::path> resolve(std::string_view name) const;

private:
    std::filesystem::path root_;
};

}  // namespace stage
