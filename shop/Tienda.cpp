/*
 * Connects the catalogue to the running game. OnWake looks up the components beside it that prices
 * depend on, OnStart publishes the instance and reads the catalogue at the player's level, and
 * UpdatePreciosBebidas goes through the same text again to set prices for the level, pay, sponsors
 * and multiplier of that moment.
 */
#include "shop/Tienda.h"

#include <optional>
#include <string>

#include "career/PatrocinadoresMNG.h"
#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "foundation/PlayerMNG.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Resources.h"

using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

namespace {

std::optional<std::string> Catalogue() {
  std::optional<std::string> text = platform::Resources::Current().TextAsset(Tienda::kCatalogue);
  if (!text) Debugger::LogError(DebugTags::SHOP, std::string(Tienda::kCatalogue) + ": it is missing");
  return text;
}

}  // namespace

void Tienda::OnWake() {
  playerMNG_ = GetGameObject().GetComponent<PlayerMNG>();
  patrocinadoresMNG_ = GetGameObject().GetComponent<PatrocinadoresMNG>();
  precioLata_ = GetGameObject().GetComponent<PrecioLataSource>();
  if (!playerMNG_) Debugger::LogError(DebugTags::SHOP, "Tienda: no PlayerMNG beside it");
}

void Tienda::OnStart() {
  platform::StaticInstance<Tienda>::Publish(*this);
  LoadData();
}

// Without a player the level is 1, at which the formulas leave base prices as they are.
int Tienda::Level() const { return playerMNG_ ? playerMNG_->getLevel() : 1; }

void Tienda::LoadData() {
  std::optional<std::string> text = Catalogue();
  if (!text) {
    platform::Resources::Current().ReportBroken(std::string(kCatalogue) + ".txt", "it is missing");
    return;
  }
  std::vector<std::string> faults = Read(*text, Level());
  for (const std::string& fault : faults)
    Debugger::LogWarning(DebugTags::SHOP, std::string(kCatalogue) + ": " + fault);
}

void Tienda::UpdatePreciosBebidas() {
  const int level = Level();
  if (level < 2) return;
  std::optional<std::string> text = Catalogue();
  if (!text) return;
  PreciosNivel precios;
  precios.level = level;
  precios.sueldo = PlayerMNG::getSueldo(level);
  // A missing neighbour falls back to a neutral value: 0 sponsors add nothing, and a multiplier of
  // 1 leaves the sum unchanged.
  precios.patrocinadores = patrocinadoresMNG_ ? patrocinadoresMNG_->getTotalDesbloqueados() : 0;
  precios.precioLataMultiplier = precioLata_ ? precioLata_->getPrecioLataMultiplier() : 1.0f;
  Reprice(*text, precios);
}
