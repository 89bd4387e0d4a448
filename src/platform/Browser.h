#pragma once
// Opening a web address (or a store address) in the user's browser or store
// app. The desktop backend (platform/desktop) hands it to xdg-open without
// a shell; RecordingBrowser remembers the latest addresses opened (tests,
// automation dumps). Main thread only.

#include <string>
#include <vector>

#include "platform/RecordRing.h"

namespace dl {

class Browser {
public:
    virtual ~Browser() = default;
    virtual void Open(const std::string& address) = 0;
};

class RecordingBrowser : public Browser {
public:
    void Open(const std::string& address) override { opened_.Add(address); }
    Recorded<std::string> Take() { return opened_.Take(); }

private:
    RecordRing<std::string> opened_;
};

// Opens through another browser and records too.
class TeeBrowser : public Browser {
public:
    TeeBrowser(Browser& out, RecordingBrowser& record) : out_(out), record_(record) {}
    void Open(const std::string& address) override {
        out_.Open(address);
        record_.Open(address);
    }

private:
    Browser& out_;
    RecordingBrowser& record_;
};

}  // namespace dl
