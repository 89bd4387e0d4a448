// Scripted runs of the program: script errors, dumps, screenshots, and the
// animation preview driven the way a user drives it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Script.h"
#include "platform/RecordRing.h"
#include "tests/support/PngFiles.h"
#include "tests/support/Program.h"
#include "tests/support/TempDir.h"

namespace dl {
namespace {

using nlohmann::json;
using testkit::RunDressloft;
using testkit::TempDir;

TEST(ScriptParse, AcceptsEveryCommandAndSkipsCommentsAndBlankLines) {
    auto s = ParseScript(
        "# a comment\n\nwait 0.5\nframes 3\nclick 10 20.5\nclick-handler Go\nhold-handler Go\n"
        "release-handler Go\nkey back\ntype hello  world\nscreenshot a.png\ndump -\r\n");
    ASSERT_TRUE(s.ok()) << s.error().message;
    ASSERT_EQ(s->size(), 10u);
    EXPECT_EQ(s.value()[0].line, 3);
    EXPECT_EQ(s.value()[0].number, 0.5);
    EXPECT_EQ(s.value()[2].y, 20.5f);
    // The two spaces inside the typed text survive; only the gap after the command word is
    // dropped.
    EXPECT_EQ(s.value()[7].args[0], "hello  world");
    // The script's last line ends in a carriage return and a newline, and neither may become part
    // of the argument.
    EXPECT_EQ(s.value()[9].args[0], "-");
}

TEST(ScriptParse, WaitForKeepsTheWholeTextAndHandlersTakeAnArgument) {
    auto s = ParseScript("wait-for   Report Sent!  12.5\nclick-handler ButtonFavoriteSkinPresssed 3\n");
    ASSERT_TRUE(s.ok()) << s.error().message;
    // The last word is the time-out and all before it is the text. The blanks around the text are
    // trimmed, but the one inside it stays.
    EXPECT_EQ(s.value()[0].args[0], "Report Sent!");
    EXPECT_EQ(s.value()[0].number, 12.5);
    // The argument is kept twice: as written among the words, and as a number.
    EXPECT_EQ(s.value()[1].args, (std::vector<std::string>{"ButtonFavoriteSkinPresssed", "3"}));
    EXPECT_EQ(s.value()[1].number, 3);
}

TEST(ScriptParse, DropKeepsTheWholePath) {
    auto s = ParseScript("drop   /tmp/my skins/Steve.png\n");
    ASSERT_TRUE(s.ok()) << s.error().message;
    // The path holds a space, yet it must arrive as one argument and not as two words.
    EXPECT_EQ(s.value()[0].args, std::vector<std::string>{"/tmp/my skins/Steve.png"});
}

TEST(ScriptParse, LinesOfAnyBlanksAreSkippedAndBoundsAreInclusive) {
    auto s = ParseScript(
        "\v\n\f\n\r\r\n \t\v\f\r\n#\n"
        "wait 86400\nframes 10000000\ntap-figure 2147483647\nclick -1000000 1000000\n"
        "wait-for\vDone\f86400\r\n");
    ASSERT_TRUE(s.ok()) << s.error().message;
    ASSERT_EQ(s->size(), 5u);
    EXPECT_EQ(s.value()[0].line, 6);
    EXPECT_EQ(s.value()[0].number, 86400);
    EXPECT_EQ(s.value()[1].number, 10000000);
    // This is the largest 32-bit signed integer. The number is held as a double, which represents
    // it exactly.
    EXPECT_EQ(s.value()[2].number, 2147483647.0);
    EXPECT_EQ(s.value()[3].x, -1000000.0f);
    // Vertical tab and form feed part the words here just as spaces would.
    EXPECT_EQ(s.value()[4].args[0], "Done");
    EXPECT_EQ(s.value()[4].number, 86400);
}

TEST(ScriptParse, ErrorsNameTheLine) {
    // Each script breaks one rule, and its message is the start or a part of the full error, so a
    // case may stop before the message does. Several numbers lie just past a limit that the test
    // above accepts: 86400 seconds passes and 86400.5 does not, 10000000 frames pass and 10000001
    // do not, slot 2147483647 passes and 2147483648 does not. "wait-for 5" fails because its only
    // word cannot be both text and time-out.
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"frames 2\nfly away\n", "line 2: unknown command 'fly'"},
        {"wait\n", "line 1: wait needs one number"},
        {"wait -1\n", "line 1: wait needs one number"},
        {"frames 1.5\n", "line 1: frames needs a whole number"},
        {"\nclick 1\n", "line 2: click needs X and Y"},
        {"click a b\n", "line 1: click needs X and Y"},
        {"key home\n", "line 1: key takes one key name: back"},
        {"type   \n", "line 1: type needs some text"},
        {"drop \t\n", "line 1: drop needs a file path"},
        {"dump\n", "line 1: dump needs one argument"},
        {"tap-figure -1\n", "line 1: tap-figure needs a slot number"},
        {"tap-figure 1.5\n", "line 1: tap-figure needs a slot number"},
        {"click-handler Pick 1.5\n", "line 1: click-handler needs a handler name and an optional whole-number"},
        {"click-handler Pick 1 2\n", "line 1: click-handler needs a handler name"},
        {"click-handler Pick 9999999999\n", "line 1: click-handler needs a handler name"},
        {"wait-for 5\n", "line 1: wait-for needs a text and a time-out"},
        {"wait-for Report Sent! soon\n", "line 1: wait-for needs a text and a time-out"},
        {"wait-for Done 0\n", "line 1: wait-for needs a text and a time-out"},
        // Numbers beyond what runs them.
        {"wait 1e300\n", "line 1: wait needs one number"},
        {"wait 86400.5\n", "line 1: wait needs one number"},
        {"wait nan\n", "line 1: wait needs one number"},
        {"wait-real 1e300\n", "line 1: wait-real needs one number"},
        {"wait-for Done 86401\n", "line 1: wait-for needs a text and a time-out"},
        {"wait-for Done inf\n", "line 1: wait-for needs a text and a time-out"},
        {"frames 1e300\n", "line 1: frames needs a whole number"},
        {"frames 10000001\n", "line 1: frames needs a whole number"},
        {"tap-figure 2147483648\n", "line 1: tap-figure needs a slot number"},
        {"tap-figure 1e300\n", "line 1: tap-figure needs a slot number"},
        {"click 1e300 0\n", "line 1: click needs X and Y"},
        {"click 0 -1000001\n", "line 1: click needs X and Y"},
        {"drag 0 0 0 1e39\n", "line 1: drag needs X1 Y1 X2 Y2"},
        {"click-handler Pick -2147483648\n", "line 1: click-handler needs a handler name"},
        // Blanks that are not spaces still separate words.
        {"\v\nwait\f\n", "line 2: wait needs one number"},
        {"type\v\r\n", "line 1: type needs some text"},
        {"wait-for\vDone\v0\n", "line 1: wait-for needs a text and a time-out"},
    };
    for (const auto& c : cases) {
        auto s = ParseScript(c.script);
        ASSERT_FALSE(s.ok()) << c.script;
        // A substring test, so that wording after the listed part can change without touching the
        // table.
        EXPECT_NE(s.error().message.find(c.message), std::string::npos) << s.error().message;
    }
}

// Fixture for runs of the whole program. The script, data, configuration, cache and every dump
// share one temporary directory, and the fixed seed gives each run the same random start.
class ScriptedRun : public ::testing::Test {
protected:
    // Every call overwrites the same file, so a test that runs several scripts must finish one
    // before it writes the next.
    std::string WriteScript(const std::string& text) {
        const auto path = dir_ / "script.txt";
        testkit::WriteTextFile(path, text);
        return path.string();
    }
    testkit::ProgramRun Run(const std::string& script, std::vector<std::string> extra = {}) {
        std::vector<std::string> words = {"--data-dir", (dir_ / "data").string(), "--seed", "7",
                                          "--script", WriteScript(script)};
        // The extra words follow the common ones, so a test can choose its scene and drawing mode
        // without repeating the rest.
        words.insert(words.end(), extra.begin(), extra.end());
        return RunDressloft(words, {"XDG_CONFIG_HOME=" + (dir_ / "config").string(),
                                    "XDG_DATA_HOME=" + (dir_ / "xdg-data").string(),
                                    "XDG_CACHE_HOME=" + (dir_ / "cache").string()});
    }
    json ReadJson(const std::string& name) {
        std::ifstream in(dir_ / name);
        // Bad or absent JSON yields a discarded value and no exception; the checks on its contents
        // then fail.
        return json::parse(in, nullptr, false);
    }
    TempDir dir_{"dl-script"};
};

TEST_F(ScriptedRun, ARuntimeErrorStopsWithTheLineAndStatusTwo) {
    auto r = Run("frames 2\nclick-handler NoSuchHandler\nframes 1\n", {"--no-draw", "--scene", "Preview"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line 2: no active button is bound to NoSuchHandler"), std::string::npos)
        << r.err;
}

TEST_F(ScriptedRun, AnOutOfRangeOrBlankLineIsAParseErrorOfItsLine) {
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"frames 1\n\v\n\r\r\nwait 1e300\n", "line 4: wait needs one number"},
        {"frames 1\ntap-figure 2147483648\n", "line 2: tap-figure needs a slot number"},
    };
    for (const auto& c : cases) {
        auto r = Run(c.script, {"--no-draw", "--scene", "Preview"});
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST_F(ScriptedRun, TapFigureNeedsAMainController) {
    // The slot number is valid, so this is an error of the running scene and not of the parser:
    // Figures has no controller to pass the tap to.
    auto r = Run("tap-figure 0\n", {"--no-draw", "--scene", "Figures"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line 1: tap-figure: this scene has no main controller"), std::string::npos)
        << r.err;
}

TEST_F(ScriptedRun, ScreenshotWithoutDrawingIsAClearError) {
    auto r = Run("screenshot " + (dir_ / "s.png").string() + "\n", {"--no-draw", "--scene", "Preview"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line 1: screenshot: nothing is drawn"), std::string::npos) << r.err;
    // The refused command must not leave an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "s.png"));
}

TEST_F(ScriptedRun, AMissingSceneOrScriptFailsToStart) {
    EXPECT_EQ(RunDressloft({"--no-draw", "--scene", "Nowhere", "--data-dir", (dir_ / "d").string()}).status, 2);
    // The message has to name the script that could not be opened, or the user could not tell
    // which path was wrong.
    auto r = RunDressloft({"--no-draw", "--script", (dir_ / "none.txt").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("none.txt"), std::string::npos);
}

TEST_F(ScriptedRun, DumpDescribesTheSceneAndTheScriptEndsWithStatusZero) {
    auto r = Run("wait 0.5\ndump " + (dir_ / "d.json").string() + "\n", {"--no-draw", "--scene", "Preview"});
    ASSERT_EQ(r.status, 0) << r.err;
    json d = ReadJson("d.json");
    // Stops here when the dump is missing or broken, before the lookups below run on a value that
    // is no object.
    ASSERT_TRUE(d.is_object());
    EXPECT_EQ(d["scene"], "Preview");
    // A wait ends between two frames and not at an exact instant; the tolerance of 0.02 s has room
    // for a frame of 1/60 s, about 0.0167 s.
    EXPECT_NEAR(d["time"].get<double>(), 0.5, 0.02);
    EXPECT_EQ(d["objects"]["Figure"]["activeInHierarchy"], true);
    EXPECT_EQ(d["objects"]["Main Camera"]["position"].size(), 3u);
    EXPECT_EQ(d["texts"]["Canvas/Title"], "Animations");
    EXPECT_EQ(d["objects"]["Canvas/Title"]["rect"].size(), 4u);
    EXPECT_FALSE(d["objects"]["Figure"].contains("rect")) << "no UI element";
    EXPECT_TRUE(d["banner"].is_null()) << "no banner view in this scene";
    EXPECT_EQ(d["components"]["Main Camera#Blue_CameraControll"]["new_Position"], "Figure");
    EXPECT_EQ(d["components"]["Figure#CubeDude"]["skinName"], "Skins/0");
    EXPECT_FALSE(d["components"].contains("Figure#MeshRenderer"));  // platform classes stay out
    EXPECT_EQ(d["animators"]["Figure"]["clip"], "Idle");
    EXPECT_TRUE(d["log"].is_array());
    EXPECT_EQ(d["opened"], json::array());
    EXPECT_EQ(d["sounds"], json::array());
    // Zero drops mean that the lists in the dump are complete, so the empty ones above are really
    // empty and have not merely lost their entries.
    for (const char* dropped : {"soundsDropped", "openedDropped", "sharedDropped", "permissionRequestsDropped",
                                "logDropped"}) {
        EXPECT_EQ(d[dropped], 0) << dropped;
    }
}

TEST_F(ScriptedRun, EveryPreviewButtonSetsItsParameter) {
    // The list is laid out in GUI units of the scene's 300x320 reference,
    // shown in a 540x960 window; drags scroll it a block of ten at a time.
    // Every other click lands at the foot of its row, where the buttons
    // meet: no row has a dead strip.
    const float scale = 540.0f / 300.0f;
    // One script presses all 39 buttons and dumps after each press, so that the slow part,
    // starting the program, happens once. The dumps are compared after the run has ended.
    std::string script = "frames 2\n";
    for (int k = 0; k < 39; ++k) {
        const int block = k / 10;
        if (k % 10 == 0 && block > 0) {
            // The drag goes up from 290 to 40, which is 250 GUI units or ten rows of 25. It comes
            // before the first click of each block but the first.
            script += "drag 100 " + std::to_string(290 * scale) + " 100 " + std::to_string(40 * scale) + "\n";
        }
        // The list is 39 rows of 25, or 975 units, seen through a view 280 high, so it cannot
        // scroll past 695. Blocks 0 to 2 sit at 0, 250 and 500; block 3 would need 750 and stops
        // at 695.
        const float scroll = std::min(250.0f * block, 975.0f - 280.0f);
        // The list starts 20 units down. Row 1 is clicked at 20 + 25 + 23.5 = 68.5 units, about
        // 123 pixels after scaling; row 38 at 20 + 950 - 695 + 10 = 285, still inside the view,
        // which ends at 300.
        const float y = 20 + (25.0f * k - scroll + (k % 2 == 0 ? 10.0f : 23.5f));
        script += "click " + std::to_string(85 * scale) + " " + std::to_string(y * scale) + "\n";
        // The press lands in the GUI pass, after the animator's update: the
        // clip starts in the next frame.
        script += "frames 1\ndump " + (dir_ / ("d" + std::to_string(k) + ".json")).string() + "\n";
    }
    auto r = Run(script, {"--no-draw", "--scene", "Preview"});
    ASSERT_EQ(r.status, 0) << r.err;
    // In the order of the buttons on screen: entry k is compared with the dump written after click
    // k, so a new button needs its name at the same place here and the counts of 39 and 975
    // raised.
    static constexpr const char* kNames[] = {
        "Attack_01", "Attack_02", "Attack_03", "Attack_04", "Attack_05", "Attack_06", "Attack_07",
        "Attack_08", "Attack_09", "Attack_10", "Attack_11", "Attack_12", "Attack_13", "Attack_14",
        "Attack_15", "Attack_16", "Attack_17", "Attack_18", "Combo_01", "Combo_02", "Damage_01",
        "Damage_02", "Damage_Left_01", "Damage_Left_02", "Damage_Right_01", "Damage_Right_02",
        "Dash", "Dead_01", "Dead_02", "Dead_03", "Dead_04", "Rolling_Back_01", "Rolling_Back_02",
        "Rolling_Front", "Rolling_Left", "Rolling_Right", "Step_Back", "Step_Left", "Step_Right"};
    for (int k = 0; k < 39; ++k) {
        json d = ReadJson("d" + std::to_string(k) + ".json");
        const json& animator = d["animators"]["Figure"];
        // The parameter shows that the right button was hit; the clip shows that the animator has
        // acted on it.
        EXPECT_EQ(animator["bools"][kNames[k]], true) << kNames[k];
        EXPECT_EQ(animator["clip"], kNames[k]);
    }
}

TEST_F(ScriptedRun, AClickOnAFigureGoesThroughTheTapPathAndNothingElseDoes) {
    // The Figures scene's middle figure stands in the middle of the window;
    // no handler is registered on it, so a tap writes the figure's log line.
    auto r = Run("frames 2\nclick 270 520\ndump " + (dir_ / "on.json").string() +
                     "\nclick 270 100\ndump " + (dir_ / "off.json").string() + "\n",
                 {"--no-draw", "--scene", "Figures"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Exactly one line, so one click is reported as one tap.
    EXPECT_EQ(ReadJson("on.json")["log"], json::array({"Clicked is not registered"}));
    // A dump takes the collected lines with it, so this one holds only what came after the first.
    // The second click, above the figure, added nothing.
    EXPECT_EQ(ReadJson("off.json")["log"], json::array());
}

// A dump keeps the latest lines and says how many older ones it lost.
TEST_F(ScriptedRun, TheDumpKeepsTheLatestLogLinesAndCountsTheDropped) {
    // Read from the class, so that the test follows a change of the capacity.
    constexpr int kCapacity = static_cast<int>(RecordRing<std::string>::CAPACITY);
    // The first dump also empties the log, so the clicks below start filling it from nothing.
    std::string script = "frames 2\ndump " + (dir_ / "start.json").string() + "\n";
    // Each click writes one line, five more than the ring can hold. Were the capacity 100, 105
    // clicks would leave 100 lines and 5 dropped.
    for (int i = 0; i < kCapacity + 5; ++i) script += "click 270 520\n";
    script += "dump " + (dir_ / "full.json").string() + "\nclick 270 520\ndump " + (dir_ / "next.json").string() + "\n";
    auto r = Run(script, {"--no-draw", "--scene", "Figures"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadJson("start.json")["logDropped"], 0);

    const json full = ReadJson("full.json");
    EXPECT_EQ(full["log"], json(std::vector<std::string>(kCapacity, "Clicked is not registered")));
    EXPECT_EQ(full["logDropped"], 5);
    const json next = ReadJson("next.json");
    EXPECT_EQ(next["log"], json::array({"Clicked is not registered"}));
    // The count of dropped lines starts again after each dump, together with the lines themselves.
    EXPECT_EQ(next["logDropped"], 0);
}

TEST_F(ScriptedRun, ConfigurationErrorsStopTheStartWithOneLine) {
    // The program looks for the user's file in a directory of its own below XDG_CONFIG_HOME, which
    // Run() points at the temporary directory.
    std::filesystem::create_directories(dir_ / "config" / "dressloft");
    // Faults come from the three sources of settings: a --set word, a file named by --config, and
    // the user's own file. The message must name the source as well as the setting. The last case
    // is the largest unsigned 64-bit number, which would turn into -1 in a signed one; the message
    // has to show it as it was written.
    struct Case {
        std::vector<std::string> extra;
        std::string userFile;  // the user's config.json; "" for none
        const char* message;
    } cases[] = {
        {{"--set", "nope=1"}, "", "--set nope=1: unknown setting 'nope'"},
        {{"--config", (dir_ / "missing.json").string()}, "", "missing.json: no such file"},
        {{}, R"({"privacy_page": 7})", "config.json: 'privacy_page' must be a string"},
        {{}, "{broken", "config.json: not valid JSON"},
        {{"--set", "house_ads_save_fill=101"}, "",
         "--set house_ads_save_fill=101: 'house_ads_save_fill' must be a whole number from 0 to 100, got 101"},
        {{"--set", "house_ads_banner_latency_ms=-1"}, "", "'house_ads_banner_latency_ms' must be a whole number from 0 to 60000"},
        {{}, R"({"house_ads_video_latency_ms": 18446744073709551615})",
         "config.json: 'house_ads_video_latency_ms' must be a whole number from 0 to 60000, got 18446744073709551615"},
    };
    for (const auto& c : cases) {
        const auto user = dir_ / "config" / "dressloft" / "config.json";
        // Removes the previous case's file, because a broken one left in place would make the
        // cases without a user file fail for the wrong reason. Removing a file that does not exist
        // is no error.
        std::filesystem::remove(user);
        if (!c.userFile.empty()) testkit::WriteTextFile(user, c.userFile);
        std::vector<std::string> extra = {"--no-draw", "--scene", "Preview"};
        extra.insert(extra.end(), c.extra.begin(), c.extra.end());
        auto r = Run("frames 1\n", extra);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // One newline means one line of output: the error is reported once and nothing else is
        // printed with it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // A valid user file and a later --set both take.
    testkit::WriteTextFile(dir_ / "config" / "dressloft" / "config.json",
                           R"({"privacy_page": "https://user.test"})");
    EXPECT_EQ(Run("frames 1\n", {"--no-draw", "--scene", "Preview", "--set", "privacy_page=https://x.test"}).status, 0);
}

TEST_F(ScriptedRun, AHeadlessRunDrawsTheSceneOffscreen) {
    const auto shot = dir_ / "preview.png";
    // Mesa's driver keeps memory until the process ends; that is not ours.
    auto r = RunDressloft({"--headless", "--scene", "Preview", "--window", "540x960", "--data-dir",
                           (dir_ / "data").string(), "--script",
                           WriteScript("frames 10\nscreenshot " + shot.string() + "\n")},
                          {"XDG_CONFIG_HOME=" + (dir_ / "config").string(), "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The image is decoded again, so the checks cover the written file and not just the exit
    // status.
    auto png = testkit::DecodePngFile(shot);
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(png->width(), 540);
    EXPECT_EQ(png->height(), 960);
    // Sky at the top right, grass at the bottom, the list's panel at the top left.
    const Color32 sky = png->GetPixel(520, 900);
    // Rows count from the bottom here: y = 40 is near the lower edge and y = 900 near the top of
    // the 960.
    const Color32 grass = png->GetPixel(270, 40);
    // Channels are compared with each other and not with fixed colours, so small differences in
    // shading between drivers do not matter.
    EXPECT_GT(sky.b, sky.r);
    EXPECT_GT(grass.g, grass.b);
    // The panel covers the sky at this point, so an equal colour would mean that the interface was
    // not drawn.
    EXPECT_NE(png->GetPixel(60, 700), sky);
}

TEST_F(ScriptedRun, TheMainSceneStartsCleanAndATappedFigureOpensItsSkin) {
    auto r = Run("wait 1.5\ndump " + (dir_ / "start.json").string() +
                     "\nclick-handler ButtonNextPressed\ntap-figure 4\nframes 2\ndump " +
                     (dir_ / "open.json").string() + "\nclick-handler ButtonHomePressed\nframes 1\ndump " +
                     (dir_ / "home.json").string() + "\n",
                 {"--no-draw", "--scene", "Main", "--ads", "none"});
    ASSERT_EQ(r.status, 0) << r.err;
    json start = ReadJson("start.json");
    EXPECT_EQ(start["scene"], "Main");
    json appLog = json::array();  // the ad SDK's own lines aside
    for (const auto& line : start["log"]) {
        // rfind with position 0 can match only at the very start, so this keeps the lines that do
        // not begin with the prefix.
        if (line.get<std::string>().rfind("house ads:", 0) != 0) appLog.push_back(line);
    }
    // The whole list is compared, so any extra warning at the start of the scene fails the test.
    EXPECT_EQ(appLog, json::array({"Start asking for permission."}))
        << "the main scene must load and start without a complaint";
    EXPECT_EQ(start["ads"]["interstitials"].size(), 2u);
    EXPECT_EQ(start["permissionRequests"], json::array()) << "the storage root is writable";
    EXPECT_EQ(start["components"]["Manager#SceneMainManager"]["pageSize"], 9);
    EXPECT_EQ(start["texts"]["Canvas/PanelIndex/HeroLabel"], "HERO 9");
    // The banner failed to load, and its strip along the bottom stays kept;
    // the page row stands just above it.
    EXPECT_EQ(start["banner"], json({{"rect", {0, 875.625, 540, 84.375}}, {"shown", false}}));
    // The button ends at 805 + 55 = 860, and the strip begins at 875.625 and runs 84.375 down to
    // the window's edge at 960. That leaves a gap of about 15.6 pixels.
    EXPECT_EQ(start["objects"]["Canvas/PanelIndex/ButtonNext"]["rect"], json({276, 805, 120, 55}));
    EXPECT_EQ(start["objects"]["Canvas/PanelIndex/ButtonNext/Label"]["textPixels"], 26);
    EXPECT_FALSE(start["objects"]["Canvas/PanelSave"].contains("rect")) << "not on screen";

    json open = ReadJson("open.json");
    // Pages count from 0 and hold 9 figures, so one press of Next and slot 4 give 1 * 9 + 4 = 13.
    // The label below counts from 1 and therefore reads 14.
    EXPECT_EQ(open["components"]["Manager#SceneMainManager"]["currentSkinId"], 13);  // page 1, slot 4
    EXPECT_EQ(open["texts"]["Showcase/NumberCanvas/Number"], "# 14");
    EXPECT_EQ(open["objects"]["Canvas/PanelShow"]["active"], true);
    EXPECT_EQ(open["objects"]["Canvas/PanelIndex"]["active"], false);

    json home = ReadJson("home.json");
    // Home must undo both halves of the opening: the index panel returns and the showcase goes.
    EXPECT_EQ(home["objects"]["Canvas/PanelIndex"]["active"], true);
    EXPECT_EQ(home["objects"]["Showcase"]["active"], false);
}

TEST_F(ScriptedRun, TheDumpGivesEachShownFigureItsScreenRectangle) {
    auto r = Run("wait 0.5\ndump " + (dir_ / "page.json").string() + "\ntap-figure 2\nframes 2\ndump " +
                     (dir_ / "skin.json").string() + "\n",
                 {"--no-draw", "--scene", "Main", "--ads", "none", "--window", "720x1280"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The array and size tests come first, so that a null or short rectangle gives false before
    // any element is read. The bounds are those of the 720x1280 window asked for above.
    auto inside = [](const json& rect) {
        return rect.is_array() && rect.size() == 4 && rect[0] >= 0 && rect[1] >= 0 && rect[2] > 0 &&
               rect[3] > 0 && rect[0].get<float>() + rect[2].get<float>() <= 720 &&
               rect[1].get<float>() + rect[3].get<float>() <= 1280;
    };
    json page = ReadJson("page.json")["figures"];
    EXPECT_TRUE(page["showcase"].is_null());
    // Nine grid figures and the "showcase" entry, which is present but null while the page is
    // shown.
    ASSERT_EQ(page.size(), 10u) << page.dump();
    for (int slot = 0; slot < 9; ++slot) {
        const json& figure = page["Grid/Figure" + std::to_string(slot)];
        EXPECT_EQ(figure["slot"], slot);
        EXPECT_TRUE(inside(figure["rect"])) << figure.dump();
    }
    // The back row's left figure is slot 0: reading order.
    EXPECT_LT(page["Grid/Figure0"]["rect"][1], page["Grid/Figure8"]["rect"][1]);
    // Slots 0 and 2 are compared for left and right, slots 0 and 8 for top and bottom; y grows
    // downwards, so the smaller value is the higher figure.
    EXPECT_LT(page["Grid/Figure0"]["rect"][0], page["Grid/Figure2"]["rect"][0]);

    json skin = ReadJson("skin.json");
    // Still on page 0, so the skin is 0 * 9 + 2.
    EXPECT_EQ(skin["components"]["Manager#SceneMainManager"]["currentSkinId"], 2) << "the tap hit slot 2";
    const json& shown = skin["figures"]["showcase"];
    EXPECT_EQ(shown["path"], "Showcase");
    EXPECT_TRUE(inside(shown["rect"])) << shown.dump();
    // The opened figure has to fill at least 0.55 of the height, which is 704 of 1280 pixels.
    EXPECT_GE(shown["rect"][3].get<float>(), 0.55f * 1280);
    // Only the "showcase" entry is left; a grid figure still listed would make the count larger.
    EXPECT_EQ(skin["figures"].size(), 1u) << "the page's figures are hidden in the skin view";
}

}  // namespace
}  // namespace dl
