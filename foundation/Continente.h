#pragma once
// A continent (confederation) of the world data, one row of "Data_Continentes".

#include <optional>
#include <span>
#include <string>
#include <string_view>

class Continente {
 public:
  std::string id;
  std::string name;  // localized when the row was read
  std::string tla;   // the name key itself
  std::string continentality;
  std::string federation;
  int strength = 0;
  int quota = 0;
  int ordinal = 0;

  // nullopt (the row is skipped) when a column is missing or a number does not read.
  static std::optional<Continente> FromCells(std::span<const std::string_view> cells);

  const std::string& ID() const { return id; }
  const std::string& Name() const { return name; }
  const std::string& TLA() const { return tla; }
  const std::string& Continentality() const { return continentality; }
  const std::string& Federation() const { return federation; }
  int Strength() const { return strength; }
  int Quota() const { return quota; }
  int Order() const { return ordinal; }
};
