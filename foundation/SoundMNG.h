#pragma once
// Every sound of the game goes through here: one operation per game event, each a row of the
// table in SoundMNG.cpp (clips, source, playing mode), plus the menu music and two fades. Effects
// honour "SettingEffectos" (missing counts as on), the music "SettingSonido" (missing plays none).

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/StaticInstance.h"

namespace platform {
template <class>
class ComponentType;
}  // namespace platform

class SoundMNG : public platform::Component {
 public:
  // The fields a prefab sets.
  static void Describe(platform::ComponentType<SoundMNG>& type);

  using Clip = std::shared_ptr<const platform::AudioClip>;
  using Source = platform::Handle<platform::AudioSource>;

  static constexpr float kMusicVolume = 0.5f;
  static constexpr float kEnergyDelay = 0.2f;

  static SoundMNG* Instance() { return platform::StaticInstance<SoundMNG>::Get(); }

  // Clips; the ones still empty when the component wakes are loaded by their own names.
  Clip SfxGol, SfxPase1, SfxPase2, CartasFlip, HorseGallop, HorseGallopStart, Penalti, Crowd1, GolFavor,
      CrowdInicio, GolContra, Abucheo, PitidosDescanso, PitidosFinal, PitidoFalta, Uy, Diana,
      AmbienteEntrenamiento, Uy2, Aplauso, Pelota1, Pelota2, Pelota3, Pelota4, Post, Bebida, Comprar, Off, On,
      EnergiaUP3, EnergiaDown3, NoEnergy, NoEnergy2, Select2, Boton, Alerta1, NextRound, WinCup, Acertar,
      SubirNivel, Coin2, Coin3, Points, Fireworks, MysteryBox, LogroDesbloqueado, NuevoPatrocinador,
      TiempoTic, Rewind, Cash, Spin, StopSlot, ParticulasCaja, SalirItemCaja, AparecerCaja, Dilema;
  // Declared for the scene but played by nothing.
  Clip Crowd2, Select, AbrirCaja;

  Source playerBebidas;           // general effects
  Source playerMenu;              // menu music; its clip is set in the scene
  Source playerPartido;           // crowd and ambience
  Source playerPartidoExtras;     // whistles, goal net, passes
  Source playerPartidoJugadas;    // reactions during plays
  Source playerTienda;            // shop and energy effects
  Source playerPartidoJugadores;  // unused
  Source playerPostPartido;       // unused

  bool bMusicaFadeOut = false;
  bool bGalopeFadeOut = false;

  // The playing modes; all of them stay silent while effects are off.
  void PlaySoundOne(platform::AudioSource* source, const Clip& clip);
  void PlaySound(platform::AudioSource* source, const Clip& clip);
  void PlayEnergiUpDelayed(platform::AudioSource* source, const Clip& clip, float seconds);
  void PlayEnergiDownDelayed(platform::AudioSource* source, const Clip& clip, float seconds);
  void PlayLogroDelayed(platform::AudioSource* source, const Clip& clip, float seconds);

  // One per game event.
  void SoundSfxGoal();
  void SoundSfxPaseRandom();
  void SoundSfxPase1();
  void SoundSfxPase2();
  void SoundPenalti();
  void SoundCrowd1();
  void SoundCrowd2();
  void SoundCrowdInicio();
  void SoundAbrirCaja();
  void SoundAparecerCaja();
  void SoundParticulasCaja();
  void SoundSalirItemCaja();
  void SoundParticulasCajaStop();
  void SoundGolFavor();
  void SoundGolContra();
  void SoundAbucheo();
  void SoundPitidosDescanso();
  void SoundPitidosFinal();
  void SoundPitidoFalta();
  void SoundUy();
  void SoundAplauso();
  void SoundAmbienteEntrenamiento();
  void SoundRewind();
  void SoundTiempoTic();
  void SoundStopTiempoTic();
  void SoundChute();
  void SoundPost();
  void SoundSubirNivel();
  void SoundDilema();
  void SoundEnergiaUP3();
  void SoundEnergiaDown3();
  void SoundBebida();
  void SoundOn();
  void SoundOff();
  void SoundComprar();
  void SoundCancel();
  void SoundNoEnergy();
  void SoundAlerta1();
  void SoundAcertar();
  void SoundSelect2();
  void SoundWinGame();
  void SoundNextRound();
  void SoundDiana();
  void SoundLogro();
  void SoundCartas();
  void SoundHorseGallop();
  void SoundHorseGallopStart();
  void SoundCoin2();
  void SoundCoin3();
  void SoundPuntos();
  void SoundPuntosLoop();
  void SoundPuntosLoopStop();
  void SoundFireworks();
  void SoundMystery();
  void SoundBoton();
  void SoundPatrocinador();
  void SoundSpinSlot();
  void SoundStopSlot();
  void SoundCashSlot();

  // Music and fades.
  void PlayMusica();
  void StopMusica();
  void StopGallop();
  void StopCrowd();
  bool CheckIsPlayBebidas() const;

  // Which operation a row of the table plays; the table lists them in this order.
  enum class Op {
    SfxGoal,
    SfxPaseRandom,
    SfxPase1,
    SfxPase2,
    Penalti,
    Crowd1,
    Crowd2,
    CrowdInicio,
    AbrirCaja,
    AparecerCaja,
    ParticulasCaja,
    SalirItemCaja,
    ParticulasCajaStop,
    GolFavor,
    GolContra,
    Abucheo,
    PitidosDescanso,
    PitidosFinal,
    PitidoFalta,
    Uy,
    Aplauso,
    AmbienteEntrenamiento,
    Rewind,
    TiempoTic,
    StopTiempoTic,
    Chute,
    Post,
    SubirNivel,
    Dilema,
    EnergiaUP3,
    EnergiaDown3,
    Bebida,
    On,
    Off,
    Comprar,
    Cancel,
    NoEnergy,
    Alerta1,
    Acertar,
    Select2,
    WinGame,
    NextRound,
    Diana,
    Logro,
    Cartas,
    HorseGallop,
    HorseGallopStart,
    Coin2,
    Coin3,
    Puntos,
    PuntosLoop,
    PuntosLoopStop,
    Fireworks,
    Mystery,
    Boton,
    Patrocinador,
    SpinSlot,
    StopSlot,
    CashSlot,
    StopCrowd,
    Count
  };

 protected:
  void OnWake() override;
  void OnPhysicsStep() override;

 private:
  void Run(Op op);
  static bool EffectsOn();
};
