#pragma once
// The log capture with the game's tagged diagnostics switched on as well, for tests that read what
// the game logged.

#include "foundation/Debugger.h"
#include "platform/testing/LogCapture.h"

class GameLogCapture : public platform::testing::LogCapture {
 public:
  GameLogCapture() : wasEnabled_(Quarnel::Debugging::Debugger::Enabled()) {
    Quarnel::Debugging::Debugger::Enabled(true);
  }
  ~GameLogCapture() { Quarnel::Debugging::Debugger::Enabled(wasEnabled_); }
  GameLogCapture(const GameLogCapture&) = delete;
  GameLogCapture& operator=(const GameLogCapture&) = delete;

 private:
  bool wasEnabled_;
};
