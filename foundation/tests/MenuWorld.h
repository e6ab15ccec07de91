#pragma once
// A test world with the game's scenes registered, and shortcuts to the "Menu" managers.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "app/GameScenes.h"
#include "career/AgentePersonalMNG.h"
#include "career/BebidasMNG.h"
#include "career/EntrenadorPersonalMNG.h"
#include "career/HabilidadesMNG.h"
#include "career/ItemsMNG.h"
#include "career/LujoMNG.h"
#include "career/PatrocinadoresMNG.h"
#include "career/RelacionesMNG.h"
#include "career/SuperManager.h"
#include "foundation/PlayerMNG.h"
#include "online/BVValues.h"
#include "online/PlayFabManager.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/testing/TestWorld.h"
#include "season/LogrosMNG.h"
#include "shop/AdmobMNG.h"
#include "shop/RewardsMNG.h"

// A save folder that outlives the worlds opened on it one after the other, as a game closed and
// opened again; removed at the end.
class ScratchFolder {
 public:
  ScratchFolder() {
    path_ = std::filesystem::temp_directory_path() /
            ("brivantix-saves-" + std::to_string(::getpid()) + "-" + std::to_string(serial_++));
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  platform::testing::TestWorld::ExistingFolder Existing() const { return {path_}; }

 private:
  static inline int serial_ = 0;
  std::filesystem::path path_;
};

class MenuWorld {
 public:
  MenuWorld() { brivantix::RegisterGame(world.GetEngine().Scenes(), world.Components()); }
  // The game started again on the saves another world left.
  explicit MenuWorld(platform::testing::TestWorld::ExistingFolder folder) : world(std::move(folder)) {
    brivantix::RegisterGame(world.GetEngine().Scenes(), world.Components());
  }

  // Loads "Menu" and runs a frame so its managers start.
  PlayerMNG& LoadMenu() {
    world.LoadScene("Menu");
    world.Frame();
    return *Player();
  }
  // The same on a career already made, which opens on the home screen with its bars.
  PlayerMNG& LoadCareer() {
    Folder().Write("/PlayerStats.txt", "100,1,0,120,50,Luis,ESP,100,Normal\n");
    Prefs().SetString("EquipoSeleccionado", "true");
    return LoadMenu();
  }
  PlayerMNG* Player() { return world.Find<PlayerMNG>("/Managers"); }
  LogrosMNG& Logros() { return *world.Find<LogrosMNG>("/Managers"); }
  RelacionesMNG& Relaciones() { return *world.Find<RelacionesMNG>("/Managers"); }
  AgentePersonalMNG& Agente() { return *world.Find<AgentePersonalMNG>("/Managers"); }
  SuperManager& Super() { return *world.Find<SuperManager>("/Managers"); }
  HabilidadesMNG& Habilidades() { return *world.Find<HabilidadesMNG>("/Managers"); }
  ItemsMNG& Items() { return *world.Find<ItemsMNG>("/Managers"); }
  LujoMNG& Lujo() { return *world.Find<LujoMNG>("/Managers"); }
  BebidasMNG& Bebidas() { return *world.Find<BebidasMNG>("/Managers"); }
  EntrenadorPersonalMNG& Entrenador() { return *world.Find<EntrenadorPersonalMNG>("/Managers"); }
  PatrocinadoresMNG& Patrocinadores() { return *world.Find<PatrocinadoresMNG>("/Managers"); }
  RewardsMNG& Rewards() { return *world.Find<RewardsMNG>("/Managers"); }
  AdmobMNG& Admob() { return *world.Find<AdmobMNG>("/Managers"); }
  PlayFabManager& PlayFab() { return *world.Find<PlayFabManager>("/Managers"); }

  static platform::DataFolder& Folder() { return platform::DataFolder::Current(); }
  static platform::Preferences& Prefs() { return platform::Preferences::Current(); }
  static std::string Saved() { return Folder().Read("/PlayerStats.txt").value_or("<missing>"); }

  BVValues tunables;  // this world's game parameters
  platform::testing::TestWorld world;
};
