/*
 * Lights one region of the world map and moves a flag-carrying pin onto a team's locator.
 * ColoresPosciones and SeteoLocalizacion work independently, and both settle whether the id is
 * known before they change the map. Problems with a team go through ReportarUnaVez, whose set of
 * past reports keeps repeated calls from filling the log.
 */
#include "foundation/MapaMundi.h"

#include <array>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UISprite.h"

bool MapaMundi::ColoresPosciones(std::string_view idContinente) {
  // Paired by position with `ids` below, so both arrays must keep the same order.
  const std::array<const platform::Handle<platform::UISprite>*, 6> regions = {&AFC,      &CAF, &Concacaf,
                                                                              &Conmebol, &OFC, &UEFA};
  const std::array<std::string_view, 6> ids = {"1", "2", "3", "4", "5", "6"};
  // The array size stands for "no match"; id "3" gives index 2, Concacaf.
  std::size_t lit = regions.size();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (ids[i] == idContinente) lit = i;
  }
  if (lit == regions.size()) return false;
  for (std::size_t i = 0; i < regions.size(); ++i) {
    // A region the prefab left unset is skipped, and the others are still tinted.
    if (*regions[i]) (*regions[i])->Tint(i == lit ? kResaltado : kApagado);
  }
  return true;
}

platform::GameObject* MapaMundi::Localizador(std::string_view idEquipo) const {
  return LocalizadoresMapa && !idEquipo.empty() ? LocalizadoresMapa->FindChild(idEquipo, true) : nullptr;
}

bool MapaMundi::SeteoLocalizacion(std::string_view idEquipo) {
  const platform::GameObject* locator = Localizador(idEquipo);
  if (!locator || !Pin) {
    ReportarUnaVez(idEquipo, "a locator");
    return false;
  }
  Pin->GetTransform().Position(locator->GetTransform().Position());
  if (BanderaPin) {
    // A missing flag is only reported; the pin still moves and shows.
    if (!BanderaPin->HasSprite(idEquipo)) ReportarUnaVez(idEquipo, "a flag");
    BanderaPin->SpriteName(std::string(idEquipo));
  }
  Pin->SetActive(true);
  for (platform::Tween* tween : Pin->GetComponentsInChildren<platform::Tween>(true)) {
    // Rewound first, because tweens that finished on an earlier call would otherwise have nothing
    // left to play.
    tween->ResetToBeginning();
    tween->PlayForward();
  }
  return true;
}

void MapaMundi::OcultarPin() {
  if (Pin) Pin->SetActive(false);
}

void MapaMundi::ReportarUnaVez(std::string_view idEquipo, std::string_view what) {
  const std::string key = std::string(idEquipo) + "/" + std::string(what);
  // insert reports true only for a new key. The key joins team and subject, so one team can be
  // reported once for its locator and once for its flag.
  if (reported_.insert(key).second) {
    platform::LogError("MapaMundi: team '" + std::string(idEquipo) + "' has no " + std::string(what) +
                       " on the map");
  }
}

void MapaMundi::Describe(platform::ComponentType<MapaMundi>& type) {
  // The strings are the field names prefabs use, so they must stay in step with the prefabs.
  type.Field("AFC", &MapaMundi::AFC)
      .Field("CAF", &MapaMundi::CAF)
      .Field("Concacaf", &MapaMundi::Concacaf)
      .Field("Conmebol", &MapaMundi::Conmebol)
      .Field("OFC", &MapaMundi::OFC)
      .Field("UEFA", &MapaMundi::UEFA)
      .Field("LocalizadoresMapa", &MapaMundi::LocalizadoresMapa)
      .Field("Pin", &MapaMundi::Pin)
      .Field("BanderaPin", &MapaMundi::BanderaPin);
}
