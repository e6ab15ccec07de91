#pragma once
// Text in the 3D world (speech bubbles over the footballers, a name rendered onto a shirt): lines
// split at '\n', each `characterSize` world units tall, laid out around the object by the anchor,
// in one colour and unlit. Facing the camera, it turns to whichever camera draws it; otherwise it
// lies on its object's XY plane, readable from -z. The backend draws the glyphs; a headless run
// keeps the lines, and a camera drawing into a render texture leaves their text on it.

#include <string>

#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

namespace platform {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class TextMesh final : public Renderer {
 public:
  const std::string& Text() const { return text_; }
  void Text(std::string text) { text_ = std::move(text); }
  float CharacterSize() const { return characterSize_; }
  // Above zero; false, keeping the size, otherwise.
  bool CharacterSize(float size);
  const Color& TextColor() const { return color_; }
  void TextColor(const Color& color) { color_ = color; }
  TextAnchor Anchor() const { return anchor_; }
  void Anchor(TextAnchor anchor) { anchor_ = anchor; }
  bool FaceCamera() const { return faceCamera_; }
  void FaceCamera(bool face) { faceCamera_ = face; }

  void Submit(RenderQueue& queue) override;

  static void Describe(ComponentType<TextMesh>& type);

 private:
  std::string text_;
  float characterSize_ = 1.0f;
  Color color_ = Color::White();
  TextAnchor anchor_ = TextAnchor::MiddleCenter;
  bool faceCamera_ = false;
};

}  // namespace platform
