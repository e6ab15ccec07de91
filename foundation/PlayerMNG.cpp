/*
 * Holds the player's career numbers in memory and mirrors them to a one-line text file. OnWake
 * gathers the components and screens it talks to; OnStart then loads, laying the configured
 * defaults down first and the saved line over them. Changes to energy, experience and coins adjust
 * the value, write the whole line again through SaveData and notify the screens concerned. The
 * category and the shirt number are loaded from the preferences, not from the line.
 */
#include "foundation/PlayerMNG.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "devtools/TestingDataMNG.h"
#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "foundation/NombreJugador.h"
#include "foundation/SoundMNG.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Text.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Localization.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "platform/ui/UILabel.h"

using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;
namespace text = platform::text;

namespace {

platform::Preferences& Prefs() { return platform::Preferences::Current(); }

std::optional<int> Int(std::string_view piece) { return text::ParseInt(text::Trim(piece)); }

}  // namespace

PlayerMNG::PlayerMNG() : m_onlineLeague(kDefaultOnlineLeague) {}

PlayerMNG* PlayerMNG::Instance() {
  PlayerMNG* current = platform::StaticInstance<PlayerMNG>::Get();
  if (!current) Debugger::LogError(DebugTags::GAME_MANAGER, "NO PlayerMNG");
  return current;
}

void PlayerMNG::OnWake() {
  platform::StaticInstance<PlayerMNG>::Publish(*this);
  platform::GameObject& self = GetGameObject();
  relaciones_ = self.GetComponent<CoachRelation>();
  agente_ = self.GetComponent<AgentBonus>();
  logros_ = self.GetComponent<CoinAchievements>();
  if (oAnchor) {
    postPartido_ = oAnchor->GetComponentInChildren<LevelUpView>(true);
    topMenu_ = oAnchor->GetComponentInChildren<CoinsView>(true);
    topEnergy_ = oAnchor->GetComponentInChildren<EnergyWidgetView>(true);
    home_ = oAnchor->GetComponentInChildren<HomeView>(true);
  }
  if (oAnchor2) popUp_ = oAnchor2->GetComponentInChildren<NotEnoughCoinsView>(true);
}

void PlayerMNG::OnStart() { StartData(); }

// Loading comes before the file is created, so a first start runs on the defaults. The empty file
// made here has too few pieces for LoadRecord, which then leaves the defaults alone until SaveData
// fills it.
void PlayerMNG::StartData() {
  LoadData();
  auto& folder = platform::DataFolder::Current();
  if (!folder.Exists(kSaveFile) && !folder.CreateEmpty(kSaveFile)) {
    Debugger::LogError(DebugTags::LOAD, "PlayerStats.txt could not be created");
  }
}

void PlayerMNG::LoadDefaults() {
  // Set before the early returns, so the status goes back to InitialBonus even when the
  // configuration is missing or does not read.
  status = StatusPlayer::InitialBonus;
  const auto config = platform::Resources::Current().TextAsset("Config_PlayerStats");
  if (!config) return;
  const auto pieces = text::Split(*config, ',');
  if (pieces.size() < 6) {
    Debugger::LogError(DebugTags::LOAD, "Config_PlayerStats has fewer than six values");
    return;
  }
  if (!ReadNumbers(pieces)) {
    Debugger::LogError(DebugTags::LOAD, "Config_PlayerStats has a value that is not a number");
    return;
  }
  playername = CleanName(text::Trim(pieces[5]));
}

bool PlayerMNG::ReadNumbers(std::span<const std::string_view> pieces) {
  // All five are parsed before the first is stored, so one bad value cannot leave a mix of old and
  // new numbers.
  const auto energy = Int(pieces[0]), level = Int(pieces[1]), exp = Int(pieces[2]), maxExp = Int(pieces[3]),
             coins = Int(pieces[4]);
  if (!energy || !level || !exp || !maxExp || !coins) return false;
  CurEnergy = platform::math::Clamp(*energy, 0, getMaxEnergy());
  // Must be clamped before MaxExp is worked out, because Level - 1 indexes s_expPerLevel there. A
  // stored level of 0 becomes 1 and reads entry 0, which is 120.
  Level = platform::math::Clamp(*level, 1, kMaxLevel);
  CurExp = platform::math::Clamp(*exp, 0, kMaxExperience);
  // A need of 0 or less would level up on every call.
  MaxExp =
      *maxExp > 0 ? std::min(*maxExp, kMaxExperience) : s_expPerLevel[static_cast<std::size_t>(Level - 1)];
  Coins = platform::math::Clamp(*coins, 0, kMaxCoins);
  return true;
}

bool PlayerMNG::LoadRecord(std::string_view content) {
  const auto pieces = text::Split(content, ',');
  // This is the empty file StartData creates, not a damaged one, so nothing is logged.
  if (pieces.size() <= 4) return false;
  // A torn or edited line would shift or lose fields; the defaults stay rather than half of it.
  if (pieces.size() < 9) {
    Debugger::LogError(DebugTags::LOAD, "PlayerStats.txt is damaged: too few fields");
    return false;
  }
  const auto power = Int(pieces[7]);
  // The strength is tested first: ReadNumbers stores its values as soon as they read, so a bad
  // strength found after it would leave half a record in place.
  if (!power || !ReadNumbers(pieces)) {
    Debugger::LogError(DebugTags::LOAD, "PlayerStats.txt is damaged: a field is not a number");
    return false;
  }
  bExistSaveData = true;
  idEquipo = CleanName(pieces[6]);
  // getExistEquipo looks for this key, not at idEquipo, so a loaded team has to set it.
  if (!idEquipo.empty()) Prefs().SetString("EquipoSeleccionado", "true");
  playername = CleanName(pieces[5]);
  strength = *power;
  status = ParseStatusPlayer(text::Trim(pieces[8]));
  return true;
}

void PlayerMNG::LoadData() {
  LoadDefaults();
  auto& folder = platform::DataFolder::Current();
  if (folder.Exists(kSaveFile)) {
    if (const auto content = folder.Read(kSaveFile)) LoadRecord(*content);
  }
  // fEnergy is the exact value that later changes add to. The file holds whole points, so a
  // fraction does not survive a reload.
  fEnergy = static_cast<float>(CurEnergy);

  auto& prefs = Prefs();
  for (const char* key : {"RecordDistanciaPase", "RecordDistanciaAsist", "RecordDistanciaTiro"}) {
    if (!prefs.HasKey(key)) prefs.SetFloat(key, 0.0f);
  }
  // The saved line has no category field; SaveData writes it to this key, and the clamp keeps an
  // edited value within 0 to 4.
  if (prefs.HasKey("CategoriaJugador")) {
    iCategoriaActual = platform::math::Clamp(prefs.GetInt("CategoriaJugador"), 0, kMaxCategoria);
  } else {
    prefs.SetInt("CategoriaJugador", 0);
  }
  if (prefs.HasKey("NumeroCamiseta")) TShirt = prefs.GetInt("NumeroCamiseta", TShirt);

  // Set before the event, so a listener that asks HasDataLoaded gets true.
  m_dataLoaded = true;
  OnDataLoadedCallback.Raise();
}

std::string PlayerMNG::CleanName(std::string_view name) {
  std::string clean;
  clean.reserve(name.size());
  for (const char c : name) {
    // Bytes from 0x80 up are parts of letters.
    const auto byte = static_cast<unsigned char>(c);
    if (c != ',' && byte >= 0x20 && byte != 0x7F) clean += c;
  }
  return clean;
}

// Writes nine fields in the order LoadRecord reads them, for example
// "80,3,40,300,500,Name,Team,100,Normal,". The order and the count must change in both places
// together. Both names pass through CleanName here because a comma inside one would shift the
// fields after it.
void PlayerMNG::SaveData() {
  Prefs().SetInt("CategoriaJugador", iCategoriaActual);
  std::string line;
  for (const std::string& field :
       {text::FormatInt(CurEnergy), text::FormatInt(Level), text::FormatInt(CurExp), text::FormatInt(MaxExp),
        text::FormatInt(Coins), CleanName(playername), CleanName(idEquipo), text::FormatInt(strength),
        std::string(status == StatusPlayer::Normal ? "Normal" : "InitialBonus")}) {
    line += field;
    line += ',';
  }
  line += '\n';
  if (!platform::DataFolder::Current().Write(kSaveFile, line)) {
    Debugger::LogError(DebugTags::LOAD, "PlayerStats.txt could not be written");
  }
}

void PlayerMNG::ResetData() {
  // Also without a file: the record in memory may still hold the old career.
  auto& folder = platform::DataFolder::Current();
  // The file has to go before StartData runs, or LoadData would bring the old career straight
  // back.
  if (folder.Exists(kSaveFile)) folder.Delete(kSaveFile);
  // What the file and the loader do not bring back, set to a new career here.
  iCategoriaActual = 0;
  idEquipo.clear();
  strength = 100;
  TShirt = -1;
  bExistSaveData = false;
  auto& prefs = Prefs();
  prefs.SetInt("CategoriaJugador", 0);
  prefs.DeleteKey("NumeroCamiseta");
  prefs.DeleteKey("EquipoSeleccionado");
  // Loads the defaults again, creates a new empty file and raises OnDataLoadedCallback once more,
  // so listeners must cope with more than one call.
  StartData();
}

bool PlayerMNG::getExistEquipo() const { return Prefs().HasKey("EquipoSeleccionado"); }

std::string PlayerMNG::getCategoriaString() const {
  // Categories 0 to 3 have their own keys; 4, and a value outside the range, gives "WorldStar".
  static constexpr std::array<const char*, 4> keys = {"Sub17", "Sub19", "Sub21", "Sub23"};
  const char* key = iCategoriaActual >= 0 && iCategoriaActual < 4
                        ? keys[static_cast<std::size_t>(iCategoriaActual)]
                        : "WorldStar";
  return platform::Localization::Current().Get(key);
}

int PlayerMNG::getExperiencePercent() const {
  // Guards the division. With 75 of 300 the result is 25; the long long product keeps large values
  // from overflowing, and the clamp holds the result at 100 when CurExp is above the need.
  if (MaxExp <= 0) return 0;
  return static_cast<int>(std::clamp<long long>(CurExp * 100LL / MaxExp, 0, 100));
}

// Despite its name this overload sets the category. SaveData then writes it to the preferences.
void PlayerMNG::getCategoria(int categoria) {
  iCategoriaActual = categoria;
  SaveData();
}

void PlayerMNG::UpdateStatus(StatusPlayer value) {
  if (value == status) return;
  status = value;
  SaveData();
}

void PlayerMNG::UpdateEquipo(std::string id) {
  idEquipo = std::move(id);
  SaveData();
}

// Changes the name in memory; it reaches the file with the next SaveData.
void PlayerMNG::UpdateName(std::string_view name) { playername = nombre_jugador::Filtrar(name); }

StatusPlayer PlayerMNG::ParseStatusPlayer(std::string_view value) {
  return value == "InitialBonus" ? StatusPlayer::InitialBonus : StatusPlayer::Normal;
}

// The fraction stays in fEnergy so that small steps add up: from 50, adding 0.4 gives 50.4 and
// shows 50, and adding 0.4 again gives 50.8 and shows 51.
void PlayerMNG::SetEnergy(float value) {
  fEnergy = platform::math::Clamp(value, 0.0f, 100.0f);
  CurEnergy = platform::math::RoundHalfUpToInt(fEnergy);
  SaveData();
}

// A gain plays a sound, a loss plays one unless the match panel is showing, and 0 is silent. The
// event comes after SetEnergy, so listeners read the new value.
void PlayerMNG::UpdateEnergy(float amount) {
  if (amount > 0.0f) {
    if (SoundMNG* sound = SoundMNG::Instance()) sound->SoundEnergiaUP3();
  } else if (amount < 0.0f && !(oPanelPartido && oPanelPartido->ActiveInHierarchy())) {
    if (SoundMNG* sound = SoundMNG::Instance()) sound->SoundEnergiaDown3();
  }
  SetEnergy(fEnergy + amount);
  OnEnergyUpdatedCallback.Raise();
}

// The same change without sounds; the energy widget and the home screen are animated instead.
void PlayerMNG::AutoUpdateEnergy(float amount) {
  SetEnergy(fEnergy + amount);
  if (topEnergy_) topEnergy_->AnimateEnergiaWidget();
  if (home_) home_->LoadDataAnimated();
  OnEnergyUpdatedCallback.Raise();
}

// Raises at most one level per call. At level 1 with 100 points, a gain of 50 makes 150 against a
// need of 120: level 2, 30 points, next need 150. A surplus above the new need stays in CurExp and
// is compared again on the next call. At kMaxLevel the points are held at 0, and a loss cannot
// take them below 0.
void PlayerMNG::UpdateExperience(int amount) {
  const int total = Level < kMaxLevel ? std::max(0, platform::math::SaturatingAdd(CurExp, amount)) : 0;
  CurExp = total;
  if (total >= MaxExp) {
    const int oldLevel = Level;
    const int oldMaxExp = MaxExp;
    Level = oldLevel + 1;
    CurExp = total - oldMaxExp;
    // Entry L-1 belongs to level L, so the old level is the index of the new level's need. From 49
    // it reads the last entry, 5050.
    MaxExp = s_expPerLevel[static_cast<std::size_t>(platform::math::Clamp(oldLevel, 0, kMaxLevel - 1))];
    if (postPartido_) postPartido_->QueueLevelUp();
  }
  SaveData();
}

bool PlayerMNG::ShopCoinsPanelActive() const {
  return oPanelMonedasTienda && oPanelMonedasTienda->ActiveInHierarchy();
}

void PlayerMNG::RefreshCoinsViews() {
  if (topMenu_) {
    topMenu_->EnableCoinsAnimation();
    topMenu_->LoadData();
  }
  if (ShopCoinsPanelActive()) {
    platform::GameObject* label = oPanelMonedasTienda->FindChild("Label_Coins");
    if (auto* coins = label ? label->GetComponent<platform::UILabel>() : nullptr)
      coins->Text(text::FormatInt(Coins));
  }
}

// Takes gains and, as negative amounts, costs. The balance is changed and saved first, because the
// views, the slot machine and the achievements below are all given the new Coins.
void PlayerMNG::UpdateCoins(int amount) {
  Coins = platform::math::SaturatingAdd(Coins, amount);
  SaveData();

  auto& prefs = Prefs();
  if (!prefs.HasKey("PrimeraCompra")) prefs.SetString("PrimeraCompra", "");
  if (amount > 0) {
    if (prefs.HasKey("MonedasGastadas")) {
      const int total = platform::math::SaturatingAdd(prefs.GetInt("MonedasGastadas"), amount);
      prefs.SetInt("MonedasGastadas", total);
      // Tested from the highest tier down, so one call writes at most one key, holding the total
      // at that moment. A tally of 400 with 700 added writes BigSpender as 1100.
      if (total >= 2000 && !prefs.HasKey("HighSpender")) {
        prefs.SetInt("HighSpender", total);
      } else if (total >= 1000 && !prefs.HasKey("BigSpender")) {
        prefs.SetInt("BigSpender", total);
      } else if (total >= 500 && !prefs.HasKey("MediumSpender")) {
        prefs.SetInt("MediumSpender", total);
      }
    } else {
      prefs.SetInt("MonedasGastadas", 0);
    }
  }

  RefreshCoinsViews();
  if (platform::GameObject* slot = platform::Engine::Current().Find("SlotMachine")) {
    if (auto* machine = slot->GetComponent<CoinsMirror>()) machine->ShowCoins(Coins);
  }
  CheckLogrosMonedas();
  if (TestingDataMNG* testing = TestingDataMNG::Instance(); testing && testing->CaptureData) {
    if (amount > 0) {
      testing->AddEarnedCoins(amount);
    } else if (amount < 0) {
      testing->AddSpentCoins(-amount);
    }
  }
}

void PlayerMNG::CheckLogrosMonedas() {
  if (CoinAchievements* logros = logros_.Get()) logros->CheckLogrosMonedas(Coins);
}

// A price equal to the balance passes. On a refusal bBuyCoins is set whether or not the pop-up was
// asked for, and it is not cleared here.
bool PlayerMNG::CheckCoins(int price, bool launchPopUp) {
  if (Coins >= price) return true;
  if (launchPopUp && popUp_) popUp_->LaunchPopUp();
  Debugger::Log(DebugTags::GAME_MANAGER, "NO TIENES DINERO");
  bBuyCoins = true;
  return false;
}

// Refuses without changing the balance and without the pop-up, though CheckCoins still sets
// bBuyCoins. Unlike UpdateCoins, it leaves the preference tally, the slot machine and the
// achievements alone.
bool PlayerMNG::SpendCoins(int amount) {
  // A negative spend would pay the player.
  if (amount < 0 || !CheckCoins(amount, false)) return false;
  // CheckCoins has shown that Coins covers the amount, so the result cannot go below 0.
  Coins -= amount;
  SaveData();
  RefreshCoinsViews();
  if (TestingDataMNG* testing = TestingDataMNG::Instance(); testing && testing->CaptureData) {
    testing->AddSpentCoins(amount);
  }
  return true;
}

AgentBonus* PlayerMNG::Agente() const { return agente_.Get(); }

int PlayerMNG::getBonoAsist(int level) {
  AgentBonus* agente = Agente();
  const bool hired = agente && agente->hasAgente();
  // Without an agent, levels 1 and 2 earn nothing. From level 3 the agent makes no difference:
  // level 3 gives 1 and level 12 gives 3.
  if (level <= 2 && !hired) return 0;
  return level / 5 + 1;
}

int PlayerMNG::getBonusAgente(int value) {
  AgentBonus* agente = Agente();
  // The 0 has to be returned here, because Share gives at least 1 coin. With an agent at 10
  // percent, a value of 50 gives 5.
  if (!agente || !agente->hasAgente()) return 0;
  return AgentBonus::Share(value, agente->getBonusCurrentAgente());
}

int PlayerMNG::getCategoriaRecompensa(int categoria) {
  switch (categoria) {
    case 0:
      return 30;
    case 1:
      return 100;
    case 2:
      return 250;
    case 3:
      return 1000;
    default:
      return 2500;
  }
}

// Energy of 24 or less, or a relation under 10, rules the player out whatever the other value is.
// Starting needs both a relation of 40 and energy of 50: a relation of 60 with energy 49 gives 1.
// A missing relation component counts as 0.
int PlayerMNG::CheckStatusConvocado() const {
  const float coach = relaciones_ ? relaciones_->getEntrenador() : 0.0f;
  if (CurEnergy <= 24) return 0;
  if (coach < 10.0f) return 0;
  if (coach < 40.0f || CurEnergy < 50) return 1;
  return 2;
}
