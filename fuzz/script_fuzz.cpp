// Scripts are written by hand: every line must parse or be refused with a reason.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "stage/host/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    while (!text.empty()) {
        const auto end = text.find('\n');
        auto parsed = stage::script::parseLine(text.substr(0, end));
        if (auto* error = std::get_if<std::string>(&parsed)) {
            if (error->empty()) __builtin_trap();  // a refusal always says why
        }
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return 0;
}
