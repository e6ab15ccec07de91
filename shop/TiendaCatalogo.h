#pragma once
// The shop's catalogue: one record per good of "Config_Tienda", in eight dictionaries keyed by
// catalogue key, in file order (the shop's order). The records are shared by the career managers,
// so entries are never replaced once read: only prices change afterwards.
//
// Reading follows the asset's rules (rows split on CR and LF alike, cells on "," untrimmed, a row of
// unknown kind ignored) and mends what would break a career: a row that does not parse, repeats a
// key or names a missing pack member is skipped; a key with stray blanks loses them; a coin price
// of 0 outside the "Premium" tier is a store good all the same, so no formula turns it into coins.
// Each mend is one line in the returned fault list.

#include <string>
#include <string_view>
#include <vector>

#include "career/CatalogoBienes.h"

// What the repricing of drinks depends on besides the asset.
struct PreciosNivel {
  int level = 1;
  int sueldo = 1;                     // PlayerMNG::getSueldo
  int patrocinadores = 0;             // unlocked sponsors
  float precioLataMultiplier = 1.0f;  // the match manager's can price multiplier
};

struct TiendaCatalogo : CatalogoBienes {
  // Prices stay far below this, and sums of a few of them far from the int limit.
  static constexpr int kMaxCoste = 1'000'000;

  // Adds the rows of the text, priced for the level; rows whose key is already there are skipped.
  std::vector<std::string> Read(std::string_view text, int level);
  // Sets the coin price of every non-Premium drink and item row already read; below level 2 nothing
  // changes. Rows that Read skipped stay skipped, without a second message.
  void Reprice(std::string_view text, const PreciosNivel& precios);
};
