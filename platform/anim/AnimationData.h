#pragma once
// What the clip and controller readers share: where the files lie, and a reader that keeps the
// spot it is at ("clips.Run.pose.LeftFoot") so that the first fault is reported as one line naming
// the file and the spot.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/JsonTree.h"

namespace platform::anim {

inline std::string ClipSetFile(std::string_view set) {
  return "Animation/Clips/" + std::string(set) + ".json";
}
inline std::string ControllerFile(std::string_view name) {
  return "Animation/Controllers/" + std::string(name) + ".json";
}
inline constexpr std::string_view kHandlersFile = "Animation/Handlers.json";

// A number as a message shows it.
std::string Text(float number);

class DataReader {
 public:
  // The first fault goes into `problem`.
  DataReader(std::string file, std::string& problem) : file_(std::move(file)), problem_(problem) {}

  // Keeps a key on the spot for as long as it lives.
  class Spot {
   public:
    Spot(std::vector<std::string>& path, std::string_view key) : path_(path) { path_.emplace_back(key); }
    ~Spot() { path_.pop_back(); }
    Spot(const Spot&) = delete;
    Spot& operator=(const Spot&) = delete;

   private:
    std::vector<std::string>& path_;
  };
  [[nodiscard]] Spot At(std::string_view key) { return Spot(path_, key); }

  std::optional<JsonTree> Parse(std::string_view text);
  // False, always, so that a check can end with `return reader.Fail(...)`.
  bool Fail(std::string_view why);
  bool Number(const JsonTree::Value& value, float& out);
  // An array of exactly N finite numbers.
  template <std::size_t N>
  bool Numbers(const JsonTree::Value& value, std::array<float, N>& out) {
    if (!value.IsArray() || value.Size() != N)
      return Fail("wants an array of " + std::to_string(N) + " numbers");
    std::size_t i = 0;
    for (JsonTree::Value part : value) {
      if (!Number(part, out[i++])) return false;
    }
    return true;
  }

 private:
  std::string file_;
  std::string& problem_;
  std::vector<std::string> path_;
};

}  // namespace platform::anim
