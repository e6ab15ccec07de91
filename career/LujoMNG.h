#pragma once
// The luxury goods the footballer owns: 28 goods in three groups (gadgets, vehicles, properties).
// The records, with their matchdays left, are the shop's; a good is owned while it has matchdays
// left, gives its energy after every match and its points to the luxury score. This manager buys
// and repairs them for coins, takes gifts, lets the pre-match events take a vehicle away, and
// keeps which goods were ever bought for the three luxury achievements. Owned goods are saved in
// "Lujo.txt"; the bought-ever flags in the preferences "Lujo" + key and "LujoContador".

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "career/CatalogoBienes.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/OrderedMap.h"

class LogrosMNG;
class PlayerMNG;

class LujoMNG : public platform::Component {
 public:
  // Index of the bought-ever flags; the names are the catalogue keys.
  // clang-format off
  enum class Lujo {
    Phone, Tablet, ArcadeLucha, ArcadeFut, AirHockey, Billar, Jukebox,                   // gadgets
    HoverBoard, Scooter, MotoAgua, Moto, Harley, Aero, Ranchera, Deportivo, F1, Lancha,  // vehicles
    Yate, Helicoptero, Jet, Tank, Caza,
    Bungalow, ChaletSki, Establo, Chalet01, Chalet02, Chalet03,                          // properties
  };
  // clang-format on
  enum class Grupo { Gadget, Vehiculo, Propiedad };

  static constexpr int kNumLujo = 28;
  static constexpr std::array<std::string_view, kNumLujo> kNombres = {
      "Phone",      "Tablet",   "ArcadeLucha", "ArcadeFut", "AirHockey",   "Billar",   "Jukebox",
      "HoverBoard", "Scooter",  "MotoAgua",    "Moto",      "Harley",      "Aero",     "Ranchera",
      "Deportivo",  "F1",       "Lancha",      "Yate",      "Helicoptero", "Jet",      "Tank",
      "Caza",       "Bungalow", "ChaletSki",   "Establo",   "Chalet01",    "Chalet02", "Chalet03"};
  // The vehicles, in the order the random vehicle is drawn from.
  static constexpr std::array<std::string_view, 15> vehiculosExistentes = {
      "HoverBoard", "Scooter", "MotoAgua", "Moto",        "Harley", "Aero", "Ranchera", "Deportivo",
      "F1",         "Lancha",  "Yate",     "Helicoptero", "Jet",    "Tank", "Caza"};
  static constexpr const char* kSaveFile = "/Lujo.txt";
  static constexpr const char* kPrefContador = "LujoContador";
  // Far past any good's durability: a file cannot make a count wrap.
  static constexpr int kMaxJornadas = 1'000'000;

  static std::optional<Lujo> LujoDe(std::string_view key);
  static std::string_view NombreDe(Lujo lujo) { return kNombres[static_cast<std::size_t>(lujo)]; }
  static Grupo GrupoDe(Lujo lujo);
  // "Lujo" + key, the preference of one flag.
  static std::string PrefDe(Lujo lujo);

  platform::OrderedMap<std::string, ItemLujo>& dLujo() { return catalogo_.Get().dLujo; }
  const platform::OrderedMap<std::string, ItemLujo>& dLujo() const { return catalogo_.Get().dLujo; }
  platform::OrderedMap<std::string, ItemLujo>& GetLujo() { return dLujo(); }

  std::array<bool, kNumLujo> lujoComprado{};  // ever bought, by Lujo index
  int contadorTotalLujoComprado = 0;          // flags set

  bool isComprado(Lujo lujo) const { return lujoComprado[static_cast<std::size_t>(lujo)]; }

  // Buys a good not owned for its price, or repairs an owned one to full for its repair price.
  // False, changing nothing, at full durability, for a key not in the catalogue or too few coins
  // (then the not-enough-coins pop-up opens).
  bool ComprarItem(std::string_view key);
  // A gift: full durability, no coins, no achievement.
  void RegalarItem(std::string_view key);
  // After every match every owned good loses a matchday.
  void RestarJornada();
  // Energy bonus of the owned goods; the matchday tick reads it before counting down.
  int getEnergyTotalLujo() const;
  // Luxury points of the owned goods.
  int getSumaLujoComprados() const;
  // Some good has exactly one matchday left: the pre-match events offer a repair.
  bool CheckRepararLujo() const;
  // An owned vehicle drawn at random; empty when none is owned.
  std::string GetRandomVehiculo() const;
  // The pre-match events took the good away; a key not in the catalogue changes nothing.
  void EliminarVehiculo(std::string_view key);
  // After a purchase: the bought-ever flags and the three luxury achievements.
  void CheckLogrosLujo(std::string_view key);

  // Rebuilds the owned goods from the file over a new career; a missing or damaged file keeps it.
  void LoadData();
  // Writes the whole file, creating it when missing.
  void SaveData();
  void LoadLogrosLujo();
  void SaveLogrosLujo();
  // A career reset: no file, no good owned, no flag, no preference of its own.
  void ResetData();
  // The file's text for the goods owned now.
  std::string Serialize() const;

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  // Sets the key's flag and counts it when the key is of that group and not yet flagged.
  bool MarcarComprado(std::string_view key, Grupo grupo);

  CatalogoRef catalogo_;
  platform::Handle<PlayerMNG> playerMNG_;
  platform::Handle<LogrosMNG> logros_;
};
