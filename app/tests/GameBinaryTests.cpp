// The game binary as a person runs it: what it says and how it exits for each kind of command line,
// save folder, resources folder and display, and how it quits on a signal. Every run gets its own
// temporary save folder, never the player's.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::seconds;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr seconds kPatience{60};

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& file, std::string_view content) {
  std::ofstream(file, std::ios::binary) << content;
}

bool HasDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

struct Outcome {
  int status = -1;  // the exit status, or 128 + the signal that ended the game
  std::string out;
  std::string err;
};

// The game started with `arguments` in this test's environment, changed by `environment` entries:
// "NAME=value" sets a variable, "-NAME" removes one. The game's own variables never leak in from
// whoever runs the tests.
class Game {
 public:
  Game(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
    std::vector<std::string> words{BRIVANTIX_GAME_BINARY};
    words.insert(words.end(), arguments.begin(), arguments.end());
    const std::vector<std::string> variables = Environment(environment);
    std::vector<char*> argv = Pointers(words);
    std::vector<char*> envp = Pointers(variables);
    int out[2];
    int err[2];
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::dup2(err[1], STDERR_FILENO);
      // A test runner started in the background may pass these on ignored; the game must see them.
      ::signal(SIGINT, SIG_DFL);
      ::signal(SIGTERM, SIG_DFL);
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    out_ = out[0];
    err_ = err[0];
  }
  ~Game() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    Close(out_);
    Close(err_);
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // False when the game ended or `timeout` passed first.
  bool WaitFor(const std::function<bool()>& ready, seconds timeout = kPatience) {
    const auto deadline = Clock::now() + timeout;
    while (!ready()) {
      if (Clock::now() >= deadline) return false;
      if (!Pump(std::min(deadline, Clock::now() + std::chrono::milliseconds(50)))) return ready();
    }
    return true;
  }
  bool WaitForOutput(std::string_view text) {
    return WaitFor([&] { return outcome_.out.find(text) != std::string::npos; });
  }
  void Signal(int signal) const { ::kill(pid_, signal); }

  // Waits for the game to end; one that takes longer than `timeout` is killed.
  Outcome Finish(seconds timeout = kPatience) {
    if (pid_ <= 0) return outcome_;
    if (Pump(Clock::now() + timeout)) ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    outcome_.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome_;
  }

 private:
  static std::vector<std::string> Environment(const std::vector<std::string>& changes) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
      if (!std::string_view(*variable).starts_with("BRIVANTIX_")) variables.emplace_back(*variable);
    }
    for (const std::string& change : changes) {
      const bool remove = change.starts_with("-");
      const std::string name = remove ? change.substr(1) : change.substr(0, change.find('='));
      std::erase_if(variables, [&](const std::string& variable) { return variable.starts_with(name + "="); });
      if (!remove) variables.push_back(change);
    }
    return variables;
  }
  static std::vector<char*> Pointers(const std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (const std::string& word : words) pointers.push_back(const_cast<char*>(word.c_str()));
    pointers.push_back(nullptr);
    return pointers;
  }
  static void Close(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }

  // Reads what the game writes until `until`; false once it has closed both outputs.
  bool Pump(Clock::time_point until) {
    while (out_ >= 0 || err_ >= 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
      if (left.count() <= 0) return true;
      pollfd fds[] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
      if (::poll(fds, 2, static_cast<int>(left.count())) <= 0) continue;
      Drain(fds[0], out_, outcome_.out);
      Drain(fds[1], err_, outcome_.err);
    }
    return false;
  }
  static void Drain(const pollfd& polled, int& fd, std::string& text) {
    if (fd < 0 || !(polled.revents & (POLLIN | POLLHUP | POLLERR))) return;
    char buffer[4096];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
      text.append(buffer, static_cast<std::size_t>(got));
    } else {
      Close(fd);
    }
  }

  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
  Outcome outcome_;
};

// A fresh folder with what the cases point at: "{saves}" (not yet created: the game makes it),
// "{file}" (a plain file), "{readonly}" (a folder nobody may write), "{missing}" (nothing),
// "{nolocalization}" (a resources folder without the text table), "{truncated}" (the shipped data
// with its team table cut in the middle) and "{tmp}" (the folder itself).
class GameBinaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = (fs::temp_directory_path() / "brivantix-app-XXXXXX").string();
    ASSERT_NE(::mkdtemp(name.data()), nullptr);
    tmp_ = name;
    WriteAll(tmp_ / "file", "not a folder\n");
    fs::create_directory(tmp_ / "readonly");
    fs::permissions(tmp_ / "readonly", fs::perms::owner_read | fs::perms::owner_exec);
    fs::create_directory(tmp_ / "nolocalization");
    WriteAll(tmp_ / "nolocalization" / "Data_Equipos.txt", "");
    fs::copy(BRIVANTIX_DATA_DIR, tmp_ / "truncated", fs::copy_options::recursive);
    const std::string teams = ReadAll(tmp_ / "truncated" / "Data_Equipos.txt");
    WriteAll(tmp_ / "truncated" / "Data_Equipos.txt", std::string_view(teams).substr(0, teams.size() / 2));
    // Input scripts. The menu has loaded well before 2 s; the tap comes after the 3 s that a headless
    // run without a script lasts.
    WriteAll(tmp_ / "bad.script", "# out of order\nat 2 key back\nat 1 quit\n");
    WriteAll(tmp_ / "shot.script", "at 1 swipe 0 0 10 10 0.1\nat 2 screenshot shot.png\n");
    WriteAll(tmp_ / "tap.script", "# nothing is there\nat 3.5 tap UI Root/Camera/Anchor/Nothing Here\n");
    WriteAll(tmp_ / "quit.script", "at 2 quit\n");
    WriteAll(tmp_ / "ends.script", "at 2 swipe -100 0 100 0 0.1\n");
  }
  void TearDown() override {
    std::error_code error;
    fs::permissions(tmp_ / "readonly", fs::perms::owner_all, error);
    fs::remove_all(tmp_, error);
  }

  fs::path Saves() const { return tmp_ / "saves"; }

  std::string Expand(std::string text) const {
    for (const char* name : {"saves", "file", "readonly", "missing", "nolocalization", "truncated", "tmp"}) {
      const std::string placeholder = "{" + std::string(name) + "}";
      const std::string path = (std::string_view(name) == "tmp" ? tmp_ : tmp_ / name).string();
      for (auto at = text.find(placeholder); at != std::string::npos;
           at = text.find(placeholder, at + path.size())) {
        text.replace(at, placeholder.size(), path);
      }
    }
    return text;
  }
  std::vector<std::string> Expand(const std::vector<std::string>& words) const {
    std::vector<std::string> expanded;
    for (const std::string& word : words) expanded.push_back(Expand(word));
    return expanded;
  }

  // Runs that never name a save folder still stay in this test's folder, and none asks a time server.
  std::vector<std::string> BaseEnvironment(bool window) const {
    std::vector<std::string> environment{"BRIVANTIX_DATA_FOLDER=" + Saves().string(),
                                         "XDG_DATA_HOME=" + (tmp_ / "xdg").string(),
                                         "BRIVANTIX_NTP_SERVER=none"};
    // A whole windowed run would only report the GL driver's memory, which it leaves behind when it
    // unloads; the headless runs check the game's own.
    if (window) environment.push_back("ASAN_OPTIONS=detect_leaks=0:abort_on_error=1");
    return environment;
  }

  Outcome Run(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
              bool window) {
    std::vector<std::string> all = BaseEnvironment(window);
    for (const std::string& change : Expand(environment)) all.push_back(change);
    return Game(Expand(arguments), all).Finish();
  }

  fs::path tmp_;
};

enum class Needs { Nothing, Display, PermissionBits };

struct Case {
  const char* name;
  std::vector<std::string> arguments;
  std::vector<std::string> environment;
  int status;
  // Part of what the game prints: on standard output for status 0, else on standard error.
  const char* expected;
  bool window = false;
  Needs needs = Needs::Nothing;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

constexpr int kUsage = 2;
constexpr int kNoDisplay = 2;
constexpr int kScript = 3;

const Case kCases[] = {
    {"Help", {"--help"}, {}, 0, "usage: brivantix [--help] [--data-folder PATH]"},
    {"UnknownOption",
     {"--bogus"},
     {},
     kUsage,
     "brivantix: unknown option '--bogus'\nusage: brivantix [--help]"},
    {"MisspeltOption",
     {"--datafolder", "{saves}"},
     {},
     kUsage,
     "brivantix: unknown option '--datafolder' (did you mean --data-folder?)\nusage: brivantix "},
    {"MissingValue",
     {"--headless", "--data-folder"},
     {},
     kUsage,
     "brivantix: --data-folder needs a value: --data-folder PATH\nusage: brivantix "},
    {"ValueThatIsAnOption",
     {"--frames", "--screenshot", "{tmp}/shot.png"},
     {},
     kUsage,
     "brivantix: --frames needs a value: --frames N\nusage: brivantix "},
    {"BadCount",
     {"--headless", "--frames", "ten"},
     {},
     kUsage,
     "brivantix: --frames takes a whole number of 1 or more, not 'ten'\nusage: brivantix "},
    {"BadNumber",
     {"--headless", "--seconds=-1"},
     {},
     kUsage,
     "brivantix: --seconds takes a number of 0 or more, not '-1'\nusage: brivantix "},
    {"EmptySaveFolder",
     {"--headless", "--data-folder="},
     {},
     kUsage,
     "brivantix: --data-folder cannot be empty\nusage: brivantix "},
    {"StrayWord", {"headless"}, {}, kUsage, "brivantix: unexpected argument 'headless'\nusage: brivantix "},
    {"ScreenshotWithoutFrames",
     {"--screenshot", "{tmp}/shot.png"},
     {},
     kUsage,
     "brivantix: --screenshot needs --frames N: it writes the last frame\nusage: brivantix "},
    {"ScreenshotHeadless",
     {"--headless", "--frames", "1", "--screenshot", "{tmp}/shot.png"},
     {},
     kUsage,
     "brivantix: --screenshot needs the window, so not --headless\nusage: brivantix "},
    {"BothValueForms",
     {"--headless", "--seconds=0", "--data-folder", "{saves}"},
     {},
     0,
     "Brivantix runs headless for 0.0 s."},
    {"SaveFolderUnderAFile",
     {"--headless", "--data-folder", "{file}/saves"},
     {},
     EXIT_FAILURE,
     "Brivantix cannot use its save folder '{file}/saves': "},
    {"SaveFolderIsAFile",
     {"--headless", "--data-folder", "{file}"},
     {},
     EXIT_FAILURE,
     "Brivantix cannot use its save folder '{file}': it is a file, not a folder.\n"},
    {"SaveFolderFromTheVariable",
     {"--headless"},
     {"BRIVANTIX_DATA_FOLDER={file}"},
     EXIT_FAILURE,
     "Brivantix cannot use its save folder '{file}': "},
    {"ReadOnlySaveFolder",
     {"--headless", "--data-folder", "{readonly}"},
     {},
     EXIT_FAILURE,
     "Brivantix cannot use its save folder '{readonly}': Permission denied.\n",
     false,
     Needs::PermissionBits},
    {"MissingResourcesByOption",
     {"--headless", "--resources", "{missing}"},
     {},
     EXIT_FAILURE,
     "Brivantix cannot load its resources from '{missing}' (the --resources option): the folder does not "
     "exist.\n"},
    {"MissingResourcesByVariable",
     {"--headless"},
     {"BRIVANTIX_RESOURCES={missing}"},
     EXIT_FAILURE,
     "Brivantix cannot load its resources from '{missing}' (the BRIVANTIX_RESOURCES variable): the folder "
     "does not exist.\n"},
    {"ResourcesWithoutTheTextTable",
     {"--headless", "--resources", "{nolocalization}"},
     {},
     EXIT_FAILURE,
     "Brivantix cannot load its resources from '{nolocalization}' (the --resources option): "
     "Localization.csv: "
     "it is missing.\n"},
    {"ATableThatFailsItsLoad",
     {"--headless", "--seconds", "10", "--resources", "{truncated}"},
     {},
     EXIT_FAILURE,
     "Brivantix cannot load its resources from '{truncated}' (the --resources option): Data_Equipos"},
    {"NoDisplay",
     {"--frames", "1"},
     {"-DISPLAY", "-WAYLAND_DISPLAY", "-SDL_VIDEODRIVER"},
     kNoDisplay,
     "Brivantix cannot open its window: no display",
     true},
    {"ScriptThatDoesNotRead",
     {"--headless", "--input-script", "{tmp}/bad.script"},
     {},
     kScript,
     "{tmp}/bad.script:3: at 1 goes back in time: line 2 is at 2\n"},
    {"MissingScript",
     {"--headless", "--input-script", "{missing}"},
     {},
     kScript,
     "{missing}: cannot read it (No such file or directory)\n"},
    {"ScriptScreenshotHeadless",
     {"--headless", "--input-script", "{tmp}/shot.script"},
     {},
     kUsage,
     "brivantix: the input script takes a screenshot ({tmp}/shot.script:2), which needs the window, so not "
     "--headless\nusage: brivantix "},
    {"UnknownPrefab",
     {"--headless", "--prefab", "Screens/Nope"},
     {},
     EXIT_FAILURE,
     "Brivantix has no prefab 'Screens/Nope'.\n"},
    {"UnwritableScreenshot",
     {"--frames", "1", "--screenshot", "{missing}/shot.png"},
     {},
     EXIT_FAILURE,
     "Brivantix cannot write the screenshot '{missing}/shot.png': No such file or directory.\n",
     true,
     Needs::Display},
};

class GameCommandLine : public GameBinaryTest, public ::testing::WithParamInterface<Case> {};

TEST_P(GameCommandLine, ExitsWithItsStatusAndSaysWhy) {
  const Case& c = GetParam();
  if (c.needs == Needs::Display && !HasDisplay()) GTEST_SKIP() << "no DISPLAY; run under xvfb-run";
  if (c.needs == Needs::PermissionBits && ::geteuid() == 0) {
    GTEST_SKIP() << "root writes into read-only folders";
  }

  const Outcome outcome = Run(c.arguments, c.environment, c.window);
  EXPECT_EQ(outcome.status, c.status) << outcome.err;
  EXPECT_THAT(c.status == 0 ? outcome.out : outcome.err, HasSubstr(Expand(c.expected)));
  if ((c.status == kUsage || c.status == kScript) && !c.window) {
    EXPECT_FALSE(fs::exists(Saves())) << "a command line or script the game cannot run with starts nothing";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, GameCommandLine, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& row) {
                           return std::string(row.param.name);
                         });

TEST_F(GameBinaryTest, AVideoDriverTheUserNamesIsNotTakenForNoDisplay) {
  for (const char* driver : {"offscreen", "dummy"}) {
    const Outcome outcome = Run(
        {"--frames", "1"}, {"-DISPLAY", "-WAYLAND_DISPLAY", std::string("SDL_VIDEODRIVER=") + driver}, true);
    EXPECT_THAT(outcome.err, Not(HasSubstr("no display"))) << driver;
  }
}

TEST_F(GameBinaryTest, ASecondGameOnTheSameSaveFolderSaysTheFolderIsInUse) {
  Game first({"--headless", "--seconds", "120"}, BaseEnvironment(false));
  ASSERT_TRUE(first.WaitForOutput("Brivantix runs headless")) << first.Finish().err;

  const Outcome second = Game({"--headless", "--seconds", "5"}, BaseEnvironment(false)).Finish();
  EXPECT_EQ(second.status, EXIT_FAILURE);
  EXPECT_THAT(second.err, HasSubstr("Brivantix cannot use its save folder '" + Saves().string() +
                                    "': another Brivantix is using it.\n"));

  first.Signal(SIGTERM);
  EXPECT_EQ(first.Finish().status, 0);
}

// The menu's managers write the team mapping when they start; headless, a clean quit saves the
// preferences they set (the first launch's language is stored at once). A script ends the run
// cleanly at its quit or its end, and a tap that finds nothing stops it with the line it was on.
TEST_F(GameBinaryTest, AScriptEndsTheRunCleanlyUnlessItsTapFindsNothing) {
  const std::pair<const char*, int> scripts[] = {
      {"quit.script", 0}, {"ends.script", 0}, {"tap.script", kScript}};
  for (const auto& [script, status] : scripts) {
    std::error_code error;
    fs::remove_all(Saves(), error);
    const Outcome outcome = Run({"--headless", "--input-script", "{tmp}/" + std::string(script)}, {}, false);
    EXPECT_EQ(outcome.status, status) << script << ": " << outcome.err;
    EXPECT_GT(fs::file_size(Saves() / "Equipos.txt", error), 0u) << script << ": the menu has loaded";
    if (status == 0) {
      EXPECT_NE(ReadAll(Saves() / "preferences.txt").find("CategoriaJugador"), std::string::npos) << script;
      EXPECT_THAT(outcome.out, HasSubstr("Brivantix runs headless through the input script"));
    } else {
      EXPECT_THAT(outcome.err, HasSubstr(Expand("{tmp}/tap.script:2: no active widget at UI "
                                                "Root/Camera/Anchor/Nothing Here\n")));
    }
  }
}

struct Stop {
  int signal;
  bool window;
};

void PrintTo(const Stop& stop, std::ostream* out) {
  *out << (stop.signal == SIGTERM ? "SIGTERM" : "SIGINT") << (stop.window ? " windowed" : " headless");
}

class GameOnASignal : public GameBinaryTest, public ::testing::WithParamInterface<Stop> {};

// A clean start sets the player's category in the preferences, which only the quit saves when the
// game runs headless: finding it on disk shows the quit ran.
TEST_P(GameOnASignal, QuitsCleanlyAndSavesThePreferences) {
  const Stop stop = GetParam();
  if (stop.window && !HasDisplay()) GTEST_SKIP() << "no DISPLAY; run under xvfb-run";
  std::vector<std::string> arguments{"--seconds", "120"};
  if (!stop.window) arguments.push_back("--headless");
  Game game(arguments, BaseEnvironment(stop.window));
  // The menu's managers load (and set the preferences) in the frame that writes the team mapping.
  ASSERT_TRUE(game.WaitFor([&] {
    std::error_code error;
    return fs::file_size(Saves() / "Equipos.txt", error) > 0 && !error;
  })) << game.Finish().err;
  if (!stop.window) {
    ASSERT_THAT(ReadAll(Saves() / "preferences.txt"), Not(HasSubstr("CategoriaJugador")))
        << "nothing but the quit saves them headless";
  }

  game.Signal(stop.signal);
  const Outcome outcome = game.Finish();
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_THAT(ReadAll(Saves() / "preferences.txt"), HasSubstr("i\tCategoriaJugador\t0\n"));
}

INSTANTIATE_TEST_SUITE_P(Signals, GameOnASignal,
                         ::testing::Values(Stop{SIGTERM, false}, Stop{SIGINT, false}, Stop{SIGTERM, true},
                                           Stop{SIGINT, true}),
                         [](const ::testing::TestParamInfo<Stop>& row) {
                           return std::string(row.param.signal == SIGTERM ? "Term" : "Int") +
                                  (row.param.window ? "Windowed" : "Headless");
                         });

}  // namespace
