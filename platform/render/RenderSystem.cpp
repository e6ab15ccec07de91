/*
 * Turns the registered cameras and renderers into a list of passes at each Render. Components
 * register themselves as raw pointers while enabled. Render picks and sorts the cameras, BuildPass
 * collects what the renderers submit, MergeBatches shortens that list, and RecordText copies drawn
 * text onto a render texture. The passes stay readable until the next Render, and their items
 * point at meshes and materials they do not own.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace platform {

RenderSystem::RenderSystem() { Install(this); }

// Uninstalls only itself; a system installed since then stays in place.
RenderSystem::~RenderSystem() {
  if (IsInstalled() && &Current() == this) Install(nullptr);
}

RenderSystem& RenderSystem::AddTo(Engine& engine) {
  return static_cast<RenderSystem&>(engine.AddSystem(std::make_unique<RenderSystem>()));
}

// A size with a zero or negative side is ignored, and the last good one stays.
void RenderSystem::ScreenSize(int width, int height) {
  if (width > 0 && height > 0) {
    screenWidth_ = width;
    screenHeight_ = height;
  }
}

// Lights are tried in the order they were enabled. With none active, the member defaults of
// LightData are returned.
LightData RenderSystem::Light() const {
  for (const DirectionalLight* light : lights_) {
    if (!light->IsActiveAndEnabled()) continue;
    return {light->GetTransform().Forward(), light->color, light->intensity};
  }
  return {};
}

void RenderSystem::Render() {
  drawn_.clear();
  for (Camera* camera : cameras_) {
    if (camera->IsActiveAndEnabled() && camera->HasSurface()) drawn_.push_back(camera);
  }
  // A one-off camera needs a render texture and is skipped if it is already listed or its handle
  // no longer resolves. Clearing the requests afterwards makes each last for one render.
  for (const Handle<Camera>& once : once_) {
    Camera* camera = once.Get();
    if (camera && camera->Target() && std::find(drawn_.begin(), drawn_.end(), camera) == drawn_.end()) {
      drawn_.push_back(camera);
    }
  }
  once_.clear();
  std::stable_sort(drawn_.begin(), drawn_.end(), [](const Camera* a, const Camera* b) {
    const bool aOnScreen = a->Target() == nullptr;
    const bool bOnScreen = b->Target() == nullptr;
    // Render textures are filled before the screen passes that may show them: a texture camera of
    // depth 5 still precedes a screen camera of depth -1. The stable sort keeps the enabling order
    // on equal depths.
    return aOnScreen != bOnScreen ? bOnScreen : a->Depth() < b->Depth();
  });
  passes_.resize(drawn_.size());
  for (std::size_t i = 0; i < drawn_.size(); ++i) {
    BuildPass(*drawn_[i], passes_[i]);
    MergeBatches(passes_[i], i);
    if (passes_[i].target) RecordText(passes_[i]);
  }
}

void RenderSystem::RecordText(const CameraPass& pass) {
  std::string drawn;
  for (const DrawItem& item : pass.items) {
    if (item.text.empty()) continue;
    if (!drawn.empty()) drawn += '\n';
    drawn += item.text;
  }
  // SetText raises the texture's version, so unchanged text is not set again; otherwise the image
  // would count as changed at each render.
  if (drawn != pass.target->text) pass.target->SetText(std::move(drawn));
}

void RenderSystem::RenderOnce(Camera& camera) { once_.emplace_back(camera); }

// Each unmerged batched item leads a batch and gathers the later ones that match its material,
// transparency and sidedness. The batch takes the leader's place in the list, and unbatched items
// pass through in order.
void RenderSystem::MergeBatches(CameraPass& pass, std::size_t passIndex) {
  if (batchMeshes_.size() <= passIndex) batchMeshes_.resize(passIndex + 1);
  std::vector<std::shared_ptr<Mesh>>& meshes = batchMeshes_[passIndex];
  std::vector<DrawItem>& kept = batchKept_;
  kept.clear();
  std::vector<bool>& merged = batchMerged_;
  merged.assign(pass.items.size(), false);
  std::size_t batch = 0;
  for (std::size_t first = 0; first < pass.items.size(); ++first) {
    const DrawItem& lead = pass.items[first];
    if (merged[first]) continue;
    if (!lead.batched) {
      kept.push_back(lead);
      continue;
    }
    batchVertices_.clear();
    batchIndices_.clear();
    for (std::size_t i = first; i < pass.items.size(); ++i) {
      const DrawItem& item = pass.items[i];
      if (merged[i] || !item.batched || item.material != lead.material ||
          item.transparent != lead.transparent || item.twoSided != lead.twoSided) {
        continue;
      }
      merged[i] = true;
      // Indices are shifted past the vertices already gathered: after a mesh of 4 vertices, the
      // next one's index 2 becomes 6.
      const auto base = static_cast<std::uint32_t>(batchVertices_.size());
      for (const MeshVertex& vertex : item.mesh->Vertices()) {
        MeshVertex moved = vertex;
        moved.position = item.world.MultiplyPoint3x4(vertex.position);
        moved.normal = item.world.MultiplyVector(vertex.normal).Normalized();
        moved.color = vertex.color * item.tint;
        batchVertices_.push_back(moved);
      }
      for (std::uint32_t index : item.mesh->Indices()) batchIndices_.push_back(base + index);
    }
    // The meshes are held by shared_ptr, so growing this list does not move a mesh that an earlier
    // item points at.
    if (batch == meshes.size()) meshes.push_back(std::make_shared<Mesh>("Batch"));
    Mesh& mesh = *meshes[batch++];
    mesh.Swap(batchVertices_, batchIndices_);
    DrawItem drawn = lead;
    drawn.mesh = &mesh;
    // Placement and tint are already in the vertices; keeping the leader's would apply them twice.
    drawn.world = Matrix4x4::Identity();
    drawn.tint = Color::White();
    drawn.batched = false;
    kept.push_back(drawn);
  }
  pass.items.swap(kept);
}

// The camera's values are filled in before the renderers submit, because some read them through
// the queue, such as the position a ribbon turns towards.
void RenderSystem::BuildPass(Camera& camera, CameraPass& pass) {
  pass.camera = &camera;
  pass.target = camera.Target();
  pass.view = camera.WorldToCameraMatrix();
  pass.projection = camera.ProjectionMatrix();
  pass.position = camera.GetTransform().Position();
  const ViewportRect& rect = camera.Viewport();
  const int surfaceWidth = pass.target ? pass.target->width : screenWidth_;
  const int surfaceHeight = pass.target ? pass.target->height : screenHeight_;
  pass.viewport = {static_cast<int>(std::lround(rect.x * static_cast<float>(surfaceWidth))),
                   static_cast<int>(std::lround(rect.y * static_cast<float>(surfaceHeight))),
                   static_cast<int>(std::lround(camera.PixelWidth())),
                   static_cast<int>(std::lround(camera.PixelHeight()))};
  pass.clear = camera.ClearFlags();
  pass.background = camera.BackgroundColor();
  pass.items.clear();
  RenderQueue queue(pass);
  const std::uint32_t mask = camera.CullingMask();
  for (Renderer* renderer : renderers_) {
    const GameObject& object = renderer->GetGameObject();
    // The shift binds tighter than the &, so this tests the bit of the object's layer: a mask of 1
    // << 9 passes layer 9 and rejects layer 0.
    if (!renderer->IsActiveAndEnabled() || !renderer->Drawable() || (mask >> object.Layer() & 1u) == 0)
      continue;
    renderer->Submit(queue);
  }
}

void RenderSystem::Add(Camera& camera) {
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void RenderSystem::Remove(Camera& camera) {
  std::erase(cameras_, &camera);
  // The last passes outlive the camera's removal, so their pointer is cleared; readers of a pass
  // must expect a null camera.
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
