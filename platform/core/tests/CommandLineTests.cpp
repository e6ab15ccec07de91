/*
 * Checks how a table of option specs turns program arguments and environment variables into
 * values, flags, error messages and usage text. A line is built from the table and the words, its
 * error is read, and values are then asked for by option name. The tests set and clear real
 * process variables, so each one has to remove what it set before the next runs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/core/CommandLine.h"

namespace platform {
namespace {

// Two options share one variable, so a single line can show the first taking its value from the
// words while the second falls back to the variable.
constexpr OptionSpec kOptions[] = {
    {"--data-folder", OptionValue::Text, "PATH", "BRIVANTIX_TEST_FOLDER", "where saves go"},
    {"--data", OptionValue::Text, "NAME", nullptr, "shares a prefix with --data-folder"},
    {"--other", OptionValue::Text, "PATH", "BRIVANTIX_TEST_FOLDER", "read from the variable only"},
    {"--resources", OptionValue::Text, "PATH", nullptr, "shipped data"},
    {"--seconds", OptionValue::Number, "S", nullptr, "how long"},
    {"--frames", OptionValue::Count, "N", "BRIVANTIX_TEST_FRAMES", "how many"},
    {"--log", OptionValue::None, "", nullptr, "log"},
    {"--debug-log", OptionValue::None, "", "BRIVANTIX_TEST_FLAG", "debug log"},
};

// Puts a program name in front, as the first word of a real argument list is not an option. The
// word array ends with this call while the literals it points to live on, so the returned object
// must not depend on the array.
CommandLine Line(std::vector<const char*> words) {
  words.insert(words.begin(), "brivantix");
  return CommandLine(kOptions, static_cast<int>(words.size()), words.data());
}

TEST(CommandLine, OptionsWinOverTheEnvironmentWhichStandsInForMissingOnes) {
  ::setenv("BRIVANTIX_TEST_FOLDER", "/elsewhere", 1);
  ::setenv("BRIVANTIX_TEST_FLAG", "Yes", 1);
  const CommandLine line = Line({"--data-folder", "/tmp/saves", "--seconds=2.5", "--log"});
  ASSERT_EQ(line.Error(), "");

  EXPECT_EQ(line.Value("--data-folder"), "/tmp/saves");
  EXPECT_EQ(line.Origin("--data-folder"), "the --data-folder option");
  EXPECT_EQ(line.Value("--seconds"), "2.5");
  // The same text can be read as a string or as a number, and the --name=value form works like two
  // separate words.
  EXPECT_EQ(line.Number("--seconds"), 2.5);
  EXPECT_EQ(line.Value("--other"), "/elsewhere");
  EXPECT_EQ(line.Origin("--other"), "the BRIVANTIX_TEST_FOLDER variable");
  EXPECT_EQ(line.Value("--resources"), std::nullopt);
  EXPECT_EQ(line.Origin("--resources"), "");
  EXPECT_EQ(line.Value("--data"), std::nullopt) << "a prefix is not the option";
  EXPECT_TRUE(line.Flag("--log"));
  EXPECT_TRUE(line.Flag("--debug-log"));
  ::setenv("BRIVANTIX_TEST_FLAG", "0", 1);
  // A variable switches a flag by its content, not by merely being set: Yes turns it on, 0 leaves
  // it off.
  EXPECT_FALSE(Line({}).Flag("--debug-log"));
  ::unsetenv("BRIVANTIX_TEST_FLAG");
  EXPECT_FALSE(Line({}).Flag("--debug-log"));
  // An empty argument list with a null array must be accepted too.
  EXPECT_FALSE(CommandLine(kOptions, 0, nullptr).Flag("--log"));
  ::setenv("BRIVANTIX_TEST_FOLDER", "", 1);
  EXPECT_EQ(Line({}).Value("--other"), std::nullopt) << "an empty variable is not set";

  ::unsetenv("BRIVANTIX_TEST_FOLDER");
}

TEST(CommandLine, TheLastOfARepeatedOptionCounts) {
  // Both spellings are mixed here, so the later one wins whichever form it uses.
  EXPECT_EQ(Line({"--frames", "2", "--frames=7"}).Number("--frames"), 7.0);
}

TEST(CommandLine, ALineTheTableDoesNotAllowIsAnErrorSayingWhatIsWrong) {
  struct Case {
    std::vector<const char*> words;
    const char* frames;  // BRIVANTIX_TEST_FRAMES, when set
    const char* error;
  };
  // An option name following --frames is not swallowed as its value, while -1 after --seconds is
  // taken as a value and then refused for its range. In the last two rows a bad variable is an
  // error only when the option is absent, since a given option replaces it.
  const Case cases[] = {
      {{"--bogus"}, nullptr, "unknown option '--bogus'"},
      {{"--datafolder", "/tmp/x"}, nullptr, "unknown option '--datafolder' (did you mean --data-folder?)"},
      {{"--Frame", "3"}, nullptr, "unknown option '--Frame' (did you mean --frames?)"},
      {{"saves"}, nullptr, "unexpected argument 'saves'"},
      {{"--log", "-"}, nullptr, "unexpected argument '-'"},
      {{"--resources"}, nullptr, "--resources needs a value: --resources PATH"},
      {{"--frames", "--log"}, nullptr, "--frames needs a value: --frames N"},
      {{"--seconds", "abc"}, nullptr, "--seconds takes a number of 0 or more, not 'abc'"},
      {{"--seconds", "-1"}, nullptr, "--seconds takes a number of 0 or more, not '-1'"},
      {{"--frames=0"}, nullptr, "--frames takes a whole number of 1 or more, not '0'"},
      {{"--frames", "2.5"}, nullptr, "--frames takes a whole number of 1 or more, not '2.5'"},
      {{"--data-folder="}, nullptr, "--data-folder cannot be empty"},
      {{"--data-folder", ""}, nullptr, "--data-folder cannot be empty"},
      {{"--log=1"}, nullptr, "--log takes no value"},
      {{}, "many", "BRIVANTIX_TEST_FRAMES takes a whole number of 1 or more, not 'many'"},
      {{"--frames", "4"}, "many", ""},
  };
  for (const Case& c : cases) {
    // Set before the line is built and cleared after each row, so that it cannot leak into the
    // next one.
    if (c.frames) ::setenv("BRIVANTIX_TEST_FRAMES", c.frames, 1);
    const CommandLine line = Line(c.words);
    // Calling front() on an empty vector is undefined, so the row without words gets a label of
    // its own.
    EXPECT_EQ(line.Error(), c.error) << (c.words.empty() ? "(no words)" : c.words.front());
    ::unsetenv("BRIVANTIX_TEST_FRAMES");
  }
}

TEST(CommandLine, TheUsageListsTheTableInOrder) {
  constexpr OptionSpec options[] = {
      {"--data-folder", OptionValue::Text, "PATH", "BRIVANTIX_DATA_FOLDER", "where saves go"},
      {"--log", OptionValue::None, "", "BRIVANTIX_LOG", "switch the log on"},
      {"--headless", OptionValue::None, "", nullptr, "no window"},
  };
  // The usage text comes from the table alone, so no words are needed.
  const CommandLine line(options, 0, nullptr);
  EXPECT_EQ(line.Synopsis(), "[--data-folder PATH] [--log] [--headless]");
  // Descriptions line up two spaces after the longest entry, --data-folder PATH. An option with a
  // variable gets a second line, showing =1 for a flag and the value's name otherwise; --headless
  // has no variable and gets none.
  EXPECT_EQ(line.OptionList(),
            "  --data-folder PATH  where saves go\n"
            "                      or set BRIVANTIX_DATA_FOLDER=PATH\n"
            "  --log               switch the log on\n"
            "                      or set BRIVANTIX_LOG=1\n"
            "  --headless          no window\n");
}

}  // namespace
}  // namespace platform
