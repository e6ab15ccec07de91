#pragma once
// The training stars of the three skills: 20 levels per skill, each holding 0 to 3 stars as the
// texts "0" to "3", kept in "NivelesHabilidades.txt". A level's stars are worth 0, 1, 3 or 5 skill
// points, so a skill's value and its stars are two views of one quantity; the skills manager keeps
// them in step through the operations here. The training runs themselves come with the 3D plays.

#include <array>
#include <string>
#include <string_view>

#include "career/HabilidadesMNG.h"
#include "platform/core/Component.h"

class EntrenamientoMNG : public platform::Component {
 public:
  static constexpr const char* kSaveFile = "/NivelesHabilidades.txt";
  static constexpr int kNiveles = 20;
  static constexpr int kMaxEstrellas = 3;
  using ListaNiveles = std::array<std::string, kNiveles>;  // entry i is level i + 1

  ListaNiveles lNivelPotencia = Vacia();
  ListaNiveles lNivelTecnica = Vacia();
  ListaNiveles lNivelTiros = Vacia();
  // Stars of the current run (0 to 3), which SetEstrellasExterno stores on a level.
  int iEstrellas = 0;

  // The current run is a replay granted by a rewarded video: it takes no training.
  bool VideoReplayUsed() const { return videoReplayUsed_; }
  void VideoReplayUsed(bool used) { videoReplayUsed_ = used; }

  // The level after the last starred one, at most 20; 1 with none starred. A 0-star level below
  // the last starred one (a failed replay) does not lower it.
  int CalculaNivel(SkillTypes skill) const;
  // Level `level` (1 to 20) of the skill named "potencia", "tecnica" or "tiros" gets iEstrellas.
  void SetEstrellasExterno(std::string_view skill, int level);
  // The list of a skill, by its text name or its type; nullptr for any other.
  ListaNiveles* Lista(std::string_view skill);
  const ListaNiveles* Lista(SkillTypes skill) const;
  // Skill points of a level's stars: 0, 1, 3, 5 for "0" to "3"; 0 for any other text.
  static int PuntosEstrellas(std::string_view estrellas);

  void LoadData();
  // Writes the three lines whole, creating the file when it is missing.
  void SaveData();
  // Back to a new career: every level at 0 stars, the file empty as the splash leaves it.
  void ResetData();

 protected:
  void OnStart() override { LoadData(); }

 private:
  static ListaNiveles Vacia();
  bool Read(std::string_view content);

  bool videoReplayUsed_ = false;
};
