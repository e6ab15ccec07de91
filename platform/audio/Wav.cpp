/*
 * Converts between WAVE bytes and clips of interleaved float samples. Reading walks the chunks
 * once, remembers the format and the data, and decodes only after both have been found and checked
 * against each other. Writing goes the other way with a fixed 44-byte header followed by the
 * samples. The file functions wrap the in-memory ones, adding a size limit on reading and a
 * temporary file on writing. Bytes are put together and taken apart by shifts, so the result does
 * not depend on the byte order of the machine.
 */
#include "platform/audio/Wav.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <string_view>
#include <system_error>

#include "platform/core/Log.h"

namespace platform {

namespace {

constexpr std::uint16_t kTagPcm = 1;
constexpr std::uint16_t kTagFloat = 3;
constexpr std::uint16_t kTagExtensible = 0xFFFE;
// The tail shared by the sub-format GUIDs of extensible files (after the two bytes of the tag).
constexpr std::array<std::uint8_t, 14> kGuidTail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                    0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// The caller must have checked that both bytes exist; the span is indexed without a bounds check,
// here and in U32.
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// Each byte is widened to unsigned before shifting, because a byte promoted to int and shifted by
// 24 could run into the sign bit.
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// Needs four readable bytes at `at` and an id of four characters, which is why "fmt " carries its
// trailing space.
bool IdIs(std::span<const std::uint8_t> b, std::size_t at, std::string_view id) {
  return std::memcmp(b.data() + at, id.data(), 4) == 0;
}

// Chunk ids come straight from the file, so bytes outside printable ASCII turn into '?' before
// they reach the log.
std::string IdText(std::span<const std::uint8_t> b, std::size_t at) {
  std::string id;
  for (std::size_t i = 0; i < 4; ++i) {
    const auto c = static_cast<char>(b[at + i]);
    id += (c >= 0x20 && c < 0x7F) ? c : '?';
  }
  return id;
}

struct Format {
  std::uint16_t tag = 0;  // PCM or float once extensible is unwrapped
  int channels = 0;
  std::uint32_t rate = 0;
  int bits = 0;
  std::uint16_t blockAlign = 0;
};

// Logs and yields the empty result in one expression, so each check in the readers can be a single
// return.
std::optional<AudioClip> Fail(const std::string& name, const std::string& why) {
  LogError("wav " + name + ": " + why);
  return std::nullopt;
}

// Why the format cannot be read, or empty when it can.
std::string FormatProblem(const Format& format) {
  if (format.channels == 0) return "no channels";
  if (format.channels > 2) return std::to_string(format.channels) + " channels (only mono and stereo)";
  if (format.rate < static_cast<std::uint32_t>(AudioClip::kMinSampleRate) ||
      format.rate > static_cast<std::uint32_t>(AudioClip::kMaxSampleRate)) {
    return "sample rate " + std::to_string(format.rate) + " Hz";
  }
  // The tag and the bit count must match as a pair: 32 bits is accepted for float only, and 8, 16
  // or 24 for PCM only. Decode relies on this, as it looks at the bit count alone.
  const bool pcm = format.tag == kTagPcm && (format.bits == 8 || format.bits == 16 || format.bits == 24);
  const bool floats = format.tag == kTagFloat && format.bits == 32;
  if (!pcm && !floats) {
    return "format " + std::to_string(format.tag) + " with " + std::to_string(format.bits) + " bits";
  }
  // 16-bit stereo must say 2 * 16 / 8 = 4. With channels and bits already checked, a block size
  // that passes is at least 1, so ReadWav can divide by it.
  if (format.blockAlign != format.channels * format.bits / 8) {
    return "block size " + std::to_string(format.blockAlign) + " does not fit the format";
  }
  return {};
}

float Decode(std::span<const std::uint8_t> b, std::size_t at, const Format& format) {
  switch (format.bits) {
    case 8:
      // 8-bit samples are unsigned with silence at 128: 0 becomes -1.0, 128 becomes 0.0 and 255
      // becomes 0.9921875.
      return static_cast<float>(static_cast<int>(b[at]) - 128) / 128.0f;
    case 16:
      return static_cast<float>(static_cast<std::int16_t>(U16(b, at))) / 32768.0f;
    case 24: {
      std::uint32_t raw = static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
                          (static_cast<std::uint32_t>(b[at + 2]) << 16);
      // Bit 23 is the sign of a 24-bit sample. 0xFFFFFF is filled up to 0xFFFFFFFF, which is -1,
      // instead of being read as 16777215.
      if (raw & 0x800000u) raw |= 0xFF000000u;  // sign-extend
      return static_cast<float>(static_cast<std::int32_t>(raw)) / 8388608.0f;
    }
    default: {
      // 32-bit float is what remains after FormatProblem. The bits are copied, not converted, so
      // the value comes back exactly.
      const std::uint32_t raw = U32(b, at);
      float value = 0.0f;
      std::memcpy(&value, &raw, sizeof value);
      return value;
    }
  }
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
}

void PutId(std::vector<std::uint8_t>& out, std::string_view id) {
  out.insert(out.end(), id.begin(), id.end());
}

// Full scale maps to 2^(bits-1) so that samples read from a file write back to the same bytes.
std::int32_t Quantise(float sample, int bits) {
  // At 16 bits the scale is 32768: 0.5 becomes 16384 and -1.0 becomes -32768, but 1.0 would be
  // 32768, one more than fits, and is clamped to 32767.
  const double scale = std::ldexp(1.0, bits - 1);
  const double scaled = std::round(static_cast<double>(sample) * scale);
  return static_cast<std::int32_t>(std::clamp(scaled, -scale, scale - 1.0));
}

}  // namespace

std::optional<AudioClip> ReadWav(std::span<const std::uint8_t> bytes, std::string name) {
  if (bytes.size() < 12) return Fail(name, "too short for a RIFF header");
  if (!IdIs(bytes, 0, "RIFF") || !IdIs(bytes, 8, "WAVE")) return Fail(name, "not a RIFF WAVE file");
  // Added in 64 bits, since a size field near the 32-bit maximum would otherwise wrap to a small
  // number and pass the check. Bytes beyond riffEnd are ignored.
  const std::uint64_t riffEnd = 8ull + U32(bytes, 4);
  if (riffEnd > bytes.size()) {
    return Fail(name, "truncated: the header claims " + std::to_string(riffEnd) + " bytes, the file has " +
                          std::to_string(bytes.size()));
  }

  std::optional<Format> format;
  std::optional<std::span<const std::uint8_t>> data;
  std::uint64_t at = 12;
  while (at + 8 <= riffEnd) {
    const std::size_t head = static_cast<std::size_t>(at);
    const std::uint32_t size = U32(bytes, head + 4);
    // Also 64-bit, for the same reason; the check against riffEnd must come before subspan, whose
    // count has to lie within the bytes.
    const std::uint64_t end = at + 8 + size;
    if (end > riffEnd) return Fail(name, "chunk '" + IdText(bytes, head) + "' runs past the end of the file");
    const auto body = bytes.subspan(head + 8, size);
    if (IdIs(bytes, head, "fmt ")) {
      if (format) return Fail(name, "two format chunks");
      if (size < 16) return Fail(name, "format chunk of " + std::to_string(size) + " bytes");
      Format read;
      read.tag = U16(body, 0);
      read.channels = U16(body, 2);
      read.rate = U32(body, 4);
      read.blockAlign = U16(body, 12);
      read.bits = U16(body, 14);
      if (read.tag == kTagExtensible) {
        if (size < 40) return Fail(name, "extensible format chunk of " + std::to_string(size) + " bytes");
        // Extensible files keep the real tag in the first two bytes of the sub-format GUID at
        // offset 24. The 14-byte tail follows at 26 and ends at 40, hence the size check above.
        read.tag = U16(body, 24);
        if (!std::equal(kGuidTail.begin(), kGuidTail.end(), body.begin() + 26)) {
          return Fail(name, "unknown extensible sub-format");
        }
      }
      format = read;
    } else if (IdIs(bytes, head, "data")) {
      if (data) return Fail(name, "two data chunks");
      data = body;
    }
    // A 5-byte chunk is followed by one pad byte that its size does not count. Chunks with other
    // ids are skipped by this same step.
    at = end + (size & 1u);  // chunks are padded to an even length
  }

  if (!format) return Fail(name, "no format chunk");
  if (!data) return Fail(name, "no data chunk");
  // Checked after the walk rather than inside it, so the format chunk may stand before or after
  // the data.
  if (const std::string problem = FormatProblem(*format); !problem.empty()) return Fail(name, problem);
  if (data->size() % format->blockAlign != 0) return Fail(name, "the data ends inside a frame");

  const std::size_t bytesPerSample = static_cast<std::size_t>(format->bits / 8);
  // One float per sample, not per frame: 8 bytes of 16-bit stereo give 4 floats, left and right in
  // turn, which is 2 frames.
  std::vector<float> samples(data->size() / bytesPerSample);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = Decode(*data, i * bytesPerSample, *format);
  return AudioClip(std::move(name), format->channels, static_cast<int>(format->rate), std::move(samples));
}

std::optional<AudioClip> ReadWavFile(const std::filesystem::path& path) {
  const std::string name = path.stem().string();
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return Fail(name, "cannot read " + path.string() + ": " + error.message());
  // Refused before the buffer is allocated, so a huge file costs no memory.
  if (size > kMaxWavFileBytes) return Fail(name, std::to_string(size) + " bytes is too large");
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    return Fail(name, "cannot read " + path.string());
  }
  return ReadWav(bytes, name);
}

std::vector<std::uint8_t> WriteWav(const AudioClip& clip, WavFormat format) {
  const int bits = format == WavFormat::Pcm8    ? 8
                   : format == WavFormat::Pcm16 ? 16
                   : format == WavFormat::Pcm24 ? 24
                                                : 32;
  const auto channels = static_cast<std::uint16_t>(clip.Channels());
  const auto blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
  const std::span<const float> samples = clip.Samples();
  const std::uint64_t dataBytes =
      static_cast<std::uint64_t>(samples.size()) * static_cast<std::uint64_t>(bits / 8);
  // The RIFF size field holds 32 bits and counts 36 header bytes besides the data. A mono clip of
  // 80 frames at 16 bits has 160 data bytes, a RIFF size of 196 and a file of 204 bytes.
  if (dataBytes + 36 > std::numeric_limits<std::uint32_t>::max()) {
    LogError("wav " + clip.Name() + ": too long for a WAVE file");
    return {};
  }

  std::vector<std::uint8_t> out;
  out.reserve(44 + static_cast<std::size_t>(dataBytes));
  PutId(out, "RIFF");
  Put32(out, static_cast<std::uint32_t>(36 + dataBytes));
  PutId(out, "WAVE");
  PutId(out, "fmt ");
  Put32(out, 16);
  Put16(out, format == WavFormat::Float32 ? kTagFloat : kTagPcm);
  Put16(out, channels);
  Put32(out, static_cast<std::uint32_t>(clip.SampleRate()));
  Put32(out, static_cast<std::uint32_t>(clip.SampleRate()) * blockAlign);
  Put16(out, blockAlign);
  Put16(out, static_cast<std::uint16_t>(bits));
  PutId(out, "data");
  Put32(out, static_cast<std::uint32_t>(dataBytes));
  for (const float sample : samples) {
    switch (format) {
      case WavFormat::Pcm8:
        // Shifts the signed range -128..127 to the unsigned 0..255 that 8-bit files use, the
        // reverse of Decode.
        out.push_back(static_cast<std::uint8_t>(Quantise(sample, 8) + 128));
        break;
      case WavFormat::Pcm16:
        Put16(out, static_cast<std::uint16_t>(Quantise(sample, 16)));
        break;
      case WavFormat::Pcm24: {
        const auto value = static_cast<std::uint32_t>(Quantise(sample, 24));
        for (int shift = 0; shift < 24; shift += 8)
          out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
        break;
      }
      case WavFormat::Float32: {
        std::uint32_t raw = 0;
        std::memcpy(&raw, &sample, sizeof raw);
        Put32(out, raw);
        break;
      }
    }
  }
  return out;
}

bool WriteWavFile(const std::filesystem::path& path, const AudioClip& clip, WavFormat format) {
  const std::vector<std::uint8_t> bytes = WriteWav(clip, format);
  // Even a clip without samples yields the 44 header bytes, so an empty result can only mean that
  // WriteWav refused it, which it has already logged.
  if (bytes.empty()) return false;
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open or write leaves the stream in its fail state, so this one test covers both as
    // well as the flush. The enclosing block closes the file before it is renamed.
    if (!out.flush()) {
      LogError("wav " + clip.Name() + ": cannot write " + temporary.string());
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) {
    LogError("wav " + clip.Name() + ": cannot write " + path.string() + ": " + error.message());
    // Runs after the message is logged because it overwrites `error`.
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

}  // namespace platform
