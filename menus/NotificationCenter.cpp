#include "menus/NotificationCenter.h"

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"

void NotificationCenter::NewNotification(int code) {
  Quarnel::Debugging::Debugger::Log(Quarnel::Debugging::DebugTags::NOTIFICATION, code);
  pending_.push_back(code);
}
