/*
 * Gives diagnostic lines a fixed vocabulary of area tags, so callers can pass a named constant
 * rather than a loose string literal. A tag goes in as the first argument of the Debugger calls,
 * which put it in square brackets in front of the message. The constants are compile-time views of
 * string literals, so they need no set-up and stay valid for the whole run. The struct holds no
 * state and also offers the tags as one array.
 */
#pragma once
// The areas that speak through the debugger. Each value is the constant's own name, except
// JUGADAS_MNG, which speaks as "JUGADAS".

#include <array>
#include <string_view>

namespace Quarnel::Debugging {

// The array All is kept in step by hand. A new tag must be added there and the array size raised:
// an entry too many does not compile, but a forgotten tag goes unnoticed, and a size raised
// without an entry leaves an empty view at the end.
struct DebugTags {
  static constexpr std::string_view DEBUGGER = "DEBUGGER";
  static constexpr std::string_view LOAD = "LOAD";
  static constexpr std::string_view TRIGGER = "TRIGGER";
  static constexpr std::string_view GAME_MANAGER = "GAME_MANAGER";
  static constexpr std::string_view INPUT = "INPUT";
  static constexpr std::string_view COLLISION = "COLLISION";
  static constexpr std::string_view AI = "AI";
  static constexpr std::string_view TMP = "TMP";
  static constexpr std::string_view BALL = "BALL";
  static constexpr std::string_view NOTIFICATION = "NOTIFICATION";
  static constexpr std::string_view JUGADAS_MNG = "JUGADAS";
  static constexpr std::string_view TRAINING = "TRAINING";
  static constexpr std::string_view MATCH = "MATCH";
  static constexpr std::string_view ARCHIVEMENT = "ARCHIVEMENT";
  static constexpr std::string_view SHOP = "SHOP";
  static constexpr std::string_view SOCIAL = "SOCIAL";
  static constexpr std::string_view MINIGAME = "MINIGAME";
  static constexpr std::string_view REWARDS = "REWARDS";
  static constexpr std::string_view DIFFICULTY = "DIFFICULTY";
  static constexpr std::string_view EVENT = "EVENT";
  static constexpr std::string_view NAMES = "NAMES";
  static constexpr std::string_view STADISTIC = "STADISTIC";
  static constexpr std::string_view REPLAY = "REPLAY";
  static constexpr std::string_view JSON = "JSON";
  static constexpr std::string_view MESSAGES = "MESSAGES";
  static constexpr std::string_view QUALITY = "QUALITY";
  static constexpr std::string_view PLAYFAB = "PLAYFAB";
  static constexpr std::string_view STORE_PURCHASES = "STORE_PURCHASES";
  static constexpr std::string_view TUTORIAL = "TUTORIAL";
  static constexpr std::string_view CALLBACKS = "CALLBACKS";
  static constexpr std::string_view ANALYTICS = "ANALYTICS";
  static constexpr std::string_view REWARDEDVID = "REWARDEDVID";
  static constexpr std::string_view SOCIAL_NETWORK = "SOCIAL_NETWORK";

  // Every tag, in declaration order.
  static constexpr std::array<std::string_view, 33> All = {
      DEBUGGER,  LOAD,      TRIGGER,      GAME_MANAGER, INPUT,         COLLISION, AI,
      TMP,       BALL,      NOTIFICATION, JUGADAS_MNG,  TRAINING,      MATCH,     ARCHIVEMENT,
      SHOP,      SOCIAL,    MINIGAME,     REWARDS,      DIFFICULTY,    EVENT,     NAMES,
      STADISTIC, REPLAY,    JSON,         MESSAGES,     QUALITY,       PLAYFAB,   STORE_PURCHASES,
      TUTORIAL,  CALLBACKS, ANALYTICS,    REWARDEDVID,  SOCIAL_NETWORK};
};

}  // namespace Quarnel::Debugging
