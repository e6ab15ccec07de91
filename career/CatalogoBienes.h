#pragma once
// The goods of the shop's catalogue as the career holds them: one record per good, and the owned
// count or the matchdays left live in the record itself, so the shop, the managers and every
// screen see one state. The shop reads the records from its catalogue; it sits above the career,
// so the managers reach them through the CatalogoSource role on their own object.

#include <array>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/OrderedMap.h"

namespace platform {
class GameObject;
}

struct Agente {
  std::string name;  // the catalogue key
  int durRest = 0;   // matchdays left
  int bonus = 0;     // percent of the match pay
  int coste = 0;     // coins; 0 marks a store good
  int durMax = 0;    // matchdays one purchase adds
  int potencia = 0;  // the three skill boosts stay 0: agents only take a share of the pay
  int tecnica = 0;
  int tiros = 0;
};

struct Entrenador {
  std::string name;  // the catalogue key
  int durRest = 0;   // matchdays left
  int nrg = 0;       // energy given back after every match
  int coste = 0;     // coins; 0 marks a store good
  int durMax = 0;    // matchdays one purchase adds
  int potencia = 0;  // the three skill boosts stay 0: trainers only give energy
  int tecnica = 0;
  int tiros = 0;
};

struct Bebida {
  std::string sNombre;
  int iCoste = 0;  // 0 or less: added without payment
  int iCantidad = 0;
  int iEnergia = 0;
  bool bHabilidad = false;  // grants skill points
  bool bRelacion = false;   // grants relation points
  bool bIsBote = false;
};

struct Item {
  std::string name;
  int coste = 0;
  int equipamiento = 0;
  int durMax = 0;   // matchdays per purchase; -1 marks a permanent item
  int durRest = 0;  // matchdays left; negative while a permanent item is owned
  int tipo = 0;     // 1 wristband, 2 shin guards, 3 boots
  int nivel = 0;

  bool IsPermanent() const { return durMax == -1; }
  // Owned: matchdays left, or a permanent item bought once.
  bool IsOwned() const { return durRest > 0 || (IsPermanent() && durRest < 0); }
};

struct ItemLujo {
  std::string name;
  int coste = 0;
  int durMax = 0;
  int durRest = 0;  // matchdays left; above 0 means owned
  int nrg = 0;      // energy bonus per match
  int lujo = 0;     // luxury points

  // Half the price, less the share of it the remaining matchdays still cover; half the price
  // when the good has no durability to share it over.
  int CosteReparacion() const {
    const int half = coste / 2;
    if (durMax == 0) return half;
    return half - static_cast<int>(static_cast<long long>(durRest) * half / durMax);
  }
};

// The shop's eight dictionaries, keyed by catalogue key in the shop's order.
struct CatalogoBienes {
  platform::OrderedMap<std::string, Bebida> dBebidas;
  platform::OrderedMap<std::string, std::array<std::string, 4>> dPackBebidas;
  platform::OrderedMap<std::string, Item> dItems;
  platform::OrderedMap<std::string, std::array<std::string, 3>> dPackItems;
  platform::OrderedMap<std::string, ItemLujo> dLujo;
  platform::OrderedMap<std::string, std::array<std::string, 2>> dMonedas;
  platform::OrderedMap<std::string, Entrenador> dEntrenador;
  platform::OrderedMap<std::string, Agente> dAgente;
};

// Played by the shop on the "Managers" object.
class CatalogoSource : public platform::Component {
 public:
  virtual CatalogoBienes& getCatalogo() = 0;
};

// A manager's hold on the records, resolved once when it wakes. Without the shop beside it the
// manager works on an empty catalogue of its own, logged once, so every lookup finds nothing.
class CatalogoRef {
 public:
  void Resolve(const platform::GameObject& managers, std::string_view who);
  CatalogoBienes& Get() { return source_ ? source_->getCatalogo() : empty_; }
  const CatalogoBienes& Get() const { return source_ ? source_->getCatalogo() : empty_; }

 private:
  platform::Handle<CatalogoSource> source_;
  CatalogoBienes empty_;
};
