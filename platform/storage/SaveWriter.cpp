#include "platform/storage/SaveWriter.h"

#include <pthread.h>
#include <signal.h>

#include <system_error>
#include <utility>

#include "platform/core/Log.h"

namespace platform {

namespace {

// Enough for every save of a busy frame; a runaway saver waits instead of filling the memory.
constexpr std::size_t kMaxQueuedWrites = 64;
constexpr std::size_t kMaxQueuedBytes = 16 << 20;

}  // namespace

// Every live writer, so that a fork() finds them all.
class SaveWriter::ForkGuard {
 public:
  static void Add(SaveWriter& writer) {
    [[maybe_unused]] static const int registered = ::pthread_atfork(&Prepare, &InParent, &InChild);
    std::lock_guard lock(Live().mutex);
    Live().writers.push_back(&writer);
  }
  static void Remove(SaveWriter& writer) {
    std::lock_guard lock(Live().mutex);
    std::erase(Live().writers, &writer);
  }

 private:
  struct Registry {
    std::mutex mutex;
    std::vector<SaveWriter*> writers;
  };
  static Registry& Live() {
    static Registry registry;
    return registry;
  }
  // The writers' threads end here, and their locks stay held across the fork.
  static void Prepare() {
    Live().mutex.lock();
    for (SaveWriter* writer : Live().writers) {
      writer->Stop();
      writer->mutex_.lock();
    }
  }
  static void InParent() {
    for (SaveWriter* writer : Live().writers) writer->mutex_.unlock();
    Live().mutex.unlock();
  }
  static void InChild() {
    for (SaveWriter* writer : Live().writers) {
      writer->replacer_.ForgetSpares();
      writer->mutex_.unlock();
    }
    Live().mutex.unlock();
  }
};

SaveWriter::SaveWriter(int folderFd) : replacer_(folderFd) { ForkGuard::Add(*this); }

SaveWriter::~SaveWriter() {
  ForkGuard::Remove(*this);
  Stop();
}

void SaveWriter::Enqueue(std::string file, std::string content) {
  std::unique_lock lock(mutex_);
  if (!StartThread()) {
    lock.unlock();
    auto failure = replacer_.Replace(file, content, afterWrite_);
    lock.lock();
    Record(std::move(failure));
    return;
  }
  progress_.wait(lock, [&] { return HasRoomFor(content.size()); });
  if (!queue_.empty() && queue_.back().file == file) {
    queuedBytes_ -= queue_.back().content.size();
    queue_.back().content = std::move(content);
  } else {
    queue_.push_back({std::move(file), std::move(content)});
  }
  queuedBytes_ += queue_.back().content.size();
  lock.unlock();
  work_.notify_one();
}

std::optional<std::string> SaveWriter::Pending(std::string_view file) const {
  std::lock_guard lock(mutex_);
  const Job* job = Find(file);
  if (job == nullptr) return std::nullopt;
  return job->content;
}

bool SaveWriter::IsPending(std::string_view file) const {
  std::lock_guard lock(mutex_);
  return Find(file) != nullptr;
}

void SaveWriter::Flush() {
  std::unique_lock lock(mutex_);
  WaitUntilIdle(lock);
  replacer_.RemoveSpares();
}

std::vector<SaveWriter::Failure> SaveWriter::TakeFailures() {
  std::lock_guard lock(mutex_);
  return std::exchange(failures_, {});
}

void SaveWriter::AfterWrite(std::function<void(const std::string& name)> hook) {
  // The writer reads the hook without the lock, only while it writes.
  std::unique_lock lock(mutex_);
  WaitUntilIdle(lock);
  afterWrite_ = std::move(hook);
}

// The replacer and the hook are the writer's while it writes; once idle, they are the caller's.
void SaveWriter::WaitUntilIdle(std::unique_lock<std::mutex>& lock) {
  progress_.wait(lock, [this] { return queue_.empty() && !inFlight_; });
}

bool SaveWriter::HasRoomFor(std::size_t bytes) const {
  return queue_.empty() || (queue_.size() < kMaxQueuedWrites && queuedBytes_ + bytes <= kMaxQueuedBytes);
}

const SaveWriter::Job* SaveWriter::Find(std::string_view file) const {
  for (auto job = queue_.rbegin(); job != queue_.rend(); ++job) {
    if (job->file == file) return &*job;
  }
  return inFlight_ && inFlight_->file == file ? &*inFlight_ : nullptr;
}

bool SaveWriter::StartThread() {
  if (thread_.joinable()) return true;
  stopping_ = false;
  // The writer is born with every signal blocked, so that signals go to the game's thread and do
  // not cut the writer's system calls short.
  sigset_t all;
  sigset_t previous;
  ::sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &previous);
  bool started = true;
  try {
    thread_ = std::thread(&SaveWriter::Run, this);
  } catch (const std::system_error& error) {
    LogError(std::string("data folder: no thread to save on (") + error.what() + "); saving on this one");
    started = false;
  }
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return started;
}

void SaveWriter::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  work_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void SaveWriter::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    work_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;
    inFlight_ = std::move(queue_.front());
    queue_.pop_front();
    queuedBytes_ -= inFlight_->content.size();
    progress_.notify_all();
    lock.unlock();
    auto failure = replacer_.Replace(inFlight_->file, inFlight_->content, afterWrite_);
    lock.lock();
    inFlight_.reset();
    Record(std::move(failure));
    progress_.notify_all();
  }
}

void SaveWriter::Record(std::optional<ReplaceFailure> failure) {
  if (!failure) {
    failing_ = false;
    return;
  }
  failures_.push_back(Failure{std::move(*failure), !failing_});
  failing_ = true;
}

}  // namespace platform
