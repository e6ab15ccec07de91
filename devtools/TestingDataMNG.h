#pragma once
// Playtest telemetry: exists only in developer scenes; career code feeds it while capturing.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/StaticInstance.h"

class TestingDataMNG : public platform::Component {
 public:
  static TestingDataMNG* Instance() { return platform::StaticInstance<TestingDataMNG>::Get(); }

  bool CaptureData = false;
  int MonedasIngresadas = 0;  // coins earned since the last snapshot
  int MonedasGastadas = 0;    // coins spent since the last snapshot
  float m_calificacion = 0.0f;  // the player's rating of the last match

  // The last match recorded: the player's team's goals, the rival's, and 1 won, 0 drawn, -1 lost.
  int golesPropios = 0;
  int golesRival = 0;
  int resultado = 0;

  void AddEarnedCoins(int amount) { MonedasIngresadas += amount; }
  void SaveMatchResult(int propios, int rival) {
    golesPropios = propios;
    golesRival = rival;
    resultado = propios > rival ? 1 : propios == rival ? 0 : -1;
  }
  void AddSpentCoins(int amount) { MonedasGastadas += amount; }

 protected:
  void OnWake() override { platform::StaticInstance<TestingDataMNG>::Publish(*this); }
};
