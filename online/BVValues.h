#pragma once
// Game parameters the backend may override; these are the built-in defaults.

class BVValues {
 public:
  static constexpr const char* DEFAULT_RANKING_LEAGUE = "GoalsFR";

  static inline int JugadasMinimasPartido = 7;
  static inline int ProbabilidadPenaltis = 50;
  static inline int ProbabilidadFaltas = 10;
  static inline float MultiplicadorExp = 1.5f;
  static inline float DivisorExp = 2.0f;
  static inline float ShootForceMultiplier = 0.25f;
  static inline float YForceMultiplier = 1.5f;
  static inline float ZForceMultiplier = 20.0f;
  static inline float EnergiaRecuperadaMultiplier = 0.7f;
};
