// animgen OUTDIR: writes the figure's animator controller,
// OUTDIR/animations/Figure.json. Runs on every clean build and must write
// the same bytes every time.

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "Moves.h"
#include "platform/Files.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: animgen OUTDIR\n");
        return 2;
    }
    const fs::path dir = fs::path(argv[1]) / "animations";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "animgen: %s: cannot create folder: %s\n", dir.string().c_str(),
                     ec.message().c_str());
        return 2;
    }
    const dl::AnimatorController controller = animgen::FigureController();
    const std::string text = dl::SerializeAnimatorController(controller);
    // What the app will read must be what was meant: a clip that does not
    // survive the round trip fails the build.
    auto back = dl::ParseAnimatorController(text);
    if (!back || !(back.value() == controller)) {
        std::fprintf(stderr, "animgen: the controller does not read back as written%s%s\n",
                     back ? "" : ": ", back ? "" : back.error().message.c_str());
        return 2;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (auto st = dl::WriteFileAtomic(dir / "Figure.json", {bytes, text.size()}, dl::WriteSync::Unsynced); !st) {
        std::fprintf(stderr, "animgen: %s\n", st.error().message.c_str());
        return 2;
    }
    return 0;
}
