/*
 * Turns game events into calls on a few shared audio sources. An event method hands its Op to Run,
 * which takes the row of that number from kTable, chooses a clip and acts on the row's source as
 * its Mode says. OnWake has to run first, since it loads the clips still empty. The menu music
 * stays outside the table: PlayMusica starts it, while StopMusica and StopGallop only raise flags
 * that OnPhysicsStep works off by lowering the volume. Events that share a source can replace or
 * stop each other's main sound.
 */
#include "foundation/SoundMNG.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/audio/AudioClips.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Text.h"
#include "platform/storage/Preferences.h"

namespace {

using Clip = SoundMNG::Clip;
using Source = SoundMNG::Source;
using Op = SoundMNG::Op;
using ClipField = Clip SoundMNG::*;

// How Run treats the row's source. The Direct modes skip the effects setting; the others do
// nothing while effects are off.
enum class Mode {
  // Leaves the source's main clip and loop flag as they are.
  OneShot,
  Play,
  Loop,
  LoopIfIdle,       // the loop, unless the source already plays
  LoopThenOneShot,  // loop flag set, but the clip itself goes out as a one-shot
  Delayed,
  DirectLoop,  // clip set, loop on, play, whatever the effects setting
  // Leaves the loop flag alone; the next main sound sets it anyway.
  DirectStop,
  // Also clears the flag that Loop or LoopThenOneShot left on the source.
  DirectStopLoopOff,
};

struct Row {
  Op op;
  // Filled from the front; unused places stay null, which is how ClipCount finds the end.
  std::array<ClipField, 4> clips;  // several: one of them, uniformly
  // A pointer to member, so the table can be a compile-time constant; Run resolves it on its own
  // instance.
  Source SoundMNG::*source;
  Mode mode;
};

// Short names for the sources used by the table. The effects source is also the one that
// StopGallop fades and CheckIsPlayBebidas asks about.
constexpr Source SoundMNG::*kEffects = &SoundMNG::playerBebidas;
constexpr Source SoundMNG::*kCrowd = &SoundMNG::playerPartido;
constexpr Source SoundMNG::*kExtras = &SoundMNG::playerPartidoExtras;
constexpr Source SoundMNG::*kJugadas = &SoundMNG::playerPartidoJugadas;
constexpr Source SoundMNG::*kShop = &SoundMNG::playerTienda;

using M = SoundMNG;
// Indexed by the value of Op, so a new operation needs its row at the same position as in the
// enum. The clip need not bear the operation's name: Crowd1 and Crowd2 share a clip and differ
// only in mode, and Cancel plays NoEnergy while NoEnergy plays NoEnergy2. Rows that only stop a
// source have no clip.
constexpr std::array kTable = {
    Row{Op::SfxGoal, {&M::SfxGol}, kExtras, Mode::OneShot},
    Row{Op::SfxPaseRandom, {&M::SfxPase1, &M::SfxPase2}, kExtras, Mode::OneShot},
    Row{Op::SfxPase1, {&M::SfxPase1}, kExtras, Mode::OneShot},
    Row{Op::SfxPase2, {&M::SfxPase2}, kExtras, Mode::OneShot},
    Row{Op::Penalti, {&M::Penalti}, kExtras, Mode::OneShot},
    Row{Op::Crowd1, {&M::Crowd1}, kCrowd, Mode::Loop},
    Row{Op::Crowd2, {&M::Crowd1}, kCrowd, Mode::LoopIfIdle},
    Row{Op::CrowdInicio, {&M::CrowdInicio}, kEffects, Mode::Play},
    // The box opening has always used the level-up clip.
    Row{Op::AbrirCaja, {&M::SubirNivel}, kEffects, Mode::OneShot},
    Row{Op::AparecerCaja, {&M::AparecerCaja}, kJugadas, Mode::OneShot},
    Row{Op::ParticulasCaja, {&M::ParticulasCaja}, kShop, Mode::LoopThenOneShot},
    Row{Op::SalirItemCaja, {&M::SalirItemCaja}, kJugadas, Mode::OneShot},
    Row{Op::ParticulasCajaStop, {}, kShop, Mode::DirectStopLoopOff},
    Row{Op::GolFavor, {&M::GolFavor}, kJugadas, Mode::OneShot},
    Row{Op::GolContra, {&M::GolContra}, kJugadas, Mode::OneShot},
    Row{Op::Abucheo, {&M::Abucheo}, kJugadas, Mode::OneShot},
    Row{Op::PitidosDescanso, {&M::PitidosDescanso}, kExtras, Mode::OneShot},
    Row{Op::PitidosFinal, {&M::PitidosFinal}, kExtras, Mode::OneShot},
    Row{Op::PitidoFalta, {&M::PitidoFalta}, kExtras, Mode::OneShot},
    Row{Op::Uy, {&M::Uy, &M::Uy2}, kJugadas, Mode::OneShot},
    Row{Op::Aplauso, {&M::Aplauso}, kJugadas, Mode::OneShot},
    Row{Op::AmbienteEntrenamiento, {&M::AmbienteEntrenamiento}, kCrowd, Mode::DirectLoop},
    Row{Op::Rewind, {&M::Rewind}, kShop, Mode::OneShot},
    Row{Op::TiempoTic, {&M::TiempoTic}, kEffects, Mode::OneShot},
    Row{Op::StopTiempoTic, {}, kEffects, Mode::DirectStop},
    Row{Op::Chute, {&M::Pelota1, &M::Pelota2, &M::Pelota3, &M::Pelota4}, kEffects, Mode::OneShot},
    Row{Op::Post, {&M::Post}, kEffects, Mode::OneShot},
    Row{Op::SubirNivel, {&M::SubirNivel}, kEffects, Mode::OneShot},
    Row{Op::Dilema, {&M::Dilema}, kEffects, Mode::OneShot},
    Row{Op::EnergiaUP3, {&M::EnergiaUP3}, kShop, Mode::Delayed},
    Row{Op::EnergiaDown3, {&M::EnergiaDown3}, kShop, Mode::Delayed},
    Row{Op::Bebida, {&M::Bebida}, kEffects, Mode::OneShot},
    Row{Op::On, {&M::On}, kEffects, Mode::OneShot},
    Row{Op::Off, {&M::Off}, kEffects, Mode::OneShot},
    Row{Op::Comprar, {&M::Comprar}, kEffects, Mode::OneShot},
    Row{Op::Cancel, {&M::NoEnergy}, kEffects, Mode::OneShot},
    Row{Op::NoEnergy, {&M::NoEnergy2}, kEffects, Mode::OneShot},
    Row{Op::Alerta1, {&M::Alerta1}, kEffects, Mode::OneShot},
    Row{Op::Acertar, {&M::Acertar}, kEffects, Mode::OneShot},
    Row{Op::Select2, {&M::Select2}, kExtras, Mode::OneShot},
    Row{Op::WinGame, {&M::WinCup}, kEffects, Mode::OneShot},
    Row{Op::NextRound, {&M::NextRound}, kEffects, Mode::OneShot},
    Row{Op::Diana, {&M::Diana}, kEffects, Mode::OneShot},
    Row{Op::Logro, {&M::LogroDesbloqueado}, kCrowd, Mode::OneShot},
    Row{Op::Cartas, {&M::CartasFlip}, kEffects, Mode::OneShot},
    Row{Op::HorseGallop, {&M::HorseGallop}, kEffects, Mode::Loop},
    Row{Op::HorseGallopStart, {&M::HorseGallopStart}, kShop, Mode::Play},
    Row{Op::Coin2, {&M::Coin2}, kEffects, Mode::OneShot},
    Row{Op::Coin3, {&M::Coin3}, kEffects, Mode::OneShot},
    Row{Op::Puntos, {&M::Points}, kEffects, Mode::OneShot},
    Row{Op::PuntosLoop, {&M::Points}, kEffects, Mode::Loop},
    Row{Op::PuntosLoopStop, {}, kEffects, Mode::DirectStopLoopOff},
    Row{Op::Fireworks, {&M::Fireworks}, kEffects, Mode::OneShot},
    Row{Op::Mystery, {&M::MysteryBox}, kEffects, Mode::OneShot},
    Row{Op::Boton, {&M::Boton}, kEffects, Mode::OneShot},
    Row{Op::Patrocinador, {&M::NuevoPatrocinador}, kEffects, Mode::OneShot},
    Row{Op::SpinSlot, {&M::Spin}, kEffects, Mode::OneShot},
    Row{Op::StopSlot, {&M::StopSlot}, kExtras, Mode::OneShot},
    Row{Op::CashSlot, {&M::Cash}, kEffects, Mode::OneShot},
    Row{Op::StopCrowd, {}, kCrowd, Mode::DirectStop},
};

// Evaluated by the compiler, so a row that is missing, doubled or out of place breaks the build
// instead of playing another event's sound.
constexpr bool InOrder() {
  for (std::size_t i = 0; i < kTable.size(); ++i) {
    if (static_cast<std::size_t>(kTable[i].op) != i) return false;
  }
  // The loop alone would accept a table that lacks its last rows; comparing with Count catches
  // that.
  return kTable.size() == static_cast<std::size_t>(Op::Count);
}
static_assert(InOrder(), "the table lists every operation once, in the order of Op");

// Counts the clip places a row fills, not the clips that are loaded. The Uy row gives 2; the Chute
// row fills all four, and there the size test ends the loop before it reads past the array.
int ClipCount(const Row& row) {
  int count = 0;
  while (count < static_cast<int>(row.clips.size()) && row.clips[static_cast<std::size_t>(count)]) ++count;
  return count;
}

struct NamedClip {
  std::string_view name;
  ClipField field;
};

// The names under which OnWake asks for clips. A clip field left out here is not loaded by it.
constexpr std::array kClipNames = {
    NamedClip{"SfxGol", &M::SfxGol},
    NamedClip{"SfxPase1", &M::SfxPase1},
    NamedClip{"SfxPase2", &M::SfxPase2},
    NamedClip{"CartasFlip", &M::CartasFlip},
    NamedClip{"HorseGallop", &M::HorseGallop},
    NamedClip{"HorseGallopStart", &M::HorseGallopStart},
    NamedClip{"Penalti", &M::Penalti},
    NamedClip{"Crowd1", &M::Crowd1},
    NamedClip{"GolFavor", &M::GolFavor},
    NamedClip{"CrowdInicio", &M::CrowdInicio},
    NamedClip{"GolContra", &M::GolContra},
    NamedClip{"Abucheo", &M::Abucheo},
    NamedClip{"PitidosDescanso", &M::PitidosDescanso},
    NamedClip{"PitidosFinal", &M::PitidosFinal},
    NamedClip{"PitidoFalta", &M::PitidoFalta},
    NamedClip{"Uy", &M::Uy},
    NamedClip{"Diana", &M::Diana},
    NamedClip{"AmbienteEntrenamiento", &M::AmbienteEntrenamiento},
    NamedClip{"Uy2", &M::Uy2},
    NamedClip{"Aplauso", &M::Aplauso},
    NamedClip{"Pelota1", &M::Pelota1},
    NamedClip{"Pelota2", &M::Pelota2},
    NamedClip{"Pelota3", &M::Pelota3},
    NamedClip{"Pelota4", &M::Pelota4},
    NamedClip{"Post", &M::Post},
    NamedClip{"Bebida", &M::Bebida},
    NamedClip{"Comprar", &M::Comprar},
    NamedClip{"Off", &M::Off},
    NamedClip{"On", &M::On},
    NamedClip{"EnergiaUP3", &M::EnergiaUP3},
    NamedClip{"EnergiaDown3", &M::EnergiaDown3},
    NamedClip{"NoEnergy", &M::NoEnergy},
    NamedClip{"NoEnergy2", &M::NoEnergy2},
    NamedClip{"Select2", &M::Select2},
    NamedClip{"Boton", &M::Boton},
    NamedClip{"Alerta1", &M::Alerta1},
    NamedClip{"NextRound", &M::NextRound},
    NamedClip{"WinCup", &M::WinCup},
    NamedClip{"Acertar", &M::Acertar},
    NamedClip{"SubirNivel", &M::SubirNivel},
    NamedClip{"Coin2", &M::Coin2},
    NamedClip{"Coin3", &M::Coin3},
    NamedClip{"Points", &M::Points},
    NamedClip{"Fireworks", &M::Fireworks},
    NamedClip{"MysteryBox", &M::MysteryBox},
    NamedClip{"LogroDesbloqueado", &M::LogroDesbloqueado},
    NamedClip{"NuevoPatrocinador", &M::NuevoPatrocinador},
    NamedClip{"TiempoTic", &M::TiempoTic},
    NamedClip{"Rewind", &M::Rewind},
    NamedClip{"Cash", &M::Cash},
    NamedClip{"Spin", &M::Spin},
    NamedClip{"StopSlot", &M::StopSlot},
    NamedClip{"ParticulasCaja", &M::ParticulasCaja},
    NamedClip{"SalirItemCaja", &M::SalirItemCaja},
    NamedClip{"AparecerCaja", &M::AparecerCaja},
    NamedClip{"Dilema", &M::Dilema},
    NamedClip{"Crowd2", &M::Crowd2},
    NamedClip{"Select", &M::Select},
    NamedClip{"AbrirCaja", &M::AbrirCaja},
};

// The clip becomes the source's main sound. A play never inherits a loop flag left behind by
// another mode (the gallop, the points loop, the box particles), or it would never end.
void StartMain(platform::AudioSource& source, const Clip& clip, bool loop, float delay) {
  // Clip and loop flag are set before playback starts. As the source has one main clip, this
  // replaces the one it had.
  source.Clip(clip);
  source.Loop(loop);
  // A delay of zero or less starts the clip at once.
  if (delay > 0.0f) {
    source.PlayDelayed(delay);
  } else {
    source.Play();
  }
}

// Empty when the key is missing and also when its text is not a readable bool, so the caller can
// tell "off" from "no usable setting".
std::optional<bool> BoolSetting(std::string_view key) {
  const platform::Preferences& prefs = platform::Preferences::Current();
  if (!prefs.HasKey(key)) return std::nullopt;
  return platform::text::ParseBool(prefs.GetString(key));
}

}  // namespace

void SoundMNG::OnWake() {
  // Makes this component the one that Instance() returns.
  platform::StaticInstance<SoundMNG>::Publish(*this);
  platform::AudioClips& clips = platform::AudioClips::Current();
  for (const NamedClip& named : kClipNames) {
    Clip& clip = this->*named.field;
    if (!clip) clip = clips.Get(named.name);
  }
}

// Read afresh on each call, so a changed setting counts from the next sound on. A missing key
// means on, but a stored text that cannot be read as a bool means off.
bool SoundMNG::EffectsOn() {
  const platform::Preferences& prefs = platform::Preferences::Current();
  if (!prefs.HasKey("SettingEffectos")) return true;
  return platform::text::ParseBool(prefs.GetString("SettingEffectos")).value_or(false);
}

// A missing source is ignored, here and in the other playing methods.
void SoundMNG::PlaySoundOne(platform::AudioSource* source, const Clip& clip) {
  if (source && EffectsOn()) source->PlayOneShot(clip);
}

// Takes over the source's main clip, unlike PlaySoundOne, and plays it once through.
void SoundMNG::PlaySound(platform::AudioSource* source, const Clip& clip) {
  if (source && EffectsOn()) StartMain(*source, clip, false, 0.0f);
}

// The setting is checked when the call is made, not when the delay runs out: switching effects off
// in between does not cancel the sound here.
void SoundMNG::PlayEnergiUpDelayed(platform::AudioSource* source, const Clip& clip, float seconds) {
  if (source && EffectsOn()) StartMain(*source, clip, false, seconds);
}

// Same behaviour as the energy-up call; the caller's source and clip make the difference.
void SoundMNG::PlayEnergiDownDelayed(platform::AudioSource* source, const Clip& clip, float seconds) {
  PlayEnergiUpDelayed(source, clip, seconds);
}

void SoundMNG::PlayLogroDelayed(platform::AudioSource* source, const Clip& clip, float seconds) {
  PlayEnergiUpDelayed(source, clip, seconds);
}

// The op indexes the table unchecked, so it must be a real operation and not Op::Count.
void SoundMNG::Run(Op op) {
  const Row& row = kTable[static_cast<std::size_t>(op)];
  platform::AudioSource* source = (this->*row.source).Get();
  // Drawn whether or not effects are on, so the game's random sequence does not hang on a setting.
  const int count = ClipCount(row);
  // The upper bound is excluded: four clips give 0 to 3. A row with one clip draws nothing and
  // leaves the random sequence untouched.
  const int pick = count > 1 ? platform::Random::IntExclusive(0, count) : 0;
  // An empty clip for the reference to bind to in rows without clips; their stop modes never use
  // it.
  static const Clip kNone;
  const Clip& clip = count > 0 ? this->*row.clips[static_cast<std::size_t>(pick)] : kNone;
  // Tested only after the draw, so a missing source does not shift the random sequence either.
  if (!source) return;

  switch (row.mode) {
    case Mode::OneShot:
      PlaySoundOne(source, clip);
      break;
    case Mode::Play:
      PlaySound(source, clip);
      break;
    case Mode::LoopIfIdle:
      // Any main sound on the source counts, not just this row's clip; if it is idle, the case
      // goes on as a normal loop.
      if (source->IsPlaying()) break;
      [[fallthrough]];
    case Mode::Loop:
      if (EffectsOn()) StartMain(*source, clip, true, 0.0f);
      break;
    case Mode::LoopThenOneShot:
      // Checked before the loop flag is touched, so with effects off the source stays as it was.
      if (!EffectsOn()) break;
      source->Loop(true);
      source->PlayOneShot(clip);
      break;
    case Mode::Delayed:
      PlayEnergiUpDelayed(source, clip, kEnergyDelay);
      break;
    case Mode::DirectLoop:
      StartMain(*source, clip, true, 0.0f);
      break;
    // The stops ignore the effects setting, so a sound already running can still be ended after
    // effects were switched off.
    case Mode::DirectStop:
      source->Stop();
      break;
    case Mode::DirectStopLoopOff:
      source->Loop(false);
      source->Stop();
      break;
  }
}

// From here to StopCrowd the methods only name an operation; clip, source and mode are changed in
// the table.
void SoundMNG::SoundSfxGoal() { Run(Op::SfxGoal); }
void SoundMNG::SoundSfxPaseRandom() { Run(Op::SfxPaseRandom); }
void SoundMNG::SoundSfxPase1() { Run(Op::SfxPase1); }
void SoundMNG::SoundSfxPase2() { Run(Op::SfxPase2); }
void SoundMNG::SoundPenalti() { Run(Op::Penalti); }
// Starts the crowd loop from the beginning even if it is already running; SoundCrowd2 leaves a
// playing source alone.
void SoundMNG::SoundCrowd1() { Run(Op::Crowd1); }
void SoundMNG::SoundCrowd2() { Run(Op::Crowd2); }
void SoundMNG::SoundCrowdInicio() { Run(Op::CrowdInicio); }
void SoundMNG::SoundAbrirCaja() { Run(Op::AbrirCaja); }
void SoundMNG::SoundAparecerCaja() { Run(Op::AparecerCaja); }
// The loop flag set here stays on the shop source until SoundParticulasCajaStop or the next main
// sound there clears it.
void SoundMNG::SoundParticulasCaja() { Run(Op::ParticulasCaja); }
void SoundMNG::SoundSalirItemCaja() { Run(Op::SalirItemCaja); }
void SoundMNG::SoundParticulasCajaStop() { Run(Op::ParticulasCajaStop); }
void SoundMNG::SoundGolFavor() { Run(Op::GolFavor); }
void SoundMNG::SoundGolContra() { Run(Op::GolContra); }
void SoundMNG::SoundAbucheo() { Run(Op::Abucheo); }
void SoundMNG::SoundPitidosDescanso() { Run(Op::PitidosDescanso); }
void SoundMNG::SoundPitidosFinal() { Run(Op::PitidosFinal); }
void SoundMNG::SoundPitidoFalta() { Run(Op::PitidoFalta); }
// Plays one of two clips at random, so repeated calls can sound different.
void SoundMNG::SoundUy() { Run(Op::Uy); }
void SoundMNG::SoundAplauso() { Run(Op::Aplauso); }
void SoundMNG::SoundAmbienteEntrenamiento() { Run(Op::AmbienteEntrenamiento); }
void SoundMNG::SoundRewind() { Run(Op::Rewind); }
void SoundMNG::SoundTiempoTic() { Run(Op::TiempoTic); }
void SoundMNG::SoundStopTiempoTic() { Run(Op::StopTiempoTic); }
void SoundMNG::SoundChute() { Run(Op::Chute); }
void SoundMNG::SoundPost() { Run(Op::Post); }
void SoundMNG::SoundSubirNivel() { Run(Op::SubirNivel); }
void SoundMNG::SoundDilema() { Run(Op::Dilema); }
void SoundMNG::SoundEnergiaUP3() { Run(Op::EnergiaUP3); }
void SoundMNG::SoundEnergiaDown3() { Run(Op::EnergiaDown3); }
void SoundMNG::SoundBebida() { Run(Op::Bebida); }
void SoundMNG::SoundOn() { Run(Op::On); }
void SoundMNG::SoundOff() { Run(Op::Off); }
void SoundMNG::SoundComprar() { Run(Op::Comprar); }
void SoundMNG::SoundCancel() { Run(Op::Cancel); }
void SoundMNG::SoundNoEnergy() { Run(Op::NoEnergy); }
void SoundMNG::SoundAlerta1() { Run(Op::Alerta1); }
void SoundMNG::SoundAcertar() { Run(Op::Acertar); }
void SoundMNG::SoundSelect2() { Run(Op::Select2); }
void SoundMNG::SoundWinGame() { Run(Op::WinGame); }
void SoundMNG::SoundNextRound() { Run(Op::NextRound); }
void SoundMNG::SoundDiana() { Run(Op::Diana); }
// Goes out on the crowd source as a one-shot, so the crowd's main clip and loop stay in place.
void SoundMNG::SoundLogro() { Run(Op::Logro); }
void SoundMNG::SoundCartas() { Run(Op::Cartas); }
// Loops on the general effects source until StopGallop has faded it out or another main sound or
// stop takes over that source.
void SoundMNG::SoundHorseGallop() { Run(Op::HorseGallop); }
void SoundMNG::SoundHorseGallopStart() { Run(Op::HorseGallopStart); }
void SoundMNG::SoundCoin2() { Run(Op::Coin2); }
void SoundMNG::SoundCoin3() { Run(Op::Coin3); }
void SoundMNG::SoundPuntos() { Run(Op::Puntos); }
// The same clip as SoundPuntos, but repeated; SoundPuntosLoopStop ends it and clears the loop
// flag.
void SoundMNG::SoundPuntosLoop() { Run(Op::PuntosLoop); }
void SoundMNG::SoundPuntosLoopStop() { Run(Op::PuntosLoopStop); }
void SoundMNG::SoundFireworks() { Run(Op::Fireworks); }
void SoundMNG::SoundMystery() { Run(Op::Mystery); }
void SoundMNG::SoundBoton() { Run(Op::Boton); }
void SoundMNG::SoundPatrocinador() { Run(Op::Patrocinador); }
void SoundMNG::SoundSpinSlot() { Run(Op::SpinSlot); }
void SoundMNG::SoundStopSlot() { Run(Op::StopSlot); }
void SoundMNG::SoundCashSlot() { Run(Op::CashSlot); }
// Cuts the source off at once, without the fade that the music and the gallop get.
void SoundMNG::StopCrowd() { Run(Op::StopCrowd); }

// Brings the menu music in line with its setting: starts it, fades it out or rescues it from a
// fade. Music that is already playing is not restarted.
void SoundMNG::PlayMusica() {
  platform::AudioSource* music = playerMenu.Get();
  const std::optional<bool> on = BoolSetting("SettingSonido");
  // With no usable setting nothing changes: silent music stays silent and playing music goes on.
  if (!music || !on) return;
  if (music->IsPlaying()) {
    if (!*on) {
      // Switched off while playing: the music fades away instead of breaking off.
      bMusicaFadeOut = true;
    } else if (bMusicaFadeOut) {
      // Switched back on mid-fade: without this the fade would end the music for good.
      bMusicaFadeOut = false;
      music->Volume(kMusicVolume);
    }
    return;
  }
  if (!*on) return;
  // Puts the crowd source back to full volume whenever the menu music starts anew.
  if (platform::AudioSource* crowd = playerPartido.Get()) crowd->Volume(1.0f);
  // A finished fade leaves the volume at zero, so without this line the music would start
  // inaudibly.
  music->Volume(kMusicVolume);
  music->Play();
}

// Only raises the flag; the volume falls in the physics steps that follow, and calling it again
// during a fade changes nothing.
void SoundMNG::StopMusica() { bMusicaFadeOut = true; }

// The fade acts on the whole general effects source, whatever main sound it holds by then.
void SoundMNG::StopGallop() { bGalopeFadeOut = true; }

bool SoundMNG::CheckIsPlayBebidas() const {
  const platform::AudioSource* effects = playerBebidas.Get();
  return effects && effects->IsPlaying();
}

// Carries out both fades, which run independently of each other. Each step takes the step's length
// in seconds off the volume, so a full unit lasts one second: with steps of 0.02 the music falls
// from 0.5 to silence in about 25 steps, half a second, and a gallop at 1.0 takes about twice as
// long.
void SoundMNG::OnPhysicsStep() {
  const float step = platform::Time::FixedStep();
  if (bMusicaFadeOut) {
    platform::AudioSource* music = playerMenu.Get();
    // A missing source counts as volume zero, so the fade ends in this same step instead of
    // leaving its flag up.
    const float volume = music ? music->Volume() - step : 0.0f;
    // Only a volume still above zero is written back; the last step would otherwise go below it.
    if (music && volume > 0.0f) {
      music->Volume(volume);
    } else {
      if (music) {
        music->Volume(0.0f);
        music->Stop();
      }
      // The crowd keeps its volume: the pre-match crowd starts just as the menu music fades.
      bMusicaFadeOut = false;
    }
  }
  if (bGalopeFadeOut) {
    platform::AudioSource* effects = playerBebidas.Get();
    const float volume = effects ? effects->Volume() - step : 0.0f;
    if (effects && volume > 0.0f) {
      effects->Volume(volume);
    } else {
      if (effects) {
        // The gallop was started as a loop, so the flag is cleared along with it.
        effects->Loop(false);
        // The source is shared with most effects: left at zero, it would mute those that come
        // after the gallop. The music fade can stay at zero because PlayMusica sets the volume
        // itself.
        effects->Volume(1.0f);
        effects->Stop();
      }
      bGalopeFadeOut = false;
    }
  }
}

// Lists the source handles only; clips are not among these fields. The strings are the names the
// fields are registered under, so renaming a member does not by itself change them.
void SoundMNG::Describe(platform::ComponentType<SoundMNG>& type) {
  type
      .Field("playerBebidas", &SoundMNG::playerBebidas)
      .Field("playerMenu", &SoundMNG::playerMenu)
      .Field("playerPartido", &SoundMNG::playerPartido)
      .Field("playerPartidoExtras", &SoundMNG::playerPartidoExtras)
      .Field("playerPartidoJugadas", &SoundMNG::playerPartidoJugadas)
      .Field("playerTienda", &SoundMNG::playerTienda)
      .Field("playerPartidoJugadores", &SoundMNG::playerPartidoJugadores)
      .Field("playerPostPartido", &SoundMNG::playerPostPartido);
}
