#pragma once
// The player's core record and its file "PlayerStats.txt": name, national team, category, status,
// level and experience, coins and energy. Every change goes through an operation that saves.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "foundation/PlayerRoles.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/StaticInstance.h"

enum class StatusPlayer { Normal = 0, InitialBonus = 1 };

class PlayerMNG : public platform::Component {
 public:
  static constexpr const char* kSaveFile = "/PlayerStats.txt";
  static constexpr int kMaxLevel = 50;
  // The senior category, the last of the five world cups (0 is the under-17 one).
  static constexpr int kMaxCategoria = 4;
  // What the record may hold: far past what a career reaches (the largest need of a level is 5050,
  // the largest cup prize 2500 coins), so an edited file cannot overflow the sums that follow.
  static constexpr int kMaxExperience = 1'000'000;
  static constexpr int kMaxCoins = 100'000'000;
  // The online league a career joins until the backend names another.
  static constexpr const char* kDefaultOnlineLeague = "GoalsFR";
  // Experience needed to leave each level (entry L-1 for level L). The entries past level 20
  // carry on the table's growth of 100 a level.
  static constexpr std::array<int, kMaxLevel> s_expPerLevel = {
      120,  150,  300,  350,  450,  550,  650,  750,  850,  950,  1100, 1250, 1350, 1450, 1550, 1650, 1750,
      1850, 1950, 2050, 2150, 2250, 2350, 2450, 2550, 2650, 2750, 2850, 2950, 3050, 3150, 3250, 3350, 3450,
      3550, 3650, 3750, 3850, 3950, 4050, 4150, 4250, 4350, 4450, 4550, 4650, 4750, 4850, 4950, 5050};

  // Logs "NO PlayerMNG" when it reads empty.
  static PlayerMNG* Instance();

  bool bBuyCoins = false;
  std::string playername;
  int iCategoriaActual = 0;
  int iIntentosCategoriaActual = 1;  // campaigns tried at this category; not saved
  StatusPlayer status = StatusPlayer::InitialBonus;
  std::string idEquipo;
  int strength = 100;
  int Level = 1;
  int CurExp = 0;
  int MaxExp = s_expPerLevel[0];
  int Coins = 0;
  float fEnergy = 100.0f;
  int CurEnergy = 100;
  bool bExistSaveData = false;
  platform::Handle<platform::GameObject> oAnchor2;             // pop-up root
  platform::Handle<platform::GameObject> oAnchor;              // main interface root
  platform::Handle<platform::GameObject> oPanelPartido;        // match panel
  platform::Handle<platform::GameObject> oPanelMonedasTienda;  // shop's coins panel
  bool m_dataLoaded = false;
  platform::Event<> OnEnergyUpdatedCallback;
  platform::Event<> OnDataLoadedCallback;
  std::string m_onlineLeague;
  int TShirt = -1;

  PlayerMNG();

  // Loading and saving.
  void LoadData();
  void SaveData();
  void ResetData();
  bool HasDataLoaded() const { return m_dataLoaded; }
  bool getExistSaveData() const { return bExistSaveData; }
  bool getExistEquipo() const;

  // Accessors.
  const std::string& getName() const { return playername; }
  StatusPlayer getStatus() const { return status; }
  const std::string& getEquipo() const { return idEquipo; }
  int getStrength() const { return strength; }
  int getEnergy() const { return CurEnergy; }
  int getMaxEnergy() const { return 100; }
  int getLevel() const { return Level; }
  int getExperience() const { return CurExp; }
  int getMaxExperience() const { return MaxExp; }
  int getCoins() const { return Coins; }
  int GetTShirt() const { return TShirt; }
  std::string getCategoriaString() const;
  int getExperiencePercent() const;
  const std::string& RankingLeague() const { return m_onlineLeague; }
  void RankingLeague(std::string league) { m_onlineLeague = std::move(league); }

  // Setters.
  int getCategoria() const { return iCategoriaActual; }
  void getCategoria(int categoria);
  void UpdateStatus(StatusPlayer value);
  void UpdateEquipo(std::string id);
  // The name as typed or handed over by an account, filtered (NombreJugador.h).
  void UpdateName(std::string_view name);
  void UpdateTShirt(int number) { TShirt = number; }
  void SetTestingLevel(int level) { Level = level; }
  void SetTestingCoins(int coins) { Coins = coins; }
  static StatusPlayer ParseStatusPlayer(std::string_view text);

  // Energy.
  void UpdateEnergy(float amount);
  void UpdateEnergy(int amount) { UpdateEnergy(static_cast<float>(amount)); }
  void AutoUpdateEnergy(float amount);

  // Experience.
  void UpdateExperience(int amount);

  // Coins.
  void UpdateCoins(int amount);
  bool CheckCoins(int price, bool launchPopUp);
  bool SpendCoins(int amount);
  void CheckLogrosMonedas();

  // Pay.
  int getSueldo() const { return getSueldo(Level); }
  static int getSueldo(int level) { return level + level / 2; }
  int getBonoGol() const { return getBonoGol(Level); }
  static int getBonoGol(int level) { return level / 2 + 1; }
  int getBonoAsist() { return getBonoAsist(Level); }
  int getBonoAsist(int level);
  int getBonusAgente(int value);
  static int getCategoriaRecompensa(int categoria);

  // Call-up: 0 not called up, 1 substitute, 2 starter.
  int CheckStatusConvocado() const;

  // The name as it can be stored: no commas, line breaks or other control characters, which would
  // shift the fields or split the line.
  static std::string CleanName(std::string_view name);

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  void StartData();
  void LoadDefaults();
  bool LoadRecord(std::string_view content);
  // Energy, level, experience, experience needed and coins, the first five values of the defaults
  // and of the record, brought into the ranges a career reaches. False, changing nothing, when one
  // does not read.
  bool ReadNumbers(std::span<const std::string_view> pieces);
  void SetEnergy(float value);
  void RefreshCoinsViews();
  bool ShopCoinsPanelActive() const;
  AgentBonus* Agente() const;

  platform::Handle<CoachRelation> relaciones_;
  platform::Handle<AgentBonus> agente_;
  platform::Handle<CoinAchievements> logros_;
  platform::Handle<LevelUpView> postPartido_;
  platform::Handle<CoinsView> topMenu_;
  platform::Handle<EnergyWidgetView> topEnergy_;
  platform::Handle<HomeView> home_;
  platform::Handle<NotEnoughCoinsView> popUp_;
};
