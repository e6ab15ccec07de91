#pragma once
// The thread that puts a DataFolder's files on disk, so that a save costs the frame only a copy of
// its content. Writes run one at a time in the order they were queued, each atomic and durable (see
// FileReplacer), so a crash leaves the files as the writes of some prefix of the queue left them.
// A write of the same file as the newest queued one replaces that one's content instead of
// queueing behind it.
//
// The thread starts with the first write. Before a fork() every writer finishes its queue and its
// thread ends, so neither process inherits a lock held by a thread it does not have; each starts a
// new thread when it next writes, and the child leaves the parent's spare files alone.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/storage/FileReplacer.h"

namespace platform {

class SaveWriter {
 public:
  struct Failure : ReplaceFailure {
    // The first failure since a write last worked.
    bool first = false;
  };

  // The folder stays open while the writer lives.
  explicit SaveWriter(int folderFd);
  // Finishes the queue.
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  // Waits while the queue is full.
  void Enqueue(std::string file, std::string content);
  // The content of the newest write of `file` that is not finished yet.
  std::optional<std::string> Pending(std::string_view file) const;
  bool IsPending(std::string_view file) const;
  // Waits until every queued write is finished, and removes the spare files.
  void Flush();
  // The failures since the last call, in the order they happened.
  std::vector<Failure> TakeFailures();
  // Called on the writer's thread with the file name once its new content is in place.
  void AfterWrite(std::function<void(const std::string& name)> hook);

 private:
  struct Job {
    std::string file;
    std::string content;
  };
  class ForkGuard;

  void WaitUntilIdle(std::unique_lock<std::mutex>& lock);
  bool HasRoomFor(std::size_t bytes) const;
  const Job* Find(std::string_view file) const;
  bool StartThread();
  void Stop();
  void Run();
  void Record(std::optional<ReplaceFailure> failure);

  mutable std::mutex mutex_;
  // The writer waits on `work_` for jobs; the game waits on `progress_` for room or for the end.
  std::condition_variable work_;
  std::condition_variable progress_;
  std::deque<Job> queue_;
  std::size_t queuedBytes_ = 0;
  // Read by the writer without the lock; only changed under it.
  std::optional<Job> inFlight_;
  FileReplacer replacer_;
  std::vector<Failure> failures_;
  bool failing_ = false;
  bool stopping_ = false;
  std::function<void(const std::string& name)> afterWrite_;
  std::thread thread_;
};

}  // namespace platform
