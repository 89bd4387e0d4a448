#pragma once
// The log: one line per message. By default lines go to stderr; a test swaps
// in a CapturingLogSink to read what was written.
//
// Threads: Write may be called from any thread; sinks are called under the
// log's lock, one line at a time.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/RecordRing.h"

namespace dl {

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Line(std::string_view line) = 0;
};

class StderrLogSink : public LogSink {
public:
    void Line(std::string_view line) override;
};

class CapturingLogSink : public LogSink {
public:
    void Line(std::string_view line) override { lines_.emplace_back(line); }
    const std::vector<std::string>& lines() const { return lines_; }
    void Clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

// Writes every line to `out` and keeps the latest ones until taken
// (automation dumps; RecordRing.h).
class RecordingLogSink : public LogSink {
public:
    explicit RecordingLogSink(std::shared_ptr<LogSink> out) : out_(std::move(out)) {}
    void Line(std::string_view line) override {
        if (out_) out_->Line(line);
        std::lock_guard lock(mutex_);
        lines_.Add(std::string(line));
    }
    Recorded<std::string> Take() {
        std::lock_guard lock(mutex_);
        return lines_.Take();
    }

private:
    std::shared_ptr<LogSink> out_;
    std::mutex mutex_;
    RecordRing<std::string> lines_;
};

class Log {
public:
    // A log without a sink writes to stderr.
    explicit Log(std::shared_ptr<LogSink> sink = nullptr);

    // Writes one line; embedded newlines are replaced by spaces so a message
    // always stays one line.
    void Write(std::string_view message);

private:
    std::mutex mutex_;
    std::shared_ptr<LogSink> sink_;
};

}  // namespace dl
