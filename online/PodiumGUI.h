#pragma once
// The end-of-season podium. Only its entry check exists so far: with no backend client linked a
// season end is never reported, so the check stops at the matchdays played or the connection.

#include "online/PlayFabManager.h"
#include "season/Calendario.h"

class PodiumGUI {
 public:
  static constexpr int kJornadasMinimas = 3;

  // False when the check stopped before asking the backend.
  static bool CheckPodiumEvent() {
    const Calendario* calendario = Calendario::Instance();
    if (!calendario || calendario->JornadasTotales() <= kJornadasMinimas) return false;
    const PlayFabManager* client = PlayFabManager::Instance();
    return client && client->Connected();
  }
};
