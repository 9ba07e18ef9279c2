#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace stage {

// Fills a file of its own, or says why it could not ("No space left on device" …).
using FileWriter = std::function<std::string(std::FILE* out)>;

// Creates `file`, which does not exist yet, whole or not at all: `write` fills a temporary
// file beside it, which takes the name only once it is complete and on the disk, so a
// write cut short (a full disk, a file-size limit) leaves nothing behind. A file already
// of that name is never replaced. Empty when written, else the reason ("File exists" …).
[[nodiscard]] std::string writeNewFile(const std::filesystem::path& file, const FileWriter& write);

}  // namespace stage
