#include "platform/audio/AudioComponents.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/storage/Resources.h"

namespace platform {

void RegisterAudioComponents(ComponentRegistry& registry) { registry.Add<AudioSource>("AudioSource"); }

// By the file, since asking the clips for a missing one would log a second line about it.
void AddAudioAssetChecks(ComponentRegistry& registry, const AudioClips& clips) {
  registry.AssetCheck(AssetKind::Clip, [&clips](std::string_view name, std::string_view) {
    std::error_code error;
    return Resources::IsValidName(name) &&
           std::filesystem::is_regular_file(clips.Folder() / (std::string(name) + ".wav"), error);
  });
}

}  // namespace platform
