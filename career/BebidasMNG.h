#pragma once
// The energy drinks: cans owned of each kind and the three quick slots. The records, with the cans
// owned, are the shop's; this manager keeps the slots, sells, gives and pours the cans, and keeps
// them in "Bebidas.txt". A can drunk leaves its points for the drinks screen to spend.

#include <string>
#include <string_view>
#include <vector>

#include "career/CatalogoBienes.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/OrderedMap.h"

class LogrosMNG;
class Toasts;
class PlayerMNG;

class BebidasMNG : public platform::Component {
 public:
  static constexpr const char* kSaveFile = "/Bebidas.txt";
  // The most cans of one kind: far beyond any career, far from the int limit.
  static constexpr int kMaxCans = 1'000'000;
  // Toast codes of the notification centre.
  static constexpr int kToastPack = 1;
  static constexpr int kToastEnergiaLlena = 2;
  static constexpr int kToastSinBebidas = 4;

  platform::OrderedMap<std::string, Bebida>& dBebidas() { return catalogo_.Get().dBebidas; }
  const platform::OrderedMap<std::string, Bebida>& dBebidas() const { return catalogo_.Get().dBebidas; }
  platform::OrderedMap<std::string, std::array<std::string, 4>>& dPacks() {
    return catalogo_.Get().dPackBebidas;
  }
  platform::OrderedMap<std::string, Bebida>& getBebidas() { return dBebidas(); }
  platform::OrderedMap<std::string, std::array<std::string, 4>>& getPacks() { return dPacks(); }
  std::string sSlot1;
  std::string sSlot2;
  std::string sSlot3;
  // Points of the last drink still to spend on the drinks screen.
  bool bHab = false;
  bool bRel = false;
  bool bRayo = false;  // the last drink was "EngMax"
  int iPointsHab = 1;
  int iPointsRel = 1;

  const std::string& getBebidaSlot1() const { return sSlot1; }
  const std::string& getBebidaSlot2() const { return sSlot2; }
  const std::string& getBebidaSlot3() const { return sSlot3; }
  int getBebida1_Rest() const { return Cantidad(sSlot1); }
  int getBebida2_Rest() const { return Cantidad(sSlot2); }
  int getBebida3_Rest() const { return Cantidad(sSlot3); }
  int getTotalBebidas() const;

  // Into the first free quick slot unless it already has one.
  void EquipBebida(std::string_view key);
  void ComprarBebida(std::string_view key);
  // A pack paid with real money: no coins are taken.
  void ComprarPack(std::string_view key);
  // A gift of one can.
  void RegaloLata(std::string_view key);
  // One can each of the three starter kinds, only when no can at all is owned.
  void BebidasIniciales();
  void ConsumirBebida(std::string_view key);
  // Frees the slots of used-up kinds and refills them with owned kinds not yet slotted.
  void resetEmptySlots();
  void CheckLogrosBebida();

  // A missing file is created empty; a damaged one leaves a new career's cans.
  void LoadData();
  void SaveData();
  // A new career: no file, no slot, no can in any shared drink record and no points to spend, so
  // the new career's starter cans come.
  void ResetData();
  // "Bebidas.txt" as SaveData writes it.
  std::string Serialize() const;

 protected:
  void OnWake() override;
  void OnStart() override { LoadData(); }

 private:
  int Cantidad(std::string_view key) const;
  void AddCan(Bebida& bebida);
  void Toast(int code);
  void NewCareer();
  CatalogoRef catalogo_;
  platform::Handle<PlayerMNG> playerMNG_;
  platform::Handle<Toasts> notificationCenter_;
  platform::Handle<LogrosMNG> logros_;
};
