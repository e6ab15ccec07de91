// Writes Data_Grupos, Data_Clasificaciones and Data_Plantilla from the world description:
//   brivantix_world_generator <World.txt> <data folder>
// The team table is read from the same data folder. Files whose text would not change are left
// alone.

#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/WorldGenerator.h"

namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

bool WriteIfChanged(const std::string& path, const std::string& text) {
  if (Read(path) == text) return true;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: " << argv[0] << " <World.txt> <data folder>\n";
    return 2;
  }
  const std::string data = argv[2];
  const std::string description = Read(argv[1]);
  if (description.empty()) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return 1;
  }
  const content::GeneratedWorld world = content::GenerateWorld(description, Read(data + "/Data_Equipos.txt"));
  for (const std::string& error : world.errors) std::cerr << error << "\n";
  if (!world.errors.empty()) return 1;
  const bool written = WriteIfChanged(data + "/Data_Grupos.txt", world.grupos) &&
                       WriteIfChanged(data + "/Data_Clasificaciones.txt", world.clasificaciones) &&
                       WriteIfChanged(data + "/Data_Plantilla.txt", world.plantilla);
  if (!written) std::cerr << "cannot write into " << data << "\n";
  return written ? 0 : 1;
}
