#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/CommandLine.h"

namespace platform {
namespace {

TEST(CommandLine, OptionsWinOverTheEnvironmentWhichStandsInForMissingOnes) {
  const char* argv[] = {"brivantix", "--data-folder", "/tmp/saves", "--seconds=2.5", "--log", "--resources"};
  CommandLine line(6, argv);
  ::setenv("BRIVANTIX_TEST_FOLDER", "/elsewhere", 1);
  ::setenv("BRIVANTIX_TEST_FLAG", "Yes", 1);
  ::setenv("BRIVANTIX_TEST_OFF", "0", 1);

  EXPECT_EQ(line.Value("--data-folder", "BRIVANTIX_TEST_FOLDER"), "/tmp/saves");
  EXPECT_EQ(line.Value("--seconds"), "2.5");
  EXPECT_EQ(line.Value("--other", "BRIVANTIX_TEST_FOLDER"), "/elsewhere");
  EXPECT_EQ(line.Value("--resources"), std::nullopt) << "an option at the end has no value";
  EXPECT_EQ(line.Value("--data"), std::nullopt) << "a prefix is not the option";
  EXPECT_TRUE(line.Flag("--log"));
  EXPECT_TRUE(line.Flag("--debug-log", "BRIVANTIX_TEST_FLAG"));
  EXPECT_FALSE(line.Flag("--debug-log", "BRIVANTIX_TEST_OFF"));
  EXPECT_FALSE(line.Flag("--debug-log", "BRIVANTIX_TEST_UNSET"));
  EXPECT_FALSE(CommandLine(0, nullptr).Flag("--log"));

  ::unsetenv("BRIVANTIX_TEST_FOLDER");
  ::unsetenv("BRIVANTIX_TEST_FLAG");
  ::unsetenv("BRIVANTIX_TEST_OFF");
}

}  // namespace
}  // namespace platform
