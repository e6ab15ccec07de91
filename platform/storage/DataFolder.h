#pragma once
// The folder where the game keeps its save files. Every name is a plain file name inside the
// folder. Writes are atomic, so a crash or kill leaves either the old or the new content, and
// asynchronous: a write is queued and put on disk by a thread of the folder's own, in the order the
// game saved, so a crash leaves the files as some prefix of the saves left them. Reads and
// existence checks see the newest queued content; Flush() waits until it is all on disk.
//
// A Batch makes many writes one unit: while one lives the writes are held in memory (reads see
// them), and when the outermost ends they are queued behind a journal that holds them all, so that a
// folder opened after a kill finishes the interrupted batch and shows none of its files or all.
//
// One DataFolder per folder at a time, in any process: it holds a lock file inside the folder while
// it lives, and a second one on the same folder is unusable. Opening removes the temporary files of
// interrupted writes, which is safe only because of that lock.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Installed.h"
#include "platform/storage/SaveJournal.h"

namespace platform {

class SaveWriter;

class DataFolder : public Installed<DataFolder> {
 public:
  // Holds the folder's writes until the outermost live Batch ends, then commits them as one unit.
  // Batches nest; the folder must outlive them. A Delete or SetAside inside a batch first commits
  // what is held so far (with a warning), since a removal cannot wait in the queue behind writes.
  class Batch {
   public:
    explicit Batch(DataFolder& folder);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    DataFolder& folder_;
  };

  // Creates the folder (and its parents) when missing.
  explicit DataFolder(std::filesystem::path root);
  // Finishes the queued writes.
  ~DataFolder();
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  // Empty while the folder can be used; otherwise why not, in words for a person ("Permission
  // denied", "another Brivantix is using it"). An unusable folder refuses every call.
  const std::string& Problem() const { return problem_; }
  // $XDG_DATA_HOME/brivantix, else $HOME/.local/share/brivantix, else ./brivantix-data.
  static std::filesystem::path DefaultRoot();

  // Names may start with one '/' (the game's convention), which is dropped. What is left must be a
  // plain file name; anything else is refused with a warning.
  bool Exists(std::string_view name) const;
  // True when the file exists afterwards; an existing file is left as it is.
  bool CreateEmpty(std::string_view name);
  // The whole file; nullopt when it is missing or cannot be read.
  std::optional<std::string> Read(std::string_view name) const;
  // Queues the whole new content and returns at once; true when it was taken. A write that fails
  // on disk leaves the old file and is reported on standard error (once, until a write works again)
  // and in the log. Waits while the queue is full.
  bool Write(std::string_view name, std::string_view content);
  // Waits until every queued write is on disk (or has failed).
  void Flush();
  // True when the file is gone afterwards.
  bool Delete(std::string_view name);
  // Renames the file to a new name that no other file has ("name.damaged-20260105T120000Z") and
  // returns that name.
  std::optional<std::string> SetAside(std::string_view name);
  // Called on the writer's thread with the file name after every write that put the new file in
  // place. Crash tests use it to stop the process between two writes.
  void AfterWrite(std::function<void(const std::string& name)> hook);

  // Queues again the writes of a batch whose commit a crash or kill cut short, as its journal holds
  // them; a journal that does not read back whole is set aside instead. True when it queued any.
  // Opening the folder calls it.
  bool FinishInterruptedBatch();

 private:
  std::string Open();
  std::optional<std::string> CheckedName(std::string_view name, std::string_view action) const;
  void RemoveStaleTemporaries();
  bool SyncFolder(std::string_view action, const std::string& file) const;
  std::optional<std::string> ReadFromDisk(const std::string& file) const;
  void ReportFailures();
  const JournalEntry* FindStaged(std::string_view file) const;
  void Stage(const std::string& file, std::string_view content);
  void CommitBatch();
  void CommitBeforeRemoving(std::string_view action, const std::string& file);
  std::optional<std::string> SetAsideFile(const std::string& file);

  std::filesystem::path root_;
  std::string problem_;
  int folderFd_ = -1;
  int lockFd_ = -1;
  // Only while the folder is usable.
  std::unique_ptr<SaveWriter> writer_;
  int batchDepth_ = 0;
  // The live batches' writes, in the order of each file's first write.
  std::vector<JournalEntry> staged_;
};

// Puts the queued saves on disk when the game pauses or quits (after the preferences are saved, if
// added after their autosave) and after scenes change, moments when waiting for the disk drops no
// frame that matters. The folder must outlive the engine's last pause or quit.
class DataFolderFlush : public EngineSystem {
 public:
  explicit DataFolderFlush(DataFolder& folder) : folder_(folder) {}

  void Pause(bool paused) override;
  void Quit() override;
  void ScenesChanged() override;

 private:
  DataFolder& folder_;
};

}  // namespace platform
