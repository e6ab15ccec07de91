/*
 * Checks the two records the season keeps as comma-separated lines: a fixture, and a team's row in
 * a group table. Records built by two helpers are written out, read back and compared, so a change
 * to the cell order, the derived cells or the parsing limits shows up here. Damaged lines must
 * come back as an empty optional, not as a half-filled record. The rest pins the two orderings,
 * fixtures by matchday and rows by standing, for single comparisons and for the stable sorts over
 * shared pointers and plain values, with counts at the int limit included.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/Puntuacion.h"
#include "platform/core/Text.h"
#include "season/Encuentro.h"

namespace {

// Sums that start here have no room left, so a result that is still kMax shows that the addition
// was capped and did not wrap.
constexpr int kMax = std::numeric_limits<int>::max();

// Builds a played fixture in competition "8". The resolution comes before the type here, while the
// constructor takes the type and sets no resolution; both are ints, so swapping them compiles
// silently.
Encuentro Jugado(int jornada, int gl, int gv, int pl, int pv, int resolucion, int tipo, std::string grupo) {
  Encuentro e(jornada, "ARG", "BRA", tipo, "8", std::move(grupo));
  e.GolesLocal(gl);
  e.GolesVisit(gv);
  e.PenaltisLocal(pl);
  e.PenaltisVisit(pv);
  e.Resolucion(resolucion);
  e.IsJugado(true);
  return e;
}

// Builds a row of group "8A" from its raw counts only. Matches played, goal difference and points
// are worked out by the row itself: 2 wins and 1 draw give 3 played and 2 x 3 + 1 = 7 points.
Puntuacion Fila(std::string equipo, int pg, int pe, int pp, int gf, int gc, int ventaja = 0) {
  Puntuacion p("8A", std::move(equipo));
  p.pg = pg;
  p.pe = pe;
  p.pp = pp;
  p.gf = gf;
  p.gc = gc;
  p.ventaja = ventaja;
  return p;
}

TEST(Encuentro, FreshFixtureWritesDefaultsAndReadsBackEqual) {
  const Encuentro fresh(3, "ARG", "BRA", 2, "8", "8A");
  // The cells are matchday, the two teams, goals, shoot-out goals, played flag, resolution, type,
  // competition and group. An unplayed fixture still writes resolution 1, not 0.
  EXPECT_EQ(fresh.ConvertToLineCSV(), "3,ARG,BRA,0,0,0,0,False,1,2,8,8A\n");
  EXPECT_EQ(Encuentro::FromLineCSV(fresh.ConvertToLineCSV()), fresh);
}

TEST(Encuentro, LineRoundTripsThroughTheSaveFileKey) {
  const std::vector<Encuentro> cases = {
      Jugado(1, 1, 1, 4, 3, 2, 1, "91A"),
      Jugado(7, 0, 2, 0, 0, 4, 3, "8C"),
      Jugado(4, 3, 0, 0, 0, 1, 0, ""),  // a friendly may carry no group
      Encuentro(15, "ESP", "ITA", 1, "9", "94A"),
  };
  for (const Encuentro& e : cases) {
    // The files put "encuentro," in front; the reader hands over the cells after the key.
    const std::string fileLine = "encuentro," + e.ConvertToLineCSV();
    // The newline is checked before it is cut, because substr drops the last character whatever it
    // is and would otherwise eat into the group.
    ASSERT_EQ(fileLine.back(), '\n');
    const auto cells = platform::text::Split(std::string_view(fileLine).substr(0, fileLine.size() - 1), ',');
    // One key plus twelve cells. The friendly's line ends in a comma, so this also needs the split
    // to keep a trailing empty cell.
    ASSERT_EQ(cells.size(), 13u) << fileLine;
    EXPECT_EQ(Encuentro::FromCells(std::span(cells).subspan(1)), e) << fileLine;
  }
}

TEST(Encuentro, ScoresAddShootOutGoalsWithoutOverflow) {
  // 1 goal plus 4 in the shoot-out is 5, and 1 plus 3 is 4.
  const Encuentro e = Jugado(1, 1, 1, 4, 3, 1, 1, "91A");
  EXPECT_EQ(e.ScoreLocal(), 5);
  EXPECT_EQ(e.ScoreVisit(), 4);

  Encuentro huge = Jugado(1, kMax, 0, 1, kMax, 1, 1, "");
  // The sums would be kMax + 1 for the home side and kMax + kMax for the visitors; both have to
  // stop at kMax.
  huge.iGolesVisit = kMax;
  EXPECT_EQ(huge.ScoreLocal(), kMax);
  EXPECT_EQ(huge.ScoreVisit(), kMax);
}

TEST(Encuentro, DamagedLinesAreRefused) {
  // Apart from the empty one, these lines break a single rule of a good line, so a failure points
  // at the check that went missing. The group has no entry for being empty, since that is allowed.
  const char* const bad[] = {
      "",
      "3,ARG,BRA,0,0,0,0,False,1,2,8",       // eleven cells
      "3,ARG,BRA,0,0,0,0,False,1,2,8,8A,x",  // a comma inside an id
      "x,ARG,BRA,0,0,0,0,False,1,2,8,8A",
      "3,ARG,BRA,1.5,0,0,0,False,1,2,8,8A",
      "3,ARG,BRA,0,0,0,,False,1,2,8,8A",
      "3,ARG,BRA,-1,0,0,0,False,1,2,8,8A",
      "-3,ARG,BRA,0,0,0,0,False,1,2,8,8A",
      "3,ARG,BRA,0,0,0,0,Yes,1,2,8,8A",
      "3,ARG,BRA,0,0,0,0,1,1,2,8,8A",
      "3,ARG,BRA,0,0,0,0,False,3,2,8,8A",  // no such resolution
      "3,ARG,BRA,0,0,0,0,False,1,4,8,8A",  // no such type
      "3,,BRA,0,0,0,0,False,1,2,8,8A",
      "3,ARG, ,0,0,0,0,False,1,2,8,8A",
      "3,ARG,BRA,0,0,0,0,False,1,2,,8A",
      "3,ARG,BRA,99999999999,0,0,0,False,1,2,8,8A",
      // Past any career, and near enough to the int limit for the next stage's matchdays to overflow.
      "1000001,ARG,BRA,0,0,0,0,False,1,2,8,8A",
      "2147483647,ARG,BRA,0,0,0,0,False,1,2,8,8A",
      "3,ARG,BRA,0,0,0,1000001,False,1,2,8,8A",
  };
  for (const char* line : bad) EXPECT_EQ(Encuentro::FromLineCSV(line), std::nullopt) << line;
  // The limit of 1000000 is inclusive for the matchday and the scores; the list above holds
  // 1000001 as the first refused value.
  EXPECT_TRUE(Encuentro::FromLineCSV("1000000,ARG,BRA,1000000,0,0,1000000,False,1,2,8,8A"));

  // Letter case, blanks and CRLF endings are not damage.
  const auto ok = Encuentro::FromLineCSV(" 3,ARG ,BRA,2,0,0,0,TRUE,2,1,8,8A\r\n");
  // Stops the test before the optional is dereferenced.
  ASSERT_TRUE(ok);
  EXPECT_EQ(*ok, Jugado(3, 2, 0, 0, 0, 2, 1, "8A"));
}

TEST(Encuentro, OrderIsAscendingMatchdayAndStable) {
  const Encuentro a(2, "A", "B", 1, "8", "8A");
  const Encuentro b(5, "C", "D", 1, "8", "8A");
  // The result is the difference in matchdays, 2 - 5 = -3, not just a sign. A null argument counts
  // as earlier than a real fixture.
  EXPECT_EQ(a.CompareTo(&b), -3);
  EXPECT_EQ(b.CompareTo(&a), 3);
  EXPECT_EQ(a.CompareTo(nullptr), 1);

  Encuentro low(0, "A", "B", 1, "8", "");
  Encuentro high(kMax, "A", "B", 1, "8", "");
  low.iJornada = std::numeric_limits<int>::min();
  // Subtracting the int maximum from the minimum overflows, and wrapped to 32 bits it would give
  // 1, the wrong sign. Only the sign is checked, as the true difference does not fit an int.
  EXPECT_LT(low.CompareTo(&high), 0);
  EXPECT_GT(high.CompareTo(&low), 0);

  // Shared objects, as the store and the calendar hold them; same-matchday fixtures keep list order.
  std::vector<std::shared_ptr<Encuentro>> list = {std::make_shared<Encuentro>(3, "E", "F", 1, "8", "8A"),
                                                  std::make_shared<Encuentro>(1, "A", "B", 1, "8", "8A"),
                                                  nullptr,
                                                  std::make_shared<Encuentro>(3, "C", "D", 1, "8", "8A"),
                                                  std::make_shared<Encuentro>(2, "G", "H", 0, "8", "8A")};
  SortEncuentros(list);
  // The null entry sorts to the front, and the loop below starts at 1 to avoid dereferencing it.
  ASSERT_EQ(list[0], nullptr);
  std::string order;
  for (std::size_t i = 1; i < list.size(); ++i) order += list[i]->EquipoLocal();
  // Matchdays 1 and 2 give A and G; E and C share matchday 3 and stay as listed, so an unstable
  // sort could turn them round.
  EXPECT_EQ(order, "AGEC");

  std::vector<Encuentro> values = {b, a};
  SortEncuentros(values);
  EXPECT_EQ(values[0], a);
}

TEST(Puntuacion, LineWritesDerivedCells) {
  Puntuacion p = Fila("ARG", 2, 1, 0, 5, 2);
  p.Clasificado(true);
  // Played is 2 + 1 + 0 = 3, difference 5 - 2 = 3 and points 7. The first cell joins group and
  // team with an underscore.
  EXPECT_EQ(p.ConvertToLineCSV(), "8A_ARG,8A,ARG,3,2,1,0,5,2,3,7,True\n");
  EXPECT_EQ(Fila("BRA", 0, 0, 2, 0, 2).ConvertToLineCSV(), "8A_BRA,8A,BRA,2,0,0,2,0,2,-2,0,False\n");
  EXPECT_EQ(Puntuacion("8B", "ESP").ConvertToLineCSV(), "8B_ESP,8B,ESP,0,0,0,0,0,0,0,0,False\n");
}

TEST(Puntuacion, ReadingRecomputesDerivedValuesAndDropsTheAdvantage) {
  const Puntuacion own = Fila("ARG", 2, 1, 0, 5, 2, 1);
  const auto back = Puntuacion::FromLineCSV(own.ConvertToLineCSV());
  ASSERT_TRUE(back);
  // The line has no cell for the advantage, so the 1 set above is lost on the way through and has
  // to be cleared in the expected row too.
  EXPECT_EQ(back->Ventaja(), 0);
  Puntuacion expected = own;
  expected.Ventaja(0);
  EXPECT_EQ(*back, expected);

  // Cells 0, 3, 9 and 10 disagree with the counts and are not read.
  const auto asset = Puntuacion::FromLineCSV("whatever,8A,ARG,9,2,1,0,5,2,-40,99,false");
  ASSERT_TRUE(asset);
  EXPECT_EQ(asset->PartidosJugados(), 3);
  EXPECT_EQ(asset->Diferencial(), 3);
  EXPECT_EQ(asset->Puntos(), 7);
  EXPECT_FALSE(asset->Clasificado());
  EXPECT_EQ(asset->IdGrupo(), "8A");
  EXPECT_EQ(asset->IdEquipo(), "ARG");
}

TEST(Puntuacion, DamagedLinesAreRefused) {
  // A win count of 2147483647 fits an int but is still refused, as counts stop at 1000000. The
  // trailing comma fails because it adds a thirteenth, empty cell.
  const char* const bad[] = {
      "",
      "8A_ARG,8A,ARG,3,2,1,0,5,2,3,7",        // eleven cells
      "8A_ARG,8A,ARG,3,2,1,0,5,2,3,7,True,",  // a trailing comma
      "8A_ARG,,ARG,3,2,1,0,5,2,3,7,True",
      "8A_ARG,8A,,3,2,1,0,5,2,3,7,True",
      "8A_ARG,8A,ARG,3,two,1,0,5,2,3,7,True",
      "8A_ARG,8A,ARG,3,2,1,0,5,-2,3,7,True",
      "8A_ARG,8A,ARG,3,2,1,0,,2,3,7,True",
      "8A_ARG,8A,ARG,3,2,1,0,5,2,3,7,Si",
      "8A_ARG,8A,ARG,3,2,1,0,5,2,3,7,",
      "8A_ARG,8A,ARG,3,2147483647,1,0,5,2,3,7,True",
      "8A_ARG,8A,ARG,3,2,1,1000001,5,2,3,7,True",
  };
  for (const char* line : bad) EXPECT_EQ(Puntuacion::FromLineCSV(line), std::nullopt) << line;
  EXPECT_TRUE(Puntuacion::FromLineCSV("x,8A,ARG,0,1000000,0,0,1000000,0,0,0,False"));

  // Unread cells may hold anything, even nothing.
  EXPECT_TRUE(Puntuacion::FromLineCSV(",8A,ARG,,2,1,0,5,2,x,y,TRUE\r\n"));
}

TEST(Puntuacion, StandingsOrderBreaksTiesKeyByKey) {
  struct Case {
    const char* what;
    Puntuacion a;
    Puntuacion b;
    int expected;  // sign of a.CompareTo(b)
  };
  // A negative result puts a ahead of b. In the last case the points are 3 x kMax against 3 x
  // (kMax - 1) + 2, one fewer; capped totals would be equal, so the comparison has to use the
  // exact values.
  const Case cases[] = {
      {"points beat goal difference", Fila("A", 2, 0, 1, 2, 2), Fila("B", 1, 1, 1, 6, 1), -1},
      {"a draw is one point", Fila("A", 0, 3, 0, 0, 0), Fila("B", 1, 0, 0, 0, 0), 0},
      {"goal difference on equal points", Fila("A", 2, 0, 1, 5, 4), Fila("B", 2, 0, 1, 9, 7), 1},
      {"goals for on equal difference", Fila("A", 2, 0, 1, 4, 2), Fila("B", 2, 0, 1, 3, 1), -1},
      {"advantage last", Fila("A", 2, 0, 1, 4, 2, 0), Fila("B", 2, 0, 1, 4, 2, 1), 1},
      {"equal on every key", Fila("A", 1, 1, 1, 3, 3), Fila("B", 0, 4, 0, 3, 3), 0},
      {"extreme counts", Fila("A", kMax, 0, 0, 0, 0), Fila("B", kMax - 1, 2, 0, 0, 0), -1},
  };
  for (const Case& c : cases) {
    const auto sign = [](int v) { return (v > 0) - (v < 0); };
    EXPECT_EQ(sign(c.a.CompareTo(&c.b)), c.expected) << c.what;
    // The reversed comparison must give the opposite sign, since a sort needs a consistent order.
    EXPECT_EQ(sign(c.b.CompareTo(&c.a)), -c.expected) << c.what;
  }
  EXPECT_EQ(Fila("A", 0, 0, 0, 0, 0).CompareTo(nullptr), 1);
  EXPECT_EQ(Fila("A", kMax, kMax, kMax, kMax, 0).Puntos(), kMax);
  EXPECT_EQ(Fila("A", kMax, kMax, kMax, kMax, 0).PartidosJugados(), kMax);
}

TEST(Puntuacion, CountsAtTheIntLimitStayThereWhenAResultIsAdded) {
  Puntuacion row = Fila("A", kMax, kMax, kMax, kMax, kMax);
  // A win, a draw and a loss in turn, so the three result counts and both goal counts are pushed
  // at their cap.
  for (const auto& [favor, contra] : {std::pair{3, 1}, std::pair{1, 1}, std::pair{0, 2}})
    row.SumarPartido(favor, contra);
  EXPECT_EQ(row, Fila("A", kMax, kMax, kMax, kMax, kMax));
}

TEST(Puntuacion, SortPutsTheLeaderFirstAndKeepsFullTiesInListOrder) {
  std::vector<std::shared_ptr<Puntuacion>> table = {
      std::make_shared<Puntuacion>(Fila("D", 1, 1, 1, 3, 3)),
      std::make_shared<Puntuacion>(Fila("B", 2, 0, 1, 4, 2)),
      std::make_shared<Puntuacion>(Fila("E", 0, 4, 0, 3, 3)),
      std::make_shared<Puntuacion>(Fila("A", 2, 0, 1, 4, 2, 1)),
      std::make_shared<Puntuacion>(Fila("C", 1, 1, 1, 5, 5)),
  };
  SortPuntuaciones(table);
  std::string order;
  for (const auto& row : table) order += row->IdEquipo();
  // A and B have 6 points and differ only in the advantage. C, D and E have 4 points and no goal
  // difference; C leads on 5 goals, and D stays before E because it was listed first.
  EXPECT_EQ(order, "ABCDE");

  std::vector<Puntuacion> values = {Fila("Y", 0, 0, 1, 0, 1), Fila("X", 1, 0, 0, 1, 0)};
  SortPuntuaciones(values);
  EXPECT_EQ(values[0].IdEquipo(), "X");
}

}  // namespace
