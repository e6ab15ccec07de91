#pragma once
// The shop on the "Managers" object. This half is the catalogue: "Config_Tienda" read once when it
// starts (before the managers that share its records load their files) and the drink and item
// prices set again by the player's level before a price is shown. The store purchases come with
// their own half.

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/StaticInstance.h"
#include "shop/PrecioLataSource.h"
#include "shop/TiendaCatalogo.h"

class PatrocinadoresMNG;
class PlayerMNG;

class Tienda : public CatalogoSource, public TiendaCatalogo {
 public:
  static constexpr std::string_view kCatalogue = "Config_Tienda";

  static Tienda* Instance() { return platform::StaticInstance<Tienda>::Get(); }

  CatalogoBienes& getCatalogo() override { return *this; }
  // The dictionaries themselves, which the managers and screens share.
  auto& getBebidas() { return dBebidas; }
  auto& getPackBebidas() { return dPackBebidas; }
  auto& getItems() { return dItems; }
  auto& getPackItems() { return dPackItems; }
  auto& getLujo() { return dLujo; }
  auto& getMonedas() { return dMonedas; }
  auto& getEntrenador() { return dEntrenador; }
  auto& getAgente() { return dAgente; }

  // Reads the catalogue, priced by the level the player record holds at this moment.
  void LoadData();
  // Non-Premium drinks and items by the player's level; nothing below level 2.
  void UpdatePreciosBebidas();

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  int Level() const;
  platform::Handle<PlayerMNG> playerMNG_;
  platform::Handle<PatrocinadoresMNG> patrocinadoresMNG_;
  platform::Handle<PrecioLataSource> precioLata_;
};
