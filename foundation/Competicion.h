#pragma once
// A competition of the world data, one row of "Data_Competiciones".

#include <optional>
#include <span>
#include <string>
#include <string_view>

class Competicion {
 public:
  std::string id;
  std::string name;  // localized when the row was read
  bool friendlyMatch = false;
  int rondas = 0;
  int tipo = 0;      // 0 knockout, 1 groups, 2 groups home and away
  std::string next;  // the competition that follows; empty when none

  // nullopt (the row is skipped) when a column is missing or a number or mark does not read.
  static std::optional<Competicion> FromCells(std::span<const std::string_view> cells);

  const std::string& ID() const { return id; }
  const std::string& Name() const { return name; }
  bool FriendlyMatch() const { return friendlyMatch; }
  int Rondas() const { return rondas; }
  int Tipo() const { return tipo; }
  const std::string& Next() const { return next; }
};
