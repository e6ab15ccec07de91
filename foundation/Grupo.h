#pragma once
// A group (or knockout tie) of a competition, one row of "Data_Grupos", with its target final
// table from "Data_Clasificaciones".

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Puntuacion.h"
#include "platform/core/OrderedMap.h"

class Grupo {
 public:
  std::string id;
  std::string name;
  std::string competicion;
  int nRonda = 0;
  int nEquipos = 0;
  int nToPass = 0;
  platform::OrderedMap<std::string, Puntuacion> dPuntuacionEquipos;
  std::vector<std::string> lEquipos;

  // nullopt (the row is skipped) when a column is missing, a number does not read, or the round is
  // outside 1 to Competicion::kMaxRondas.
  static std::optional<Grupo> FromCells(std::span<const std::string_view> cells);

  const std::string& ID() const { return id; }
  const std::string& Name() const { return name; }
  const std::string& Competicion() const { return competicion; }
  int Ronda() const { return nRonda; }
  int NumEquipos() const { return nEquipos; }
  int NumEquipToPass() const { return nToPass; }
  const std::vector<std::string>& ListEquipos() const { return lEquipos; }

  // A new list, leader first.
  std::vector<Puntuacion> Clasificaciones() const;
  const Puntuacion* Clasificacion(std::string_view idEquipo) const;
  bool IsClasificado(std::string_view idEquipo) const;
  bool HasEquipo(std::string_view idEquipo) const;
  // False, keeping the group as it was, when the cells are not a standings row or the team
  // already has one here (a second row would list the team twice).
  bool AddPtosEquipo(std::span<const std::string_view> cells);
};
