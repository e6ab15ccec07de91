#pragma once
// The old advert facade the match, the results and the training screens call. No advert network
// is linked: an interstitial request is counted and logged, and nothing is shown. The in-game
// advert screen and the other operations come with their issue.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/StaticInstance.h"

class AdmobMNG : public platform::Component {
 public:
  static AdmobMNG* Instance() { return platform::StaticInstance<AdmobMNG>::Get(); }

  void RequestInterstitial();
  int InterstitialRequests() const { return interstitialRequests_; }
  // With no advert network linked no rewarded video is ever ready, so none can pay.
  bool IsRewardedAdLoaded() const { return false; }

 protected:
  void OnWake() override;

 private:
  int interstitialRequests_ = 0;
};
