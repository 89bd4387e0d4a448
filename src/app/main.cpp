// dressloft: the program's entry point. Picks the backends, reads the
// options and runs either a skin command or the frame loop.

#include <iostream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/SkinCommands.h"
#include "platform/ComponentClass.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ResourceStore.h"
#include "platform/SettingsStore.h"
#include "skin/SkinClasses.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto options = dl::ParseOptions(args, argv[0]);
    if (!options) {
        std::cerr << options.error().message << "\n" << dl::USAGE << "\n";
        return 2;
    }
    const dl::Options& o = options.value();
    if (o.help) {
        std::cout << dl::USAGE << "\n";
        return 0;
    }

    dl::ResourceStore resources(o.assetsDir);
    if (o.skinCommand) return dl::RunSkinCommand(o.skinArgs, resources, std::cout, std::cerr);

    dl::Log log;
    dl::SettingsStore settings(dl::SettingsFile(o.dataDir), log);
    dl::ComponentRegistry registry;
    dl::RegisterPlatformClasses(registry);
    dl::RegisterSkinClasses(registry);
    dl::Engine engine({log, resources, settings, registry, o.assetsDir});
    if (auto st = engine.LoadSceneNow(o.scene); !st) {
        std::cerr << st.error().message << "\n";
        return 2;
    }
    long frame = 0;
    for (; frame < o.frames && !engine.quitRequested(); ++frame) engine.RunFrame(o.fixedDt);
    std::cout << "ran " << frame << " frames of scene " << engine.scene()->name() << "\n";
    return 0;
}
