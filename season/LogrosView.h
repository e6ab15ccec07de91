#pragma once
// The achievements screen as the achievements record sees it: the badges it refreshes after every
// change and the banner run it starts, as a routine of its own, when an achievement is achieved.
// The screen derives from it, so the record never names the screen.

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class LogrosView : public platform::Component {
 public:
  virtual void VerLogrosExclamacion() = 0;
  // Shows the queued banners one after the other; the record owns the routine.
  virtual platform::Routine CheckNewLogros() = 0;
};
