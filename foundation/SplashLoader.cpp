/*
 * Start-up runs as a chain in which each stage starts the next: OnStart prepares the save files,
 * LoadGame waits on the last of them, and loadScene adds the two scenes. OnPhysicsStep runs beside
 * the chain and stays idle until a flag opens it; loadScene sets bLoaded only after the hold, so
 * that flag starts no fade while scenes are still loading.
 */
#include "foundation/SplashLoader.h"

#include <algorithm>

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "foundation/IdiomaInicial.h"
#include "platform/core/Engine.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Localization.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UIPanel.h"

using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

void SplashLoader::OnStart() {
  // Before the menu's world reads its team names in the current language.
  idioma_inicial::Inicializar(platform::Localization::SystemLanguage());
  lSaveFiles = {"/Equipos.txt",
                "/PlayerStats.txt",
                "/Agente.txt",
                "/Bebidas.txt",
                "/Entrenador.txt",
                "/Estadisticas.txt",
                "/Habilidades.txt",
                "/Items.txt",
                "/LogrosSaveDataNew.txt",
                "/Lujo.txt",
                "/NivelesHabilidades.txt",
                "/Recompensas.txt",
                "/Relaciones.txt",
                "/Sponsors.txt",
                "/Calendario.txt",
                "/Ranking.txt",
                "/Ofertas.txt"};
  auto& folder = platform::DataFolder::Current();
  for (const std::string& name : lSaveFiles) {
    if (folder.Exists(name) || folder.CreateEmpty(name)) continue;
    // The owners keep their defaults in memory; waiting for the file would hold the splash forever.
    Debugger::LogError(DebugTags::LOAD, "Save file could not be created: " + name);
    // The loop variable is a reference into the list, so comparing addresses picks out the last
    // entry. Only that entry matters here, because LoadGame polls for no other file.
    if (&name == &lSaveFiles.back()) lastFileFailed_ = true;
  }
  StartRoutine(LoadGame());
}

platform::Routine SplashLoader::LoadGame() {
  Debugger::Log(DebugTags::LOAD, "CARGANDO SAVES");
  auto& folder = platform::DataFolder::Current();
  while (!lastFileFailed_ && !folder.Exists(lSaveFiles.back())) {
    Debugger::Log(DebugTags::LOAD, "****Aun no han cargado todos los saves****");
    co_await platform::WaitForSeconds{kPollSeconds};
  }
  Debugger::Log(DebugTags::LOAD, "CARGANDO ESCENA");
  StartRoutine(loadScene());
}

platform::Routine SplashLoader::loadScene() {
  Debugger::Log(DebugTags::LOAD, "CARGANDO ESCENA");
  platform::Engine& engine = GetEngine();
  // Each load is awaited before the next begins, so the name generator scene is in place before
  // the menu scene is added.
  co_await engine.LoadSceneAdditive(nameGeneratorScene);
  co_await engine.LoadSceneAdditive(menuScene);
  bFadeIn = false;
  if (auto* panel = GetComponent<platform::UIPanel>()) panel->Alpha(1.0f);
  Debugger::Log(DebugTags::LOAD, "Loading complete");
  co_await platform::WaitForSeconds{kHoldSeconds};
  bLoaded = true;
  if (auto* tween = GetComponent<platform::Tween>()) tween->PlayForward();
}

void SplashLoader::OnPhysicsStep() {
  if (!bLoaded && !bFadeIn) return;
  if (auto* panel = GetComponent<platform::UIPanel>()) {
    const float alpha = panel->Alpha();
    // Each step removes a share of what is left: with a step of 0.02 s the share is 0.16, so alpha
    // goes 1, 0.84, 0.7056. The cap of 1 keeps a step longer than 0.125 s from driving alpha below
    // zero.
    panel->Alpha(alpha - alpha * std::min(1.0f, 8.0f * platform::Time::Delta()));
  }
  // The steps go on until the object is gone, so the flag keeps the delayed destruction to a
  // single request.
  if (!fadeBegun_) {
    fadeBegun_ = true;
    platform::Destroy(GetGameObject(), kDestroyAfterFadeSeconds);
  }
}
