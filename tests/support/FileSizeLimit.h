#pragma once
// Lowers the largest file this process may write, so that a write fails part
// way even for root. SIGXFSZ is ignored meanwhile, so the write returns an
// error (EFBIG) instead of ending the process.

#include <sys/resource.h>

#include <csignal>

namespace dl::testkit {

class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes) {
        if (getrlimit(RLIMIT_FSIZE, &old_) != 0) return;
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = old_;
        lowered.rlim_cur = bytes;
        ok_ = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~ScopedFileSizeLimit() {
        if (ok_) setrlimit(RLIMIT_FSIZE, &old_);
        if (oldHandler_ != SIG_ERR) std::signal(SIGXFSZ, oldHandler_);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;
    bool ok() const { return ok_; }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = SIG_ERR;
    bool ok_ = false;
};

}  // namespace dl::testkit
