// The game killed at every step between the final whistle and the return home: after a restart the
// career holds the match exactly once, as a run that was never killed left it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

#include "career/RelacionesMNG.h"
#include "foundation/MenuScene.h"
#include "foundation/tests/MenuWorld.h"
#include "match/PartidoGUI.h"
#include "match/PartidoMNG.h"
#include "menus/PostPartidoGUI.h"
#include "season/Calendario.h"
#include "season/EstadisticasJugadorMNG.h"

namespace {

using platform::testing::TestWorld;

// Where the run stops: after the k-th write of the match's save (k >= 1), or at a screen.
enum class Paso { ninguno, clasificacion, calificacion, ganancias, casa };

struct Parada {
  Paso paso = Paso::ninguno;
  int escritura = 0;  // 0: none
};

void Kill() {
  ::raise(SIGKILL);
  ::_exit(1);
}

void StopIf(const Parada& parada, Paso paso) {
  if (parada.paso != paso) return;
  platform::DataFolder::Current().Flush();  // a person takes longer than the disk
  Kill();
}

// A new career of Spain plays its first fixture through the screens and goes home; returns how many
// files the match's save wrote.
int PlayFixture(MenuWorld& menu, const Parada& parada) {
  menu.LoadCareer();
  Calendario::Instance()->CreateCalendario("ESP");
  PartidoMNG& partido = *menu.world.Find<PartidoMNG>("/Managers");
  partido.FAST = true;
  menu.world.RunFor(1.5);
  if (!menu.world.Tap(std::string(brivantix::MenuScene::kMainAnchor) + "/Panel_Menu/Play/Collider"))
    return -1;
  menu.world.Frame();
  PartidoGUI& screen = *PartidoGUI::Instance();
  screen.OnContinuarClick();  // the map
  menu.world.Frame();
  screen.OnContinuarClick();  // kick-off
  for (int frame = 0; frame < 20000 && !partido.IsEndMatch(); ++frame) {
    if (partido.IsMatchStarted() && partido.bTimePaused) screen.OnContinuarClick();
    partido.bTutorialBanquillo = false;
    menu.world.Frame();
  }
  if (!partido.IsEndMatch()) return -1;

  platform::DataFolder& folder = platform::DataFolder::Current();
  folder.Flush();
  static std::atomic<int> writes;
  writes = 0;
  const int killAt = parada.escritura;
  folder.AfterWrite([killAt](const std::string&) {
    if (++writes == killAt) Kill();
  });
  screen.OnContinuarClick();  // the final standings: the match is saved
  folder.Flush();
  folder.AfterWrite(nullptr);
  const int saved = writes;
  StopIf(parada, Paso::clasificacion);

  screen.OnContinuarClick();  // the results screen
  menu.world.Frame();
  StopIf(parada, Paso::calificacion);
  auto* results = menu.world.GetEngine()
                      .Find(brivantix::MenuScene::kMainAnchor)
                      ->GetComponentInChildren<PostPartidoGUI>(true);
  results->OnContinuarClick();  // skip the rating
  results->OnContinuarClick();  // the earnings
  menu.world.RunFor(1.0);
  StopIf(parada, Paso::ganancias);
  results->OnContinuarClick();  // skip them
  results->OnContinuarClick();  // home
  menu.world.RunFor(1.0);
  StopIf(parada, Paso::casa);
  folder.Flush();
  return saved;
}

// What the career holds of its matches.
struct Career {
  int played = 0, coins = 0, exp = 0, level = 0, partidos = 0;
  float entrenador = 0.0f, media = 0.0f;
  std::string logros;

  static Career Of(MenuWorld& menu) {
    Career c;
    const auto& fixtures = Calendario::Instance()->ListEncuentros();
    c.played = static_cast<int>(
        std::count_if(fixtures.begin(), fixtures.end(), [](const Encuentro& f) { return f.bJugado; }));
    const PlayerMNG& player = *menu.Player();
    c.coins = player.Coins;
    c.exp = player.CurExp;
    c.level = player.Level;
    c.partidos = EstadisticasJugadorMNG::Instance()->iPartidos;
    c.media = EstadisticasJugadorMNG::Instance()->MediaCalificaciones;
    c.entrenador = menu.Relaciones().entrenador;
    c.logros = MenuWorld::Folder().Read(LogrosMNG::kSaveFile).value_or("");
    return c;
  }
};

void ExpectSame(const Career& got, const Career& want) {
  EXPECT_EQ(got.played, want.played);
  EXPECT_EQ(got.coins, want.coins);
  EXPECT_EQ(got.exp, want.exp);
  EXPECT_EQ(got.level, want.level);
  EXPECT_EQ(got.partidos, want.partidos);
  EXPECT_FLOAT_EQ(got.media, want.media);
  EXPECT_FLOAT_EQ(got.entrenador, want.entrenador);
  EXPECT_EQ(got.logros, want.logros);
}

TEST(ResultsKill, AKillAnywhereBetweenTheWhistleAndHomeKeepsTheMatchExactlyOnce) {
  Career want;
  int writes = 0;
  {
    MenuWorld reference;
    writes = PlayFixture(reference, {});
    ASSERT_GT(writes, 2) << "the journal, the files, the journal cleared";
    want = Career::Of(reference);
    ASSERT_EQ(want.played, 1);
    ASSERT_EQ(want.partidos, 1);
  }
  std::vector<Parada> paradas;
  for (int k = 1; k <= writes; ++k) paradas.push_back({Paso::ninguno, k});
  for (Paso paso : {Paso::clasificacion, Paso::calificacion, Paso::ganancias, Paso::casa})
    paradas.push_back({paso, 0});

  for (const Parada& parada : paradas) {
    SCOPED_TRACE("write " + std::to_string(parada.escritura) + ", step " +
                 std::to_string(static_cast<int>(parada.paso)));
    ScratchFolder folder;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      MenuWorld menu(TestWorld::ExistingFolder{folder.Path()});
      PlayFixture(menu, parada);
      ::_exit(2);  // the stop was never reached
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the run was not stopped there";

    MenuWorld restarted(TestWorld::ExistingFolder{folder.Path()});
    restarted.LoadMenu();
    ExpectSame(Career::Of(restarted), want);
  }
}

}  // namespace
