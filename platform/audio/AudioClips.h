#pragma once
// The game's sound clips by name, read from <folder>/<name>.wav the first time each is asked for
// and kept. A clip that cannot be had logs one error and reads as nullptr ever after, which the
// audio sources take as silence. While it lives it is the installed one.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/core/Installed.h"

namespace platform {

class AudioClips : public Installed<AudioClips> {
 public:
  explicit AudioClips(std::filesystem::path folder);
  ~AudioClips();
  AudioClips(const AudioClips&) = delete;
  AudioClips& operator=(const AudioClips&) = delete;

  // <dataRoot>/Audio when it exists (the installed game), else the clips the build generated.
  static std::filesystem::path FindFolder(const std::filesystem::path& dataRoot);

  const std::filesystem::path& Folder() const { return folder_; }
  // Names follow the resource name rules ("Crowd1", "Menu/Click").
  std::shared_ptr<const AudioClip> Get(std::string_view name);
  // Adds or replaces a clip made by code, under its own name.
  void Add(std::shared_ptr<const AudioClip> clip);
  // Forgets every clip (and every miss); sources keep playing what they hold.
  void Clear() { clips_.clear(); }

 private:
  std::filesystem::path folder_;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace platform
