/*
 * Looks up the CatalogoSource on the managers object and logs who found none; Get then serves the
 * reference's own empty catalogue.
 */
#include "career/CatalogoBienes.h"

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "platform/core/GameObject.h"

using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

void CatalogoRef::Resolve(const platform::GameObject& managers, std::string_view who) {
  source_ = managers.GetComponent<CatalogoSource>();
  if (!source_) Debugger::LogError(DebugTags::SHOP, std::string(who) + ": no shop catalogue beside it");
}
