#pragma once
// The career facade on "Managers": one snapshot of the player's numbers for the screens, and one
// place to call for the common career actions. The snapshot is only as fresh as the last LoadData;
// screens refresh it before they draw.

#include <string>
#include <string_view>

#include "career/HabilidadesMNG.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/StaticInstance.h"

class AttentionCues;
class BebidasMNG;
class ItemsMNG;
class LujoMNG;
class PlayerMNG;
class RelacionesMNG;

class SuperManager : public platform::Component {
 public:
  static constexpr std::string_view LOCAL_VERSION = "x.x.x";
  static constexpr std::string_view LOCAL_BUNDLE = "0";  // sent to the backend as the app's version

  static SuperManager* Instance() { return platform::StaticInstance<SuperManager>::Get(); }

  std::string playername;
  std::string sEquipoSelected;
  int Level = 0;
  int CurExp = 0;
  int MaxExp = 0;
  int Coins = 0;
  int CurEnergy = 0;
  int MaxEnergy = 0;
  int forma = 0;
  int felicidad = 0;
  int lujo = 0;
  float Potencia = 0.0f;
  float Tecnica = 0.0f;
  float TirosLibres = 0.0f;
  float Entrenador = 0.0f;
  float Equipo = 0.0f;
  float Fans = 0.0f;
  float Sponsor = 0.0f;
  std::string MuneUsingSlot;
  std::string EspiUsingSlot;
  std::string BotasUsingSlot;
  std::string BebidaSlot1;
  std::string BebidaSlot2;
  std::string BebidaSlot3;
  int MuneUsing_Rest = 0;
  int EspiUsing_Rest = 0;
  int BotasUsing_Rest = 0;
  int BebidaSlot1_Rest = 0;
  int BebidaSlot2_Rest = 0;
  int BebidaSlot3_Rest = 0;
  platform::Handle<PlayerMNG> playerMNG;
  platform::Handle<HabilidadesMNG> oHabilidades;
  platform::Handle<RelacionesMNG> relacionesMNG;
  platform::Handle<BebidasMNG> bebidasMNG;
  platform::Handle<ItemsMNG> itemsMNG;
  platform::Handle<LujoMNG> oLujo;
  platform::Handle<AttentionCues> oAnimationMNG;

  // Copies the snapshot from the owners, then refreshes the attention cues.
  void LoadData();

  int getForma() const { return forma; }
  int getMotivacion() const { return felicidad; }
  float getSocialAverage() const { return static_cast<float>(felicidad); }
  int getLujo() const { return lujo; }
  const std::string& getName() const { return playername; }
  const std::string& getBandera() const { return sEquipoSelected; }
  int getLevel() const { return Level; }
  int getCurExp() const { return CurExp; }
  int getMaxExp() const { return MaxExp; }
  int getCurEnergy() const { return CurEnergy; }
  int getMaxEnergy() const { return MaxEnergy; }
  int getCoins() const { return Coins; }
  float getPotencia() const { return Potencia; }
  float getTecnica() const { return Tecnica; }
  float getTirosLibres() const { return TirosLibres; }
  float getEntrenador() const { return Entrenador; }
  float getEquipo() const { return Equipo; }
  float getFans() const { return Fans; }
  float getPatrocinadores() const { return Sponsor; }
  const std::string& getMuneUsingSlot() const { return MuneUsingSlot; }
  const std::string& getEspiUsingSlot() const { return EspiUsingSlot; }
  const std::string& getBotasUsingSlot() const { return BotasUsingSlot; }
  const std::string& getBebidaSlot1() const { return BebidaSlot1; }
  const std::string& getBebidaSlot2() const { return BebidaSlot2; }
  const std::string& getBebidaSlot3() const { return BebidaSlot3; }
  int getMuneUsing_Rest() const { return MuneUsing_Rest; }
  int getEspiUsing_Rest() const { return EspiUsing_Rest; }
  int getBotasUsing_Rest() const { return BotasUsing_Rest; }
  int getBebida1_Rest() const { return BebidaSlot1_Rest; }
  int getBebida2_Rest() const { return BebidaSlot2_Rest; }
  int getBebida3_Rest() const { return BebidaSlot3_Rest; }

  // (form + level x 5 + equipment power) / 3 from the owners, not from the snapshot.
  float GetTotalStrength() const;

  void IncrementarRelacion(std::string_view name, float amount);
  void EntrenarHabilidad(SkillTypes skill, float amount, int jornada);
  // Not saved here: the next save of the player record writes it.
  void UpdateName(std::string_view name);
  void SetEquipo(std::string id);
  void ConsumirBebida(std::string_view key);
  void ComprarBebida(std::string_view key);
  void ComprarPackBebida(std::string_view key);
  void BebidasIniciales();
  void ComprarItems(std::string_view key);
  void ComprarPackItem(std::string_view key);
  void UpdateCoins(int amount);
  int CheckStatusConvocado() const;

 protected:
  void OnWake() override;
  void OnStart() override { LoadData(); }
};
