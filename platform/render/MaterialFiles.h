#pragma once
// Materials shipped as files, "Materials/<name>.json", for the looks a scene names rather than
// builds (the boards' banners):
//   {"colors": {"_Color": "#RRGGBB" or "#RRGGBBAA"}, "textures": {"_MainTex": "Banners"},
//    "placements": {"_MainTex": {"offset": [u, v], "scale": [u, v]}}, "floats": {"_Name": 0.5}}
// Every section is optional. A value that does not read is skipped with one log line naming it,
// and the rest of the file still applies.

#include <string_view>

namespace platform {

class Material;
class Resources;

// Whether the shipped file exists.
bool HasMaterialFile(const Resources& resources, std::string_view name);
// Applies the shipped file to `material`; false, with a log line, when it is missing or is not a
// JSON object.
bool ReadMaterialFile(Resources& resources, std::string_view name, Material& material);

}  // namespace platform
