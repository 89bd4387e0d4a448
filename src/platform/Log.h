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
#include <vector>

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

class Log {
public:
    // A log without a sink writes to stderr.
    explicit Log(std::shared_ptr<LogSink> sink = nullptr);

    // Writes one line; embedded newlines are replaced by spaces so a message
    // always stays one line.
    void Write(std::string_view message);
    void SetSink(std::shared_ptr<LogSink> sink);

private:
    std::mutex mutex_;
    std::shared_ptr<LogSink> sink_;
};

}  // namespace dl
