#include "match/JugadasMNG.h"

#include "platform/core/Log.h"

void JugadasMNG::OnWake() { platform::StaticInstance<JugadasMNG>::Publish(*this); }

void JugadasMNG::GenerarJugada(int, MiniGameType, const std::string&, const std::string&, bool) {
  // The play templates arrive with the 3D plays; until then a play cannot be built, and it ends at
  // once as a failed one so the match goes on.
  platform::LogWarning("JugadasMNG: no play templates to build a play from");
  bGameStarted = false;
  TipoResultado = ResultTypes::Fallo;
  EndRoundTimer = 0.0f;
}

void JugadasMNG::DestruirJugadores() { bGameStarted = false; }
