#pragma once
// What the personal agent and the personal trainer share: one of the shop's records in charge at
// a time, bought or given for matchdays, counted down only while in charge, and kept in a save
// file of "<tag>,KEY,MATCHDAYS" lines (every record with matchdays left, in the shop's order)
// closed by "equiped,KEY,". The twins derive from this base, give the operations their own
// names and say which records, file and achievement are theirs (see AgentePersonalMNG.h).

#include <string>
#include <string_view>

#include "career/CatalogoBienes.h"
#include "platform/core/Object.h"
#include "platform/core/OrderedMap.h"

class HomeView;
class LogrosMNG;
class PlayerMNG;

namespace platform {
class GameObject;
}

// Derived provides: kSaveFile, kLinea (the tag of its record lines), kLogro, kNombre, a static
// TablaDe(catalogue) returning its table and Key(), const and not, returning its current-key field.
template <class Derived, class Record, class Role>
class ContratoPersonalMNG : public Role {
 public:
  using Tabla = platform::OrderedMap<std::string, Record>;
  // Far past any career: a file cannot make a count wrap.
  static constexpr int kMaxJornadas = 1'000'000;

  platform::Handle<platform::GameObject> AnchorUIRoot;  // the interface root, set in the scene

  // Rebuilds the hires from the file over a new career's state; a missing or damaged file keeps
  // the new career.
  void LoadData();
  // Writes the whole file, creating it when missing.
  void SaveData();
  // A career reset: no file, no hire, no matchdays left on any record.
  void ResetData();
  // After every match: the one in charge loses a matchday; one with none left is dismissed.
  void RestarJornada();
  // The file's text for the state held now.
  std::string Serialize() const;

 protected:
  Tabla& Records() { return Derived::TablaDe(catalogo_.Get()); }
  const Tabla& Records() const { return Derived::TablaDe(catalogo_.Get()); }
  // The record in charge, hired or not; nullptr when the key is not in the table.
  const Record* Current() const { return Records().Find(Self().Key()); }

  // Forgets a known key whose matchdays have run out, without saving.
  bool Hired();
  int CurrentRest() const;
  // False, changing nothing, for a key not in the table or too few coins.
  bool Buy(std::string_view key);
  // False, changing nothing, for a key not in the table or a negative number of matchdays.
  bool Gift(std::string_view key, int matchdays);
  void Equip(std::string_view key);
  // One stage of each achievement of the twin's kind not yet achieved.
  void CheckLogro();

  void OnWake() override;
  void OnStart() override;

 private:
  Derived& Self() { return static_cast<Derived&>(*this); }
  const Derived& Self() const { return static_cast<const Derived&>(*this); }
  Record* FindForHire(std::string_view key, std::string_view operation);
  // Equip, save, home screen and achievement: the end of a buy and of a gift.
  void Hire(std::string_view key);
  void NewCareer();

  CatalogoRef catalogo_;
  platform::Handle<PlayerMNG> playerMNG_;
  platform::Handle<LogrosMNG> logros_;
  platform::Handle<HomeView> home_;
};
