#pragma once
// A national team of the world data, one row of "Data_Equipos".

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

class Equipo {
 public:
  static constexpr platform::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
  static constexpr platform::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

  std::string id;
  std::string idFicticia;  // the team shown in this slot's place
  std::string name;        // localized when the row was read
  std::string tla;         // the name key itself
  int strength = 0;
  std::string idContinente;
  bool bEnabled = false;
  std::string kitType;
  platform::Color colorShirt1 = kGrey;
  platform::Color colorShirt2 = kGrey;
  platform::Color colorShort = kGrey;
  platform::Color colorShirt1Aux = kWhite;
  platform::Color colorShirt2Aux = kWhite;
  platform::Color colorShortAux = kWhite;
  std::string nameColor = "gris";
  std::vector<std::string> lGrupos;

  // nullopt (the row is skipped) when one of columns 0 to 6 is missing, the strength is not a
  // number or the enabled mark is not a boolean. Columns 7 to 9 may be missing or empty; a kit
  // column that is not 18 hex digits keeps the default colours (see KitsRead).
  static std::optional<Equipo> FromCells(std::span<const std::string_view> cells);
  // Whether both kit columns of a row are missing, empty or 18 hex digits.
  static bool KitsRead(std::span<const std::string_view> cells);

  // Each colour six digits RRGGBB, alpha 1.
  static std::optional<platform::Color> HexToColor(std::string_view sixDigits);

  const std::string& ID() const { return id; }
  const std::string& IDFicticia() const { return idFicticia; }
  void IDFicticia(std::string value) { idFicticia = std::move(value); }
  const std::string& Name() const { return name; }
  const std::string& TLA() const { return tla; }
  int Strength() const { return strength; }
  void Strength(int value) { strength = value; }
  const std::string& IdContinente() const { return idContinente; }
  bool IsEnabled() const { return bEnabled; }
  const std::string& KitType() const { return kitType; }
  const platform::Color& ShirtBaseColor() const { return colorShirt1; }
  const platform::Color& ShirtOverColor() const { return colorShirt2; }
  const platform::Color& ShortColor() const { return colorShort; }
  const platform::Color& ShirtBaseColorAux() const { return colorShirt1Aux; }
  const platform::Color& ShirtOverColorAux() const { return colorShirt2Aux; }
  const platform::Color& ShortColorAux() const { return colorShortAux; }
  const std::string& ColorName() const { return nameColor; }
  const std::vector<std::string>& Grupos() const { return lGrupos; }

  // A group already listed is not added twice.
  void AddGrupo(std::string_view idGrupo);
  bool HasGrupo(std::string_view idGrupo) const;
};
