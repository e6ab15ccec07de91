#pragma once
// The director of one interactive 3D play, living in each loaded play scene (on "3DGame/3DManagers").
// The launcher starts plays through it and reads when a play has finished and how it ended.

#include <string>

#include "match/MiniGameType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/StaticInstance.h"
#include "plays3d/PlayDirector.h"

// How a play ended, as the launcher reports it.
enum class ResultTypes {
  Pendiente = 0,
  Gol = 1,
  Asistencia = 2,
  Pase = 3,
  PaseLargo = 4,
  Diana = 5,
  Fallo = 6,
  Retry = 7,
};

class JugadasMNG : public platform::Component, public PlayDirector {
 public:
  static constexpr float kEndRoundTimer = 1.5f;

  float EndRoundTimer = kEndRoundTimer;
  ResultTypes TipoResultado = ResultTypes::Pendiente;
  bool bGameStarted = false;
  bool bLoadingReplay = false;  // a paid replay is being loaded; the match clock waits

  // The published director; empty when none lives.
  static JugadasMNG* Instance() { return platform::StaticInstance<JugadasMNG>::Get(); }

  // Builds and starts a play of the kind and level between the two teams.
  virtual void GenerarJugada(int p_iLvl, MiniGameType p_tipoJugada, const std::string& p_idEquipo,
                             const std::string& p_idRival, bool p_bReplayJugada);
  // Takes the current play down.
  virtual void DestruirJugadores();
  void FinalizarTimerJugada() override { EndRoundTimer = 0.0f; }

  bool IsFinished() const { return EndRoundTimer == 0.0f; }
  ResultTypes Resultado() const { return TipoResultado; }

 protected:
  void OnWake() override;
};
