#pragma once
// What a 3D play's own objects (the ball, the footballers) read of the play director that runs the
// play from above them: the kind of play and the order to end it now. The director lives on the
// object tagged "3DManager"; the match's director (JugadasMNG) is one.

#include <string>

class PlayDirector {
 public:
  // Kind of play: "Partido" for match plays, "Entrenamiento" for trainings, "Tutorial" for the
  // skills tutorial, empty for kinds without a template.
  std::string sTipoMinijuego;

  // Ends the current play at once.
  virtual void FinalizarTimerJugada() = 0;

  bool EsPartido() const { return sTipoMinijuego == "Partido"; }

 protected:
  PlayDirector() = default;
  ~PlayDirector() = default;
  PlayDirector(const PlayDirector&) = default;
  PlayDirector& operator=(const PlayDirector&) = default;
};
