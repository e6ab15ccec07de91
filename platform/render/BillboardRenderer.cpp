/*
 * Rebuilds one quad for the camera of the current pass and queues it as a transparent item
 * anchored at the object's position.
 */
#include "platform/render/BillboardRenderer.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderSystem.h"

namespace platform {

void BillboardRenderer::Submit(RenderQueue& queue) {
  const CameraPass& pass = queue.Pass();
  if (!pass.camera) return;
  const Vector3 centre = GetTransform().Position();
  facing_.Begin();
  // Whole size goes in and half extents come back, so a size of (2, 1) reaches 1 to each side of
  // the centre and 0.5 above and below.
  facing_.AddQuad(centre, facing::Toward(centre, pass.position, *pass.camera, size.x, size.y, upright),
                  color);
  DrawItem item;
  item.material = DrawnMaterial();
  item.transparent = true;
  item.additive = additive;
  facing_.Submit(queue, item, centre);
}

void BillboardRenderer::Describe(ComponentType<BillboardRenderer>& type) {
  type.Inherit<Renderer>()
      .Field("size", &BillboardRenderer::size)
      .Field("color", &BillboardRenderer::color)
      .Field("upright", &BillboardRenderer::upright)
      .Field("additive", &BillboardRenderer::additive);
}

}  // namespace platform
