/*
 * Publishes the component when it wakes, which is what lets Instance() find it.
 */
#include "shop/AdmobMNG.h"

#include <string>

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"

using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

void AdmobMNG::OnWake() { platform::StaticInstance<AdmobMNG>::Publish(*this); }

void AdmobMNG::RequestInterstitial() {
  // Raised before the log line, so the first request is logged as 1.
  ++interstitialRequests_;
  Debugger::Log(DebugTags::REWARDEDVID,
                "Interstitial requested (" + std::to_string(interstitialRequests_) + ")");
}
