/*
 * Formats log lines and passes log and trace lines to two process-wide sinks. Log lines go to
 * stderr until a sink is set, while trace lines are dropped. Each setter returns the sink it
 * replaces, so a caller can put it back.
 */
#include "stage/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace stage {
namespace {

LineSink& logSink() {
    static LineSink sink = [](std::string_view line) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    };
    return sink;
}

LineSink& traceSink() {
    static LineSink sink;
    return sink;
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // Measuring uses up an argument list, so it works on a copy and leaves args for the real
    // formatting.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    if (logSink()) logSink()(text);
}

LineSink setLogSink(LineSink sink) {
    LineSink previous = std::move(logSink());
    logSink() = std::move(sink);
    return previous;
}

void trace(std::string_view line) {
    if (traceSink()) traceSink()(line);
}

LineSink setTraceSink(LineSink sink) {
    LineSink previous = std::move(traceSink());
    traceSink() = std::move(sink);
    return previous;
}

}  // namespace stage
