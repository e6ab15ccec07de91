#pragma once
// Playtest telemetry: exists only in developer scenes; career code feeds it while capturing.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class TestingDataMNG : public platform::Component {
 public:
  static TestingDataMNG* Instance() { return instance.Get(); }

  bool CaptureData = false;
  int MonedasIngresadas = 0;  // coins earned since the last snapshot
  int MonedasGastadas = 0;    // coins spent since the last snapshot

  void AddEarnedCoins(int amount) { MonedasIngresadas += amount; }
  void AddSpentCoins(int amount) { MonedasGastadas += amount; }

 protected:
  void OnWake() override { instance = this; }

 private:
  static inline platform::Handle<TestingDataMNG> instance;
};
