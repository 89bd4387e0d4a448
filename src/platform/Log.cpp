/*
 * Flattens each message to a single line before taking the lock, then passes it to the sink.
 */
#include "platform/Log.h"

#include <cstdio>

namespace dl {

void StderrLogSink::Line(std::string_view line) {
    // A string_view need not end in a null, so its length bounds the print.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

Log::Log(std::shared_ptr<LogSink> sink)
    : sink_(sink ? std::move(sink) : std::make_shared<StderrLogSink>()) {}

void Log::Write(std::string_view message) {
    std::string line(message);
    for (char& c : line) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    std::lock_guard lock(mutex_);
    sink_->Line(line);
}

}  // namespace dl
