#pragma once
// The old advert facade the match, the results and the training screens call. No advert network
// is linked: an interstitial request is counted and logged, and nothing is shown. The in-game
// advert screen and the other operations come with their issue.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class AdmobMNG : public platform::Component {
 public:
  // The first one that woke.
  static AdmobMNG* Instance();

  void RequestInterstitial();
  int InterstitialRequests() const { return interstitialRequests_; }

 protected:
  void OnWake() override;

 private:
  static inline platform::Handle<AdmobMNG> instance;
  int interstitialRequests_ = 0;
};
