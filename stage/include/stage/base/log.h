#pragma once

#include <functional>
#include <string_view>

namespace stage {

// printf-style log line. Engine modules start their text with the module name
// ("texture: cannot decode 'x.png': truncated").
[[gnu::format(printf, 1, 2)]] void log(const char* format, ...);

using LineSink = std::function<void(std::string_view)>;

// Where log lines go; the default writes them to standard error. Returns the previous sink.
LineSink setLogSink(LineSink sink);

// Machine-readable event lines ("scene HelloWorld fade 1", "audio playSound ...") that the
// headless driver prints and tests read. No sink by default: nothing is written.
void trace(std::string_view line);
LineSink setTraceSink(LineSink sink);

}  // namespace stage
