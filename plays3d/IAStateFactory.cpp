/*
 * Builds a state object from its ActionType through a constant table of creator functions.
 * CreateIAState and IsKnownIAState both ask CreatorOf, so they agree on which values can be built.
 * The caller owns the new object and has to configure it, since Configure is not called here.
 */
#include "plays3d/IAStateFactory.h"

#include <array>

#include "plays3d/ActionAwaiting.h"
#include "plays3d/ActionAwaitingBarrera.h"
#include "plays3d/ActionCelebration.h"
#include "plays3d/ActionChasing.h"
#include "plays3d/ActionCollisionReaction.h"
#include "plays3d/ActionControlBall.h"
#include "plays3d/ActionCoverPosition.h"
#include "plays3d/ActionFollowPlay.h"
#include "plays3d/ActionInterceptBall.h"
#include "plays3d/ActionMoveTo.h"
#include "plays3d/ActionMoveToLookingAtBall.h"
#include "plays3d/ActionPlayerShoot.h"
#include "plays3d/ActionPursueBall.h"
#include "plays3d/ActionRemateAlto.h"
#include "plays3d/ActionSaltoBarrera.h"
#include "plays3d/ActionShoot.h"
#include "plays3d/ActionWaypoint.h"
#include "plays3d/ActionWaypointLookingAtBall.h"

namespace {

using Creator = std::unique_ptr<IAStatus> (*)();

// Gives every state class the same function signature, so its address fits in the table. The class
// needs a default constructor and must derive from IAStatus.
template <class State>
std::unique_ptr<IAStatus> Make() {
  return std::make_unique<State>();
}

// Indexed by value; None creates nothing.
constexpr std::array<Creator, kActionTypeCount> kCreators = {
    nullptr,
    &Make<ActionWaypoint>,
    &Make<ActionWaypointLookingAtBall>,
    &Make<ActionChasing>,
    &Make<ActionShoot>,
    &Make<ActionAwaiting>,
    &Make<ActionInterceptBall>,
    &Make<ActionPursueBall>,
    &Make<ActionControlBall>,
    &Make<ActionMoveTo>,
    &Make<ActionMoveToLookingAtBall>,
    &Make<ActionFollowPlay>,
    &Make<ActionCoverPosition>,
    &Make<ActionRemateAlto>,
    &Make<ActionAwaitingBarrera>,
    &Make<ActionSaltoBarrera>,
    &Make<ActionCelebration>,
    &Make<ActionPlayerShoot>,
    &Make<ActionCollisionReaction>,
};

// The range check comes before the indexing, so -1 gives null without touching the table, while 5
// picks ActionAwaiting. Swapping two table entries would still compile but create the wrong state.
Creator CreatorOf(ActionType type) {
  const int value = static_cast<int>(type);
  return value >= 0 && value < kActionTypeCount ? kCreators[static_cast<std::size_t>(value)] : nullptr;
}

}  // namespace

std::unique_ptr<IAStatus> CreateIAState(ActionType type) {
  const Creator creator = CreatorOf(type);
  return creator ? creator() : nullptr;
}

bool IsKnownIAState(ActionType type) { return CreatorOf(type) != nullptr; }
