/*
 * Turns the catalogue text into priced records and later sets the coin prices anew from the same
 * text. Read passes each row to a CatalogueReader, which picks a parser by the row's kind, checks
 * the cells through Cells and adds the record to the matching dictionary; packs wait until Finish,
 * as they may name goods further down. A row that fails leaves a line in the fault list and
 * reading goes on. Reprice walks the text again, takes base prices from it and overwrites the
 * prices of the records it finds by key.
 */
#include "shop/TiendaCatalogo.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "foundation/PlayerMNG.h"
#include "platform/core/Math.h"
#include "platform/core/Text.h"

using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

namespace {

using Row = std::vector<std::string_view>;
constexpr int kMaxCoste = TiendaCatalogo::kMaxCoste;
constexpr int kMaxDur = 1'000'000;

// Takes long long so that a product or sum is bounded before it is narrowed to int, where it might
// not fit.
int Clamp(long long value, int lo, int hi) { return static_cast<int>(std::clamp<long long>(value, lo, hi)); }

int ClampLevel(int level) { return std::clamp(level, 1, PlayerMNG::kMaxLevel); }

std::string Joined(const Row& row) {
  std::string line;
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i) line += ',';
    line += row[i];
  }
  return platform::text::Printable(line);
}

// The cells of one row, read in order; the first cell that does not parse spoils the row.
class Cells {
 public:
  // A short row fails here, and the cell readers below return at once after a failure, so a
  // missing cell is never indexed.
  Cells(const Row& row, std::size_t columns) : row_(row) {
    if (row.size() < columns) why_ = "short row";
  }

  bool Ok() const { return why_.empty(); }
  const std::string& Why() const { return why_; }
  // Looks at the first cell without asking Ok, which holds because Take drops rows of fewer than
  // two cells.
  bool Premium() const { return row_[0] == "Premium"; }

  // Returns 0 on failure, which by itself looks like a valid price; callers must ask Checked
  // before they keep the record.
  int Int(std::size_t column, int lo, int hi) {
    if (!Ok()) return 0;
    std::optional<int> value = platform::text::ParseIntInRange(row_[column], lo, hi);
    if (!value) why_ = "bad number in column " + std::to_string(column);
    return value.value_or(0);
  }
  bool Flag(std::size_t column) {
    if (!Ok()) return false;
    std::optional<bool> value = platform::text::ParseBool(row_[column]);
    if (!value) why_ = "bad flag in column " + std::to_string(column);
    return value.value_or(false);
  }
  // Keys never carry blanks, so a stray one is dropped rather than making a second key.
  std::string Key(std::size_t column) {
    if (!Ok()) return {};
    const std::string_view key = platform::text::Trim(row_[column]);
    if (key.empty()) why_ = "empty key in column " + std::to_string(column);
    if (key.size() != row_[column].size()) blanks_ = true;
    return std::string(key);
  }
  bool HadBlanks() const { return blanks_; }

 private:
  const Row& row_;
  std::string why_;
  bool blanks_ = false;
};

// A coin price of 0 sells through the store whatever the tier says: pricing it by level would
// charge coins for a good already paid with real money.
bool CoinPriced(const Cells& cells, int base) { return !cells.Premium() && base > 0; }

// Adds 2 coins per level from level 2 on: base 20 at level 5 gives 20 + 10 = 30.
int ReadCostePersonal(const Cells& cells, int base, int level) {
  if (CoinPriced(cells, base) && level > 1) return Clamp(base + 2LL * level, 0, kMaxCoste);
  return base;
}

// Level times base less 1, from level 2 on: base 4 at level 5 gives 19. Reprice later replaces
// this with a different formula.
int ReadCosteBebida(const Cells& cells, int base, int level) {
  if (!CoinPriced(cells, base) || level < 2) return base;
  return Clamp(static_cast<long long>(level) * base - 1, 1, kMaxCoste);
}

// A pack row kept until Finish. It owns its strings, so it doesn't depend on the row's views, and
// line is the row's text for a late fault message.
struct PendingPack {
  std::string key;
  std::vector<std::string> members;
  std::string line;
};

// Serves one reading: Take once per row, then Finish once, which moves the fault list out.
class CatalogueReader {
 public:
  CatalogueReader(TiendaCatalogo& catalogo, int level) : c_(catalogo), level_(ClampLevel(level)) {}

  void Take(const Row& row) {
    if (row.size() < 2) return;  // no kind at all: a comment or a blank line
    const std::string_view kind = row[1];
    if (kind == "Drink") return Bebidas(row);
    if (kind == "Item") return Items(row);
    if (kind == "Lujo") return Lujo(row);
    if (kind == "Entrenador") return Personal(row, &Entrenador::nrg, c_.dEntrenador);
    if (kind == "Agente") return Personal(row, &Agente::bonus, c_.dAgente);
    if (kind == "Mon") return Monedas(row);
    // The size passed here must equal the N that Finish gives AddPack, which indexes that many
    // members.
    if (kind == "DrinkPack") return Pack(row, 4, drinkPacks_);
    if (kind == "ItemPack") return Pack(row, 3, itemPacks_);
  }

  // Packs go in last, once every good they may name has been read.
  std::vector<std::string> Finish() {
    for (PendingPack& pack : drinkPacks_) AddPack<4>(pack, c_.dBebidas, c_.dPackBebidas);
    for (PendingPack& pack : itemPacks_) AddPack<3>(pack, c_.dItems, c_.dPackItems);
    return std::move(faults_);
  }

 private:
  void Bebidas(const Row& row) {
    Cells cells(row, 9);
    std::string key = cells.Key(2);
    const int base = cells.Int(3, 0, kMaxCoste);
    // A braced list is evaluated left to right, so the fault names the leftmost bad cell. The key
    // is copied here because the original is moved into Add below.
    Bebida bebida{key,
                  ReadCosteBebida(cells, base, level_),
                  cells.Int(4, 0, kMaxCoste),
                  cells.Int(5, 0, 100),
                  cells.Flag(6),
                  cells.Flag(7),
                  cells.Flag(8)};
    if (Checked(cells, row, base)) Added(c_.dBebidas.Add(std::move(key), std::move(bebida)), row);
  }

  void Items(const Row& row) {
    Cells cells(row, 9);
    std::string key = cells.Key(2);
    const int base = cells.Int(3, 0, kMaxCoste);
    // Item prices are stored unscaled whatever the level; the level formula for them is applied in
    // Reprice alone.
    Item item{key,
              base,
              cells.Int(4, 0, kMaxCoste),
              cells.Int(5, -1, kMaxDur),
              cells.Int(6, 0, kMaxDur),
              cells.Int(7, 1, 3),
              cells.Int(8, 0, 7)};
    if (Checked(cells, row, base)) Added(c_.dItems.Add(std::move(key), std::move(item)), row);
  }

  void Lujo(const Row& row) {
    Cells cells(row, 8);
    std::string key = cells.Key(2);
    ItemLujo lujo{key, cells.Int(3, 0, kMaxCoste), 0, 0, 0, 0};
    lujo.durRest = cells.Int(4, 0, kMaxDur);
    lujo.durMax = cells.Int(5, 0, kMaxDur);
    lujo.nrg = cells.Int(6, 0, 100);
    lujo.lujo = cells.Int(7, 0, 100);
    if (Checked(cells, row, -1)) Added(c_.dLujo.Add(std::move(key), std::move(lujo)), row);
  }

  // Trainers and agents share their columns; the last one is the trainer's energy or the agent's
  // bonus percent.
  template <class Persona>
  void Personal(const Row& row, int Persona::*ultima, platform::OrderedMap<std::string, Persona>& tabla) {
    Cells cells(row, 7);
    Persona persona{cells.Key(2)};
    const int base = cells.Int(3, 0, kMaxCoste);
    persona.coste = ReadCostePersonal(cells, base, level_);
    persona.durRest = cells.Int(4, 0, kMaxDur);
    persona.durMax = cells.Int(5, 0, kMaxDur);
    persona.*ultima = cells.Int(6, 0, 100);
    if (!Checked(cells, row, base)) return;
    std::string key = persona.name;
    Added(tabla.Add(std::move(key), std::move(persona)), row);
  }

  void Monedas(const Row& row) {
    Cells cells(row, 5);
    std::string key = cells.Key(2);
    cells.Int(4, 0, kMaxCoste);  // granted later; a bad amount would grant nothing then
    if (!Checked(cells, row, -1)) return;
    // Checked has passed, so the row has at least five cells and both can be copied as text.
    Added(c_.dMonedas.Add(std::move(key), {std::string(row[3]), std::string(row[4])}), row);
  }

  void Pack(const Row& row, std::size_t size, std::vector<PendingPack>& packs) {
    Cells cells(row, 3 + size);
    PendingPack pack{cells.Key(2), {}, Joined(row)};
    for (std::size_t i = 0; i < size; ++i) pack.members.push_back(cells.Key(3 + i));
    if (Checked(cells, row, -1)) packs.push_back(std::move(pack));
  }

  template <std::size_t N, class Goods, class Packs>
  void AddPack(PendingPack& pack, const Goods& goods, Packs& packs) {
    std::array<std::string, N> members;
    for (std::size_t i = 0; i < N; ++i) {
      // One missing member drops the whole pack, and the first one met is the one reported.
      if (!goods.Contains(pack.members[i])) {
        Fault("row skipped (no good " + pack.members[i] + "): " + pack.line);
        return;
      }
      members[i] = std::move(pack.members[i]);
    }
    if (!packs.Add(pack.key, std::move(members))) Fault("row skipped (repeated key): " + pack.line);
  }

  // base is the coin price column, or -1 for kinds without store goods.
  bool Checked(const Cells& cells, const Row& row, int base) {
    if (!cells.Ok()) {
      Fault("row skipped (" + cells.Why() + "): " + Joined(row));
      return false;
    }
    if (cells.HadBlanks()) Fault("blanks dropped from a key: " + Joined(row));
    // Noted but kept: the function still returns true and the good stays at price 0.
    if (base == 0 && !cells.Premium()) Fault("price 0 read as a store good: " + Joined(row));
    return true;
  }

  void Added(bool added, const Row& row) {
    if (!added) Fault("row skipped (repeated key): " + Joined(row));
  }

  void Fault(std::string why) { faults_.push_back(std::move(why)); }

  TiendaCatalogo& c_;
  int level_;
  std::vector<PendingPack> drinkPacks_;
  std::vector<PendingPack> itemPacks_;
  std::vector<std::string> faults_;
};

// A coin-priced row's key and base price, or nothing for every other row: repricing meets rows
// that reading already reported.
std::optional<std::pair<std::string, int>> CoinRow(const Row& row, std::string_view kind) {
  if (row.size() < 4 || row[1] != kind || row[0] == "Premium") return std::nullopt;
  // The lower bound of 1 leaves out price 0, so Reprice passes over free goods.
  std::optional<int> base = platform::text::ParseIntInRange(row[3], 1, kMaxCoste);
  if (!base) return std::nullopt;
  // Trimmed as Key does, or a key with blanks wouldn't find its record.
  return std::make_pair(std::string(platform::text::Trim(row[2])), *base);
}

int RepriceBebida(int base, const PreciosNivel& p, int level) {
  float multiplier = p.precioLataMultiplier;
  if (!std::isfinite(multiplier) || multiplier < 0.0f) {
    Debugger::LogWarning(DebugTags::SHOP, "Can price multiplier out of range, 1 used");
    multiplier = 1.0f;
  }
  const long long sum =
      static_cast<long long>(base) + std::clamp(p.sueldo, 0, kMaxCoste) + std::clamp(p.patrocinadores, 0, 8);
  const float product = multiplier * static_cast<float>(sum);
  // Capped before the cast, since a huge multiplier could give a float that no long long can hold.
  const float rounded = platform::math::RoundHalfEven(std::min(product, static_cast<float>(kMaxCoste)));
  long long coste = static_cast<long long>(rounded);
  if (level == 2) coste -= 2;
  if (level == 3) coste -= 1;
  // A coin good never drops to 0, which would make it a store good with no product.
  return Clamp(coste, 1, kMaxCoste);
}

}  // namespace

std::vector<std::string> TiendaCatalogo::Read(std::string_view text, int level) {
  CatalogueReader reader(*this, level);
  for (const Row& row : platform::text::SplitTable(text, "")) reader.Take(row);
  return reader.Finish();
}

// Starts from the base price in the text, not from the stored price, so calling it again doesn't
// compound.
void TiendaCatalogo::Reprice(std::string_view text, const PreciosNivel& precios) {
  const int level = ClampLevel(precios.level);
  if (level < 2) return;
  for (const Row& row : platform::text::SplitTable(text, "")) {
    if (auto drink = CoinRow(row, "Drink")) {
      if (Bebida* bebida = dBebidas.Find(drink->first)) {
        Debugger::Log(DebugTags::TMP, "Precio base " + std::to_string(drink->second) + " sueldo " +
                                          std::to_string(precios.sueldo));
        bebida->iCoste = RepriceBebida(drink->second, precios, level);
      }
    } else if (auto piece = CoinRow(row, "Item")) {
      // Integer halving moves the price every second level: base 30 gives 31 at levels 2 and 3, 61
      // at 4 and 5.
      if (Item* item = dItems.Find(piece->first))
        item->coste = Clamp(static_cast<long long>(piece->second) * (level / 2) + 1, 1, kMaxCoste);
    }
  }
}
