// A WAV file as the sound clips are read. A clip that reads must write and read back with its shape.

#include "platform/audio/Wav.h"

#include "fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<platform::AudioClip> clip = platform::ReadWav({data, size}, "fuzzed");
  if (!clip) return 0;
  for (const platform::WavFormat format : {platform::WavFormat::Pcm16, platform::WavFormat::Float32}) {
    const std::vector<std::uint8_t> written = platform::WriteWav(*clip, format);
    const std::optional<platform::AudioClip> again = platform::ReadWav(written, "again");
    fuzz::Require(again.has_value(), "a clip that was read writes a file that reads");
    fuzz::Require(again->Channels() == clip->Channels() && again->SampleRate() == clip->SampleRate() &&
                      again->Frames() == clip->Frames(),
                  "a clip read back has its channels, rate and length");
  }
  return 0;
}
