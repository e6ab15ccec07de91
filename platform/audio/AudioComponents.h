#pragma once
// The audio components, registered by name for prefabs, and the check of the clips they name.

namespace platform {

class AudioClips;
class ComponentRegistry;

void RegisterAudioComponents(ComponentRegistry& registry);
// Clip names checked against the clip files; `clips` must outlive the registry's use of the check.
void AddAudioAssetChecks(ComponentRegistry& registry, const AudioClips& clips);

}  // namespace platform
