#include "stage/base/file_locator.h"

namespace stage {

std::optional<std::filesystem::path> FileLocator::resolve(std::string_view name) const {
    const std::filesystem::path relative{std::string(name)};
    if (name.empty() || relative.has_root_path()) return std::nullopt;
    for (const auto& part : relative) {
        if (part == "..") return std::nullopt;
    }
    return root_ / relative;
}

}  // namespace stage
