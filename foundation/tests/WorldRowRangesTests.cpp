// The world tables' numbers that later sums and loops count on are refused outside their ranges.

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "foundation/Competicion.h"
#include "foundation/Grupo.h"
#include "foundation/Plantilla.h"
#include "platform/core/Text.h"

namespace {

// One table row and whether FromCells must return a value for it. The checks print the row on
// failure, since the loop alone would not tell which case broke.
struct RowCase {
  const char* row;
  bool read;
};

// The cells are views into the row's own characters, which outlive the call because the rows here
// are string literals.
std::vector<std::string_view> Cells(const char* row) { return platform::text::Split(row, ','); }

TEST(WorldRows, RoundsOutsideTheirRangeAreRefused) {
  // Only the fourth cell changes, so it alone decides the outcome: 100 is still accepted and 101
  // is the first refused above it, while 0 and -1 fall below the range.
  const RowCase competiciones[] = {
      {"9,comp,FALSE,4,0,", true},    {"9,comp,FALSE,100,0,", true},         {"9,comp,FALSE,0,0,", false},
      {"9,comp,FALSE,101,0,", false}, {"9,comp,FALSE,2147483647,0,", false}, {"9,comp,FALSE,-1,0,", false},
  };
  for (const RowCase& c : competiciones)
    EXPECT_EQ(Competicion::FromCells(Cells(c.row)).has_value(), c.read) << c.row;

  const RowCase grupos[] = {
      {"94A,,9,4,2,1", true},           {"94A,,9,100,2,1", true}, {"94A,,9,0,2,1", false},
      {"94A,,9,2147483647,2,1", false}, {"94A,,9,-4,2,1", false},
  };
  for (const RowCase& c : grupos) EXPECT_EQ(Grupo::FromCells(Cells(c.row)).has_value(), c.read) << c.row;
}

TEST(WorldRows, TemplateSizesAndMatchdaysOutsideTheirRangeAreRefused) {
  // The first cell is the group size and the second the matchday. The row with 100 and 1000 sits
  // on both upper limits, and its match 1-100 names the highest team number that size allows.
  const RowCase plantillas[] = {
      {"4,1,0,1-2;3-4", true},       {"100,1000,1,1-100", true},    {"101,1,0,1-2", false},
      {"2147483647,1,0,1-2", false}, {"1,1,0,1-1", false},          {"4,0,0,1-2", false},
      {"4,1001,0,1-2", false},       {"4,2147483647,0,1-2", false}, {"4,-1,0,1-2", false},
  };
  for (const RowCase& c : plantillas)
    EXPECT_EQ(PlantillaPartidos::FromCells(Cells(c.row)).has_value(), c.read) << c.row;
}

}  // namespace
