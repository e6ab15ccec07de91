#pragma once
// The 3D side of the render phase: every frame it lists, for each enabled camera in depth order,
// what that camera sees (the renderers on the layers of its culling mask, with their meshes,
// materials and world matrices), lit by the scene's directional light and the render settings.
// A backend draws that list; the null backend keeps it, so tests read what would be drawn.
// One system is installed at a time; cameras and renderers reach it through Current().

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Event.h"
#include "platform/core/Installed.h"
#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace platform {

class Engine;
class Material;
class Renderer;
class DirectionalLight;

struct RenderSettings {
  Color ambient = Color(0.42f, 0.45f, 0.5f);
  bool fog = true;
  Color fogColor = Color(0.62f, 0.72f, 0.83f);
  float fogStart = 250.0f;
  float fogEnd = 900.0f;
  Color skyTop = Color(0.27f, 0.49f, 0.8f);
  Color skyHorizon = Color(0.7f, 0.8f, 0.9f);
};

struct LightData {
  Vector3 direction = Vector3(-0.35f, -0.8f, 0.45f).Normalized();  // the way the light travels
  Color color = Color(1.0f, 0.97f, 0.9f);
  float intensity = 1.0f;
};

struct DrawItem {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  Matrix4x4 world;
  Color tint = Color::White();  // multiplies the material's colour
  bool twoSided = false;
  bool transparent = false;  // drawn after the opaque ones, far to near, blended
  bool additive = false;     // a transparent item that adds its light (sparks, glows)
  // Small and many (a figure's parts): merged with the others of its material into one draw.
  bool batched = false;
  bool unlit = false;  // its own colours, untouched by the light (text, glows)
  // A line of text instead of a mesh: drawn `textHeight` world units tall on the item's XY plane,
  // facing -z, with `textPivot` (0..1 across and up its box) at the item's origin; in the tint's
  // colour.
  std::string_view text;
  float textHeight = 0.0f;
  Vector2 textPivot;
};

struct PixelViewport {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct CameraPass {
  const Camera* camera = nullptr;
  // The render texture it draws into; nullptr for the screen. These passes come first.
  std::shared_ptr<Texture> target;
  Matrix4x4 view;
  Matrix4x4 projection;
  Vector3 position;
  PixelViewport viewport;
  CameraClear clear = CameraClear::Sky;
  Color background;
  std::vector<DrawItem> items;
};

// What a renderer hands over for one camera.
class RenderQueue {
 public:
  explicit RenderQueue(CameraPass& pass) : pass_(pass) {}
  void Add(const DrawItem& item) { pass_.items.push_back(item); }
  const CameraPass& Pass() const { return pass_; }

 private:
  CameraPass& pass_;
};

class RenderSystem final : public EngineSystem, public Installed<RenderSystem> {
 public:
  RenderSystem();
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  static RenderSystem& AddTo(Engine& engine);

  // The screen in pixels; the window's drawable, 1280 x 720 without one.
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }
  void ScreenSize(int width, int height);

  RenderSettings& Settings() { return settings_; }
  const RenderSettings& Settings() const { return settings_; }
  // The first enabled directional light, or the settings' default.
  LightData Light() const;

  // This frame's passes: those into render textures, then those onto the screen, each by camera
  // depth (ties in the order the cameras were enabled).
  const std::vector<CameraPass>& Passes() const { return passes_; }
  const std::vector<Camera*>& Cameras() const { return cameras_; }

  void Render() override;

  // A pass for that camera at the next render, enabled or not (Camera::Render).
  void RenderOnce(Camera& camera);

  // Raised by the backend when the graphics context was lost and its resources rebuilt: whatever
  // was rendered once into a texture has to be rendered again.
  Event<> GraphicsReset;

  void Add(Camera& camera);
  void Remove(Camera& camera);
  void Add(Renderer& renderer);
  void Remove(Renderer& renderer);
  void Add(DirectionalLight& light);
  void Remove(DirectionalLight& light);

 private:
  void BuildPass(Camera& camera, CameraPass& pass);
  // What a headless run reads of a render texture: the text the pass drew into it.
  static void RecordText(const CameraPass& pass);
  // Replaces the batched items of a pass by one item per material and kind, their vertices
  // moved into the world and their tints folded into the colours.
  void MergeBatches(CameraPass& pass, std::size_t passIndex);

  int screenWidth_ = 1280;
  int screenHeight_ = 720;
  RenderSettings settings_;
  std::vector<Camera*> cameras_;
  std::vector<Handle<Camera>> once_;
  std::vector<Camera*> drawn_;  // this frame's cameras in pass order
  std::vector<Renderer*> renderers_;
  std::vector<DirectionalLight*> lights_;
  std::vector<CameraPass> passes_;
  // The merged meshes, by pass and then in the order the batches were met; reused frame to frame.
  std::vector<std::vector<std::shared_ptr<Mesh>>> batchMeshes_;
  // Scratch of the merging, kept so that a frame allocates nothing once warm.
  std::vector<MeshVertex> batchVertices_;
  std::vector<std::uint32_t> batchIndices_;
  std::vector<DrawItem> batchKept_;
  std::vector<bool> batchMerged_;
};

}  // namespace platform
