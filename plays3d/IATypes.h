#pragma once
// The vocabulary of the footballers' state machine: the states (an ActionType value is also the
// class name of its state), the events that move between them (IATransition), a state's table of
// transitions (Actions) and the records with which a play template configures a footballer's
// states (IAConfigure, IACFGReactions).
//
// Templates write a footballer's configuration as one line of text, records separated by ';':
//   "ActionMoveTo Speed=6 Target=0 IWantTheBall>ActionInterceptBall; ActionControlBall Speed=3"
// A record starts with its state's name; then, in any order, ConfigType=..., Speed=..., Value=...,
// Target=<index into the footballer's list of target objects> and reactions "razon>accion". The
// target is an index so that the template's own refs (checked when it loads) name the objects.

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

enum class ActionType : int {
  None = 0,
  ActionWaypoint = 1,
  ActionWaypointLookingAtBall = 2,
  ActionChasing = 3,
  ActionShoot = 4,
  ActionAwaiting = 5,
  ActionInterceptBall = 6,
  ActionPursueBall = 7,
  ActionControlBall = 8,
  ActionMoveTo = 9,
  ActionMoveToLookingAtBall = 10,
  ActionFollowPlay = 11,
  ActionCoverPosition = 12,
  ActionRemateAlto = 13,
  ActionAwaitingBarrera = 14,
  ActionSaltoBarrera = 15,
  ActionCelebration = 16,
  ActionPlayerShoot = 17,
  ActionCollisionReaction = 18,
};
inline constexpr int kActionTypeCount = 19;

enum class IATransition : int {
  None = 0,
  SawTarget = 1,
  EnterTarget = 2,
  ExitTarget = 3,
  ReachTarget = 4,
  AwaitTarget = 5,
  LostTarget = 6,
  Go2Sleep = 7,
  GoPassive = 8,
  IWantTheBall = 9,
  ILostTheBall = 10,
  ImCloseTheBall = 11,
  IGetTheBall = 12,
  IGetTheHighBall = 13,
  Celebrate = 14,
  PlayerShoot = 15,
  NpcCollision = 16,
};
inline constexpr int kIATransitionCount = 17;

// "ActionAwaiting" for ActionType::ActionAwaiting; "" for a value outside the enumeration.
const char* ActionTypeName(ActionType type);
const char* IATransitionName(IATransition transition);
std::optional<ActionType> ActionTypeFromName(std::string_view name);
std::optional<IATransition> IATransitionFromName(std::string_view name);

// A state's transition table: at most one target per transition, iterated in the order the
// entries were added. Fixed storage, so building, copying and looking up never allocate.
class Actions {
 public:
  struct Entry {
    IATransition transition = IATransition::None;
    ActionType target = ActionType::None;
  };

  // False, changing nothing, when the transition already has an entry or is out of range.
  bool Add(IATransition transition, ActionType target);
  bool Remove(IATransition transition);
  // None when the transition has no entry.
  ActionType Find(IATransition transition) const;
  bool Contains(IATransition transition) const { return Find(transition) != ActionType::None; }

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const Entry* begin() const { return entries_.data(); }
  const Entry* end() const { return entries_.data() + count_; }

 private:
  std::array<Entry, kIATransitionCount> entries_{};
  std::array<ActionType, kIATransitionCount> byTransition_{};
  std::size_t count_ = 0;
};

// One configured reaction: on this transition go to that state.
struct IACFGReactions {
  IATransition razon = IATransition::None;
  ActionType accion = ActionType::None;
};

struct IAConfigure {
  ActionType IA = ActionType::None;
  std::string ConfigType = "None";
  float Speed = 5.0f;
  platform::Handle<platform::GameObject> TargetObject;
  float Value = 0.0f;
  std::vector<IACFGReactions> reactions;

  void initAsAttack() const;
};

// A footballer's configurations by state; a later record of the same state replaces an earlier one.
using IAConfigMap = std::map<ActionType, IAConfigure>;

// One record of the text form, with the index of its target object (-1: none given).
struct IAConfigureText {
  IAConfigure record;
  int target = -1;
};

// The records of the text form; nullopt, with the fault in `problem`, when a record does not read.
std::optional<std::vector<IAConfigureText>> ParseIAConfiguration(std::string_view text,
                                                                 std::string* problem = nullptr);
std::string FormatIAConfiguration(const std::vector<IAConfigureText>& records);
