/*
 * Connects each tween kind to the property it animates. Apply interpolates between from_ and to_
 * and passes the result to the kind's own Value setter; the Value getter reads the property back,
 * and Tween::Begin uses that as the starting point. Kinds that need a component look it up on use
 * and keep a handle to it, so with no target a write does nothing and a read returns a default.
 */
#include "platform/ui/TweenKinds.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"

namespace platform {

namespace {

// Clamp01 that also turns NaN into 0.
float Unit(float value) { return value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f; }

// t is not limited, so an overshooting ease passes the end: from 0 to 10 at 1.1 gives 11.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

// Position, scale, rotation.

Vector3 TweenPosition::Value() const { return GetTransform().LocalPosition(); }
void TweenPosition::Value(const Vector3& value) { GetTransform().LocalPosition(value); }
void TweenPosition::Apply(float eased, bool) { Value(Vector3::LerpUnclamped(from_, to_, eased)); }

TweenScale::TweenScale() {
  from_ = Vector3::One();
  to_ = Vector3::One();
}
Vector3 TweenScale::Value() const { return GetTransform().LocalScale(); }
void TweenScale::Value(const Vector3& value) { GetTransform().LocalScale(value); }
void TweenScale::Apply(float eased, bool) { Value(Vector3::LerpUnclamped(from_, to_, eased)); }

Vector3 TweenRotation::Value() const { return GetTransform().LocalEulerAngles(); }
void TweenRotation::Value(const Vector3& value) { GetTransform().LocalEulerAngles(value); }
// The angles are blended as plain numbers, with no shorter way round: 350 to 10 is at 180 halfway.
void TweenRotation::Apply(float eased, bool) { Value(Vector3::LerpUnclamped(from_, to_, eased)); }

// Alpha: the widget first, else the panel.

TweenAlpha::TweenAlpha() {
  // V{} would leave both ends at 0 and make an unset tween hide its target.
  from_ = 1.0f;
  to_ = 1.0f;
}

void TweenAlpha::Resolve() const {
  // While a handle is good the lookup is skipped, so a widget added after the panel was found does
  // not take over.
  if (widget_ || panel_) return;
  if (UIWidget* widget = GetComponent<UIWidget>()) {
    widget_ = Handle<UIWidget>(widget);
  } else if (UIPanel* panel = GetComponent<UIPanel>()) {
    panel_ = Handle<UIPanel>(panel);
  }
}

float TweenAlpha::Value() const {
  Resolve();
  if (UIWidget* widget = widget_.Get()) return widget->Alpha();
  if (UIPanel* panel = panel_.Get()) return panel->Alpha();
  return 1.0f;
}

void TweenAlpha::Value(float value) {
  Resolve();
  if (UIWidget* widget = widget_.Get()) {
    widget->Alpha(Unit(value));
  } else if (UIPanel* panel = panel_.Get()) {
    panel->Alpha(Unit(value));
  }
}

void TweenAlpha::Apply(float eased, bool) { Value(Lerp(from_, to_, eased)); }

// Tint.

TweenColor::TweenColor() {
  from_ = Color::White();
  to_ = Color::White();
}

UIWidget* TweenColor::Target() const {
  // With no widget the handle stays empty and the next call looks again, so a widget added later
  // takes over from the mesh.
  if (!widget_) widget_ = Handle<UIWidget>(GetComponent<UIWidget>());
  return widget_.Get();
}

MeshRenderer* TweenColor::MeshTarget() const {
  if (!mesh_) mesh_ = Handle<MeshRenderer>(GetComponent<MeshRenderer>());
  return mesh_.Get();
}

Color TweenColor::Value() const {
  if (const UIWidget* widget = Target()) return widget->Tint();
  if (const MeshRenderer* mesh = MeshTarget()) return mesh->Tint();
  return Color::White();
}

void TweenColor::Value(const Color& value) {
  // Clamping comes after the interpolation and per channel, so one overshooting channel does not
  // alter the others.
  const Color tint{Unit(value.r), Unit(value.g), Unit(value.b), Unit(value.a)};
  if (UIWidget* widget = Target()) {
    widget->Tint(tint);
  } else if (MeshRenderer* mesh = MeshTarget()) {
    mesh->Tint(tint);
  }
}

void TweenColor::Apply(float eased, bool) {
  Value({Lerp(from_.r, to_.r, eased), Lerp(from_.g, to_.g, eased), Lerp(from_.b, to_.b, eased),
         Lerp(from_.a, to_.a, eased)});
}

// Fill.

TweenFill::TweenFill() {
  from_ = 1.0f;
  to_ = 1.0f;
}

UISprite* TweenFill::Target() const {
  if (!sprite_) sprite_ = Handle<UISprite>(GetComponent<UISprite>());
  return sprite_.Get();
}

float TweenFill::Value() const {
  const UISprite* sprite = Target();
  return sprite ? sprite->FillAmount() : 1.0f;
}

void TweenFill::Value(float value) {
  if (UISprite* sprite = Target()) sprite->FillAmount(Unit(value));
}

void TweenFill::Apply(float eased, bool) { Value(Lerp(from_, to_, eased)); }

// Volume.

TweenVolume::TweenVolume() {
  from_ = 1.0f;
  to_ = 1.0f;
}

VolumeControl* TweenVolume::Target() const {
  // volume_ is a raw pointer and may outlive what it points to, so holder_ is asked before it is
  // used.
  if (holder_) return volume_;
  volume_ = GetComponent<VolumeControl>();
  // Cross-casts from the VolumeControl side to the Component side of the same object, because a
  // VolumeControl cannot be held by a handle; null stays null.
  holder_ = Handle<Component>(dynamic_cast<Component*>(volume_));
  // Without a handle nothing could tell when the pointer goes stale, so it is dropped.
  if (!holder_) volume_ = nullptr;
  return volume_;
}

float TweenVolume::Value() const {
  const VolumeControl* volume = Target();
  return volume ? volume->Volume() : 1.0f;
}

void TweenVolume::Value(float value) {
  if (VolumeControl* volume = Target()) volume->Volume(Unit(value));
}

void TweenVolume::Apply(float eased, bool) { Value(Lerp(from_, to_, eased)); }

namespace {

template <class T>
void DescribeBetween(ComponentType<T>& type) {
  using V = typename T::ValueType;
  // Brings in the Tween fields, then adds from and to in the kind's own value type. The accessors
  // are used because from_ and to_ are protected.
  type.template Inherit<Tween>()
      .template Property<V>(
          "from", [](const T& tween) { return tween.From(); },
          [](T& tween, const V& value) { tween.From(value); })
      .template Property<V>(
          "to", [](const T& tween) { return tween.To(); }, [](T& tween, const V& value) { tween.To(value); });
}

}  // namespace

void TweenPosition::Describe(ComponentType<TweenPosition>& type) { DescribeBetween(type); }
void TweenScale::Describe(ComponentType<TweenScale>& type) { DescribeBetween(type); }
void TweenRotation::Describe(ComponentType<TweenRotation>& type) { DescribeBetween(type); }
void TweenAlpha::Describe(ComponentType<TweenAlpha>& type) { DescribeBetween(type); }
void TweenColor::Describe(ComponentType<TweenColor>& type) { DescribeBetween(type); }
void TweenFill::Describe(ComponentType<TweenFill>& type) { DescribeBetween(type); }
void TweenVolume::Describe(ComponentType<TweenVolume>& type) { DescribeBetween(type); }

}  // namespace platform
