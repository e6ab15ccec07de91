#pragma once
// The meshes the 3D plays draw, all built in code: the basic solids the figures and props are made
// of, the cloth grid of the goal net, and the stadium itself (the striped pitch with its markings,
// the goal frame, the stands with their crowd, the advertising boards), the ball and the training
// target. Every solid is centred on its local origin unless said otherwise, and its triangles face
// outwards.
//
// The stadium pieces are placed in world units (4.5 to the metre): touchlines at x = -143 and +143,
// the attacked goal line at z = -85, the far one at z = 387.
//
// Named() is what scenes use: one shared mesh per name, built the first time it is asked for, with
// the unit sizes listed there; the builders below make a fresh mesh each call.

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace platform::meshes {

// A segment count below 3 is taken as 3 (and above 256 as 256).
std::shared_ptr<Mesh> Box(Vector3 size);
std::shared_ptr<Mesh> Sphere(float radius, int segments = 24);
// Along y; length is end to end, the caps included, and never less than the diameter.
std::shared_ptr<Mesh> Capsule(float radius, float length, int segments = 16);
// Along y, centred, both ends capped.
std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 16);
// Base at y = 0 (capped), apex at y = height.
std::shared_ptr<Mesh> Cone(float radius, float height, int segments = 16);
// In the XZ plane, facing +y.
std::shared_ptr<Mesh> Plane(float width, float depth);
// In the local XY plane facing -z, centred: row 0 at the top (y = +height/2), column 0 at
// x = -width/2, vertices row by row, exactly columns x rows of them, so that the net's cloth can
// hand its particles straight to Mesh::SetPositions. Empty for fewer than two columns or rows.
std::shared_ptr<Mesh> Grid(int columns, int rows, float width, float height);

// Grass from x -160..160 and z -110..410 mown in 5 m bands across the pitch, and every marking
// as white quads just above it.
std::shared_ptr<Mesh> Pitch();
// The attacked goal: posts and crossbar on the goal line around x = 0, the back frame 2 m behind.
std::shared_ptr<Mesh> GoalFrame();
// Twelve tiers on all four sides, 20 units beyond the grass, with a crowd on every tier and the
// ground up to them; the same seed gives the same crowd.
std::shared_ptr<Mesh> Stands(std::uint32_t seed);
// One row of boards along each touchline (0.5 m out) and behind each goal line (4 m out, clear of
// the net), facing the pitch. u counts banner messages along each row, one per 27 units (left to
// right seen from the pitch), and v runs from 0.25 at the bottom to 0 at the top: the first
// quarter of the banner strip, which the boards' material scrolls through.
std::shared_ptr<Mesh> Boards();
// Twelve dark pentagons among white hexagons, each patch with its own vertices so its edges stay
// sharp.
std::shared_ptr<Mesh> Ball(float radius);
// A disc facing -z in red and white rings, red in the middle.
std::shared_ptr<Mesh> Target(float radius);
// Aiming guides on the ground, facing +y: a dotted line from z = 0 to z = -1 of `dots` dots
// `width` across (a scene stretches it along z to the length it needs), and a chevron of unit size
// pointing to -z from z = 0.
std::shared_ptr<Mesh> GuideDots(int dots, float width);
std::shared_ptr<Mesh> AimArrow();

// "Pitch", "GoalFrame", "Stands", "Boards" as above; "Ball", "Sphere" and "Target" of radius 0.5;
// "Cube" 1 x 1 x 1; "Cone" of radius 0.5 and height 1; "Capsule" of radius 0.5 and length 2;
// "Plane" 10 x 10; "GuideDots" of 24 dots 0.4 across; "AimArrow". Nullptr for any other name.
std::shared_ptr<Mesh> Named(std::string_view name);
bool Known(std::string_view name);

}  // namespace platform::meshes
