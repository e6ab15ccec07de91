/*
 * Drives the sound component inside a loaded menu scene and checks what the sources and the mixer
 * end up doing. In all but the last test the generated clips are replaced by constant signals,
 * each with its own level, so one rendered sample identifies the clip that is sounding. A test
 * builds a SoundFixture, calls Load(), invokes operations through member pointers, and then looks
 * at the sources, the fade flags or the rendered sample. Tables cover the play modes and the two
 * sound settings, while single tests cover fades, random choices and what happens when several
 * operations share one source.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/PlayerMNG.h"
#include "foundation/SoundMNG.h"
#include "foundation/tests/MenuWorld.h"
#include "platform/audio/AudioClips.h"
#include "platform/testing/LogCapture.h"

namespace {

using platform::AudioSource;
using Source = SoundMNG::Source SoundMNG::*;
using Operation = void (SoundMNG::*)();

// Every clip the component loads, plus the menu music.
constexpr std::array<std::string_view, 60> kClipNames = {"SfxGol",
                                                         "SfxPase1",
                                                         "SfxPase2",
                                                         "CartasFlip",
                                                         "HorseGallop",
                                                         "HorseGallopStart",
                                                         "Penalti",
                                                         "Crowd1",
                                                         "GolFavor",
                                                         "CrowdInicio",
                                                         "GolContra",
                                                         "Abucheo",
                                                         "PitidosDescanso",
                                                         "PitidosFinal",
                                                         "PitidoFalta",
                                                         "Uy",
                                                         "Diana",
                                                         "AmbienteEntrenamiento",
                                                         "Uy2",
                                                         "Aplauso",
                                                         "Pelota1",
                                                         "Pelota2",
                                                         "Pelota3",
                                                         "Pelota4",
                                                         "Post",
                                                         "Bebida",
                                                         "Comprar",
                                                         "Off",
                                                         "On",
                                                         "EnergiaUP3",
                                                         "EnergiaDown3",
                                                         "NoEnergy",
                                                         "NoEnergy2",
                                                         "Select2",
                                                         "Boton",
                                                         "Alerta1",
                                                         "NextRound",
                                                         "WinCup",
                                                         "Acertar",
                                                         "SubirNivel",
                                                         "Coin2",
                                                         "Coin3",
                                                         "Points",
                                                         "Fireworks",
                                                         "MysteryBox",
                                                         "LogroDesbloqueado",
                                                         "NuevoPatrocinador",
                                                         "TiempoTic",
                                                         "Rewind",
                                                         "Cash",
                                                         "Spin",
                                                         "StopSlot",
                                                         "ParticulasCaja",
                                                         "SalirItemCaja",
                                                         "AparecerCaja",
                                                         "Dilema",
                                                         "Crowd2",
                                                         "Select",
                                                         "AbrirCaja",
                                                         "MenuMusic"};

// Heard() turns down the sources listed here, so a source left out would keep its volume and leak
// into the sample. A source added to SoundMNG belongs in this list too, and the array size with
// it.
constexpr std::array<Source, 8> kSources = {&SoundMNG::playerBebidas,          &SoundMNG::playerMenu,
                                            &SoundMNG::playerPartido,          &SoundMNG::playerPartidoExtras,
                                            &SoundMNG::playerPartidoJugadas,   &SoundMNG::playerTienda,
                                            &SoundMNG::playerPartidoJugadores, &SoundMNG::playerPostPartido};

// Each clip a steady level of its own, so one rendered sample says which clip is sounding.
float LevelOf(std::string_view name) {
  // The level comes from the position in kClipNames: "SfxGol" is 1/128 = 0.0078125 and "MenuMusic"
  // is 60/128 = 0.46875. Neighbours are about 0.0078 apart, far more than the 1e-4 tolerance of
  // the checks, and the largest stays below full scale. Reordering the names is harmless, but a
  // duplicate would take the level of its first entry.
  for (std::size_t i = 0; i < kClipNames.size(); ++i) {
    if (kClipNames[i] == name) return static_cast<float>(i + 1) / 128.0f;
  }
  // The steady clips are all positive, so a misspelt name in a test table yields an expectation
  // that no rendered sample can meet.
  return -1.0f;
}

// Owns the world and gives tests short access to sources, settings and the rendered mix. Load()
// has to run before Of(), Heard(source) or any operation, because they go through the sound
// pointer.
class SoundFixture {
 public:
  // With `levelClips`, the generated clips give way to the steady ones above.
  explicit SoundFixture(bool levelClips = true) {
    // The menu member is fully built before this body runs, so the clips go into the registry that
    // the world uses. They also go in ahead of Load(), so that the component finds them when the
    // scene wakes it.
    if (levelClips) {
      for (std::string_view name : kClipNames) {
        // 2000 samples at 1000 per second make two seconds of sound, long enough that a clip is
        // still sounding when a test looks at it a fraction of a second later.
        platform::AudioClips::Current().Add(std::make_shared<const platform::AudioClip>(
            std::string(name), 1, 1000, std::vector<float>(2000, LevelOf(name))));
      }
    }
  }

  // Loading the scene is what wakes the component and sets the instance; before that there is
  // nothing to point to. The returned reference stays usable as long as the scene in menu does.
  SoundMNG& Load() {
    menu.LoadMenu();
    sound = SoundMNG::Instance();
    return *sound;
  }
  // Turns a pointer to member into the live source, so that tables can name a source before any
  // SoundMNG exists.
  AudioSource& Of(Source source) { return *(sound->*source); }
  // The value is stored as text, just as a test gives it, which lets the cases try odd casing and
  // unreadable values. Tests change it after Load(), so the operations have to look at the setting
  // when they are called.
  void Effects(const char* value) { MenuWorld::Prefs().SetString("SettingEffectos", value); }
  void Music(const char* value) { MenuWorld::Prefs().SetString("SettingSonido", value); }
  // What the mix sounds like now, with every source but `only` (when given) turned down.
  float Heard(Source only = nullptr) {
    // The chosen source goes to full volume and the others to zero, so the sample equals the
    // clip's level with no scaling. These volumes stay changed after the call; a test that still
    // needs the real ones calls Heard() without a source.
    if (only) {
      for (Source source : kSources) Of(source).Volume(source == only ? 1.0f : 0.0f);
    }
    // Eight floats hold four stereo frames, hence size() / 2 in the call below. Index 4 is the
    // first channel of the third frame, and with constant clips any frame of a sounding clip gives
    // the same level.
    std::array<float, 8> out{};
    menu.world.Audio().Mixer().Render(out.data(), out.size() / 2, 1000);
    return out[4];
  }
  // Counts sounds in the mixer whatever their volume, so it notices one-shots, which IsPlaying()
  // does not report.
  std::size_t Voices() { return menu.world.Audio().Mixer().ActiveVoices(); }

  // Declared first so that it exists before the constructor body registers clips and is destroyed
  // after the plain pointer below.
  MenuWorld menu;
  // Null until Load(). It observes the component that lives in the scene and is not to be deleted
  // here.
  SoundMNG* sound = nullptr;
};

// The fixture alone loads no scene, which is why the instance is still null at first. After Load()
// the instance must be the very component found at the scene path, not a second one.
TEST(SoundMNG, BecomesTheInstanceWhenItWakes) {
  SoundFixture f;
  EXPECT_EQ(SoundMNG::Instance(), nullptr);
  f.Load();
  EXPECT_EQ(f.sound, f.menu.world.Find<SoundMNG>("/SoundManager"));
  ASSERT_NE(f.sound, nullptr);
  // An unset source would otherwise show up later as a failed dereference in whichever test first
  // touched it.
  for (Source source : kSources) EXPECT_TRUE(f.sound->*source) << "every source is wired";
}

// Decides which checks a row gets. OneShot sounds without becoming the source's clip, Play and
// Loop set the clip and differ in the loop flag, and Delayed sets the clip at once but stays
// silent for SoundMNG::kEnergyDelay.
enum class Mode { OneShot, Play, Loop, Delayed };

// One row of the table: calling op must make clip sound on source in the given mode. The name
// becomes part of the test name, so it has to be unique and made of letters, digits or
// underscores.
struct RowCase {
  const char* name;
  Operation op;
  const char* clip;
  Source source;
  Mode mode;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of RowCase.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class SoundRow : public ::testing::TestWithParam<RowCase> {};

// The effects setting is never written here, so these rows also rely on a missing setting counting
// as on.
TEST_P(SoundRow, PlaysItsClipOnItsSourceInItsMode) {
  const RowCase& c = GetParam();
  SoundFixture f;
  SoundMNG& sound = f.Load();
  AudioSource& source = f.Of(c.source);
  (sound.*c.op)();
  switch (c.mode) {
    case Mode::OneShot:
      EXPECT_FALSE(source.IsPlaying()) << "a one-shot leaves the main sound alone";
      EXPECT_EQ(source.Clip(), nullptr);
      // The source itself reports nothing for a one-shot, so the mix is the one place where the
      // clip can be recognised. Its level comes through at the source's volume, which Heard() has
      // set to 1.
      EXPECT_NEAR(f.Heard(c.source), LevelOf(c.clip), 1e-4f);
      break;
    case Mode::Play:
    case Mode::Loop:
      // Clip() is dereferenced here, so an operation that sets no clip would crash the row instead
      // of failing an expectation.
      EXPECT_EQ(source.Clip()->Name(), c.clip);
      EXPECT_TRUE(source.IsPlaying());
      EXPECT_EQ(source.Loop(), c.mode == Mode::Loop);
      EXPECT_NEAR(f.Heard(c.source), LevelOf(c.clip), 1e-4f);
      break;
    case Mode::Delayed:
      EXPECT_EQ(source.Clip()->Name(), c.clip);
      // A scheduled sound already counts as playing, so IsPlaying() cannot tell waiting from
      // sounding. The two samples, one before and one after the delay, make that difference
      // visible.
      EXPECT_TRUE(source.IsPlaying());
      EXPECT_NEAR(f.Heard(c.source), 0.0f, 1e-6f) << "nothing before the delay";
      // The extra 0.05 s steps past the start of the clip, so rounding to whole frames cannot
      // leave the sample just before it.
      f.menu.world.RunFor(SoundMNG::kEnergyDelay + 0.05);
      EXPECT_NEAR(f.Heard(c.source), LevelOf(c.clip), 1e-4f);
      break;
  }
}

// Some operations play a clip whose name differs from their own: SoundAbrirCaja plays
// "SubirNivel", SoundCancel plays "NoEnergy", and SoundNoEnergy plays "NoEnergy2". Look at the
// clip column before assuming that a row is a mistake.
INSTANTIATE_TEST_SUITE_P(
    Table, SoundRow,
    ::testing::Values(
        RowCase{"Goal", &SoundMNG::SoundSfxGoal, "SfxGol", &SoundMNG::playerPartidoExtras, Mode::OneShot},
        RowCase{"AbrirCaja", &SoundMNG::SoundAbrirCaja, "SubirNivel", &SoundMNG::playerBebidas,
                Mode::OneShot},
        RowCase{"Cancel", &SoundMNG::SoundCancel, "NoEnergy", &SoundMNG::playerBebidas, Mode::OneShot},
        RowCase{"NoEnergy", &SoundMNG::SoundNoEnergy, "NoEnergy2", &SoundMNG::playerBebidas, Mode::OneShot},
        RowCase{"GolFavor", &SoundMNG::SoundGolFavor, "GolFavor", &SoundMNG::playerPartidoJugadas,
                Mode::OneShot},
        RowCase{"Rewind", &SoundMNG::SoundRewind, "Rewind", &SoundMNG::playerTienda, Mode::OneShot},
        RowCase{"Logro", &SoundMNG::SoundLogro, "LogroDesbloqueado", &SoundMNG::playerPartido, Mode::OneShot},
        RowCase{"Select2", &SoundMNG::SoundSelect2, "Select2", &SoundMNG::playerPartidoExtras, Mode::OneShot},
        RowCase{"Puntos", &SoundMNG::SoundPuntos, "Points", &SoundMNG::playerBebidas, Mode::OneShot},
        RowCase{"CrowdInicio", &SoundMNG::SoundCrowdInicio, "CrowdInicio", &SoundMNG::playerBebidas,
                Mode::Play},
        RowCase{"GallopStart", &SoundMNG::SoundHorseGallopStart, "HorseGallopStart", &SoundMNG::playerTienda,
                Mode::Play},
        RowCase{"Crowd1", &SoundMNG::SoundCrowd1, "Crowd1", &SoundMNG::playerPartido, Mode::Loop},
        RowCase{"Gallop", &SoundMNG::SoundHorseGallop, "HorseGallop", &SoundMNG::playerBebidas, Mode::Loop},
        RowCase{"PuntosLoop", &SoundMNG::SoundPuntosLoop, "Points", &SoundMNG::playerBebidas, Mode::Loop},
        RowCase{"Ambiente", &SoundMNG::SoundAmbienteEntrenamiento, "AmbienteEntrenamiento",
                &SoundMNG::playerPartido, Mode::Loop},
        RowCase{"EnergiaUP3", &SoundMNG::SoundEnergiaUP3, "EnergiaUP3", &SoundMNG::playerTienda,
                Mode::Delayed},
        RowCase{"EnergiaDown3", &SoundMNG::SoundEnergiaDown3, "EnergiaDown3", &SoundMNG::playerTienda,
                Mode::Delayed}),
    [](const auto& row) { return std::string(row.param.name); });

// Calls each random operation 60 times and collects the clips recognised by level. If four clips
// are equally likely, one given clip is missed with probability 0.75^60, about 3e-8, so a failure
// points to a clip that is not being picked.
TEST(SoundMNG, RandomRowsReachEveryClipOfTheirChoice) {
  struct Choice {
    Operation op;
    Source source;
    std::set<std::string_view> clips;
  };
  SoundFixture f;
  SoundMNG& sound = f.Load();
  for (const Choice& c :
       {Choice{&SoundMNG::SoundChute, &SoundMNG::playerBebidas, {"Pelota1", "Pelota2", "Pelota3", "Pelota4"}},
        Choice{&SoundMNG::SoundUy, &SoundMNG::playerPartidoJugadas, {"Uy", "Uy2"}},
        Choice{&SoundMNG::SoundSfxPaseRandom, &SoundMNG::playerPartidoExtras, {"SfxPase1", "SfxPase2"}}}) {
    std::set<std::string_view> heard;
    for (int i = 0; i < 60; ++i) {
      // One-shots overlap and their levels add up. Two "SfxPase1" voices at 2/128 each would sound
      // like 4/128, which is the level of "CartasFlip", so the mixer is emptied before each call.
      f.menu.world.Audio().Mixer().StopAll();
      (sound.*c.op)();
      const float level = f.Heard(c.source);
      for (std::string_view name : c.clips) {
        if (std::abs(level - LevelOf(name)) < 1e-4f) heard.insert(name);
      }
    }
    // The set can hold nothing but names from c.clips, so equality means that each of them was
    // heard at least once.
    EXPECT_EQ(heard, c.clips);
  }
}

// One stored value of the effects setting and whether effects should then sound. A null setting
// leaves the key unwritten, which is a different case from storing some text.
struct EffectsCase {
  const char* name;
  const char* setting;  // nullptr: never set
  bool on;
};

void PrintTo(const EffectsCase& c, std::ostream* os) { *os << c.name; }

class EffectsSetting : public ::testing::TestWithParam<EffectsCase> {};

// First checks that each listed operation adds one voice or none according to the setting, then
// that the ambience and the stop operations work in either state.
TEST_P(EffectsSetting, GatesEveryModeButTheDirectOnes) {
  SoundFixture f;
  SoundMNG& sound = f.Load();
  if (GetParam().setting) f.Effects(GetParam().setting);
  const std::size_t expected = GetParam().on ? 1 : 0;
  // The list mixes one-shot, plain, looping and delayed operations, since each mode could miss the
  // check on its own. A delayed sound counts as a voice from the moment it is scheduled.
  for (Operation op :
       {&SoundMNG::SoundSfxGoal, &SoundMNG::SoundCrowdInicio, &SoundMNG::SoundCrowd1, &SoundMNG::SoundCrowd2,
        &SoundMNG::SoundEnergiaUP3, &SoundMNG::SoundParticulasCaja, &SoundMNG::SoundHorseGallop}) {
    // Besides keeping the count at one, this leaves the crowd source idle. SoundCrowd2 follows
    // SoundCrowd1 on the same source and would start nothing if the crowd were still playing.
    f.menu.world.Audio().Mixer().StopAll();
    (sound.*op)();
    EXPECT_EQ(f.Voices(), expected);
  }

  f.menu.world.Audio().Mixer().StopAll();
  sound.SoundAmbienteEntrenamiento();
  EXPECT_TRUE(f.Of(&SoundMNG::playerPartido).IsPlaying()) << "the training ambience is never gated";
  // The ambience and the crowd share playerPartido, so StopCrowd() ends whichever of them is on
  // it, also while effects are off.
  sound.StopCrowd();
  EXPECT_FALSE(f.Of(&SoundMNG::playerPartido).IsPlaying());

  // Stops still stop what played before effects went off.
  f.Effects("True");
  // Effects are switched on first so that both sounds really start, and the case's setting is put
  // back before the stops. In the "Missing" case nothing is put back, so "True" remains stored.
  sound.SoundPuntosLoop();
  sound.SoundHorseGallopStart();
  if (GetParam().setting) f.Effects(GetParam().setting);
  sound.SoundPuntosLoopStop();
  // The stop acts on the source, not on a clip: the sound on playerTienda here is the gallop
  // start, and it ends all the same.
  sound.SoundParticulasCajaStop();
  EXPECT_FALSE(f.Of(&SoundMNG::playerBebidas).IsPlaying());
  EXPECT_FALSE(f.Of(&SoundMNG::playerBebidas).Loop());
  EXPECT_FALSE(f.Of(&SoundMNG::playerTienda).IsPlaying());
}

// A missing setting means on, and so does "true" in any of the casings tried. Text that cannot be
// read as a boolean, such as "nonsense", means off rather than falling back to the default.
INSTANTIATE_TEST_SUITE_P(
    Settings, EffectsSetting,
    ::testing::Values(EffectsCase{"Missing", nullptr, true}, EffectsCase{"True", "True", true},
                      EffectsCase{"Upper", "TRUE", true}, EffectsCase{"False", "False", false},
                      EffectsCase{"Lower", "false", false}, EffectsCase{"Unreadable", "nonsense", false}),
    [](const auto& row) { return std::string(row.param.name); });

// Idle means that nothing at all plays on playerPartido. The ambience uses that source too, so it
// keeps SoundCrowd2() from starting the crowd.
TEST(SoundMNG, Crowd2StartsTheCrowdOnlyWhenItIsIdle) {
  SoundFixture f;
  SoundMNG& sound = f.Load();
  AudioSource& crowd = f.Of(&SoundMNG::playerPartido);

  sound.SoundCrowd2();
  EXPECT_TRUE(crowd.IsPlaying());
  EXPECT_TRUE(crowd.Loop());
  EXPECT_EQ(crowd.Clip()->Name(), "Crowd1");

  sound.StopCrowd();
  sound.SoundAmbienteEntrenamiento();
  // Half a second of playback moves the position away from zero. Without it a restarted clip and
  // an untouched one would both report 0.
  f.menu.world.RunFor(0.5);
  const float time = crowd.Time();
  sound.SoundCrowd2();
  EXPECT_EQ(crowd.Clip()->Name(), "AmbienteEntrenamiento");
  EXPECT_TRUE(crowd.IsPlaying());
  EXPECT_FLOAT_EQ(crowd.Time(), time) << "not restarted";
}

// playingBefore sets up the starting state, while playingAfter and fades describe the moment right
// after the PlayMusica() under test. A fade has only begun by then, so "FalsePlaying" expects both
// to be true.
struct MusicCase {
  const char* name;
  const char* setting;  // nullptr: never set
  bool playingBefore;
  bool playingAfter;
  bool fades;
};

void PrintTo(const MusicCase& c, std::ostream* os) { *os << c.name; }

class PlayMusica : public ::testing::TestWithParam<MusicCase> {};

// The same call starts the music, leaves it alone or begins its fade, depending on the setting and
// on whether it already plays.
TEST_P(PlayMusica, FollowsTheMusicSetting) {
  const MusicCase& c = GetParam();
  SoundFixture f;
  SoundMNG& sound = f.Load();
  AudioSource& music = f.Of(&SoundMNG::playerMenu);
  AudioSource& crowd = f.Of(&SoundMNG::playerPartido);
  if (c.playingBefore) {
    f.Music("True");
    sound.PlayMusica();
    f.menu.world.RunFor(0.25);
  }
  // Getting the music to play stored "True", so the key is removed before the case's own setting
  // goes in. Otherwise "MissingPlaying" would test the same thing as "TruePlaying".
  MenuWorld::Prefs().DeleteKey("SettingSonido");
  if (c.setting) f.Music(c.setting);
  // Zero serves as a marker. Starting the music sets the crowd source back to 1, so a crowd volume
  // still at 0 shows that the call did not go through the start path.
  crowd.Volume(0.0f);
  const float timeBefore = music.Time();

  sound.PlayMusica();
  EXPECT_EQ(music.IsPlaying(), c.playingAfter);
  EXPECT_EQ(sound.bMusicaFadeOut, c.fades);
  if (c.playingAfter && !c.playingBefore) {
    EXPECT_FLOAT_EQ(music.Volume(), SoundMNG::kMusicVolume);
    EXPECT_FLOAT_EQ(crowd.Volume(), 1.0f);
    EXPECT_EQ(music.Clip()->Name(), "MenuMusic");
  } else {
    EXPECT_FLOAT_EQ(crowd.Volume(), 0.0f) << "nothing else changes";
  }
  if (c.playingBefore && c.playingAfter) {
    EXPECT_FLOAT_EQ(music.Time(), timeBefore) << "not restarted";
  }
}

// A missing setting is not treated like "False": it does not start idle music, but it does not
// fade music that is playing either.
INSTANTIATE_TEST_SUITE_P(Cases, PlayMusica,
                         ::testing::Values(MusicCase{"MissingIdle", nullptr, false, false, false},
                                           MusicCase{"MissingPlaying", nullptr, true, true, false},
                                           MusicCase{"TrueIdle", "True", false, true, false},
                                           MusicCase{"TruePlaying", "true", true, true, false},
                                           MusicCase{"FalseIdle", "False", false, false, false},
                                           MusicCase{"FalsePlaying", "false", true, true, true}),
                         [](const auto& row) { return std::string(row.param.name); });

// The crowd starts while the music is still fading. The fade must end with the music stopped at
// volume 0 and the crowd source at full volume.
TEST(SoundMNG, MusicFadeStopsTheMusicAndLeavesTheCrowdHeard) {
  SoundFixture f;
  SoundMNG& sound = f.Load();
  AudioSource& music = f.Of(&SoundMNG::playerMenu);
  AudioSource& crowd = f.Of(&SoundMNG::playerPartido);
  f.Music("True");
  sound.PlayMusica();
  sound.StopMusica();
  sound.SoundCrowd1();

  f.menu.world.RunFor(0.25);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_LT(music.Volume(), SoundMNG::kMusicVolume);

  // This brings the total to 0.6 s, past the end of the fade; the earlier check at 0.25 s fell in
  // the middle of it.
  f.menu.world.RunFor(0.35);
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_FALSE(sound.bMusicaFadeOut);
  EXPECT_FLOAT_EQ(music.Volume(), 0.0f);
  EXPECT_TRUE(crowd.IsPlaying());
  EXPECT_FLOAT_EQ(crowd.Volume(), 1.0f);
  // Heard() is called without a source so that the volumes left by the fade count. The music has
  // stopped, so a positive sample has to come from the crowd.
  EXPECT_GT(f.Heard(), 0.0f) << "the crowd after the music fade is heard";
}

// PlayMusica() during a fade has to cancel it and restore the volume. The further 1.0 s is longer
// than a whole music fade, so a fade still running underneath would have stopped the music by the
// time of the checks.
TEST(SoundMNG, MusicSwitchedBackOnDuringItsFadeKeepsPlaying) {
  SoundFixture f;
  SoundMNG& sound = f.Load();
  AudioSource& music = f.Of(&SoundMNG::playerMenu);
  f.Music("True");
  sound.PlayMusica();
  sound.StopMusica();
  f.menu.world.RunFor(0.2);
  sound.PlayMusica();
  f.menu.world.RunFor(1.0);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_FLOAT_EQ(music.Volume(), SoundMNG::kMusicVolume);
  EXPECT_FLOAT_EQ(f.Of(&SoundMNG::playerPartido).Volume(), 1.0f);
}

// Unlike the music, whose volume stays at 0 until PlayMusica() sets it again, this source has to
// return to volume 1 once it stops. Other effects share playerBebidas and would otherwise be
// silent after a gallop.
TEST(SoundMNG, GallopFadeEndsSilentAtFullVolumeAndNotLooping) {
  SoundFixture f;
  SoundMNG& sound = f.Load();
  AudioSource& effects = f.Of(&SoundMNG::playerBebidas);
  sound.SoundHorseGallop();
  EXPECT_TRUE(sound.CheckIsPlayBebidas());
  sound.StopGallop();
  f.menu.world.RunFor(0.5);
  EXPECT_TRUE(effects.IsPlaying());
  EXPECT_LT(effects.Volume(), 1.0f);

  // The fade is still going at 0.5 s and must be over at 1.1 s.
  f.menu.world.RunFor(0.6);
  EXPECT_FALSE(sound.CheckIsPlayBebidas());
  EXPECT_FALSE(sound.bGalopeFadeOut);
  EXPECT_FLOAT_EQ(effects.Volume(), 1.0f);
  EXPECT_FALSE(effects.Loop());
}

// The loop flag belongs to the source and outlives the clip, so a plain or delayed play has to
// clear it. Otherwise the crowd intro would repeat forever after a gallop on the same source.
TEST(SoundMNG, APlayNeverInheritsALoopLeftOnItsSource) {
  SoundFixture f;
  SoundMNG& sound = f.Load();
  sound.SoundHorseGallop();
  sound.SoundCrowdInicio();
  EXPECT_FALSE(f.Of(&SoundMNG::playerBebidas).Loop());

  sound.SoundParticulasCaja();
  EXPECT_TRUE(f.Of(&SoundMNG::playerTienda).Loop());
  sound.SoundEnergiaUP3();
  EXPECT_FALSE(f.Of(&SoundMNG::playerTienda).Loop());
}

// Goes through the player rather than calling the sound operations directly: a loss of 10 selects
// "EnergiaDown3" and a gain of 5 selects "EnergiaUP3". No time needs to pass, since a delayed play
// sets its clip and counts as playing immediately.
TEST(SoundMNG, EnergyChangesOfThePlayerSoundOnTheShopSource) {
  SoundFixture f;
  f.Load();
  PlayerMNG& player = *f.menu.Player();
  AudioSource& shop = f.Of(&SoundMNG::playerTienda);
  player.UpdateEnergy(-10.0f);
  EXPECT_EQ(shop.Clip()->Name(), "EnergiaDown3");
  EXPECT_TRUE(shop.IsPlaying());
  player.UpdateEnergy(5.0f);
  EXPECT_EQ(shop.Clip()->Name(), "EnergiaUP3");
  EXPECT_TRUE(shop.IsPlaying());
}

// Uses the generated clips in place of the steady ones, so a name that the component asks for and
// the game lacks shows up as a log message.
TEST(SoundMNG, EveryOperationRunsOnTheGeneratedClips) {
  // Created before the fixture so that messages logged while the world is built and the scene
  // loads are captured too.
  platform::testing::LogCapture capture;
  SoundFixture f(false);
  SoundMNG& sound = f.Load();
  // With this setting missing, PlayMusica() would not start idle music, and StopMusica() would
  // have nothing to fade.
  f.Music("True");
  for (Operation op : {&SoundMNG::SoundSfxGoal,
                       &SoundMNG::SoundSfxPaseRandom,
                       &SoundMNG::SoundSfxPase1,
                       &SoundMNG::SoundSfxPase2,
                       &SoundMNG::SoundPenalti,
                       &SoundMNG::SoundCrowd1,
                       &SoundMNG::SoundCrowd2,
                       &SoundMNG::SoundCrowdInicio,
                       &SoundMNG::SoundAbrirCaja,
                       &SoundMNG::SoundAparecerCaja,
                       &SoundMNG::SoundParticulasCaja,
                       &SoundMNG::SoundSalirItemCaja,
                       &SoundMNG::SoundParticulasCajaStop,
                       &SoundMNG::SoundGolFavor,
                       &SoundMNG::SoundGolContra,
                       &SoundMNG::SoundAbucheo,
                       &SoundMNG::SoundPitidosDescanso,
                       &SoundMNG::SoundPitidosFinal,
                       &SoundMNG::SoundPitidoFalta,
                       &SoundMNG::SoundUy,
                       &SoundMNG::SoundAplauso,
                       &SoundMNG::SoundAmbienteEntrenamiento,
                       &SoundMNG::SoundRewind,
                       &SoundMNG::SoundTiempoTic,
                       &SoundMNG::SoundStopTiempoTic,
                       &SoundMNG::SoundChute,
                       &SoundMNG::SoundPost,
                       &SoundMNG::SoundSubirNivel,
                       &SoundMNG::SoundDilema,
                       &SoundMNG::SoundEnergiaUP3,
                       &SoundMNG::SoundEnergiaDown3,
                       &SoundMNG::SoundBebida,
                       &SoundMNG::SoundOn,
                       &SoundMNG::SoundOff,
                       &SoundMNG::SoundComprar,
                       &SoundMNG::SoundCancel,
                       &SoundMNG::SoundNoEnergy,
                       &SoundMNG::SoundAlerta1,
                       &SoundMNG::SoundAcertar,
                       &SoundMNG::SoundSelect2,
                       &SoundMNG::SoundWinGame,
                       &SoundMNG::SoundNextRound,
                       &SoundMNG::SoundDiana,
                       &SoundMNG::SoundLogro,
                       &SoundMNG::SoundCartas,
                       &SoundMNG::SoundHorseGallop,
                       &SoundMNG::SoundHorseGallopStart,
                       &SoundMNG::SoundCoin2,
                       &SoundMNG::SoundCoin3,
                       &SoundMNG::SoundPuntos,
                       &SoundMNG::SoundPuntosLoop,
                       &SoundMNG::SoundPuntosLoopStop,
                       &SoundMNG::SoundFireworks,
                       &SoundMNG::SoundMystery,
                       &SoundMNG::SoundBoton,
                       &SoundMNG::SoundPatrocinador,
                       &SoundMNG::SoundSpinSlot,
                       &SoundMNG::SoundStopSlot,
                       &SoundMNG::SoundCashSlot,
                       &SoundMNG::PlayMusica,
                       &SoundMNG::StopMusica,
                       &SoundMNG::StopGallop,
                       &SoundMNG::StopCrowd}) {
    (sound.*op)();
    // A frame after each operation lets the component and the mixer work on it before the next one
    // takes over a shared source.
    f.menu.world.Frame();
  }
  // Gives the fades begun by the last operations time to run, so that messages from their updates
  // are caught as well.
  f.menu.world.RunFor(1.0);
  // Every clip exists under its field's name, and every source could play.
  EXPECT_FALSE(capture.Contains("audio clip"));
  EXPECT_FALSE(capture.Contains("audio source"));
}

}  // namespace
