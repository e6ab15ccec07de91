#pragma once
// The network time server, when whoever runs the game chooses it rather than the game's own
// setting: the test world installs one with no server, so that no test ever reaches the network,
// and a test that wants network time points it at a responder of its own. The game installs none.

#include <string>

#include "platform/core/Installed.h"

namespace platform {

struct TimeServerSetting : Installed<TimeServerSetting> {
  // "host", "host:port" or "[IPv6]:port"; empty asks no server at all.
  std::string server;
};

}  // namespace platform
