#include "platform/render/RenderComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/FigureRenderer.h"
#include "platform/render/Renderer.h"

namespace platform {

void RegisterRenderComponents(ComponentRegistry& registry) {
  registry.Add<Camera>("Camera");
  registry.Add<MeshRenderer>("MeshRenderer");
  registry.Add<DirectionalLight>("DirectionalLight");
  registry.Add<FigureRenderer>("FigureRenderer");
}

}  // namespace platform
