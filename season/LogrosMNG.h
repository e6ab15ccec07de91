#pragma once
// The career's achievements and their progress file "LogrosSaveDataNew.txt".

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/PlayerRoles.h"
#include "platform/core/OrderedMap.h"

struct Logro {
  int id = 0;
  std::string descripcion;  // the key, e.g. "Logro_Hattrick"
  int curEtapas = 0;
  int maxEtapas = 0;
  bool conseguido = false;
  float experiencia = 0.0f;
  int coins = 0;
  int level = 0;
  bool recolectado = false;
};

class LogrosMNG : public CoinAchievements {
 public:
  static constexpr const char* kSaveFile = "/LogrosSaveDataNew.txt";

  platform::OrderedMap<int, Logro> dLogros;
  std::vector<int> lNuevosLogros;  // ids achieved since their banner was last shown

  // One stage, unless already achieved; saves.
  void SumarEtapa(int p_iLogro);
  // Many stages over many achievements with one save: the same end state as calling SumarEtapa
  // that many times, without rewriting the file per stage.
  void SumarEtapas(const std::vector<std::pair<int, int>>& stagesById);
  // One stage of every achievement not yet achieved whose key is one of these, with one save.
  void SumarEtapaClaves(std::initializer_list<std::string_view> claves);
  bool CheckCompletado(int p_iLogro) const;
  // The coin achievements catch up with the balance held.
  void CheckLogrosMonedas(int coins) override;

  void LoadDataLogros();
  void LoadSaveData();
  void SaveLogrosPlayer();

  int SaveCount() const { return saveCount_; }

 protected:
  void OnStart() override;

 private:
  // True when it changed anything.
  bool AddStages(Logro& logro, int count);
  int saveCount_ = 0;
};
