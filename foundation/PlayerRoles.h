#pragma once
// The parts the player record calls on that sit above it: the screens that show its numbers and the
// managers that own the relations, the agent, the achievements and the slot machine's balance. Each
// derives from the role it plays, so the record finds it by role and never names a higher class.

#include <limits>

#include "platform/core/Component.h"

// The top bar's energy widget.
class EnergyWidgetView : public platform::Component {
 public:
  virtual void AnimateEnergiaWidget() = 0;
};

// The home screen, reloaded as it is or with its bars gliding from their old values.
class HomeView : public platform::Component {
 public:
  virtual void LoadData() = 0;
  virtual void LoadDataAnimated() = 0;
};

// The top bar's coin counter.
class CoinsView : public platform::Component {
 public:
  virtual void EnableCoinsAnimation() = 0;
  virtual void LoadData() = 0;
};

// The results screen, which shows a level-up once the match is paid.
class LevelUpView : public platform::Component {
 public:
  virtual void QueueLevelUp() = 0;
  // Clears the pending level-up, for a screen that shows it instead; whether one was pending.
  virtual bool TakeLevelUp() = 0;
};

// The results screen as the match screen opens it: the finished match applied to the career, then
// its pages shown.
class MatchResultsView : public LevelUpView {
 public:
  virtual void SetValues() = 0;
  virtual void IniciarPostPartido() = 0;
};

// The level-up panel, opened by the results and achievements screens once the level rose.
class LevelUpPanel : public platform::Component {
 public:
  virtual void SubirNivel() = 0;
};

// The pop-up that offers coins when the player has too few.
class NotEnoughCoinsView : public platform::Component {
 public:
  virtual void LaunchPopUp() = 0;
};

// A game that shows the player's balance as its own (the slot machine).
class CoinsMirror : public platform::Component {
 public:
  virtual void ShowCoins(int coins) = 0;
};

// The achievements that count the coins held.
class CoinAchievements : public platform::Component {
 public:
  virtual void CheckLogrosMonedas(int coins) = 0;
};

// The coach's relation, which decides the call-up.
class CoachRelation : public platform::Component {
 public:
  virtual float getEntrenador() const = 0;
};

// The hired agent, whose bonus the player's earnings carry.
class AgentBonus : public platform::Component {
 public:
  virtual bool hasAgente() = 0;
  virtual int getBonusCurrentAgente() const = 0;

  // The agent's share of one earning of a match: its bonus percent, rounded down but at least 1
  // coin, 0 included; the match's getters give 0 themselves where nothing was earned.
  static constexpr int Share(int value, int bonusPercent) {
    const long long product = static_cast<long long>(value) * bonusPercent;
    if (product < 100) return 1;
    return product / 100 > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                           : static_cast<int>(product / 100);
  }
};

// The match under way, during which energy does not regenerate. Not a component of its own: the
// match manager already is one through another role, so this is a plain interface found on it.
class MatchInProgress {
 public:
  virtual ~MatchInProgress() = default;
  virtual bool IsMatchStarted() const = 0;
};
