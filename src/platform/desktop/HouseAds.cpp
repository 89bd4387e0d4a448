#include "platform/desktop/HouseAds.h"

#include <imgui.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <string_view>
#include <utility>

#include "platform/Log.h"
#include "platform/ui/PixelFont.h"

namespace dl {

struct HouseAds::Ad {
    Ad(std::string unitId, bool isBanner, HouseAdsPlacement p)
        : unit(std::move(unitId)), banner(isBanner), placement(p) {}

    const std::string unit;
    const bool banner;
    const HouseAdsPlacement placement;
    // Guarded by HouseAds::mutex_:
    AdState state = AdState::Created;
    bool alive = true;  // its object has not been destroyed
    int theme = 0;
    InterstitialAd* sender = nullptr;
    // Its pending jobs, cancelled with it. One of each at most: a load is
    // scheduled only after the last one ran, and a second close needs a
    // load that runs after the first close's job.
    DelayedJobs::Handle loadJob = 0;
    DelayedJobs::Handle closeJob = 0;
    std::vector<AdEventHandler> onLoaded;
    std::vector<AdEventHandler> onClosed;
    // Held while its handlers run; the object's destructor takes it to wait
    // for a call under way.
    std::mutex calling;
};

class HouseAds::Banner : public BannerView {
public:
    Banner(HouseAds& ads, std::shared_ptr<Ad> ad) : ads_(ads), ad_(std::move(ad)) {}
    ~Banner() override { ads_.Release(ad_); }
    void LoadAd(const AdRequest&) override { ads_.Load(ad_); }

private:
    HouseAds& ads_;
    std::shared_ptr<Ad> ad_;
};

class HouseAds::Interstitial : public InterstitialAd {
public:
    Interstitial(HouseAds& ads, std::shared_ptr<Ad> ad) : ads_(ads), ad_(std::move(ad)) {
        std::lock_guard lock(ads_.mutex_);
        ad_->sender = this;
    }
    ~Interstitial() override { ads_.Release(ad_); }
    void LoadAd(const AdRequest&) override { ads_.Load(ad_); }
    bool IsLoaded() const override {
        std::lock_guard lock(ads_.mutex_);
        return ad_->state == AdState::Loaded;
    }
    void Show() override { ads_.ShowInterstitial(ad_); }
    void OnAdLoaded(AdEventHandler handler) override {
        std::lock_guard lock(ads_.mutex_);
        ad_->onLoaded.push_back(std::move(handler));
    }
    void OnAdClosed(AdEventHandler handler) override {
        std::lock_guard lock(ads_.mutex_);
        ad_->onClosed.push_back(std::move(handler));
    }

private:
    HouseAds& ads_;
    std::shared_ptr<Ad> ad_;
};

namespace {

const char* AdStateName(int state) {
    static constexpr const char* NAMES[] = {"created", "loading", "loaded", "failed", "showing", "closed"};
    return NAMES[state];
}

const char* VideoStateName(int state) {
    static constexpr const char* NAMES[] = {"idle", "loading", "ready", "empty", "showing"};
    return NAMES[state];
}

// ---- Drawing ----

struct Theme {
    ImU32 background;
    ImU32 tile;  // the lighter squares of the background grid
    ImU32 accent;
    ImU32 hair;
    ImU32 skin;
    ImU32 shade;
    ImU32 eye;
    ImU32 pupil;
    ImU32 mouth;
    Color title;
    Color text;
    const char* tagline;
};

constexpr Theme THEMES[] = {
    {IM_COL32(27, 31, 59, 255), IM_COL32(36, 41, 76, 255), IM_COL32(242, 193, 78, 255),
     IM_COL32(90, 58, 34, 255), IM_COL32(224, 172, 126, 255), IM_COL32(200, 146, 102, 255),
     IM_COL32(250, 250, 250, 255), IM_COL32(58, 110, 216, 255), IM_COL32(138, 75, 58, 255),
     {0.95f, 0.76f, 0.31f, 1.0f}, {0.93f, 0.93f, 0.97f, 1.0f}, "980 skins for your hero"},
    {IM_COL32(23, 51, 42, 255), IM_COL32(31, 65, 54, 255), IM_COL32(110, 224, 160, 255),
     IM_COL32(34, 30, 28, 255), IM_COL32(198, 142, 98, 255), IM_COL32(172, 118, 78, 255),
     IM_COL32(250, 250, 250, 255), IM_COL32(47, 158, 90, 255), IM_COL32(120, 62, 48, 255),
     {0.43f, 0.88f, 0.63f, 1.0f}, {0.92f, 0.97f, 0.94f, 1.0f}, "Try on a new look in one tap"},
    {IM_COL32(51, 23, 59, 255), IM_COL32(64, 31, 74, 255), IM_COL32(255, 122, 182, 255),
     IM_COL32(217, 106, 43, 255), IM_COL32(241, 194, 154, 255), IM_COL32(214, 160, 120, 255),
     IM_COL32(250, 250, 250, 255), IM_COL32(123, 75, 201, 255), IM_COL32(150, 70, 80, 255),
     {1.0f, 0.48f, 0.71f, 1.0f}, {0.98f, 0.93f, 0.97f, 1.0f}, "Save your favourite skins"},
};
constexpr int THEME_COUNT = static_cast<int>(std::size(THEMES));

constexpr ImU32 SCRIM = IM_COL32(0, 0, 0, 170);
constexpr ImU32 WHITE = IM_COL32(245, 245, 245, 255);
constexpr Color WHITE_TEXT{0.96f, 0.96f, 0.96f, 1.0f};
constexpr const char* TITLE = "DRESSLOFT";

ImU32 WithAlpha(ImU32 colour, int alpha) {
    return (colour & ~IM_COL32_A_MASK) | (static_cast<ImU32>(alpha) << IM_COL32_A_SHIFT);
}

// Rectangles snap to whole pixels so the blocks stay crisp.
void Block(ImDrawList& list, glm::vec2 min, glm::vec2 size, ImU32 colour) {
    const glm::vec2 a = glm::floor(min);
    const glm::vec2 b = glm::floor(min + size);
    list.AddRectFilled(ImVec2(a.x, a.y), ImVec2(b.x, b.y), colour);
}

void Fill(ImDrawList& list, const ScreenRect& r, ImU32 colour) { Block(list, r.min, r.size(), colour); }

void Frame(ImDrawList& list, const ScreenRect& r, float thickness, ImU32 colour) {
    const glm::vec2 s = r.size();
    Block(list, r.min, {s.x, thickness}, colour);
    Block(list, {r.min.x, r.max.y - thickness}, {s.x, thickness}, colour);
    Block(list, r.min, {thickness, s.y}, colour);
    Block(list, {r.max.x - thickness, r.min.y}, {thickness, s.y}, colour);
}

void Label(ImDrawList& list, const ScreenRect& box, std::string_view text, float pixels, Color colour,
           TextAlign align = TextAlign::Center) {
    pixel_font::Draw(list, box, text, {.pixels = pixels, .color = colour, .align = align, .shadow = true});
}

// An 8x8 block face: hair, skin, eyes, nose and mouth.
void Head(ImDrawList& list, glm::vec2 topLeft, float cell, const Theme& t) {
    static constexpr const char* ROWS[8] = {
        "HHHHHHHH", "HHHHHHHH", "HSSSSSSH", "SSSSSSSS", "SWPSSPWS", "SSSNNSSS", "SSMMMMSS", "SSSSSSSS",
    };
    const glm::vec2 origin = glm::floor(topLeft);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            ImU32 colour = t.skin;
            switch (ROWS[y][x]) {
                case 'H': colour = t.hair; break;
                case 'W': colour = t.eye; break;
                case 'P': colour = t.pupil; break;
                case 'N': colour = t.shade; break;
                case 'M': colour = t.mouth; break;
                default: break;
            }
            Block(list, origin + glm::vec2(x, y) * cell, glm::vec2(cell), colour);
        }
    }
}

// A 5x5 block cross centred in `box`.
void Cross(ImDrawList& list, const ScreenRect& box, ImU32 colour) {
    const float px = std::max(1.0f, std::floor(std::min(box.size().x, box.size().y) * 0.5f / 5.0f));
    const glm::vec2 origin = glm::floor(box.center() - glm::vec2(2.5f * px));
    for (int i = 0; i < 5; ++i) {
        Block(list, origin + glm::vec2(i, i) * px, glm::vec2(px), colour);
        Block(list, origin + glm::vec2(4 - i, i) * px, glm::vec2(px), colour);
    }
}

float ControlSize(glm::vec2 window) { return std::max(48.0f, std::floor(std::min(window.x, window.y) * 0.1f)); }
float ControlMargin(glm::vec2 window) { return std::floor(ControlSize(window) * 0.3f); }

float StripHeight(glm::vec2 window) { return std::min(std::max(window.x / 6.4f, 50.0f), 0.12f * window.y); }

// The small "Ad" tag that marks every card.
void AdTag(ImDrawList& list, glm::vec2 at, float height) {
    const ScreenRect box{at, at + glm::vec2(height * 1.4f, height)};
    Fill(list, box, SCRIM);
    Label(list, box, "Ad", height * 0.6f, WHITE_TEXT);
}

void ControlBox(ImDrawList& list, const ScreenRect& box) {
    Fill(list, box, SCRIM);
    Frame(list, box, std::max(2.0f, std::floor(box.size().y / 24.0f)), WHITE);
}

void DrawBanner(ImDrawList& list, glm::vec2 window, const Theme& t) {
    const float h = StripHeight(window);
    const ScreenRect strip{{0.0f, window.y - h}, window};
    Fill(list, strip, t.background);
    Block(list, strip.min, {window.x, std::max(2.0f, std::floor(h / 28.0f))}, t.accent);

    const float cell = std::max(1.0f, std::floor(h * 0.7f / 8.0f));
    const float pad = std::floor((h - 8.0f * cell) * 0.5f);
    Head(list, strip.min + glm::vec2(pad), cell, t);

    const float x0 = pad * 2.0f + 8.0f * cell;
    const float tag = std::floor(h * 0.28f);
    const float x1 = window.x - pad * 2.0f - tag * 1.4f;
    const float mid = strip.min.y + h * 0.55f;
    Label(list, {{x0, strip.min.y + pad}, {x1, mid}}, TITLE, h * 0.3f, t.title, TextAlign::Left);
    Label(list, {{x0, mid}, {x1, strip.max.y - pad}}, t.tagline, h * 0.2f, t.text, TextAlign::Left);
    AdTag(list, {window.x - pad - tag * 1.4f, strip.min.y + pad}, tag);
}

// The card's promo: a framed head, the title, the tagline; centred on x,
// starting at `top`, `width` wide.
void Promo(ImDrawList& list, glm::vec2 window, float top, float width, const Theme& t) {
    const float cell = std::max(1.0f, std::floor(width / 8.0f));
    const float head = 8.0f * cell;
    const glm::vec2 at{std::floor((window.x - head) * 0.5f), std::floor(top)};
    const float border = std::max(2.0f, std::floor(cell / 3.0f));
    Fill(list, {at - border, at + head + border}, t.accent);
    Head(list, at, cell, t);

    const float titlePx = std::min(window.x * 0.1f, window.y * 0.06f);
    const float tagPx = std::min(window.x * 0.05f, window.y * 0.03f);
    const float margin = std::floor(window.x * 0.08f);
    float y = at.y + head + border + titlePx * 0.4f;
    Label(list, {{margin, y}, {window.x - margin, y + titlePx * 1.5f}}, TITLE, titlePx, t.title);
    y += titlePx * 1.5f;
    Label(list, {{margin, y}, {window.x - margin, y + tagPx * 2.6f}}, t.tagline, tagPx, t.text);
}

void DrawInterstitial(ImDrawList& list, glm::vec2 window, const Theme& t) {
    Fill(list, {{0.0f, 0.0f}, window}, t.background);
    const float tile = std::max(8.0f, std::floor(window.x / 12.0f));
    for (int row = 0; row * tile < window.y; ++row) {
        for (int col = 0; col * tile < window.x; ++col) {
            if ((row + col) % 2 == 0) Block(list, glm::vec2(col, row) * tile, glm::vec2(tile), t.tile);
        }
    }
    Promo(list, window, window.y * 0.2f, std::min(window.x * 0.55f, window.y * 0.32f), t);

    // A row of the theme's colours under the tagline: the palette of a skin.
    const ImU32 swatches[] = {t.hair, t.skin, t.accent, t.pupil, t.mouth, t.eye};
    const float sq = std::floor(std::min(window.x * 0.06f, window.y * 0.035f));
    const float gap = std::floor(sq / 3.0f);
    const float rowWidth = 6.0f * sq + 5.0f * gap;
    const float y = std::floor(window.y * 0.74f);
    for (int i = 0; i < 6; ++i) {
        Block(list, {(window.x - rowWidth) * 0.5f + static_cast<float>(i) * (sq + gap), y}, glm::vec2(sq),
              swatches[i]);
    }

    const float s = ControlSize(window);
    AdTag(list, glm::vec2(ControlMargin(window)), std::floor(s * 0.6f));
    const ScreenRect close = HouseAds::CloseBox(window);
    ControlBox(list, close);
    Cross(list, close, WHITE);
}

void DrawVideo(ImDrawList& list, glm::vec2 window, const Theme& t, float remaining, float elapsed,
               float length) {
    Fill(list, {{0.0f, 0.0f}, window}, IM_COL32(10, 10, 16, 255));

    // Columns of blocks sliding up and down at their own speeds.
    const ImU32 palette[] = {t.accent, t.hair, t.skin, t.pupil, t.mouth, t.tile};
    constexpr int PALETTE = static_cast<int>(std::size(palette));
    const float c = std::max(8.0f, std::floor(window.x / 8.0f));
    const float step = 2.0f * c;
    const float inset = std::max(1.0f, std::floor(c / 16.0f));
    for (int col = 0; col * c < window.x; ++col) {
        const float dir = col % 2 == 0 ? 1.0f : -1.0f;
        const float travel = dir * elapsed * c * (0.6f + 0.35f * static_cast<float>((col * 7) % 4));
        const int first = static_cast<int>(std::floor((-c - travel) / step));
        const int last = static_cast<int>(std::ceil((window.y - travel) / step));
        for (int n = first; n <= last; ++n) {
            const int shade = ((col + n) % PALETTE + PALETTE) % PALETTE;
            Block(list, {col * c + inset, n * step + travel + inset}, glm::vec2(c - 2.0f * inset),
                  WithAlpha(palette[shade], 140));
        }
    }

    const ScreenRect panel{{window.x * 0.08f, window.y * 0.24f}, {window.x * 0.92f, window.y * 0.7f}};
    Fill(list, panel, SCRIM);
    Promo(list, window, window.y * 0.28f, std::min(window.x * 0.4f, window.y * 0.22f), t);

    const float s = ControlSize(window);
    const float m = ControlMargin(window);
    const ScreenRect countdown{glm::vec2(m), glm::vec2(m + s * 2.8f, m + s)};
    Fill(list, countdown, SCRIM);
    const int seconds = static_cast<int>(std::ceil(std::max(remaining, 0.0f)));
    Label(list, countdown, "Ad \xC2\xB7 " + std::to_string(seconds) + " s", s * 0.45f, WHITE_TEXT);

    const ScreenRect skip = HouseAds::SkipBox(window);
    ControlBox(list, skip);
    Label(list, skip, "Skip", s * 0.45f, WHITE_TEXT);

    const float bar = std::max(4.0f, std::floor(window.y / 160.0f));
    const float done = length > 0 ? std::clamp(elapsed / length, 0.0f, 1.0f) : 1.0f;
    Block(list, {0.0f, window.y - bar}, {window.x, bar}, IM_COL32(255, 255, 255, 50));
    Block(list, {0.0f, window.y - bar}, {window.x * done, bar}, t.accent);
}

}  // namespace

// ---- Life ----

HouseAds::HouseAds(HouseAdsDesc desc, Log& log) : desc_(std::move(desc)), log_(log), random_(desc_.seed) {}

HouseAds::~HouseAds() { Shutdown(); }

void HouseAds::Shutdown() { jobs_.Shutdown(); }

bool HouseAds::Fills(const HouseAdsPlacement& placement) { return random_.Range(0, 100) < placement.fillPercent; }

int HouseAds::NextThemeLocked() { return shows_++ % THEME_COUNT; }

void HouseAds::Raise(const std::shared_ptr<Ad>& ad, const std::vector<AdEventHandler>& handlers) {
    if (handlers.empty()) return;
    std::lock_guard calling(ad->calling);
    InterstitialAd* sender = nullptr;
    {
        std::lock_guard lock(mutex_);
        if (!ad->alive) return;
        sender = ad->sender;
    }
    const AdEventArgs args;
    for (const AdEventHandler& handler : handlers) handler(*sender, args);
}

// ---- Banners and interstitials ----

void HouseAds::Initialize(std::function<void()> done) {
    jobs_.Schedule(std::chrono::milliseconds(0), [done = std::move(done)] {
        if (done) done();
    });
}

std::shared_ptr<HouseAds::Ad> HouseAds::AddAd(const std::string& unitId, bool banner) {
    const auto unit = desc_.units.find(unitId);
    auto ad = std::make_shared<Ad>(unitId, banner, unit != desc_.units.end() ? unit->second : desc_.otherUnits);
    std::lock_guard lock(mutex_);
    ads_.push_back(ad);
    return ad;
}

std::unique_ptr<BannerView> HouseAds::CreateBanner(const std::string& unitId, AdSize, AdPosition) {
    return std::make_unique<Banner>(*this, AddAd(unitId, true));
}

std::unique_ptr<InterstitialAd> HouseAds::CreateInterstitial(const std::string& unitId) {
    return std::make_unique<Interstitial>(*this, AddAd(unitId, false));
}

void HouseAds::Release(const std::shared_ptr<Ad>& ad) {
    {
        std::lock_guard lock(mutex_);
        ad->alive = false;
        jobs_.Cancel(ad->loadJob);
        jobs_.Cancel(ad->closeJob);
        std::erase(ads_, ad);
        if (shown_ == ad) shown_ = nullptr;
    }
    // A job that began before `alive` was cleared finds it so; a handler
    // call that began before ends first.
    std::lock_guard wait(ad->calling);
}

void HouseAds::Load(const std::shared_ptr<Ad>& ad) {
    std::lock_guard lock(mutex_);
    if (ad->state == AdState::Loading || ad->state == AdState::Showing) return;
    ad->state = AdState::Loading;
    ad->loadJob = jobs_.Schedule(std::chrono::milliseconds(ad->placement.latencyMs), [this, ad] {
        std::vector<AdEventHandler> handlers;
        bool filled = false;
        {
            std::lock_guard lock(mutex_);
            if (!ad->alive || ad->state != AdState::Loading) return;
            filled = Fills(ad->placement);
            ad->state = filled ? AdState::Loaded : AdState::Failed;
            if (filled && ad->banner) ad->theme = NextThemeLocked();
            if (filled && !ad->banner) handlers = ad->onLoaded;
        }
        if (!filled) log_.Write("house ads: no fill for ad unit '" + ad->unit + "'");
        Raise(ad, handlers);
    });
}

void HouseAds::ShowInterstitial(const std::shared_ptr<Ad>& ad) {
    std::lock_guard lock(mutex_);
    if (ad->state != AdState::Loaded) return;
    if (shown_ || video_.state == VideoState::Showing) {
        log_.Write("house ads: interstitial '" + ad->unit + "' not shown: another ad is on screen");
        return;
    }
    ad->state = AdState::Showing;
    ad->theme = NextThemeLocked();
    shown_ = ad;
}

void HouseAds::CloseLocked() {
    const std::shared_ptr<Ad> ad = std::exchange(shown_, nullptr);
    ad->state = AdState::Closed;
    ad->closeJob = jobs_.Schedule(std::chrono::milliseconds(0), [this, ad] {
        std::vector<AdEventHandler> handlers;
        {
            std::lock_guard lock(mutex_);
            if (!ad->alive) return;
            handlers = ad->onClosed;
        }
        Raise(ad, handlers);
    });
}

Status HouseAds::CloseInterstitial() {
    std::lock_guard lock(mutex_);
    if (!shown_) return Error{"no interstitial on screen"};
    CloseLocked();
    return {};
}

const HouseAds::Ad* HouseAds::ShownBannerLocked() const {
    for (const auto& ad : ads_) {
        if (ad->banner && ad->state == AdState::Loaded) return ad.get();
    }
    return nullptr;
}

// ---- Video ----

void HouseAds::Initialize(const std::string&, bool) {
    std::lock_guard lock(mutex_);
    if (video_.state == VideoState::Idle) FetchVideoLocked();
}

void HouseAds::FetchVideoLocked() {
    video_.state = VideoState::Loading;
    jobs_.Schedule(std::chrono::milliseconds(desc_.video.latencyMs), [this] {
        bool filled = false;
        {
            std::lock_guard lock(mutex_);
            if (video_.state != VideoState::Loading) return;
            filled = Fills(desc_.video);
            video_.state = filled ? VideoState::Ready : VideoState::Empty;
        }
        if (!filled) log_.Write("house ads: no video fill");
    });
}

bool HouseAds::IsReady() const {
    std::lock_guard lock(mutex_);
    return video_.state == VideoState::Ready;
}

void HouseAds::Show(const ShowOptions& options) {
    std::lock_guard lock(mutex_);
    if (video_.state != VideoState::Ready || shown_) {
        jobs_.Schedule(std::chrono::milliseconds(0), [callback = options.resultCallback] {
            if (callback) callback(ShowResult::Failed);
        });
        return;
    }
    video_.state = VideoState::Showing;
    video_.remaining = desc_.videoSeconds;
    video_.elapsed = 0;
    video_.theme = NextThemeLocked();
    video_.callback = options.resultCallback;
}

void HouseAds::EndVideoLocked(ShowResult result) {
    jobs_.Schedule(std::chrono::milliseconds(0), [callback = std::exchange(video_.callback, nullptr), result] {
        if (callback) callback(result);
    });
    FetchVideoLocked();
}

Status HouseAds::EndVideo(ShowResult result) {
    std::lock_guard lock(mutex_);
    if (video_.state != VideoState::Showing) return Error{"no video on screen"};
    EndVideoLocked(result);
    return {};
}

void HouseAds::Update(float dt) {
    std::lock_guard lock(mutex_);
    if (video_.state != VideoState::Showing) return;
    video_.elapsed += std::max(dt, 0.0f);
    video_.remaining -= std::max(dt, 0.0f);
    if (video_.remaining <= 0) EndVideoLocked(ShowResult::Finished);
}

// ---- Screen ----

bool HouseAds::Modal() const {
    std::lock_guard lock(mutex_);
    return shown_ || video_.state == VideoState::Showing;
}

ScreenRect HouseAds::CloseBox(glm::vec2 window) {
    const float s = ControlSize(window);
    const float m = ControlMargin(window);
    return {{window.x - m - s, m}, {window.x - m, m + s}};
}

ScreenRect HouseAds::SkipBox(glm::vec2 window) {
    const float s = ControlSize(window);
    const float m = ControlMargin(window);
    return {{window.x - m - std::floor(s * 2.2f), m}, {window.x - m, m + s}};
}

float HouseAds::BannerHeight(glm::vec2 window) const {
    std::lock_guard lock(mutex_);
    return ShownBannerLocked() ? StripHeight(window) : 0.0f;
}

bool HouseAds::HandlePointer(glm::vec2 pointer, bool, bool released, glm::vec2 window) {
    std::lock_guard lock(mutex_);
    if (shown_) {
        if (released && CloseBox(window).Contains(pointer)) CloseLocked();
        return true;
    }
    if (video_.state == VideoState::Showing) {
        if (released && SkipBox(window).Contains(pointer)) EndVideoLocked(ShowResult::Skipped);
        return true;
    }
    const ScreenRect strip{{0.0f, window.y - StripHeight(window)}, window};
    return ShownBannerLocked() && strip.Contains(pointer);
}

void HouseAds::Draw(ImDrawList& list, glm::vec2 window) {
    std::lock_guard lock(mutex_);
    if (const Ad* banner = ShownBannerLocked()) DrawBanner(list, window, THEMES[banner->theme]);
    if (shown_) DrawInterstitial(list, window, THEMES[shown_->theme]);
    if (video_.state == VideoState::Showing) {
        DrawVideo(list, window, THEMES[video_.theme], video_.remaining, video_.elapsed, desc_.videoSeconds);
    }
}

nlohmann::json HouseAds::States() const {
    std::lock_guard lock(mutex_);
    nlohmann::json banners = nlohmann::json::array();
    nlohmann::json interstitials = nlohmann::json::array();
    for (const auto& ad : ads_) {
        (ad->banner ? banners : interstitials)
            .push_back({{"unit", ad->unit}, {"state", AdStateName(static_cast<int>(ad->state))}});
    }
    return {{"banners", std::move(banners)},
            {"interstitials", std::move(interstitials)},
            {"video",
             {{"state", VideoStateName(static_cast<int>(video_.state))},
              {"ready", video_.state == VideoState::Ready}}}};
}

}  // namespace dl
