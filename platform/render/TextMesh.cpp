/*
 * Hands over a text block as one draw item per non-empty line. The items share the same world
 * matrix, material and colour, and differ only in their text and pivot, which stacks the lines
 * around the object's origin.
 */
#include "platform/render/TextMesh.h"

#include <cmath>
#include <string_view>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderSystem.h"

namespace platform {

bool TextMesh::CharacterSize(float size) {
  // The finite check is needed as well: NaN fails every comparison, so it would slip past the test
  // against zero.
  if (!std::isfinite(size) || size <= 0.0f) return false;
  characterSize_ = size;
  return true;
}

void TextMesh::Submit(RenderQueue& queue) {
  if (text_.empty()) return;
  const Transform& transform = GetTransform();
  Quaternion rotation = transform.Rotation();
  // The camera's rotation replaces the object's, while position and scale stay the object's own.
  if (faceCamera_ && queue.Pass().camera) rotation = queue.Pass().camera->GetTransform().Rotation();
  DrawItem item;
  item.world = Matrix4x4::TRS(transform.Position(), rotation, transform.LossyScale());
  item.material = DrawnMaterial();
  item.tint = color_;
  item.transparent = true;
  item.unlit = true;
  item.textHeight = characterSize_;
  // The anchor is a point of the whole block; each line's pivot puts that point at the origin.
  const auto index = static_cast<int>(anchor_);
  // The enum runs row by row, three to a row, so its order matters here: MiddleRight is 5, giving
  // across 1 and up 0.5.
  const float across = static_cast<float>(index % 3) * 0.5f;
  const float up = 1.0f - static_cast<float>(index / 3) * 0.5f;
  // The items view text_ without copying it, so they hold only until the text changes.
  const std::string_view all = text_;
  int lines = 1;
  for (const char c : all) lines += c == '\n' ? 1 : 0;
  std::size_t start = 0;
  for (int line = 0; line < lines; ++line) {
    // Without another '\n', find returns npos, which is cut to the end of the text.
    const std::size_t end = std::min(all.find('\n', start), all.size());
    item.text = all.substr(start, end - start);
    // Pivots are in line heights and may leave 0..1. Two lines anchored in the middle get 0 and 1,
    // so the first stands on the origin and the second hangs below it.
    item.textPivot = Vector2(across, up * static_cast<float>(lines) - static_cast<float>(lines - 1 - line));
    // An empty line adds no item but still takes up its height.
    if (!item.text.empty()) queue.Add(item);
    start = end + 1;
  }
}

void TextMesh::Describe(ComponentType<TextMesh>& type) {
  type.Inherit<Renderer>()
      .Property<std::string>(
          "text", [](const TextMesh& t) { return t.Text(); },
          [](TextMesh& t, std::string v) { t.Text(std::move(v)); })
      .Property<float>(
          "characterSize", [](const TextMesh& t) { return t.CharacterSize(); },
          [](TextMesh& t, float v) { return t.CharacterSize(v); })
      .Property<Color>(
          "color", [](const TextMesh& t) { return t.TextColor(); },
          [](TextMesh& t, Color c) { t.TextColor(c); })
      .EnumProperty<TextAnchor>(
          "anchor", [](const TextMesh& t) { return t.Anchor(); },
          [](TextMesh& t, TextAnchor a) { t.Anchor(a); },
          {{"UpperLeft", TextAnchor::UpperLeft},
           {"UpperCenter", TextAnchor::UpperCenter},
           {"UpperRight", TextAnchor::UpperRight},
           {"MiddleLeft", TextAnchor::MiddleLeft},
           {"MiddleCenter", TextAnchor::MiddleCenter},
           {"MiddleRight", TextAnchor::MiddleRight},
           {"LowerLeft", TextAnchor::LowerLeft},
           {"LowerCenter", TextAnchor::LowerCenter},
           {"LowerRight", TextAnchor::LowerRight}})
      .Property<bool>(
          "faceCamera", [](const TextMesh& t) { return t.FaceCamera(); },
          [](TextMesh& t, bool v) { t.FaceCamera(v); });
}

}  // namespace platform
