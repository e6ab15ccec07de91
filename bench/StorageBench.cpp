// What a save costs: the game's thread for one save call, which only queues it, and the atomic
// durable write that the writer thread then makes, against a plain overwrite that is flushed to
// storage. The writes wait on the disk, so they are timed by the wall clock. The folder is made in
// $TMPDIR, so the figures can be taken on each file system.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/storage/DataFolder.h"
#include "platform/storage/FileReplacer.h"

namespace {

constexpr std::size_t kSaveBytes = 2048;

std::string SaveContent() {
  std::string content;
  for (std::size_t i = 0; i < kSaveBytes; ++i) content += static_cast<char>('a' + i % 26);
  return content;
}

// With the argument 1, every other save is a byte shorter: a save whose length changes must also
// flush the file's size, which one of the same length need not.
std::string_view SaveVersion(const benchmark::State& state, const std::string& content, std::int64_t save) {
  const bool shorter = state.range(0) == 1 && save % 2 == 1;
  return std::string_view(content).substr(0, content.size() - (shorter ? 1 : 0));
}

// A fresh folder beside the system's temporary files, removed when the benchmark ends.
class BenchFolder {
 public:
  BenchFolder() {
    std::error_code error;
    auto base = std::filesystem::temp_directory_path(error);
    if (error) base = "/tmp";
    std::string pattern = (base / "brivantix-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code error;
    if (!path_.empty()) std::filesystem::remove_all(path_, error);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The save call as the game makes it, with room in the queue: three files in turn, so that no save
// replaces the one before, and the queue emptied (untimed) before it fills. The CPU time is the
// game's thread only.
void BM_SaveCall(benchmark::State& state) {
  constexpr int kSavesBetweenFlushes = 32;
  const char* const files[] = {"PlayerStats.txt", "Ranking.txt", "Calendario.txt"};
  BenchFolder temporary;
  platform::DataFolder folder(temporary.Path());
  const std::string content = SaveContent();
  int saves = 0;
  for (auto _ : state) {
    if (!folder.Write(files[saves % 3], content)) {
      state.SkipWithError("the save was refused");
      break;
    }
    if (++saves % kSavesBetweenFlushes == 0) {
      state.PauseTiming();
      folder.Flush();
      state.ResumeTiming();
    }
  }
  folder.Flush();
}
// A fixed count: the untimed flushes wait on the disk, and the timed calls alone would ask for far
// more iterations than that wait allows.
BENCHMARK(BM_SaveCall)
    ->Iterations(3200)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The two disk writes compared like for like: the same bytes, with and without a change of length.
void DiskWriteRuns(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgName("length_changes")
      ->Arg(0)
      ->Arg(1)
      ->UseRealTime()
      ->Unit(benchmark::kMicrosecond)
      ->Repetitions(10)
      ->ReportAggregatesOnly(true);
}

// The writer's atomic durable write, made here on the benchmark's thread like the plain one below.
void BM_SaveAtomic(benchmark::State& state) {
  BenchFolder temporary;
  const int folderFd = ::open(temporary.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const std::string content = SaveContent();
  {
    platform::FileReplacer replacer(folderFd);
    std::int64_t save = 0;
    for (auto _ : state) {
      if (replacer.Replace("save.txt", SaveVersion(state, content, save++))) {
        state.SkipWithError("the atomic write failed");
        break;
      }
    }
  }
  if (folderFd >= 0) ::close(folderFd);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSaveBytes));
}
BENCHMARK(BM_SaveAtomic)->Apply(DiskWriteRuns);

// One save until it is on disk as the game waits for it (on a pause, say): queued, written by the
// writer thread, waited for. The difference to the atomic write is the hand-over between threads.
void BM_SaveAndFlush(benchmark::State& state) {
  BenchFolder temporary;
  platform::DataFolder folder(temporary.Path());
  const std::string content = SaveContent();
  for (auto _ : state) {
    if (!folder.Write("save.txt", content)) {
      state.SkipWithError("the save was refused");
      break;
    }
    folder.Flush();
  }
}
BENCHMARK(BM_SaveAndFlush)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

void BM_SavePlainWriteFsync(benchmark::State& state) {
  BenchFolder temporary;
  const std::string path = (temporary.Path() / "save.txt").string();
  const std::string content = SaveContent();
  std::int64_t save = 0;
  for (auto _ : state) {
    const std::string_view version = SaveVersion(state, content, save++);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    const bool written =
        fd >= 0 && ::write(fd, version.data(), version.size()) == static_cast<ssize_t>(version.size()) &&
        ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!written) {
      state.SkipWithError("the plain write failed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSaveBytes));
}
BENCHMARK(BM_SavePlainWriteFsync)->Apply(DiskWriteRuns);

}  // namespace
