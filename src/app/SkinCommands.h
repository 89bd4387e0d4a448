#pragma once
// `dressloft skin …`: the skin model's operations on PNG files.
//
//   skin convert IN OUT   the 64x64 skin the showcase figure ends up holding
//                         for IN (a legacy 64x32 skin converted over the
//                         shipped empty template, a 64x64 skin unchanged)
//   skin flatten IN OUT   the catalogue figure's display texture of a 64x64 IN
//   skin face IN OUT      the 8x8 front of the head of a 64x64 or 64x32 skin
//   skin info IN          size, layout and whether the second layer is used
//   skin pack [--slim|--classic] OUT IN...
//                         a Bedrock skin pack (.mcpack) of up to 100 64x64
//                         or 64x32 skins, each slim or classic as its texels
//                         tell (skin::ArmModelOf) or as the option forces
//                         (a 64x32 skin cannot be slim), named after its file
//
// Output is 8-bit RGBA PNG (a zip of them for pack), written whole or not at
// all. Bad input prints one line naming the file and the reason and yields
// exit status 2.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace dl {

class ResourceStore;

// `args` are the words after "skin". Returns the exit status.
int RunSkinCommand(const std::vector<std::string>& args, ResourceStore& resources,
                   std::ostream& out, std::ostream& err);

}  // namespace dl
