#pragma once
// RIFF WAVE files: PCM 8, 16 and 24 bit and 32-bit float, mono or stereo. A file that is damaged
// in any way reads as nothing, with a log line naming it; nothing in it can crash the reader.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

enum class WavFormat : std::uint8_t { Pcm8, Pcm16, Pcm24, Float32 };

// Files larger than this are refused before they are read.
inline constexpr std::uintmax_t kMaxWavFileBytes = 256u * 1024u * 1024u;

std::optional<AudioClip> ReadWav(std::span<const std::uint8_t> bytes, std::string name);
// The clip is named after the file's stem.
std::optional<AudioClip> ReadWavFile(const std::filesystem::path& path);

// Samples beyond full scale are clipped in the integer formats.
std::vector<std::uint8_t> WriteWav(const AudioClip& clip, WavFormat format = WavFormat::Pcm16);
// Written whole to a temporary file and renamed into place; false (and a log line) on failure.
bool WriteWavFile(const std::filesystem::path& path, const AudioClip& clip,
                  WavFormat format = WavFormat::Pcm16);

}  // namespace platform
