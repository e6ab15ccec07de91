#pragma once
// The game's vector images through SDL2_image: svg files of the data folder ("Icons/Moneda" is
// data/Icons/Moneda.svg), each read once and rasterised at whatever size a sprite is drawn, so
// icons stay sharp at any density. A missing or broken file is reported once and draws as
// nothing.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/backends/SpriteRasterizer.h"

namespace platform {

class SvgImages final : public VectorPainter {
 public:
  // Reads through the installed resources; without them every image is missing.
  RgbaImage PaintVector(std::string_view file, int width, int height) const override;

 private:
  const std::string* Source(std::string_view file) const;
  void Report(std::string_view file, const std::string& why) const;

  mutable std::map<std::string, std::optional<std::string>, std::less<>> sources_;
  mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace platform
