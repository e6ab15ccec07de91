#pragma once
// The kind of an interactive 3D play, shared by the match, the trainings and the play director.

enum class MiniGameType {
  skillPotencia = 0,
  skillTecnica = 1,
  skillTiroLibre = 2,
  matchPenalti = 3,
  matchTiroLibre = 4,
  matchPase = 5,
  matchPorteria = 6,
  matchPorteriaVolea = 7,
  tutorialDiana1 = 8,
  tutorialDiana2 = 9,
  tutorialGol = 10,
  tutorialPartido = 11,
  standby = 12,
};
