// fuzz_parsers: feeds arbitrary text to every parser of text from outside
// the program, each through the path that text takes in the program. The
// first byte picks the parser, the rest is its input:
//
//   's'  the settings file: SettingsStore reads it from disk, saves, reads again
//   'f'  the favourites string "favorited_ids": FavoriteManager reads it,
//        then adds and removes an id through the store
//   'c'  configuration: NUL-separated parts, the defaults file, a --config
//        file (an empty part: none) and --set assignments, through LoadAppConfig
//   'a'  an automation script: ParseScript
//   'o'  the command line: NUL-separated words, through ParseOptions
//
// Any other first byte picks by its value mod 5, in that order. Besides "no
// crash, no leak, no undefined behaviour", each path checks what its header
// promises and aborts when a promise is broken.
//
//   fuzz_parsers -max_total_time=60 fuzz/corpus/parsers

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppConfig.h"
#include "app/Options.h"
#include "app/Script.h"
#include "favorites/FavoriteManager.h"
#include "platform/SceneObject.h"

#include "FuzzSupport.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Later lines lean on a failed check ending the run: FuzzConfig, for one, reads through the
// iterator d on the line after it is compared with end().
void Expect(bool ok, const char* what) {
    if (!ok) fuzzkit::Broken("fuzz_parsers", what);
}

// One instance serves every run. The members are initialised before the constructor body, so the
// scratch folder already exists when the environment is pointed at it.
struct Harness {
    Harness() {
        // Nothing from the fuzzing machine's environment may reach the parsers.
        for (const char* name : {"DRESSLOFT_ASSETS", "DRESSLOFT_DATA_DIR", "XDG_DATA_HOME"}) {
            ::unsetenv(name);
        }
        ::setenv("XDG_CONFIG_HOME", (scratch / "no-user-config").c_str(), 1);
        ::setenv("HOME", scratch.path().c_str(), 1);
    }

    // The order of these three counts: log is built from sink, so sink has to be declared before
    // it.
    fuzzkit::ScratchDir scratch{"dressloft-fuzz-parsers"};
    std::shared_ptr<fuzzkit::CountingLogSink> sink = std::make_shared<fuzzkit::CountingLogSink>();
    dl::Log log{sink};
};

// The static is built on the first call, so the environment is set before the first parser runs.
// Later inputs reuse the same folder, which is why each path that writes files clears it before it
// returns.
Harness& TheHarness() {
    static Harness harness;
    return harness;
}

void WriteFile(const fs::path& path, std::string_view text) {
    std::error_code ec;
    // The error code is dropped on purpose: if the folder is not there, the stream below fails to
    // open and the check at the end reports it.
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    Expect(static_cast<bool>(out), "the scratch folder takes a file");
}

// The result has at least one part, so parts[0] can be read without a check. Empty text gives one
// empty part, and a NUL at the end gives an empty last part.
std::vector<std::string> SplitAtNul(std::string_view text) {
    std::vector<std::string> parts;
    while (true) {
        const auto nul = text.find('\0');
        parts.emplace_back(text.substr(0, nul));
        if (nul == std::string_view::npos) return parts;
        text.remove_prefix(nul + 1);
    }
}

// ---- The settings file ----

std::map<std::string, dl::SettingsStore::Value> EntryMap(const dl::SettingsStore& s) {
    // A map sorts by key, so two stores compare equal whatever order Entries() gives.
    std::map<std::string, dl::SettingsStore::Value> m;
    for (auto& [key, value] : s.Entries()) m.emplace(key, value);
    return m;
}

void FuzzSettingsFile(Harness& h, std::string_view text) {
    const fs::path file = h.scratch / "settings.json";
    WriteFile(file, text);

    // What the file holds by the header's rules, worked out apart.
    const json doc = json::parse(text.begin(), text.end(), nullptr, false);
    // With exceptions off, text that does not parse comes back as a discarded value. Valid JSON
    // that is not an object, such as [1], counts as corrupt too, and so does an empty file.
    const bool corrupt = doc.is_discarded() || !doc.is_object();
    std::map<std::string, dl::SettingsStore::Value> want;
    if (!corrupt) {
        // Booleans, fractions, nulls, nested values and integers beyond int match no branch. They
        // are missing from the expected entries but do not make the file corrupt.
        for (const auto& [key, value] : doc.items()) {
            if (value.is_string()) {
                want.emplace(key, value.get<std::string>());
            } else if (value.is_number_integer() && !value.is_number_unsigned() &&
                       value.get<std::int64_t>() >= INT_MIN && value.get<std::int64_t>() <= INT_MAX) {
                // The JSON library stores an integer with a minus sign as signed and one without
                // as unsigned, so both forms need a branch: -5 comes here, 5 goes to the next one,
                // and 2147483648 is taken by neither.
                want.emplace(key, static_cast<int>(value.get<std::int64_t>()));
            } else if (value.is_number_unsigned() && value.get<std::uint64_t>() <= INT_MAX) {
                want.emplace(key, static_cast<int>(value.get<std::uint64_t>()));
            }
        }
    }

    dl::SettingsStore store(file, h.log);
    Expect(EntryMap(store) == want, "the store holds exactly the int and string entries of the file");
    Expect(!store.unsaved(), "reading is not a change");
    std::size_t aside = 0;
    for (const auto& e : fs::directory_iterator(h.scratch.path())) {
        // rfind with position 0 is a prefix test. The count is right because the folder was empty
        // before this run, so a leftover from an earlier input would be counted as well.
        if (e.path().filename().string().rfind("settings.json.corrupt-", 0) == 0) ++aside;
    }
    Expect(fs::exists(file) != corrupt, "a corrupt file, and only that, is moved away");
    Expect(aside == (corrupt ? 1u : 0u), "a corrupt file is kept aside");

    Expect(store.Save().ok(), "a store saves into a folder it may write");
    dl::SettingsStore again(file, h.log);
    Expect(EntryMap(again) == want, "a saved store reads back as it was");
    h.scratch.Clear();
}

// ---- The favourites string ----

// A catalogue's size for the store, as the main scene gives it.
constexpr int kSkinCount = 980;

// The parameter is wider than int so that a parsed value can be tested before it is narrowed.
bool InCatalogue(long long id) { return id >= 0 && id < kSkinCount; }

// The ids of the stored string by the header's words: the parts between
// commas that are decimal 32-bit integers and ids of the catalogue, in order.
std::vector<int> DecimalParts(std::string_view text) {
    // For example "5,-3,,007,980" gives 5 and 7: -3 and 980 are decimal but outside the catalogue,
    // and the empty part has no digit.
    std::vector<int> ids;
    while (true) {
        const auto comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        // This is the index of the first digit, 1 after a minus sign. A lone "-" has nothing
        // beyond it and is not decimal, and a plus sign is rejected as a non-digit.
        std::size_t digits = part.size() > 0 && part[0] == '-' ? 1 : 0;
        bool decimal = part.size() > digits;
        long long value = 0;
        for (std::size_t i = digits; decimal && i < part.size(); ++i) {
            if (part[i] < '0' || part[i] > '9') {
                decimal = false;
            } else if (value <= 1LL << 32) {
                // Growth stops once the value has passed 2^32, so a long run of digits cannot
                // overflow. The value is then far outside the catalogue anyway, and the loop goes
                // on so that a later letter still spoils the part.
                value = value * 10 + (part[i] - '0');
            }
        }
        if (decimal && part[0] == '-') value = -value;
        if (decimal && InCatalogue(value)) ids.push_back(static_cast<int>(value));
        if (comma == std::string_view::npos) return ids;
        text.remove_prefix(comma + 1);
    }
}

std::string Joined(const std::vector<int>& ids) {
    std::string s;
    // The comma depends on s being non-empty, so there is none in front: {3, 17} gives "3,17" and
    // an empty list gives an empty string.
    for (int id : ids) s += (s.empty() ? "" : ",") + std::to_string(id);
    return s;
}

void FuzzFavorites(Harness& h, std::string_view input) {
    // The last byte, when there is one, picks the id to add and remove.
    const int id = input.empty() ? 0 : static_cast<unsigned char>(input.back()) * 7 - 900;
    const std::string stored(input.substr(0, input.empty() ? 0 : input.size() - 1));

    dl::SettingsStore settings(h.scratch / "settings.json", h.log);
    fuzzkit::NullServices services(h.log, settings, h.scratch / "assets", h.scratch / "cache");
    dl::Scene scene("Fuzz", services.services);
    auto& favorites = scene.root().CreateChild("Favorites").AddComponent<dl::FavoriteManager>();
    favorites.skinCount = kSkinCount;
    scene.FinishLoading();
    // The string is set after loading has finished, so the list checked below has to reflect a
    // value that arrived late.
    settings.SetString(dl::FavoriteManager::KEY_FAV_IDS, stored);

    const std::vector<int> ids = DecimalParts(stored);
    Expect(favorites.FavoritedSkinIds() == ids, "the list is the decimal parts of the string, in order");
    // Repeated ids count one by one here, because DecimalParts keeps duplicates.
    Expect(favorites.FullCapacity() == (ids.size() >= dl::FavoriteManager::CAPACITY),
           "the list is full from CAPACITY entries on");

    // An id outside the catalogue is written like any other but skipped
    // when the list is read.
    std::vector<int> written = ids;
    written.push_back(id);
    // With stored "5" and id -4 the string becomes "5,-4" while the list stays {5}, hence two
    // expectations.
    const std::vector<int> more = InCatalogue(id) ? written : ids;
    favorites.AddSkinId(id);
    // Nothing in this function calls Save, so a saved store at this point is the addition's doing.
    Expect(!settings.unsaved(), "an addition saves, the first one too");
    Expect(favorites.FavoritedSkinIds() == more, "an added id of the catalogue comes last");
    // The expected string is built from the parsed ids, so an addition also drops unreadable
    // parts: "x,5" plus 3 becomes "5,3".
    Expect(settings.GetString(dl::FavoriteManager::KEY_FAV_IDS, "") == Joined(written),
           "the list is written as decimal ids joined by commas");
    Expect(favorites.SkinIdIsInFavorite(id) == InCatalogue(id), "an added id of the catalogue is a favourite");

    // If the id was already stored, the earlier entry goes and the added one stays: {5, 3, 5}
    // without its first 5 is {3, 5}.
    std::vector<int> fewer = more;
    for (auto it = fewer.begin(); it != fewer.end(); ++it) {
        if (*it == id) {
            fewer.erase(it);
            break;
        }
    }
    favorites.RemoveSkinId(id);
    Expect(favorites.FavoritedSkinIds() == fewer, "a removal takes the first entry of the id");
    Expect(settings.GetString(dl::FavoriteManager::KEY_FAV_IDS, "") == Joined(InCatalogue(id) ? fewer : written),
           "a removal writes the rest joined by commas; an id that is no favourite writes nothing");
    Expect(!settings.unsaved(), "a removal saves");
    h.scratch.Clear();
}

// ---- Configuration ----

void FuzzConfig(Harness& h, std::string_view input) {
    const std::vector<std::string> parts = SplitAtNul(input);
    dl::Options options;
    options.assetsDir = h.scratch / "assets";
    WriteFile(options.assetsDir / "config" / "defaults.json", parts[0]);
    // An empty second part leaves the config file out but still allows assignments after it.
    if (parts.size() > 1 && !parts[1].empty()) {
        options.config = h.scratch / "config.json";
        WriteFile(*options.config, parts[1]);
    }
    if (parts.size() > 2) options.sets.assign(parts.begin() + 2, parts.end());

    auto config = dl::LoadAppConfig(options);
    if (!config) {
        Expect(!config.error().message.empty(), "an error says what went wrong");
        Expect(config.error().message.find('\n') == std::string::npos || input.find('\n') != std::string::npos,
               "an error is one line unless the input held a line break");
        // Both ways out clear the folder; a config file left here would still be there for the
        // next input.
        h.scratch.Clear();
        return;
    }

    // Every key and type is fixed by the defaults.
    const json defaults = json::parse(parts[0], nullptr, false);
    Expect(defaults.is_object(), "a configuration loads only from an object of defaults");
    const json& values = config->values();
    // Equal sizes here and the lookup of each key below together prove that the two key sets are
    // the same.
    Expect(values.size() == defaults.size(), "overrides add no keys");
    for (const auto& [key, value] : values.items()) {
        auto d = defaults.find(key);
        Expect(d != defaults.end(), "every key is one of the defaults");
        // The library has two integer types, so a default of 5 overridden by -5 changes from
        // unsigned to signed. That still counts as the same type.
        Expect(value.type() == d->type() ||
                   (value.is_number_integer() && d->is_number_integer()),
               "every value keeps the type of its default");
        if (value.is_number_integer()) {
            Expect(value.get<long long>() >= INT_MIN && value.get<long long>() <= INT_MAX,
                   "every whole number fits an int");
            Expect(config->GetInt(key) == value.get<long long>(), "GetInt reads the whole number");
        }
        if (value.is_string()) Expect(config->GetString(key) == value.get<std::string>(), "GetString reads it");
        if (value.is_boolean()) Expect(config->GetBool(key) == value.get<bool>(), "GetBool reads it");
    }
    // The last --set of a key wins.
    for (auto it = options.sets.rbegin(); it != options.sets.rend(); ++it) {
        // The first equals sign splits the assignment, so a=b=c sets a to "b=c".
        const auto eq = it->find('=');
        const std::string key = it->substr(0, eq);
        const std::string text = it->substr(eq + 1);
        bool later = false;
        for (auto after = options.sets.rbegin(); after != it; ++after) {
            later = later || after->substr(0, after->find('=')) == key;
        }
        if (later) continue;
        // at() throws for a key that is not there, so an assignment to an unknown key that loaded
        // all the same also ends the run.
        const json& v = values.at(key);
        if (v.is_string()) Expect(v.get<std::string>() == text, "a --set string is taken as written");
        if (v.is_boolean()) Expect((v.get<bool>() ? "true" : "false") == text, "a --set boolean is true or false");
        if (v.is_number_integer()) {
            long long n = 0;
            // from_chars takes neither a plus sign nor leading blanks, and comparing end with the
            // end of the text rejects leftovers as in "12x".
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
            Expect(ec == std::errc() && end == text.data() + text.size() && n == v.get<long long>(),
                   "a --set whole number is taken as written in decimal");
        }
    }
    h.scratch.Clear();
}

// ---- Scripts ----

bool Whole(double v) { return v == std::floor(v); }

void FuzzScript(std::string_view input) {
    const std::string text(input);
    auto parsed = dl::ParseScript(text);
    if (!parsed) {
        const std::string& m = parsed.error().message;
        const auto colon = m.find(": ");
        Expect(m.rfind("line ", 0) == 0 && colon != std::string::npos && colon > 5 &&
                   m.find_first_not_of("0123456789", 5) == colon,
               "an error starts with \"line N: \"");
        return;
    }
    int lastLine = 0;
    for (const dl::ScriptCommand& c : parsed.value()) {
        // The comparison is strict and starts from 0, so lines count from 1 and no two commands
        // share one.
        Expect(c.line > lastLine, "commands come in the order of their lines");
        lastLine = c.line;
        Expect(!c.verb.empty(), "every command has a verb");
        const double n = c.number;
        if (c.verb == "wait" || c.verb == "wait-real") {
            // A NaN fails these comparisons, so it is caught without a test of its own.
            Expect(n >= 0 && n <= 86400, "waits are from 0 to a day");
        } else if (c.verb == "frames") {
            // The range is needed beside Whole, which holds for infinity.
            Expect(n >= 0 && n <= 10'000'000 && Whole(n), "frames are a whole number up to ten million");
        } else if (c.verb == "wait-for") {
            Expect(n > 0 && n <= 86400 && c.args.size() == 1, "a wait-for has a text and a time-out of up to a day");
        } else if (c.verb == "tap-figure") {
            Expect(n >= 0 && n <= INT_MAX && Whole(n), "a slot is an int");
        } else if (c.verb == "click-handler" || c.verb == "hold-handler" || c.verb == "release-handler") {
            // Unlike a slot, a handler's argument may be negative.
            Expect(std::fabs(n) <= INT_MAX && Whole(n) && (c.args.size() == 1 || c.args.size() == 2),
                   "a handler has a name and an int argument");
        } else if (c.verb == "click" || c.verb == "drag") {
            // x2 and y2 are checked for a click as well, so they must hold finite values there
            // too.
            for (float v : {c.x, c.y, c.x2, c.y2}) {
                Expect(std::isfinite(v) && std::fabs(v) <= 1e6f, "window pixels are finite and bounded");
            }
        } else if (c.verb == "type") {
            Expect(c.args.size() == 1 && !c.args[0].empty() && c.args[0].find_first_of(" \t\n\v\f\r") != 0,
                   "type has its text, from its first character that is not a blank");
        } else {
            // Any verb without a branch above lands here, so a new one with another number of
            // arguments needs its own branch.
            Expect(c.args.size() == 1, "the other commands have one argument");
        }
    }
}

// ---- The command line ----

void FuzzOptions(std::string_view input) {
    const std::vector<std::string> args = SplitAtNul(input);
    auto options = dl::ParseOptions(args, "/fuzz/bin/dressloft");
    if (!options) {
        Expect(!options.error().message.empty(), "an error says what went wrong");
        return;
    }
    const dl::Options& o = options.value();
    Expect(o.window.x >= 64 && o.window.x <= 8192 && o.window.y >= 64 && o.window.y <= 8192,
           "a window is 64 to 8192 pixels each way");
    Expect(o.fixedDt > 0 && o.fixedDt <= 1, "a time step is above 0 and at most a second");
    Expect(o.skinCommand || o.skinArgs.empty(), "only a skin command has skin words");
    if (o.skinCommand) {
        const std::size_t rest = o.skinArgs.size();
        // The size test comes first and keeps the index from wrapping below zero. For skin, info,
        // a.png there are two skin words, so args[0] must be "skin" and the last two words must
        // match.
        Expect(rest < args.size() && args[args.size() - rest - 1] == "skin" &&
                   std::equal(o.skinArgs.begin(), o.skinArgs.end(), args.end() - static_cast<std::ptrdiff_t>(rest)),
               "a skin command's words are all the words after \"skin\"");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input has no first byte to pick a parser with.
    if (size == 0) return 0;
    Harness& h = TheHarness();
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The position of a letter is its case number below, so the string and the switch must change
    // together.
    static constexpr std::string_view kKinds = "sfcao";
    const auto pick = kKinds.find(static_cast<char>(data[0]));
    // A letter from the list gives its position, as 'c' gives 2. Another byte gives its remainder:
    // 'A' is 65, so it goes to case 0. The result is 0 to 4, which leaves 4 for the default.
    switch (pick != std::string_view::npos ? pick : data[0] % kKinds.size()) {
        case 0: FuzzSettingsFile(h, input); break;
        case 1: FuzzFavorites(h, input); break;
        case 2: FuzzConfig(h, input); break;
        case 3: FuzzScript(input); break;
        default: FuzzOptions(input); break;
    }
    return 0;
}
