// Upper case without a locale, over the scripts the game's names are typed in.

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Utf8.h"

namespace {

TEST(Utf8ToUpper, RaisesTheLettersOfEveryScriptTheGameShips) {
  struct Case {
    const char* typed;
    const char* upper;
  };
  const Case cases[] = {
      {"luis", "LUIS"},
      {"José Núñez", "JOSÉ NÚÑEZ"},
      {"Ştefan Ağaoğlu", "ŞTEFAN AĞAOĞLU"},
      {"ılgaz irmak", "ILGAZ IRMAK"},
      {"Łukasz Żółć", "ŁUKASZ ŻÓŁĆ"},
      {"Ñandú ÿ", "ÑANDÚ Ÿ"},
      {"Müller ß", "MÜLLER ß"},
      {"Γιώργος", "ΓΙΏΡΓΟΣ"},
      {"Андрей ёж", "АНДРЕЙ ЁЖ"},
      {"本田 7", "本田 7"},
      {"a÷b", "A÷B"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::utf8::ToUpper(c.typed), c.upper) << c.typed;
}

}  // namespace
