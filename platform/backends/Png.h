#pragma once
// Writes screenshots, and reads them back for checks.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct PngImage {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;  // rows top first
};

// RGBA rows, top row first. False, with the cause in `error` ("No space left on device"), when
// the file cannot be written.
bool WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<unsigned char>& rgba, std::string& error);
// Any PNG, converted to 8-bit RGBA; nullopt (with a log line) when it cannot be read.
std::optional<PngImage> ReadPng(const std::filesystem::path& file);

}  // namespace platform
