/*
 * Ties component names to C++ types, so that data naming a component can have it built.
 */
#include "platform/render/RenderComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/BillboardRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/ClothRenderer.h"
#include "platform/render/FigureRenderer.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"

namespace platform {

// The strings are the names that scene and template data use, so renaming one breaks data that
// still holds the old name. A new render component needs its own line here before data can name
// it.
void RegisterRenderComponents(ComponentRegistry& registry) {
  registry.Add<Camera>("Camera");
  registry.Add<MeshRenderer>("MeshRenderer");
  registry.Add<DirectionalLight>("DirectionalLight");
  registry.Add<FigureRenderer>("FigureRenderer");
  registry.Add<TextMesh>("TextMesh");
  registry.Add<ClothRenderer>("ClothRenderer");
  registry.Add<ParticleSystem>("ParticleSystem");
  registry.Add<LineRenderer>("LineRenderer");
  registry.Add<TrailRenderer>("TrailRenderer");
  registry.Add<BillboardRenderer>("BillboardRenderer");
}

}  // namespace platform
