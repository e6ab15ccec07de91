#pragma once
// Writes screenshots.

#include <filesystem>
#include <vector>

namespace platform {

// RGBA rows, top row first. False (with a log line) when the file cannot be written.
bool WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<unsigned char>& rgba);

}  // namespace platform
