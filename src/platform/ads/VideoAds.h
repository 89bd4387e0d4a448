#pragma once
// The video-ads SDK, as the app sees it: one default placement.
//
//   video.Initialize(gameId, false);
//   if (video.IsReady()) video.Show({[](ShowResult) { ... }});
//
// Threads: calls on the main thread; the result callback may run on any
// thread and must hand its work to the main thread before it touches app
// state. The callback runs once per Show().

#include <functional>
#include <string>

namespace dl {

enum class ShowResult { Failed, Skipped, Finished };

struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;
};

class VideoAds {
public:
    virtual ~VideoAds() = default;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    // A video can be shown now.
    virtual bool IsReady() const = 0;
    virtual void Show(const ShowOptions& options) = 0;
};

}  // namespace dl
