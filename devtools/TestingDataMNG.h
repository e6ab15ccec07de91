#pragma once
// Playtest telemetry: exists only in developer scenes; career code feeds it while capturing.

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/StaticInstance.h"

class TestingDataMNG : public platform::Component {
 public:
  static TestingDataMNG* Instance() { return platform::StaticInstance<TestingDataMNG>::Get(); }

  bool CaptureData = false;
  int MonedasIngresadas = 0;    // coins earned since the last snapshot
  int MonedasGastadas = 0;      // coins spent since the last snapshot
  float m_calificacion = 0.0f;  // the player's rating of the last match

  // The last match recorded: the player's team's goals, the rival's, and 1 won, 0 drawn, -1 lost.
  int golesPropios = 0;
  int golesRival = 0;
  int resultado = 0;

  // Drinks consumed of each kind over the whole run.
  int m_engMaxConsumidas = 0;
  int m_engRelConsumidas = 0;
  int m_engHabConsumidas = 0;
  int m_engHabRelConsumidas = 0;

  void AddEarnedCoins(int amount) { MonedasIngresadas += amount; }
  void SaveMatchResult(int propios, int rival) {
    golesPropios = propios;
    golesRival = rival;
    resultado = propios > rival ? 1 : propios == rival ? 0 : -1;
  }
  void AddSpentCoins(int amount) { MonedasGastadas += amount; }
  // Counts one drink of the four coin kinds; any other kind is not counted.
  void AddDrink(std::string_view type) {
    if (type == "EngMax") {
      ++m_engMaxConsumidas;
    } else if (type == "EngRel") {
      ++m_engRelConsumidas;
    } else if (type == "EngHab") {
      ++m_engHabConsumidas;
    } else if (type == "EngHabRel") {
      ++m_engHabRelConsumidas;
    }
  }

 protected:
  void OnWake() override { platform::StaticInstance<TestingDataMNG>::Publish(*this); }
};
