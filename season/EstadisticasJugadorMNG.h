#pragma once
// The player's career statistics and play-style profile, on "Managers", and their file
// "Estadisticas.txt": one line of 18 values, each followed by a comma.

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/StaticInstance.h"

class PlayerMNG;

// The kind of a play the 3D plays report.
enum class TipoJugada {
  Pase = 0,
  Gol = 1,
  GolCabeza = 2,
  Asistencia = 3,
  FalloPase = 4,
  FalloAsistencia = 5,
  FalloCabeza = 6,
  FalloTiro = 7
};

class EstadisticasJugadorMNG : public platform::Component {
 public:
  static constexpr const char* kSaveFile = "/Estadisticas.txt";
  static constexpr int kValoresFichero = 18;
  // Passes shorter than this are short passes; shots from nearer are near shots (metres).
  static constexpr float kDistanciaPaseLargo = 15.0f;
  static constexpr float kDistanciaTiroLejano = 30.0f;

  static EstadisticasJugadorMNG* Instance() {
    return platform::StaticInstance<EstadisticasJugadorMNG>::Get();
  }

  int iGoles = 0;
  int iPases = 0;
  int iAsistencias = 0;
  int iHattricks = 0;
  int iPartidos = 0;
  int iFiguraPartido = 0;
  int iMundialesGanados = 0;
  int iMundialesJugados = 0;
  float MejorGol = 0.0f;
  float MejorPase = 0.0f;
  float MediaCalificaciones = 0.0f;  // one decimal
  int iTotaCalificaciones = 0;
  int iPasesCortos = 0;
  int iPasesLargos = 0;
  int iRemates = 0;
  int iRematesLejanos = 0;
  int iRematesCabeza = 0;
  int iCentros = 0;
  std::string sPerfilJugador;
  int MinJugadas = -100;
  int MaxJugadas = 100;
  platform::Handle<PlayerMNG> playerMNG;
  bool invictoEnCopa = true;  // memory only

  // Plain reads and writes; writers save afterwards.
  bool InvictoEnCopa() const { return invictoEnCopa; }
  void InvictoEnCopa(bool value) { invictoEnCopa = value; }
  int getGoles() const { return iGoles; }
  void getGoles(int value) { iGoles = value; }
  int getPases() const { return iPases; }
  void getPases(int value) { iPases = value; }
  int getAsistencias() const { return iAsistencias; }
  void getAsistencias(int value) { iAsistencias = value; }
  int getHattricks() const { return iHattricks; }
  void getHattricks(int value) { iHattricks = value; }
  int getPartidos() const { return iPartidos; }
  void getPartidos(int value) { iPartidos = value; }
  int getFigura() const { return iFiguraPartido; }
  void getFigura(int value) { iFiguraPartido = value; }
  int getMundialesWin() const { return iMundialesGanados; }
  void getMundialesWin(int value) { iMundialesGanados = value; }
  int getMundialesJugados() const { return iMundialesJugados; }
  void getMundialesJugados(int value) { iMundialesJugados = value; }
  float getBestGol() const { return MejorGol; }
  void getBestGol(float value) { MejorGol = value; }
  float getBestPase() const { return MejorPase; }
  void getBestPase(float value) { MejorPase = value; }
  float getMediaCalif() const { return MediaCalificaciones; }
  void getMediaCalif(float value) { MediaCalificaciones = value; }
  int getPasesCortos() const { return iPasesCortos; }
  void getPasesCortos(int value) { iPasesCortos = value; }
  int getPasesLargos() const { return iPasesLargos; }
  void getPasesLargos(int value) { iPasesLargos = value; }
  int getRemates() const { return iRemates; }
  void getRemates(int value) { iRemates = value; }
  int getRematesLejanos() const { return iRematesLejanos; }
  void getRematesLejanos(int value) { iRematesLejanos = value; }
  int getRematesCabeza() const { return iRematesCabeza; }
  void getRematesCabeza(int value) { iRematesCabeza = value; }
  int getCentros() const { return iCentros; }
  void getCentros(int value) { iCentros = value; }

  void LoadData();
  // Writes the whole line, creating the file when it is missing.
  void SaveData();
  // Adds a match rating to the average and saves.
  void AgregarCalificacion(float p_iCalificacion);
  // Reports one play; the third argument has no effect.
  void AgregarJugada(TipoJugada p_sJugadaType, float p_fDistance, bool p_bSuperada);
  void SetTipoJugador();
  // Back to a new career, in memory and on disk.
  void ResetData();

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  void SetDefaults();
  bool ReadLine(std::string_view text);
  void Raise(int& counter) const;
  void Lower(int& counter, int d) const;
  // The average keeps its unrounded value here and in the file: rounding the running mean every
  // match would freeze it once a few dozen ratings are in.
  float MediaExacta() const;

  float mediaExacta_ = 0.0f;
};
