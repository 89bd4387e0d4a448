// SdlWindow: the window it opens and what a frame's events become in
// InputState and WindowEvents. Events are pushed into SDL's queue as the
// system would deliver them.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/platform/gl/GlFixture.h"

namespace dl::gltest {
namespace {

// The size is checked in both window units and drawable pixels, as the two can differ on scaled
// displays.
TEST(SdlWindowOpening, DefaultsToAPortraitPhoneShapedResizableWindow) {
    // Opened beside the run's window, so that closing it keeps the driver.
    std::string failure;
    // A machine that can't open a window skips the test, with the reason, and doesn't fail it.
    if (!SharedWindow(&failure)) GTEST_SKIP() << failure;
    auto window = SdlWindow::Create();
    ASSERT_TRUE(window) << window.error().message;
    EXPECT_EQ(window.value()->windowSize(), glm::ivec2(540, 960));
    // Offscreen there is no high-DPI scaling: both sizes agree.
    EXPECT_EQ(window.value()->drawableSize(), glm::ivec2(540, 960));
    EXPECT_TRUE(window.value()->headless());
}

// Every test here works on the one shared window, so SetUp has to empty the queue and the input of
// whatever came before. The fixture only borrows the window and never deletes it.
class WindowInput : public ::testing::Test {
protected:
    void SetUp() override {
        std::string failure;
        window = SharedWindow(&failure);
        // A skip in SetUp also keeps the test body from running, so the tests can use window
        // without a null check.
        if (!window) GTEST_SKIP() << "no window: " << failure;
        Poll();  // whatever opening the window queued
        // The poll above may have moved the pointer or set flags, and the tests start from a
        // pointer at (0, 0).
        input = {};
    }
    // Stands for one frame: input and events live on between calls, so a test can see what a poll
    // clears and what it keeps.
    void Poll() { window->PollEvents(input, events); }

    SdlWindow* window = nullptr;
    InputState input;
    WindowEvents events;
};

// SDL_PushEvent copies the event into the queue, so the address of this local copy is enough.
void Push(SDL_Event e) { SDL_PushEvent(&e); }

void Button(int x, int y, bool down, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    Push(e);
}

void Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    Push(e);
}

// Sends only key-down events. repeat marks those the system makes while a key is held.
void Key(SDL_Keycode sym, SDL_Scancode scancode, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scancode;
    Push(e);
}

// The event starts zeroed and at most size - 1 bytes are copied, so the text stays terminated even
// when utf8 is too long.
void Text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
    Push(e);
}

void Type(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    Push(e);
}

// The close request is a subtype of SDL_WINDOWEVENT, so Type() alone can't express it.
void CloseWindow() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    Push(e);
}

// One row: push queues the events of a single frame, and the other fields are the state expected
// after one poll. A pointer of {0, 0} means that the events left it alone.
struct EventCase {
    const char* name;
    std::function<void()> push;
    glm::vec2 pointer;
    bool pressed, held, released, back, quit;
    std::string text;
    int backspaces;
};

// A press and release within one frame must report both edges and end not held, so a quick tap
// isn't lost. A repeated escape is ignored while a repeated backspace counts, so a held backspace
// goes on deleting.
TEST_F(WindowInput, EachFramesEventsBecomeInputStateAndWindowEvents) {
    const EventCase cases[] = {
        {"left press", [] { Button(10, 20, true); }, {10, 20}, true, true, false, false, false, "", 0},
        {"press and release in one frame", [] { Button(10, 20, true); Button(12, 22, false); },
         {12, 22}, true, false, true, false, false, "", 0},
        {"other buttons are not the pointer", [] { Button(10, 20, true, SDL_BUTTON_RIGHT); },
         {0, 0}, false, false, false, false, false, "", 0},
        {"motion moves the pointer", [] { Motion(5, 6); }, {5, 6}, false, false, false, false, false, "", 0},
        {"escape is back", [] { Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE); }, {0, 0}, false, false, false, true, false, "", 0},
        {"android back", [] { Key(SDLK_AC_BACK, SDL_SCANCODE_AC_BACK); }, {0, 0}, false, false, false, true, false, "", 0},
        {"a held escape is no new press", [] { Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true); },
         {0, 0}, false, false, false, false, false, "", 0},
        {"backspaces count with repeats",
         [] { Key(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE); Key(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, true); },
         {0, 0}, false, false, false, false, false, "", 2},
        {"typed text joins up", [] { Text("a"); Text("\xc3\xa9"); }, {0, 0}, false, false, false, false, false, "a\xc3\xa9", 0},
        {"quit", [] { Type(SDL_QUIT); }, {0, 0}, false, false, false, false, true, "", 0},
        {"closing the window", [] { CloseWindow(); }, {0, 0}, false, false, false, false, true, "", 0},
    };
    for (const EventCase& c : cases) {
        // The pointer and the hold carry over between polls, so they are reset here: without it
        // the escape row would see (5, 6) from the motion row. events is not reset, as each poll
        // has to clear it.
        input = {};
        c.push();
        Poll();
        EXPECT_EQ(input.pointer, c.pointer) << c.name;
        EXPECT_EQ(input.pointerPressed, c.pressed) << c.name;
        EXPECT_EQ(input.pointerHeld, c.held) << c.name;
        EXPECT_EQ(events.pointerReleased, c.released) << c.name;
        EXPECT_EQ(input.backKey, c.back) << c.name;
        EXPECT_EQ(events.quit, c.quit) << c.name;
        EXPECT_EQ(events.text, c.text) << c.name;
        EXPECT_EQ(events.backspaces, c.backspaces) << c.name;
    }
}

// The second poll has no new events. The press, back and text go, while the hold and the position
// stay until an event changes them; the release then lasts one frame too.
TEST_F(WindowInput, ThisFrameFlagsClearOnTheNextPollWhileHoldAndPointerStay) {
    Button(30, 40, true);
    Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    Text("x");
    Poll();
    ASSERT_TRUE(input.pointerPressed && input.backKey);
    Poll();
    EXPECT_FALSE(input.pointerPressed);
    EXPECT_FALSE(input.backKey);
    EXPECT_TRUE(input.pointerHeld);
    EXPECT_EQ(input.pointer, glm::vec2(30, 40));
    EXPECT_EQ(events.text, "");
    Button(30, 40, false);
    Poll();
    EXPECT_TRUE(events.pointerReleased);
    Poll();
    EXPECT_FALSE(events.pointerReleased);
}

// The injected press and release each go through a poll, so they must set the same fields as mouse
// events, position included.
TEST_F(WindowInput, InjectedPointerActionsArriveLikeRealOnes) {
    window->InjectPointer({120, 300}, true);
    Poll();
    EXPECT_EQ(input.pointer, glm::vec2(120, 300));
    EXPECT_TRUE(input.pointerPressed);
    EXPECT_TRUE(input.pointerHeld);
    window->InjectPointer({125, 310}, false);
    Poll();
    EXPECT_EQ(input.pointer, glm::vec2(125, 310));
    EXPECT_FALSE(input.pointerHeld);
    EXPECT_TRUE(events.pointerReleased);
}

// Two drops in one frame leave the later path, with its space intact. The next poll clears it, so
// a file is handed over once.
TEST_F(WindowInput, ADroppedFileIsTheLastOneOfItsFrame) {
    window->InjectDrop("/tmp/first.png");
    window->InjectDrop("/tmp/my skins/second.png");
    Poll();
    EXPECT_EQ(events.droppedFile, "/tmp/my skins/second.png");
    Poll();
    EXPECT_EQ(events.droppedFile, std::nullopt);
}

}  // namespace
}  // namespace dl::gltest
