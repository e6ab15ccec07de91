/*
 * Looks clips up by name in a map and goes to the disk only for a name it has not met. Clips added
 * by code share that map, so they take precedence over files of the same name.
 */
#include "platform/audio/AudioClips.h"

#include <system_error>

#include "platform/audio/Wav.h"
#include "platform/core/Log.h"
#include "platform/storage/Resources.h"

namespace platform {

AudioClips::AudioClips(std::filesystem::path folder) : folder_(std::move(folder)) { Install(this); }

AudioClips::~AudioClips() {
  // A library made later may have taken over as the installed one, and this destructor must then
  // leave it in place.
  if (IsInstalled() && &Current() == this) Install(nullptr);
}

std::filesystem::path AudioClips::FindFolder(const std::filesystem::path& dataRoot) {
  std::error_code error;
  std::filesystem::path shipped = dataRoot / "Audio";
  if (std::filesystem::is_directory(shipped, error)) return shipped;
#ifdef BRIVANTIX_GENERATED_DIR
  return std::filesystem::path(BRIVANTIX_GENERATED_DIR) / "Audio";
#else
  return shipped;
#endif
}

std::shared_ptr<const AudioClip> AudioClips::Get(std::string_view name) {
  if (auto found = clips_.find(name); found != clips_.end()) return found->second;
  std::shared_ptr<const AudioClip> clip;
  if (!Resources::IsValidName(name)) {
    LogError("audio clip \"" + std::string(name) + "\": not a valid name");
  } else {
    const std::filesystem::path path = folder_ / (std::string(name) + ".wav");
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
      LogError("audio clip " + std::string(name) + ": no file " + path.string());
    } else if (std::optional<AudioClip> read = ReadWavFile(path)) {  // logs why when it fails
      read->Name(std::string(name));
      clip = std::make_shared<const AudioClip>(std::move(*read));
    }
  }
  // A miss is stored as nullptr too, so a file that appears later is not seen until Clear, or
  // until Add supplies the clip.
  clips_.emplace(std::string(name), clip);
  return clip;
}

void AudioClips::Add(std::shared_ptr<const AudioClip> clip) {
  if (!clip) return;
  clips_.insert_or_assign(clip->Name(), std::move(clip));
}

}  // namespace platform
