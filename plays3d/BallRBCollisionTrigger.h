#pragma once
// A marker the play templates put on volumes the ball's body passes through; nothing looks for it.

#include "platform/core/Component.h"

class BallRBCollisionTrigger : public platform::Component {};
