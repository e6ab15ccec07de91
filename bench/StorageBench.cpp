// The cost of an atomic save of a small file against a plain overwrite that is flushed to
// storage. Both wait on the disk, so they are timed by the wall clock.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/storage/DataFolder.h"

namespace {

constexpr std::size_t kSaveBytes = 2048;

std::string SaveContent() {
  std::string content;
  for (std::size_t i = 0; i < kSaveBytes; ++i) content += static_cast<char>('a' + i % 26);
  return content;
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

void BM_SaveAtomic(benchmark::State& state) {
  BenchFolder temporary;
  platform::DataFolder folder(temporary.Path());
  const std::string content = SaveContent();
  for (auto _ : state) {
    if (!folder.Write("save.txt", content)) {
      state.SkipWithError("the atomic write failed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSaveBytes));
}
BENCHMARK(BM_SaveAtomic)->UseRealTime()->Repetitions(10)->ReportAggregatesOnly(true);

void BM_SavePlainWriteFsync(benchmark::State& state) {
  BenchFolder temporary;
  const std::string path = (temporary.Path() / "save.txt").string();
  const std::string content = SaveContent();
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    const bool written =
        fd >= 0 && ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size()) &&
        ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!written) {
      state.SkipWithError("the plain write failed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSaveBytes));
}
BENCHMARK(BM_SavePlainWriteFsync)->UseRealTime()->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
