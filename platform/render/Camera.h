#pragma once
// A camera of the 3D world: a perspective view from its object (looking along its +z, y up),
// with a field of view, near and far planes, a viewport (a part of the screen, or of its target
// texture), what it clears to, the layers it sees and its order among the other cameras. The main
// camera is the first enabled one on an object tagged "MainCamera"; rays for taps and the
// billboards face it.
//
// Screen points are in pixels from the bottom left, as the input reports them.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace platform {

template <class T>
class ComponentType;

enum class CameraClear { Sky, SolidColor, DepthOnly, Nothing };

// A part of the screen in 0..1 from the bottom left.
struct ViewportRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 1.0f;
  float height = 1.0f;
};

class Camera final : public Component {
 public:
  static constexpr const char* kMainTag = "MainCamera";

  // The first enabled camera on an active object tagged "MainCamera"; nullptr when none is.
  static Camera* Main();

  float FieldOfView() const { return fieldOfView_; }
  // Vertical, in degrees, 1 to 179.
  bool FieldOfView(float degrees);
  float NearClipPlane() const { return near_; }
  float FarClipPlane() const { return far_; }
  // near > 0 and far > near.
  bool ClipPlanes(float nearPlane, float farPlane);
  std::uint32_t CullingMask() const { return cullingMask_; }
  void CullingMask(std::uint32_t mask) { cullingMask_ = mask; }
  float Depth() const { return depth_; }
  void Depth(float depth) { depth_ = depth; }
  CameraClear ClearFlags() const { return clear_; }
  void ClearFlags(CameraClear clear) { clear_ = clear; }
  const Color& BackgroundColor() const { return background_; }
  void BackgroundColor(const Color& color) { background_ = color; }
  const ViewportRect& Viewport() const { return viewport_; }
  // A viewport with no area is refused: a camera that draws nothing is a mistake worth a line.
  bool Viewport(const ViewportRect& rect);
  // The name of the render texture it draws into; empty for the screen.
  const std::string& TargetTexture() const { return targetName_; }
  // False, with a log line, for a name that is not a render texture (ProceduralTextures.h): the
  // camera then draws nothing, rather than over the screen.
  bool TargetTexture(std::string name);
  // nullptr while it draws to the screen.
  const std::shared_ptr<Texture>& Target() const { return target_; }
  // Whether it has a surface to draw on: the screen, or the render texture it was given.
  bool HasSurface() const { return targetName_.empty() || target_ != nullptr; }

  // Draws once into its target texture at this frame's render, even while it is disabled (a
  // camera kept off to render a label once). Nothing happens without a target.
  void Render();

  // The pixels it draws, of the screen or of its texture.
  float PixelWidth() const;
  float PixelHeight() const;
  float Aspect() const;

  // World to view (the camera at the origin looking along +z) and view to clip space (x and y in
  // -1..1 across the viewport, z from -1 at the near plane to 1 at the far one, w the depth).
  Matrix4x4 WorldToCameraMatrix() const;
  Matrix4x4 ProjectionMatrix() const;

  // From the near plane through the screen point.
  Ray ScreenPointToRay(const Vector2& pixel) const;
  // The world point under the screen point, `depth` units in front of the camera.
  Vector3 ScreenToWorldPoint(const Vector3& pixelAndDepth) const;
  // The screen point of a world point, and its depth in front of the camera (negative behind).
  Vector3 WorldToScreenPoint(const Vector3& world) const;

  static void Describe(ComponentType<Camera>& type);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  float fieldOfView_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  std::uint32_t cullingMask_ = ~0u;
  float depth_ = 0.0f;
  CameraClear clear_ = CameraClear::Sky;
  Color background_ = Color::Rgb(49, 77, 121);
  // The pixels of the screen, or of its target texture.
  Vector2 SurfaceSize() const;

  ViewportRect viewport_;
  std::string targetName_;
  std::shared_ptr<Texture> target_;
};

}  // namespace platform
