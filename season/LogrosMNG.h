#pragma once
// The career's achievements and their progress file "LogrosSaveDataNew.txt". The checkers of the
// other systems advance or reset an achievement by its id; the record keeps the achieved rewards
// that wait to be collected, queues the new ones for their banner, and pays a reward when the
// player collects it. It reaches the achievements screen only through its view role.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/PlayerRoles.h"
#include "platform/core/Object.h"
#include "platform/core/OrderedMap.h"
#include "season/LogrosView.h"

class PlayerMNG;

struct Logro {
  int id = 0;
  std::string descripcion;  // the key, e.g. "Logro_Hattrick"
  int curEtapas = 0;
  int maxEtapas = 0;
  bool conseguido = false;  // achieved
  float experiencia = 0.0f;
  int coins = 0;
  int level = 0;
  bool recolectado = false;  // reward collected
};

class LogrosMNG : public CoinAchievements {
 public:
  static constexpr const char* kSaveFile = "/LogrosSaveDataNew.txt";
  static constexpr int kRecompensaEnergia = 5;

  // While one is alive, stages and resets are saved once, when the last one ends, and the badges
  // refreshed then: a check that moves many achievements writes the file once.
  class Batch {
   public:
    explicit Batch(LogrosMNG& logros) : logros_(logros) { ++logros_.batchDepth_; }
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    LogrosMNG& logros_;
  };

  platform::OrderedMap<int, Logro> dLogros;
  std::vector<int> lNuevosLogros;  // ids achieved since their banner was last shown
  // Ids achieved and not collected, each with a sequence number that nothing reads.
  platform::OrderedMap<int, int> dLogrosCompletados;
  // The achievements screen; set in the scene.
  platform::Handle<LogrosView> logrosGUI;

  // One stage, unless already achieved; saves.
  void SumarEtapa(int p_iLogro);
  // Many stages over many achievements with one save: the same end state as calling SumarEtapa
  // that many times, without rewriting the file per stage.
  void SumarEtapas(const std::vector<std::pair<int, int>>& stagesById);
  // One stage of every achievement not yet achieved whose key is one of these, with one save.
  void SumarEtapaClaves(std::initializer_list<std::string_view> claves);
  // Stages back to 0, unless already achieved; saves.
  void ResetEtapas(int p_iLogro);
  bool CheckCompletado(int p_iLogro) const;
  // The coin achievements catch up with the balance held.
  void CheckLogrosMonedas(int coins) override;

  // Pays the reward of an achieved, uncollected achievement and marks it collected; false (paying
  // nothing) for any other.
  bool RecolectarRecompensa(int p_iLogro);
  int GetRecompensaCoins(int p_iLogro) const;
  int GetRecompensaExp(int p_iLogro) const;
  int GetRecompensaEnergia(int /*p_iLogro*/) const { return kRecompensaEnergia; }
  // Some achievement is achieved and not collected: the badges show.
  bool CheckLogrosPendientes() const;
  // A new career: the file emptied and every achievement back to nothing in memory too.
  void ResetData();

  void LoadDataLogros();
  void LoadSaveData();
  void SaveLogrosPlayer();

  int SaveCount() const { return saveCount_; }

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  // True when it changed anything.
  bool AddStages(Logro& logro, int count);
  void Completado(Logro& logro);
  void AddPendiente(int id);
  // Saves and refreshes the badges, or leaves both to the end of the batch.
  void Changed();
  const Logro* Find(int id) const { return dLogros.Find(id); }

  platform::Handle<PlayerMNG> oPlayerMNG;
  int saveCount_ = 0;
  int nextSecuencia_ = 0;
  int batchDepth_ = 0;
  bool batchChanged_ = false;
};
