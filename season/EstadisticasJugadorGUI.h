#pragma once
// The career tab of the statistics panel: the career's counts and bests, the average rating, the
// world cups, and the play-style profile as six two-sided bars (the first fills with the positive
// part of a counter, the second with the negative part).

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/UILabel.h"

namespace platform {
template <class>
class ComponentType;
}  // namespace platform

class EstadisticasJugadorMNG;

class EstadisticasJugadorGUI : public platform::Component {
 public:
  // The fields a prefab sets.
  static void Describe(platform::ComponentType<EstadisticasJugadorGUI>& type);

  // Set in the scene; Managers defaults to the scene's "Managers".
  platform::Handle<platform::GameObject> Managers;
  platform::Handle<platform::UILabel> LabelPartidos, LabelGoles, LabelHattricks, LabelPases, LabelAsistencias,
      LabelFigura, LabelBestGol, LabelBestPase, LabelCalificacionMedia, LabelMundialesGanados,
      LabelMundialesJugados;
  platform::Handle<platform::GameObject> BarPasesCortos, BarPasesLargos, BarRemates, BarDisparosLejanos,
      BarRematesCabeza, BarCentros;
  platform::Handle<platform::UILabel> LabelTipoJugador;
  platform::Handle<EstadisticasJugadorMNG> oEstadisticasJugador;

  void LoadData();

 protected:
  void OnWake() override;
  void OnStart() override { LoadData(); }

 private:
  static void SetBar(const platform::GameObject* bar, int value);
};
