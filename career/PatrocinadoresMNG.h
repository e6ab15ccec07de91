#pragma once
// The sponsors won through the fans relation: eight categories, unlocked and lost in id order, at
// most one change per update, each paying its flag in coins per match. The higher the player's
// level, the lower the fans relation a sponsor needs, and the number of sponsors stays below the
// level. The first sponsor lifts the sponsors relation by 50, losing the last one drops it to 0.
// The state is kept in "Sponsors.txt", saved when the game pauses and read again when it resumes.

#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/OrderedMap.h"

class LogrosMNG;
class PlayerMNG;
class RelacionesMNG;

class PatrocinadoresMNG : public platform::Component {
 public:
  static constexpr const char* kSaveFile = "/Sponsors.txt";
  static constexpr int kMaxPatrocinadores = 8;
  // The threshold below level 2: above any relation, so no sponsor is won.
  static constexpr float kSinUmbral = 101.0f;

  PatrocinadoresMNG();

  // Sponsor id (1..8) -> {category name, unlocked flag "0" or "1"}; the flag is also its coins.
  platform::OrderedMap<int, std::array<std::string, 2>> dPatrocinadores;
  float iLevel = 0.0f;          // the player's level at the last threshold computation
  float valorMaximo = 0.0f;     // the last gain threshold
  float valorMinimo = 0.0f;     // the last loss threshold
  float NextPatrocinio = 1.0f;  // unlocked sponsors + 1
  // The first sponsor lifted the sponsors relation; the information pop-ups show it and clear it.
  bool bPrimerPatrocinio = false;
  bool dataLoaded = false;  // the file has been read since the table was last rebuilt

  // One step: 1 when a sponsor was won, -1 when one was lost, 0 otherwise. Writes the file.
  int SetSponsors();
  // The sponsor coins of one match: the sum of the flags; a flag that is no integer is skipped.
  int getTotalBonus() const;
  // Number of flags above 0.
  int getTotalDesbloqueados() const;
  // The table, rebuilt and read again from the file when it is empty.
  platform::OrderedMap<int, std::array<std::string, 2>>& getdPatrocinadores();
  // The localized display name of a sponsor; "XXX" for an id or category outside the table.
  std::string GetNamePatrocinador(int id) const;
  // Gain and loss thresholds for the player's level now; 101 below level 2 or without the player.
  float GetValorMaxPatrocinio();
  float GetValorMinPatrocinio();
  void CheckLogrosPatrocinadores();

  // Reads the file over the table: flags are only ever set by a read. A missing file changes
  // nothing; a damaged one gives a new career's sponsors.
  void LoadData();
  // Writes the whole file, creating it when missing.
  void SaveData();
  // Reads the file, or writes it from the values held when it is missing.
  void LoadDataFromFile();
  void ReloadData();
  // A career reset: every sponsor locked, thresholds 0, and the file written so.
  void ResetData();
  // The file's line for the state held now.
  std::string Serialize() const;

 protected:
  void OnWake() override;
  void OnEnabled() override;
  void OnStart() override;
  void OnPause(bool paused) override;

 private:
  void Rebuild();
  // The sponsor's flag, set by id; an id outside the table is logged.
  void SetFlag(int id, const char* flag);
  void NewCareer();

  platform::Handle<RelacionesMNG> oRelaciones_;
  platform::Handle<PlayerMNG> oPlayer_;
  platform::Handle<LogrosMNG> logros_;
};
