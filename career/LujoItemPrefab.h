#pragma once
// One luxury good's tile in the social screen's luxury grid: its title and picture, a buy badge
// while it is not owned, otherwise a durability bar, and the price a tap would pay in the shop
// (the full price, or the repair price once some matchdays are spent). A tap, when the tile leads
// to the shop, switches the menu to the shop on its lifestyle page; both sit above the career and
// are found by role on the interface object AnchorGUI.

#include <optional>
#include <string>
#include <string_view>

#include "career/CatalogoBienes.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
template <class>
class ComponentType;
}  // namespace platform

class LujoItemPrefab : public platform::Component {
 public:
  // The fields a prefab sets.
  static void Describe(platform::ComponentType<LujoItemPrefab>& type);

  enum class Estado { NoComprado, Comprado, Reparar };

  // The parts of the tile, found by name below it.
  static constexpr const char* kTitulo = "Label_TituloItem";
  static constexpr const char* kSprite = "Sprite_Lujo";
  static constexpr const char* kComprar = "Sprite_Comprar";
  static constexpr const char* kBarra = "Sprite_Barra";
  static constexpr const char* kFondo = "Background";
  static constexpr const char* kPrecio = "Precio";
  static constexpr const char* kPrecioLabel = "Precio/Label_Precio";
  static constexpr const char* kPrecioMoneda = "Precio/Sprite_Moneda";  // beside a price
  static constexpr const char* kPrecioCheck = "Precio/Sprite_Check";    // beside "owned"

  // A luxury key's title text key and picture; nothing for a key outside the 28.
  struct Presentacion {
    std::string_view title;
    std::string_view sprite;
  };
  static std::optional<Presentacion> PresentacionDe(std::string_view key);

  platform::Handle<platform::GameObject> AnchorGUI;  // carries the tab bar and the shop screen
  bool bComprar = false;                             // a tap leads to the shop
  platform::Handle<platform::GameObject> SoundManager;
  std::string sItemName;  // the luxury key shown; filled from the managers when the tile starts
  platform::Color colorComprado{90.0f / 255.0f, 126.0f / 255.0f, 208.0f / 255.0f, 1.0f};
  platform::Color colorNoComprado{193.0f / 255.0f, 193.0f / 255.0f, 193.0f / 255.0f, 1.0f};

  // Shows the record. A key outside the 28 gets no picture and keeps the previous title.
  void ShowItem(const ItemLujo& item);
  Estado CurrentEstado() const { return estado_; }
  void OnClick();

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  platform::GameObject* Part(const char* path) const;
  void ShowPrice(std::optional<int> coins, const std::string& text);

  Estado estado_ = Estado::NoComprado;
};
