// dressloft: the program's entry point. Reads the options and runs either a
// skin command or the app.

#include <iostream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/RunApp.h"
#include "app/SkinCommands.h"
#include "platform/ResourceStore.h"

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
    if (o.skinCommand) {
        dl::ResourceStore resources(o.assetsDir);
        return dl::RunSkinCommand(o.skinArgs, resources, std::cout, std::cerr);
    }
    return dl::RunApp(o);
}
