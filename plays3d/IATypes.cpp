/*
 * Translates states and transitions to and from their names, keeps a state's transition table, and
 * reads and writes the text form of a play's state configuration. In that text, records are
 * separated by semicolons; each starts with a state name, followed by key=value items and
 * transition>state reactions. ParseIAConfiguration cuts a record with Words and passes each item
 * to ReadToken, while FormatIAConfiguration writes the same syntax back. Actions holds each entry
 * twice, by transition for direct lookup and in a list that keeps the order of adding.
 */
#include "plays3d/IATypes.h"

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "platform/core/Text.h"

using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

namespace {

// The position is the enumeration value, so the order must follow ActionType. The spelling is also
// what the configuration text is matched against, so renaming an entry makes existing text
// unreadable.
constexpr std::array<const char*, kActionTypeCount> kActionNames = {
    "None",
    "ActionWaypoint",
    "ActionWaypointLookingAtBall",
    "ActionChasing",
    "ActionShoot",
    "ActionAwaiting",
    "ActionInterceptBall",
    "ActionPursueBall",
    "ActionControlBall",
    "ActionMoveTo",
    "ActionMoveToLookingAtBall",
    "ActionFollowPlay",
    "ActionCoverPosition",
    "ActionRemateAlto",
    "ActionAwaitingBarrera",
    "ActionSaltoBarrera",
    "ActionCelebration",
    "ActionPlayerShoot",
    "ActionCollisionReaction",
};

constexpr std::array<const char*, kIATransitionCount> kTransitionNames = {
    "None",        "SawTarget",       "EnterTarget", "ExitTarget",   "ReachTarget",  "AwaitTarget",
    "LostTarget",  "Go2Sleep",        "GoPassive",   "IWantTheBall", "ILostTheBall", "ImCloseTheBall",
    "IGetTheBall", "IGetTheHighBall", "Celebrate",   "PlayerShoot",  "NpcCollision",
};

// The match is exact and case-sensitive. "None" is found like any other name, so callers that
// cannot accept it have to test for it.
template <class E, std::size_t N>
std::optional<E> FromName(const std::array<const char*, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (name == names[i]) return static_cast<E>(i);
  }
  return std::nullopt;
}

// Where a transition sits in the tables; -1 when it is out of range.
int Slot(IATransition transition) {
  // None is in range and gets slot 0, so Actions itself does not refuse it as a transition;
  // IAStatus::addTransition does.
  const int value = static_cast<int>(transition);
  return value >= 0 && value < kIATransitionCount ? value : -1;
}

// Returns false so that a caller can record the problem and fail in one statement; a null problem
// drops the text.
bool Fail(std::string* problem, std::string what) {
  if (problem) *problem = std::move(what);
  return false;
}

bool ReadToken(std::string_view token, IAConfigureText& out, std::string* problem) {
  using platform::text::ParseFloat;
  using platform::text::ParseInt;
  // Looked for before '=', so an item with both signs is read as a reaction.
  // IWantTheBall>ActionPursueBall splits into the transition on the left and the state on the
  // right.
  if (const std::size_t arrow = token.find('>'); arrow != std::string_view::npos) {
    const auto razon = IATransitionFromName(token.substr(0, arrow));
    const auto accion = ActionTypeFromName(token.substr(arrow + 1));
    if (!razon || !accion) return Fail(problem, "unknown reaction \"" + std::string(token) + "\"");
    // None is accepted on either side here, which lets a configuration switch off a base entry by
    // reacting to None.
    out.record.reactions.push_back({*razon, *accion});
    return true;
  }
  const std::size_t equals = token.find('=');
  if (equals == std::string_view::npos) return Fail(problem, "unknown item \"" + std::string(token) + "\"");
  // Only the first '=' splits, so ConfigType=a=b stores "a=b". A repeated key overwrites the
  // earlier value.
  const std::string_view key = token.substr(0, equals);
  const std::string_view value = token.substr(equals + 1);
  if (key == "ConfigType") {
    out.record.ConfigType = std::string(value);
    return true;
  }
  if (key == "Speed" || key == "Value") {
    const std::optional<float> number = ParseFloat(value);
    if (!number) return Fail(problem, std::string(key) + " wants a number");
    (key == "Speed" ? out.record.Speed : out.record.Value) = *number;
    return true;
  }
  if (key == "Target") {
    const std::optional<int> index = ParseInt(value);
    if (!index || *index < 0) return Fail(problem, "Target wants an index from 0");
    out.target = *index;
    return true;
  }
  return Fail(problem, "unknown key \"" + std::string(key) + "\"");
}

// Splits at spaces, tabs and line breaks; a run of them counts as one gap. The words are views
// into text, so they are valid only as long as its characters are.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
      ++at;
    std::size_t end = at;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\n' &&
           text[end] != '\r')
      ++end;
    // No word is left when only trailing blanks remained, as at the end of "A B ".
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

}  // namespace

// Gives an empty string instead of null for a value out of range, so callers can append the result
// to a std::string unchecked.
const char* ActionTypeName(ActionType type) {
  const int value = static_cast<int>(type);
  return value >= 0 && value < kActionTypeCount ? kActionNames[static_cast<std::size_t>(value)] : "";
}

const char* IATransitionName(IATransition transition) {
  const int slot = Slot(transition);
  return slot >= 0 ? kTransitionNames[static_cast<std::size_t>(slot)] : "";
}

std::optional<ActionType> ActionTypeFromName(std::string_view name) {
  return FromName<ActionType>(kActionNames, name);
}

std::optional<IATransition> IATransitionFromName(std::string_view name) {
  return FromName<IATransition>(kTransitionNames, name);
}

// Refuses a transition that already has a target instead of replacing it; it has to be removed
// first. As each slot is filled once, count_ cannot exceed kIATransitionCount.
bool Actions::Add(IATransition transition, ActionType target) {
  const int slot = Slot(transition);
  if (slot < 0 || byTransition_[static_cast<std::size_t>(slot)] != ActionType::None) return false;
  if (target == ActionType::None) return false;
  byTransition_[static_cast<std::size_t>(slot)] = target;
  entries_[count_++] = {transition, target};
  return true;
}

// Frees the slot, so the transition can be added again, and closes the gap in the list without
// changing the order. Removing the second of three entries moves the third to index 1 and leaves
// count_ at 2.
bool Actions::Remove(IATransition transition) {
  const int slot = Slot(transition);
  if (slot < 0 || byTransition_[static_cast<std::size_t>(slot)] == ActionType::None) return false;
  byTransition_[static_cast<std::size_t>(slot)] = ActionType::None;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count_; ++i) {
    if (entries_[i].transition != transition) entries_[kept++] = entries_[i];
  }
  count_ = kept;
  return true;
}

ActionType Actions::Find(IATransition transition) const {
  const int slot = Slot(transition);
  return slot < 0 ? ActionType::None : byTransition_[static_cast<std::size_t>(slot)];
}

void IAConfigure::initAsAttack() const { Debugger::Log(DebugTags::AI, ActionTypeName(IA)); }

// One bad item rejects the whole text: the result is nullopt and the records already read are
// dropped. Text with no records gives an empty list, which is a success.
std::optional<std::vector<IAConfigureText>> ParseIAConfiguration(std::string_view text,
                                                                 std::string* problem) {
  std::vector<IAConfigureText> records;
  for (std::string_view part : platform::text::Split(text, ';')) {
    const std::vector<std::string_view> words = Words(part);
    // Lets a trailing or doubled semicolon pass without creating a record.
    if (words.empty()) continue;
    // The reference holds for the rest of this pass because the list grows only here.
    IAConfigureText& read = records.emplace_back();
    const std::optional<ActionType> state = ActionTypeFromName(words.front());
    if (!state || *state == ActionType::None) {
      Fail(problem, "unknown state \"" + std::string(words.front()) + "\"");
      return std::nullopt;
    }
    read.record.IA = *state;
    for (std::size_t i = 1; i < words.size(); ++i) {
      if (!ReadToken(words[i], read, problem)) return std::nullopt;
    }
  }
  return records;
}

// Writes Speed for every record, but leaves out a ConfigType of "None", a zero Value and a
// negative target, which stands for no target. Reactions keep their order, which matters because
// the first one for a transition wins in Configure.
std::string FormatIAConfiguration(const std::vector<IAConfigureText>& records) {
  using platform::text::FormatFloat;
  std::string text;
  for (const IAConfigureText& read : records) {
    if (!text.empty()) text += "; ";
    const IAConfigure& record = read.record;
    text += ActionTypeName(record.IA);
    if (record.ConfigType != "None") text += " ConfigType=" + record.ConfigType;
    text += " Speed=" + FormatFloat(record.Speed);
    if (record.Value != 0.0f) text += " Value=" + FormatFloat(record.Value);
    if (read.target >= 0) text += " Target=" + std::to_string(read.target);
    for (const IACFGReactions& reaction : record.reactions) {
      text += ' ';
      text += IATransitionName(reaction.razon);
      text += '>';
      text += ActionTypeName(reaction.accion);
    }
  }
  return text;
}
