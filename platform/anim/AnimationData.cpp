#include "platform/anim/AnimationData.h"

#include <cmath>

#include "platform/core/Text.h"

namespace platform::anim {

std::string Text(float number) { return text::FormatFloat(number); }

std::optional<JsonTree> DataReader::Parse(std::string_view text) {
  std::string error;
  std::optional<JsonTree> tree = JsonTree::Parse(text, error);
  if (!tree) Fail("is not JSON: " + error);
  return tree;
}

bool DataReader::Fail(std::string_view why) {
  if (!problem_.empty()) return false;
  std::string spot;
  for (const std::string& key : path_) spot += (spot.empty() ? "" : ".") + key;
  problem_ = file_ + (spot.empty() ? "" : " at " + spot) + ": " + std::string(why);
  return false;
}

bool DataReader::Number(const JsonTree::Value& value, float& out) {
  if (!value.IsNumber() || !std::isfinite(value.Number())) return Fail("wants a number, not " + value.Dump());
  out = static_cast<float>(value.Number());
  return true;
}

}  // namespace platform::anim
