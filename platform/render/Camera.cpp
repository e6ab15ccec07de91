/*
 * Holds a camera's lens, viewport and target settings, and converts between world space and pixels
 * with them. Setters check their input and leave the old value when they refuse it, except
 * TargetTexture, which keeps the name it was given; the matrix and point conversions rely on those
 * checked ranges. Sizes flow from the target texture, or the screen without one, through the
 * viewport's fractions to the pixel size and aspect. Enabling and disabling adds the camera to the
 * render system and removes it, and Describe routes named properties through the same setters.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/Resources.h"

namespace platform {

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

}  // namespace

// Takes the first match in the render system's own order, whatever the cameras' depths, and gives
// null when no active camera carries the tag.
Camera* Camera::Main() {
  for (Camera* camera : RenderSystem::Current().Cameras()) {
    if (camera->IsActiveAndEnabled() && camera->GetGameObject().CompareTag(kMainTag)) return camera;
  }
  return nullptr;
}

bool Camera::FieldOfView(float degrees) {
  // Both ends are allowed. Staying short of 180 keeps the tangent of the half angle finite and
  // positive, and staying above 0 keeps the focal length from dividing by zero.
  if (!std::isfinite(degrees) || degrees < 1.0f || degrees > 179.0f) return false;
  fieldOfView_ = degrees;
  return true;
}

bool Camera::ClipPlanes(float nearPlane, float farPlane) {
  // A near plane above 0 and a far plane beyond it keep the divisor far_ - near_ in the projection
  // positive.
  if (!std::isfinite(nearPlane) || !std::isfinite(farPlane) || nearPlane <= 0.0f || farPlane <= nearPlane) {
    return false;
  }
  near_ = nearPlane;
  far_ = farPlane;
  return true;
}

bool Camera::Viewport(const ViewportRect& rect) {
  // Only the size must be positive; the position may be any finite number, so a viewport can begin
  // outside the surface.
  const bool valid = std::isfinite(rect.x) && std::isfinite(rect.y) && rect.width > 0.0f &&
                     rect.height > 0.0f && std::isfinite(rect.width) && std::isfinite(rect.height);
  if (valid) {
    viewport_ = rect;
  } else {
    LogError("camera " + GetGameObject().Name() + ": a viewport with no area is refused");
  }
  return valid;
}

bool Camera::TargetTexture(std::string name) {
  std::shared_ptr<Texture> target;
  if (!name.empty()) {
    if (Resources::IsValidName(name)) target = Resources::Current().GetTexture(name);
    if (!target || !target->renderTarget) {
      LogError("camera " + GetGameObject().Name() + ": \"" + text::Printable(name) +
               "\" is not a render texture; it draws nothing");
      target.reset();
    }
  }
  // The name is kept even when no render texture was found, so a filled name with a null target
  // marks the failed case. An empty name clears both and counts as success.
  targetName_ = std::move(name);
  target_ = std::move(target);
  return targetName_.empty() || target_ != nullptr;
}

// Does nothing for a camera without a target texture.
void Camera::Render() {
  if (target_) RenderSystem::Current().RenderOnce(*this);
}

Vector2 Camera::SurfaceSize() const {
  if (target_) return {static_cast<float>(target_->width), static_cast<float>(target_->height)};
  const RenderSystem& system = RenderSystem::Current();
  return {static_cast<float>(system.ScreenWidth()), static_cast<float>(system.ScreenHeight())};
}

float Camera::PixelWidth() const { return viewport_.width * SurfaceSize().x; }

float Camera::PixelHeight() const { return viewport_.height * SurfaceSize().y; }

float Camera::Aspect() const {
  const float height = PixelHeight();
  // A half-width viewport on a 1920 by 1080 surface gives 960 / 1080, about 0.89. The 1 covers a
  // surface of no height.
  return height > 0.0f ? PixelWidth() / height : 1.0f;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
  const Transform& transform = GetTransform();
  // The object's scale is left out, so scaling it does not stretch the view.
  return Matrix4x4::TRS(transform.Position(), transform.Rotation(), Vector3::One()).Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
  // Left-handed: depth grows along +z, so x, y and the winding keep their sense on the screen.
  const float focal = 1.0f / std::tan(fieldOfView_ * 0.5f * kDegrees);
  Matrix4x4 projection = Matrix4x4::Zero();
  projection(0, 0) = focal / Aspect();
  projection(1, 1) = focal;
  // These two terms send the near plane to -1 and the far plane to 1 once divided by w, which is
  // the depth itself. With planes at 1 and 3 they are 2 and -3: depth 1 gives -1, and depth 3
  // gives 3 / 3 = 1.
  projection(2, 2) = (far_ + near_) / (far_ - near_);
  projection(2, 3) = -2.0f * far_ * near_ / (far_ - near_);
  projection(3, 2) = 1.0f;
  return projection;
}

Ray Camera::ScreenPointToRay(const Vector2& pixel) const {
  // The ray starts on the near plane, not at the camera. As near_ is above 0, that point differs
  // from the camera's position and gives the ray a direction.
  const Vector3 onNear = ScreenToWorldPoint({pixel.x, pixel.y, near_});
  return Ray(onNear, onNear - GetTransform().Position());
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& pixelAndDepth) const {
  const float width = PixelWidth();
  const float height = PixelHeight();
  const float left = viewport_.x * SurfaceSize().x;
  const float bottom = viewport_.y * SurfaceSize().y;
  // Maps the viewport's pixels to -1 to 1. For a viewport covering the right half of an 800 wide
  // surface, left and width are both 400, so pixel 600 lands on 0, the middle.
  const float across = width > 0.0f ? 2.0f * (pixelAndDepth.x - left) / width - 1.0f : 0.0f;
  const float up = height > 0.0f ? 2.0f * (pixelAndDepth.y - bottom) / height - 1.0f : 0.0f;
  const float spread = std::tan(fieldOfView_ * 0.5f * kDegrees);
  const float depth = pixelAndDepth.z;
  // The visible half height grows with depth: at a 90 degree field of view the spread is 1, so the
  // top edge at depth 10 lies 10 above the axis.
  const Vector3 local(across * spread * Aspect() * depth, up * spread * depth, depth);
  const Transform& transform = GetTransform();
  return transform.Position() + transform.Rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Transform& transform = GetTransform();
  const Vector3 local = Quaternion::Inverse(transform.Rotation()) * (world - transform.Position());
  const float spread = std::tan(fieldOfView_ * 0.5f * kDegrees);
  const float depth = local.z;
  // Avoids dividing by zero in the camera's own plane. Points behind keep their negative depth as
  // divisor and come out mirrored, so callers need the returned z to tell them apart.
  const float scale = std::fabs(depth) > 1e-6f ? depth : 1e-6f;
  const float across = local.x / (spread * Aspect() * scale);
  const float up = local.y / (spread * scale);
  const float left = viewport_.x * SurfaceSize().x;
  const float bottom = viewport_.y * SurfaceSize().y;
  return {left + (across + 1.0f) * 0.5f * PixelWidth(), bottom + (up + 1.0f) * 0.5f * PixelHeight(), depth};
}

void Camera::OnEnabled() { RenderSystem::Current().Add(*this); }

void Camera::OnDisabled() { RenderSystem::Current().Remove(*this); }

// Each clip plane is checked against the other's current value, so order matters: going from 1 and
// 10 to 20 and 50 works only with the far plane first, since a near plane of 20 is refused while
// far is 10.
void Camera::Describe(ComponentType<Camera>& type) {
  type.Property<float>(
          "fieldOfView", [](const Camera& c) { return c.FieldOfView(); },
          [](Camera& c, float v) { return c.FieldOfView(v); })
      .Property<float>(
          "nearClipPlane", [](const Camera& c) { return c.NearClipPlane(); },
          [](Camera& c, float v) { return c.ClipPlanes(v, c.FarClipPlane()); })
      .Property<float>(
          "farClipPlane", [](const Camera& c) { return c.FarClipPlane(); },
          [](Camera& c, float v) { return c.ClipPlanes(c.NearClipPlane(), v); })
      .Property<int>(
          "cullingMask", [](const Camera& c) { return static_cast<int>(c.CullingMask()); },
          [](Camera& c, int v) { c.CullingMask(static_cast<std::uint32_t>(v)); })
      .Property<float>(
          "depth", [](const Camera& c) { return c.Depth(); }, [](Camera& c, float v) { c.Depth(v); })
      .EnumProperty<CameraClear>(
          "clearFlags", [](const Camera& c) { return c.ClearFlags(); },
          [](Camera& c, CameraClear v) { c.ClearFlags(v); },
          {{"Sky", CameraClear::Sky},
           {"SolidColor", CameraClear::SolidColor},
           {"DepthOnly", CameraClear::DepthOnly},
           {"Nothing", CameraClear::Nothing}})
      .Property<Color>(
          "backgroundColor", [](const Camera& c) { return c.BackgroundColor(); },
          [](Camera& c, Color v) { c.BackgroundColor(v); })
      .Property<Vector2>(
          "viewportPosition", [](const Camera& c) { return Vector2(c.Viewport().x, c.Viewport().y); },
          [](Camera& c, Vector2 v) {
            // Position and size are separate properties of one rectangle, so each setter passes
            // the other half through unchanged.
            return c.Viewport({v.x, v.y, c.Viewport().width, c.Viewport().height});
          })
      .Property<Vector2>(
          "viewportSize", [](const Camera& c) { return Vector2(c.Viewport().width, c.Viewport().height); },
          [](Camera& c, Vector2 v) {
            return c.Viewport({c.Viewport().x, c.Viewport().y, v.x, v.y});
          })
      .Property<std::string>(
          "targetTexture", [](const Camera& c) { return c.TargetTexture(); },
          [](Camera& c, std::string v) { return c.TargetTexture(std::move(v)); });
}

}  // namespace platform
