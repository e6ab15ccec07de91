#include "plays3d/LookCameraBocadillo.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

void LookCameraBocadillo::OnLateUpdate() {
  const platform::Camera* camera = platform::Camera::Main();
  if (!camera) return;
  platform::Transform& self = GetTransform();
  const platform::Transform& eye = camera->GetTransform();
  // A 3D text reads from its -z side: its forward points away from the camera.
  const platform::Vector3 away = self.Position() - eye.Position();
  if (away.SqrMagnitude() > 0.0f) self.Rotation(platform::Quaternion::LookRotation(away, eye.Up()));
}
