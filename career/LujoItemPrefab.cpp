/*
 * Fills one tile from a luxury record and turns a tap into navigation to the shop. OnStart looks
 * up the record named by sItemName and hands it to ShowItem, which derives the state from the
 * durability and sets title, picture, bar, tint and price from it. The tile keeps the key and the
 * state but not the record, so a later change to the record shows only after another ShowItem.
 * Missing child objects are skipped one by one, so an incomplete prefab still shows the rest.
 */
#include "career/LujoItemPrefab.h"

#include <array>
#include <utility>

#include "career/LujoMNG.h"
#include "foundation/ManagerStartOrder.h"
#include "foundation/MenuScene.h"
#include "foundation/MenuShellRoles.h"
#include "foundation/SoundMNG.h"
#include "foundation/StoreRoles.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/storage/Localization.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UISprite.h"

namespace {

// In the order of LujoMNG's keys. The title keys of "Chalet01" and "Chalet02" are crossed on
// purpose: they name the pictures.
constexpr std::array<LujoItemPrefab::Presentacion, LujoMNG::kNumLujo> kPresentaciones = {{
    {"phone", "Item_01_Mobile"},                // Phone
    {"tablet", "Item_02_Tablet"},               // Tablet
    {"arcadelucha", "Item_03_Arcade"},          // ArcadeLucha
    {"arcadefutbol", "Item_04_SoccerMachine"},  // ArcadeFut
    {"airhockey", "Item_05_AirHockey"},         // AirHockey
    {"billar", "Item_06_BilliarTable"},         // Billar
    {"jukebox", "Item_07_JukeBox"},             // Jukebox
    {"hoverboard", "Item_30_HoverBoard"},       // HoverBoard
    {"scooter", "Item_31_Scooter"},             // Scooter
    {"motoagua", "Item_37_JetSki"},             // MotoAgua
    {"moto", "Item_32_MotorbikeGP"},            // Moto
    {"harley", "Item_33_MotorbikeHarley"},      // Harley
    {"aero", "Item_38_Hovercraft"},             // Aero
    {"ranchera", "Item_34_Hummer"},             // Ranchera
    {"deportivo", "Item_35_Car"},               // Deportivo
    {"f1", "Item_36_CarF1"},                    // F1
    {"crucer", "Item_39_Boat"},                 // Lancha
    {"yate", "Item_40_Yacht"},                  // Yate
    {"helicoptero", "Item_41_Helicopter"},      // Helicoptero
    {"jet", "Item_42_Jet"},                     // Jet
    {"tanque", "Item_44_Tank"},                 // Tank
    {"caza", "Item_43_FighterPlane"},           // Caza
    {"bungalow", "Item_60_Bungalow"},           // Bungalow
    {"ChaletSki", "Item_62_ChaletSki"},         // ChaletSki
    {"Establo", "Item_61_Stable"},              // Establo
    {"chalet2", "Item_63_ChaletPool"},          // Chalet01
    {"chalet1", "Item_64_ChaletBeach"},         // Chalet02
    {"chalet3", "Item_65_Mansion"},             // Chalet03
}};
// Accepts null, so callers can pass the result of Part without checking it.
void SetOn(platform::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace

std::optional<LujoItemPrefab::Presentacion> LujoItemPrefab::PresentacionDe(std::string_view key) {
  const std::optional<LujoMNG::Lujo> lujo = LujoMNG::LujoDe(key);
  if (!lujo) return std::nullopt;
  // The key's position in LujoMNG's list picks the row: position 2 gives the "arcadelucha" row.
  // The array size is tied to kNumLujo but the order is not, so swapped rows would compile and
  // show the wrong picture.
  return kPresentaciones[static_cast<std::size_t>(*lujo)];
}

void LujoItemPrefab::OnWake() {
  // The start reads the shop's records, so it waits for the managers.
  StartOrder(brivantix::ManagerStartOrder::FirstPlayTime);
  // Without a button the tile only displays.
  if (auto* button = GetGameObject().GetComponent<platform::UIButton>()) {
    button->AddAction(*this, [this] { OnClick(); });
  }
}

void LujoItemPrefab::OnStart() {
  // An object set by the prefab is kept; the search by name only fills a gap.
  if (!SoundManager) SoundManager = platform::GameObject::Find(brivantix::MenuScene::kSoundManager);
  // With no key the tile keeps the look of its prefab until someone calls ShowItem.
  if (sItemName.empty()) return;
  platform::GameObject* managers = platform::GameObject::Find(brivantix::MenuScene::kManagers);
  LujoMNG* lujo = managers ? managers->GetComponent<LujoMNG>() : nullptr;
  // Missing managers, a missing LujoMNG and an unknown key all end in null here and share the
  // fallback below.
  if (const ItemLujo* item = lujo ? lujo->dLujo().Find(sItemName) : nullptr) {
    ShowItem(*item);
    return;
  }
  // Shown by name alone, with no price to offer.
  ItemLujo unknown;
  unknown.name = sItemName;
  ShowItem(unknown);
  // Must follow ShowItem, which has just shown the price of the blank record; no coins and no text
  // hide the whole price part.
  ShowPrice(std::nullopt, {});
}

platform::GameObject* LujoItemPrefab::Part(const char* path) const {
  return GetGameObject().FindChild(path, true);
}

void LujoItemPrefab::ShowItem(const ItemLujo& item) {
  // Remembers the key, so the same tile can be given another record later.
  sItemName = item.name;
  const std::optional<Presentacion> presentacion = PresentacionDe(item.name);
  if (!presentacion)
    platform::LogWarning("LujoItemPrefab: no picture for the luxury key '" + item.name + "'");
  platform::GameObject* titulo = Part(kTitulo);
  if (auto* label = titulo ? titulo->GetComponent<platform::UILabel>() : nullptr; label && presentacion) {
    label->Key(std::string(presentacion->title));
  }
  platform::GameObject* sprite = Part(kSprite);
  if (auto* picture = sprite ? sprite->GetComponent<platform::UISprite>() : nullptr) {
    picture->SpriteName(presentacion ? std::string(presentacion->sprite) : std::string());
  }

  const bool owned = item.durRest > 0;
  // With a durMax of 30, a count of 0 is NoComprado, 12 is Reparar, and 30 or more is Comprado.
  // Ownership is tested first, so a record with both values at 0 counts as not owned rather than
  // full.
  estado_ = !owned ? Estado::NoComprado : item.durRest >= item.durMax ? Estado::Comprado : Estado::Reparar;
  SetOn(Part(kComprar), !owned);
  platform::GameObject* barra = Part(kBarra);
  SetOn(barra, owned);
  if (auto* bar = barra ? barra->GetComponent<platform::UIProgressBar>() : nullptr; bar && owned) {
    // 12 of 30 matchdays fill 0.4 of the bar; without the casts the integer division would give 0.
    // An owned good with no positive durMax shows a full bar instead of dividing by zero.
    bar->Value(item.durMax > 0 ? static_cast<float>(item.durRest) / static_cast<float>(item.durMax) : 1.0f);
  }
  platform::GameObject* fondo = Part(kFondo);
  if (auto* background = fondo ? fondo->GetComponent<platform::UISprite>() : nullptr) {
    // The tint tells owned from not owned only; a good in need of repair has the same colour as a
    // full one.
    background->Tint(owned ? colorComprado : colorNoComprado);
  }

  switch (estado_) {
    case Estado::NoComprado:
      // A price of 0 still counts as a price, so it shows "0" beside the coin.
      ShowPrice(item.coste, std::to_string(item.coste));
      break;
    case Estado::Reparar:
      ShowPrice(item.CosteReparacion(), std::to_string(item.CosteReparacion()));
      break;
    case Estado::Comprado:
      ShowPrice(std::nullopt, platform::Localization::Current().Get("Tienda_Propiedad"));
      break;
  }
}

// A price in coins shows the coin, a text alone the tick; neither hides the price.
void LujoItemPrefab::ShowPrice(std::optional<int> coins, const std::string& text) {
  // Only the presence of coins matters here; the number shown comes from the text. Coin and tick
  // exclude each other, and the tick is also set when nothing is shown, but then its parent is
  // off.
  SetOn(Part(kPrecio), coins.has_value() || !text.empty());
  SetOn(Part(kPrecioMoneda), coins.has_value());
  SetOn(Part(kPrecioCheck), !coins.has_value());
  platform::GameObject* precio = Part(kPrecioLabel);
  if (auto* label = precio ? precio->GetComponent<platform::UILabel>() : nullptr) label->Text(text);
}

void LujoItemPrefab::OnClick() {
  // Tiles that do not lead to the shop ignore the tap without a sound.
  if (!bComprar) return;
  if (SoundMNG* sound = SoundManager ? SoundManager->GetComponent<SoundMNG>() : nullptr) sound->SoundBoton();
  // The menu and the shop are searched separately below AnchorGUI. If one is missing a warning is
  // logged and the other is still called.
  MenuShellView* menu = AnchorGUI ? AnchorGUI->GetComponentInChildren<MenuShellView>(true) : nullptr;
  LifestyleStoreView* store =
      AnchorGUI ? AnchorGUI->GetComponentInChildren<LifestyleStoreView>(true) : nullptr;
  if (!menu || !store)
    platform::LogWarning("LujoItemPrefab: no menu shell or shop screen to open the luxury goods in");
  // The menu goes to the shop first, then the shop picks its lifestyle page. The tap itself buys
  // nothing.
  if (menu) menu->OnStoreClick();
  if (store) store->OnLifestyleClick();
}

// The strings are the names under which a prefab sets these fields, so renaming one cuts it off
// from existing prefabs. The state is left out because ShowItem derives it.
void LujoItemPrefab::Describe(platform::ComponentType<LujoItemPrefab>& type) {
  type.Field("AnchorGUI", &LujoItemPrefab::AnchorGUI)
      .Field("bComprar", &LujoItemPrefab::bComprar)
      .Field("SoundManager", &LujoItemPrefab::SoundManager)
      .Field("sItemName", &LujoItemPrefab::sItemName)
      .Field("colorComprado", &LujoItemPrefab::colorComprado)
      .Field("colorNoComprado", &LujoItemPrefab::colorNoComprado);
}
