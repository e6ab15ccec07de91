#pragma once
// Runs campaigns headless: a "Managers" object with the player record, the world, the store and
// the calendar, fed results as the match screen feeds them.

#include <functional>
#include <string>
#include <vector>

#include "foundation/Data.h"
#include "foundation/ManagerStartOrder.h"
#include "foundation/PlayerMNG.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/testing/TestWorld.h"
#include "season/Calendario.h"
#include "season/Ranking.h"

struct Resultado {
  int golesLocal = 0;
  int golesVisit = 0;
};

// The score of the current fixture, chosen from the calendar's point of view.
using Politica = std::function<Resultado(const Calendario&)>;

// The player's side scores `mine`, the rival `theirs`.
inline Resultado PlayerScores(const Calendario& c, int mine, int theirs) {
  return c.IsLocal() ? Resultado{mine, theirs} : Resultado{theirs, mine};
}

inline Resultado AlwaysWin(const Calendario& c) { return PlayerScores(c, 2, 0); }
inline Resultado AlwaysLose(const Calendario& c) { return PlayerScores(c, 0, 1); }
// Anything from 0 to 3 a side; a level knockout tie gets its deciding goal, as a match ends it.
inline Resultado RandomScore(const Calendario& c) {
  Resultado r{platform::Random::IntInclusive(0, 3), platform::Random::IntInclusive(0, 3)};
  const Data* data = c.oInfoData.Get();
  if (r.golesLocal == r.golesVisit && data && data->IsCompeticionEliminatoria(c.IdCompeticion())) {
    (platform::Random::IntInclusive(0, 1) == 0 ? r.golesLocal : r.golesVisit) += 1;
  }
  return r;
}

// Plays the current campaign's fixtures as `politica` scores them until the current fixture
// satisfies `until`; whether it got there within `limit` matches (a broken chain stops it).
inline bool PlayUntil(Calendario& calendario, const std::function<bool(const Calendario&)>& until,
                      const Politica& politica = AlwaysWin, int limit = 80) {
  for (int played = 0; played < limit && !until(calendario) && calendario.Current(); ++played) {
    const Resultado r = politica(calendario);
    calendario.SetResultado(r.golesLocal, r.golesVisit, 0, 0, Encuentro::kTiempoReglamentario);
  }
  return until(calendario);
}

class CampaignDriver {
 public:
  // The managers of an existing world; a second driver on the same data folder is a restart.
  explicit CampaignDriver(platform::testing::TestWorld& world) : world_(world) {
    platform::GameObject& managers = world.GetEngine().CreateObject("Managers");
    player = &managers.AddComponent<PlayerMNG>();
    player->StartOrder(brivantix::ManagerStartOrder::PlayerMNG);
    data = &managers.AddComponent<Data>();
    data->StartOrder(brivantix::ManagerStartOrder::Data);
    ranking = &managers.AddComponent<Ranking>();
    ranking->StartOrder(brivantix::ManagerStartOrder::Ranking);
    calendario = &managers.AddComponent<Calendario>();
    calendario->StartOrder(brivantix::ManagerStartOrder::Calendario);
    managers_ = &managers;
    calendario->OnEliminatoryStageReachedCallback.Subscribe(managers,
                                                            [this](int ronda) { rondas.push_back(ronda); });
    world.Frame();
  }

  ~CampaignDriver() {
    world_.GetEngine().Destroy(*managers_);
    world_.Frame();
  }

  void NewCareer(const std::string& team) {
    player->UpdateEquipo(team);
    calendario->CreateCalendario(team);
  }

  bool Ended() const { return calendario->bGameOver || calendario->bWinGame; }

  // Plays the current fixture; false when the campaign had already ended.
  bool PlayNext(const Politica& politica) {
    if (Ended() || !calendario->Current()) return false;
    const Resultado r = politica(*calendario);
    calendario->SetResultado(r.golesLocal, r.golesVisit, 0, 0, Encuentro::kTiempoReglamentario);
    return true;
  }

  // Plays until the campaign ends; the number of matches played. Stops at `limit` so a broken chain
  // fails a test instead of hanging it.
  int PlayToEnd(const Politica& politica, int limit = 200) {
    int played = 0;
    while (played < limit && PlayNext(politica)) ++played;
    return played;
  }

  PlayerMNG* player = nullptr;
  Data* data = nullptr;
  Ranking* ranking = nullptr;
  Calendario* calendario = nullptr;
  std::vector<int> rondas;  // knockout rounds entered, in order

 private:
  platform::testing::TestWorld& world_;
  platform::GameObject* managers_ = nullptr;
};
