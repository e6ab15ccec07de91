#pragma once
// A competition of the world data, one row of "Data_Competiciones".

#include <optional>
#include <span>
#include <string>
#include <string_view>

class Competicion {
 public:
  // Rounds of a competition, and the round of a group: far past the four of the knockout, and
  // small enough that counting past the last round stays quick.
  static constexpr int kMaxRondas = 100;

  std::string id;
  std::string name;  // localized when the row was read
  bool friendlyMatch = false;
  int rondas = 0;
  int tipo = 0;      // 0 knockout, 1 groups, 2 groups home and away
  std::string next;  // the competition that follows; empty when none

  // nullopt (the row is skipped) when a column is missing, a number or mark does not read, or the
  // rounds are outside 1 to kMaxRondas.
  static std::optional<Competicion> FromCells(std::span<const std::string_view> cells);

  const std::string& ID() const { return id; }
  const std::string& Name() const { return name; }
  bool FriendlyMatch() const { return friendlyMatch; }
  int Rondas() const { return rondas; }
  int Tipo() const { return tipo; }
  const std::string& Next() const { return next; }
};
