// brivantix_contact_sheet OUT.png FOLDER: tiles every PNG under FOLDER into one contact sheet, each
// captioned with its path under FOLDER without ".png" (the prefab's name, as scripts/contact-sheet.sh
// lays the screenshots out). A screenshot that cannot be read is named and left out, and the sheet
// is still written; the exit status is then 1.

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/backends/Png.h"
#include "tools/ContactSheet.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Screenshots(const fs::path& folder) {
  std::vector<fs::path> found;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(folder, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_regular_file() && it->path().extension() == ".png") found.push_back(it->path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: " << argv[0] << " OUT.png FOLDER\n";
    return 2;
  }
  const fs::path folder = argv[2];
  std::vector<content::Shot> shots;
  bool allRead = true;
  for (const fs::path& file : Screenshots(folder)) {
    auto image = platform::ReadPng(file);
    if (!image) {
      std::cerr << "cannot read " << file.string() << "\n";
      allRead = false;
      continue;
    }
    shots.push_back({fs::relative(file, folder).replace_extension().generic_string(), std::move(*image)});
  }
  if (shots.empty()) {
    std::cerr << "no screenshots under " << folder.string() << "\n";
    return 1;
  }
  std::string error;
  const platform::PngImage sheet = content::ContactSheet(shots);
  if (!platform::WritePng(argv[1], sheet.width, sheet.height, sheet.rgba, error)) {
    std::cerr << "cannot write " << argv[1] << ": " << error << "\n";
    return 1;
  }
  return allRead ? 0 : 1;
}
