#pragma once
// The pieces the footballers' tests build their small plays from: the ball as its prefab has it
// and footballers of the shipped prefab. The ball must exist before the footballers wake, which
// they do on the frame after they are made.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/Resources.h"
#include "plays3d/BallShooter.h"
#include "plays3d/NPCBaseController.h"

namespace playpieces {

inline platform::GameObject& MakeObject(const char* name, platform::Vector3 at = {}) {
  platform::GameObject& object = platform::Engine::Current().CreateObject(name);
  object.GetTransform().Position(at);
  return object;
}

inline BallShooter& MakeBall(platform::Vector3 at, const char* name = "oBall") {
  platform::GameObject& ball = platform::Engine::Current().CreateObject(name);
  ball.GetTransform().Position(at);
  ball.Tag(BallShooter::kTag);
  auto& body = ball.AddComponent<platform::Rigidbody>();
  body.Mass(1.4f);
  body.Drag(0.2f);
  body.CollisionDetection(platform::CollisionDetectionMode::Continuous);
  ball.AddComponent<platform::SphereCollider>().Radius(0.5f);
  return ball.AddComponent<BallShooter>();
}

inline NPCBaseController& MakeFootballer(const char* name, platform::Vector3 at, NpcTeam team) {
  const platform::PrefabInstance made = platform::Resources::Current().InstantiatePrefab("Plays/Footballer");
  for (const auto& problem : made.problems) ADD_FAILURE() << problem.Line();
  made.root->Name(name);
  made.root->GetTransform().Position(at);
  auto& npc = *made.root->GetComponent<NPCBaseController>();
  npc.info.team = team;
  return npc;
}

// With his states in their text form and the state he is forced into at set-up.
inline NPCBaseController& MakeFootballer(const char* name, platform::Vector3 at, NpcTeam team,
                                         const std::string& config, ActionType defaultIA = ActionType::None) {
  NPCBaseController& npc = MakeFootballer(name, at, team);
  EXPECT_TRUE(npc.ConfigurationText(config)) << config;
  npc.defaultIA = defaultIA;
  return npc;
}

}  // namespace playpieces
