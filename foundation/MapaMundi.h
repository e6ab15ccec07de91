#pragma once
// The world map of the new-career screen and the match screen: six confederation regions, one
// dimmed and one lit, a locator child per national team placed on its country, and a pin that
// drops onto a team's locator carrying its flag. Teams and continents are named by their ids in
// the world data; an id the map does not know is reported once and leaves the map as it was.

#include <set>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
template <class>
class ComponentType;
class GameObject;
class UISprite;
}  // namespace platform

class MapaMundi : public platform::Component {
 public:
  static constexpr platform::Color kResaltado = platform::Color::Rgb(90, 126, 208);
  static constexpr platform::Color kApagado = platform::Color::Rgb(58, 73, 107);

  // The fields a prefab sets.
  static void Describe(platform::ComponentType<MapaMundi>& type);

  platform::Handle<platform::UISprite> AFC, CAF, Concacaf, Conmebol, OFC, UEFA;
  platform::Handle<platform::GameObject> LocalizadoresMapa;
  platform::Handle<platform::GameObject> Pin;
  platform::Handle<platform::UISprite> BanderaPin;

  // Continent ids "1" to "6" light AFC, CAF, Concacaf, Conmebol, OFC and UEFA and dim the other
  // five; any other id changes nothing and answers false.
  bool ColoresPosciones(std::string_view idContinente);
  // The pin goes to the team's locator with its flag, shows and plays its tweens from the start.
  // A team without a locator keeps the pin where it was and answers false.
  bool SeteoLocalizacion(std::string_view idEquipo);
  void OcultarPin();
  // The team's locator, or nullptr.
  platform::GameObject* Localizador(std::string_view idEquipo) const;

 private:
  void ReportarUnaVez(std::string_view idEquipo, std::string_view what);

  std::set<std::string, std::less<>> reported_;
};
