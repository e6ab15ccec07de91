#pragma once
// On a speech bubble: keeps its text turned to the main camera, late in the frame so that the
// camera has already moved.

#include "platform/core/Component.h"

class LookCameraBocadillo : public platform::Component {
 protected:
  void OnLateUpdate() override;
};
