#pragma once
// Reaches past the physics layer into Bullet: the layering check refuses it.
#include <btBulletDynamicsCommon.h>
