#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace platform {

RenderSystem::RenderSystem() { Install(this); }

RenderSystem::~RenderSystem() {
  if (IsInstalled() && &Current() == this) Install(nullptr);
}

RenderSystem& RenderSystem::AddTo(Engine& engine) {
  return static_cast<RenderSystem&>(engine.AddSystem(std::make_unique<RenderSystem>()));
}

void RenderSystem::ScreenSize(int width, int height) {
  if (width > 0 && height > 0) {
    screenWidth_ = width;
    screenHeight_ = height;
  }
}

LightData RenderSystem::Light() const {
  for (const DirectionalLight* light : lights_) {
    if (!light->IsActiveAndEnabled()) continue;
    return {light->GetTransform().Forward(), light->color, light->intensity};
  }
  return {};
}

void RenderSystem::Render() {
  std::stable_sort(cameras_.begin(), cameras_.end(),
                   [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
  std::size_t used = 0;
  for (Camera* camera : cameras_) {
    if (!camera->IsActiveAndEnabled()) continue;
    if (used == passes_.size()) passes_.emplace_back();
    BuildPass(*camera, passes_[used++]);
  }
  passes_.resize(used);
}

void RenderSystem::BuildPass(Camera& camera, CameraPass& pass) {
  pass.camera = &camera;
  pass.view = camera.WorldToCameraMatrix();
  pass.projection = camera.ProjectionMatrix();
  pass.position = camera.GetTransform().Position();
  const ViewportRect& rect = camera.Viewport();
  pass.viewport = {static_cast<int>(std::lround(rect.x * static_cast<float>(screenWidth_))),
                   static_cast<int>(std::lround(rect.y * static_cast<float>(screenHeight_))),
                   static_cast<int>(std::lround(camera.PixelWidth())),
                   static_cast<int>(std::lround(camera.PixelHeight()))};
  pass.clear = camera.ClearFlags();
  pass.background = camera.BackgroundColor();
  pass.items.clear();
  RenderQueue queue(pass);
  const std::uint32_t mask = camera.CullingMask();
  for (Renderer* renderer : renderers_) {
    const GameObject& object = renderer->GetGameObject();
    if (!renderer->IsActiveAndEnabled() || (mask >> object.Layer() & 1u) == 0) continue;
    renderer->Submit(queue);
  }
}

void RenderSystem::Add(Camera& camera) {
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void RenderSystem::Remove(Camera& camera) {
  std::erase(cameras_, &camera);
  for (CameraPass& pass : passes_) {
    if (pass.camera == &camera) pass.camera = nullptr;
  }
}

void RenderSystem::Add(Renderer& renderer) {
  if (std::find(renderers_.begin(), renderers_.end(), &renderer) == renderers_.end())
    renderers_.push_back(&renderer);
}

// The frame's passes still list what it drew; they are rebuilt before they are drawn again.
void RenderSystem::Remove(Renderer& renderer) { std::erase(renderers_, &renderer); }

void RenderSystem::Add(DirectionalLight& light) {
  if (std::find(lights_.begin(), lights_.end(), &light) == lights_.end()) lights_.push_back(&light);
}

void RenderSystem::Remove(DirectionalLight& light) { std::erase(lights_, &light); }

}  // namespace platform
