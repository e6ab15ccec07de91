// A writer process is killed at random moments while it saves version after version of a few
// files; every file must always read back as one whole version, never older than before, and the
// files together as a prefix of the saves left them.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>

#include "platform/storage/DataFolder.h"
#include "platform/testing/TestWorld.h"

namespace platform {
namespace {

constexpr int kFiles = 3;
constexpr int kRounds = 300;
// Each round's writer starts its versions here, so versions rise from round to round.
constexpr std::uint64_t kVersionsPerRound = 3 * 100000;
static_assert(kVersionsPerRound % kFiles == 0, "every round starts with the first file");
constexpr std::size_t kNoiseBytes = 1 << 20;

std::string FileName(std::uint64_t version) { return "save" + std::to_string(version % kFiles) + ".txt"; }

// Random bytes that payloads are cut from; copying keeps the writer's time in its writes.
const std::string& Noise() {
  static const std::string noise = [] {
    std::string bytes(kNoiseBytes, '\0');
    std::mt19937_64 random(42);
    for (char& byte : bytes) byte = static_cast<char>(random() >> 56);
    return bytes;
  }();
  return noise;
}

// "version <n> length <bytes>\n" and a payload of 2 KB to 200 KB cut from the noise at a place
// and length of its own.
std::string VersionContent(std::uint64_t version) {
  const std::size_t length = 2000 + static_cast<std::size_t>((version * 2654435761u) % 198000);
  const std::size_t offset = static_cast<std::size_t>((version * 7919u) % (kNoiseBytes - 200000));
  return "version " + std::to_string(version) + " length " + std::to_string(length) + "\n" +
         Noise().substr(offset, length);
}

// The version a file holds, or nullopt when it is not exactly one whole version.
std::optional<std::uint64_t> WholeVersion(const std::string& content) {
  unsigned long long version = 0;
  if (std::sscanf(content.c_str(), "version %llu ", &version) != 1) return std::nullopt;
  if (content != VersionContent(version)) return std::nullopt;
  return static_cast<std::uint64_t>(version);
}

// Says on `ready` when it starts writing, so that the kill times do not depend on how long a
// fork takes.
[[noreturn]] void RunWriter(const std::filesystem::path& root, std::uint64_t first, int ready) {
  DataFolder folder(root);
  Noise();
  const char byte = 1;
  if (::write(ready, &byte, 1) != 1) ::_exit(3);
  for (std::uint64_t version = first; version < first + kVersionsPerRound; ++version) {
    if (!folder.Write(FileName(version), VersionContent(version))) ::_exit(2);
  }
  ::_exit(0);
}

// The saves go in order, so once the round's writer has put version n in place, every file holds its
// newest version up to n.
::testing::AssertionResult APrefixOfTheRound(const std::uint64_t (&versions)[kFiles],
                                             const bool (&present)[kFiles], std::uint64_t first) {
  std::optional<std::uint64_t> newest;
  for (int file = 0; file < kFiles; ++file) {
    if (present[file] && versions[file] >= first) newest = std::max(newest.value_or(first), versions[file]);
  }
  if (!newest) return ::testing::AssertionSuccess();
  for (std::uint64_t file = 0; file < kFiles && *newest >= first + file; ++file) {
    const std::uint64_t expected = *newest - (*newest + kFiles - file) % kFiles;
    if (!present[file] || versions[file] != expected) {
      return ::testing::AssertionFailure()
             << "file " << file << " holds version " << versions[file] << ", not " << expected
             << " (the newest on disk is " << *newest << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool IsTemporary(const std::filesystem::path& path) {
  return path.filename().string().starts_with(".brivantix-write-");
}

int TemporaryFilesIn(const std::filesystem::path& root) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(root)) {
    count += IsTemporary(entry.path()) ? 1 : 0;
  }
  return count;
}

// A temporary file that holds less than a whole version, or a newer one than its file: the kill
// came between the start of a write and its end. One with an older version is a spare.
bool AWriteWasCut(const std::filesystem::path& root) {
  for (const auto& entry : std::filesystem::directory_iterator(root)) {
    if (!IsTemporary(entry.path())) continue;
    const auto version = WholeVersion(FileText(entry.path()));
    if (!version) return true;
    const auto placed = WholeVersion(FileText(root / FileName(*version)));
    if (!placed || *version > *placed) return true;
  }
  return false;
}

TEST(AtomicWriteKill, EveryFileIsAlwaysOneWholeVersionAndNeverGoesBack) {
  platform::testing::TestWorld world;
  // Not the world's folder, which its own storage holds.
  const std::filesystem::path root = world.DataFolder() / "kill";
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMicroseconds(0, 6000);

  std::uint64_t seen[kFiles] = {};
  bool present[kFiles] = {};
  int interrupted = 0;
  int advanced = 0;
  for (int round = 0; round < kRounds; ++round) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    const std::uint64_t first = static_cast<std::uint64_t>(round) * kVersionsPerRound;
    if (writer == 0) RunWriter(root, first, ready[1]);
    char byte = 0;
    const bool started = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    ::close(ready[1]);
    ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
    ::kill(writer, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(started);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself: a write failed";

    interrupted += AWriteWasCut(root) ? 1 : 0;
    DataFolder reopened(root);
    ASSERT_EQ(TemporaryFilesIn(root), 0) << "round " << round;
    bool moved = false;
    for (int file = 0; file < kFiles; ++file) {
      const auto content = reopened.Read(FileName(static_cast<std::uint64_t>(file)));
      if (!content) {
        ASSERT_FALSE(present[file]) << "file " << file << " vanished in round " << round;
        continue;
      }
      const auto version = WholeVersion(*content);
      ASSERT_TRUE(version.has_value()) << "file " << file << " is torn in round " << round;
      ASSERT_EQ(*version % kFiles, static_cast<std::uint64_t>(file)) << "another file's content";
      ASSERT_TRUE(!present[file] || *version >= seen[file])
          << "file " << file << " went back in round " << round;
      moved = moved || !present[file] || *version > seen[file];
      seen[file] = *version;
      present[file] = true;
    }
    ASSERT_TRUE(APrefixOfTheRound(seen, present, first)) << "round " << round;
    advanced += moved ? 1 : 0;
  }
  // Without these the test would prove nothing: kills must land mid-write, and saves must happen.
  EXPECT_GT(interrupted, kRounds / 10);
  EXPECT_GT(advanced, kRounds / 10);
}

}  // namespace
}  // namespace platform
