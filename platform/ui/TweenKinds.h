#pragma once
// The component tween kinds: transform (position, scale, rotation), interface (alpha, tint, fill)
// and audio volume. Each finds its target on its own object; with no target it does nothing.

#include "platform/audio/VolumeControl.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"

namespace platform {

class MeshRenderer;
template <class>
class ComponentType;

// Local position.
class TweenPosition : public TweenBetween<Vector3> {
 public:
  // The fields a prefab may set.
  static void Describe(ComponentType<TweenPosition>& type);

  Vector3 Value() const;
  void Value(const Vector3& value);

 protected:
  void Apply(float eased, bool finished) override;
};

// Local scale; starts at one so an unset tween leaves the object as it is.
class TweenScale : public TweenBetween<Vector3> {
 public:
  // The fields a prefab may set.
  static void Describe(ComponentType<TweenScale>& type);

  TweenScale();
  Vector3 Value() const;
  void Value(const Vector3& value);

 protected:
  void Apply(float eased, bool finished) override;
};

// Local Euler angles, each angle interpolated on its own, so 0 to 360 turns a full circle.
class TweenRotation : public TweenBetween<Vector3> {
 public:
  // The fields a prefab may set.
  static void Describe(ComponentType<TweenRotation>& type);

  Vector3 Value() const;
  void Value(const Vector3& value);

 protected:
  void Apply(float eased, bool finished) override;
};

// The alpha of the widget on the object, or else of its panel; kept within 0..1.
class TweenAlpha : public TweenBetween<float> {
 public:
  // The fields a prefab may set.
  static void Describe(ComponentType<TweenAlpha>& type);

  TweenAlpha();
  float Value() const;
  void Value(float value);

 protected:
  void Apply(float eased, bool finished) override;

 private:
  void Resolve() const;
  mutable Handle<UIWidget> widget_;
  mutable Handle<UIPanel> panel_;
};

// The widget's tint, or without a widget a mesh's (a 3D marker that flashes), each channel kept
// within 0..1.
class TweenColor : public TweenBetween<Color> {
 public:
  // The fields a prefab may set.
  static void Describe(ComponentType<TweenColor>& type);

  TweenColor();
  Color Value() const;
  void Value(const Color& value);

 protected:
  void Apply(float eased, bool finished) override;

 private:
  UIWidget* Target() const;
  MeshRenderer* MeshTarget() const;
  mutable Handle<UIWidget> widget_;
  mutable Handle<MeshRenderer> mesh_;
};

// The sprite's fill amount.
class TweenFill : public TweenBetween<float> {
 public:
  // The fields a prefab may set.
  static void Describe(ComponentType<TweenFill>& type);

  TweenFill();
  float Value() const;
  void Value(float value);

 protected:
  void Apply(float eased, bool finished) override;

 private:
  UISprite* Target() const;
  mutable Handle<UISprite> sprite_;
};

// The volume of the object's volume control (an audio source), kept within 0..1.
class TweenVolume : public TweenBetween<float> {
 public:
  // The fields a prefab may set.
  static void Describe(ComponentType<TweenVolume>& type);

  TweenVolume();
  float Value() const;
  void Value(float value);

 protected:
  void Apply(float eased, bool finished) override;

 private:
  VolumeControl* Target() const;
  // The control is not an Object; its component's handle says whether the pointer is still good.
  mutable Handle<Component> holder_;
  mutable VolumeControl* volume_ = nullptr;
};

}  // namespace platform
