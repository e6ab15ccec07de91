#pragma once
// What a 3D play's own objects (the ball, the footballers) share with the play director that runs
// the play from above them: the kind of play, the order to end it now, and the marks the
// footballers raise during it. The director lives on the object tagged "3DManager"; the match's
// director (JugadasMNG) is one.

#include <string>

#include "platform/core/Object.h"

namespace platform {
class Component;
class Engine;
}  // namespace platform

class PlayDirector {
 public:
  // Kind of play: "Partido" for match plays, "Entrenamiento" for trainings, "Tutorial" for the
  // skills tutorial, empty for kinds without a template.
  std::string sTipoMinijuego;
  // Raised by the footballers: a teammate received a pass, that pass was longer than 90, a
  // defender won the ball, a celebration began (which lengthens the play's end).
  bool bPase = false;
  bool bPaseLargo = false;
  bool bEnemigo = false;
  bool bCelebracion = false;

  // Ends the current play at once.
  virtual void FinalizarTimerJugada() = 0;

  bool EsPartido() const { return sTipoMinijuego == "Partido"; }

 protected:
  PlayDirector() = default;
  ~PlayDirector() = default;
  PlayDirector(const PlayDirector&) = default;
  PlayDirector& operator=(const PlayDirector&) = default;
};

// The play's director as its objects hold it: it reads empty once the director's component is
// gone, like every reference to a scene object.
class PlayDirectorRef {
 public:
  PlayDirectorRef() = default;
  // The director on the scene object tagged "3DManager"; empty when the scene has none.
  static PlayDirectorRef Find(platform::Engine& engine);

  PlayDirector* Get() const { return component_ ? director_ : nullptr; }

 private:
  platform::Handle<platform::Component> component_;
  PlayDirector* director_ = nullptr;
};
