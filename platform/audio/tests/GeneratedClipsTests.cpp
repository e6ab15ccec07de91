// The clips the build synthesises: every one the game asks for is there and sounds sane.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/Wav.h"

namespace platform {
namespace {

// The loops flag picks the check made on the ends of the clip: a seamless join for a loop, near
// silence at both ends for a one-off.
struct Expected {
  const char* name;
  double shortest, longest;  // seconds
  bool loops = false;
};

// Wide bounds in seconds shared by all one-offs: they catch an empty or runaway clip and do not
// pin each length.
constexpr double kSfxShortest = 0.03;
constexpr double kSfxLongest = 4.0;

// The list is built once, on the first call, by a lambda that fills a function-local static; later
// calls return the same vector.
const std::vector<Expected>& Clips() {
  static const std::vector<Expected> clips = [] {
    std::vector<Expected> list;
    for (const char* name : {"SfxGol",
                             "SfxPase1",
                             "SfxPase2",
                             "CartasFlip",
                             "HorseGallopStart",
                             "Penalti",
                             "GolFavor",
                             "CrowdInicio",
                             "GolContra",
                             "Abucheo",
                             "PitidosDescanso",
                             "PitidosFinal",
                             "PitidoFalta",
                             "Uy",
                             "Diana",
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
                             "StopSlot",
                             "ParticulasCaja",
                             "SalirItemCaja",
                             "AparecerCaja",
                             "Dilema",
                             "Select",
                             "AbrirCaja"}) {
      list.push_back({name, kSfxShortest, kSfxLongest});
    }
    // Loops get a longer minimum than the one-offs, half a second, and up to eight seconds.
    for (const char* name : {"Crowd1", "Crowd2", "AmbienteEntrenamiento", "HorseGallop", "Spin"}) {
      list.push_back({name, 0.5, 8.0, true});
    }
    list.push_back({"MenuMusic", 20.0, 40.0, true});
    return list;
  }();
  return clips;
}

TEST(GeneratedClips, EveryClipIsThereAndSoundsSane) {
  // The folder comes from a macro, so this compiles only where the build defines it.
  const std::filesystem::path folder = std::filesystem::path(BRIVANTIX_GENERATED_DIR) / "Audio";
  // 54 one-offs, 5 ambient or effect loops and the music make 60. Adding or removing a name means
  // changing this number too.
  ASSERT_EQ(Clips().size(), 60u);
  for (const Expected& expected : Clips()) {
    // Puts the clip name into every failure message inside the loop, which would otherwise not say
    // which clip failed.
    SCOPED_TRACE(expected.name);
    const std::optional<AudioClip> clip = ReadWavFile(folder / (std::string(expected.name) + ".wav"));
    // An assertion, not an expectation, because the lines below dereference the clip. The first
    // unreadable file therefore ends the whole test.
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->SampleRate(), 44100);
    EXPECT_GE(clip->Length(), expected.shortest);
    EXPECT_LE(clip->Length(), expected.longest);

    const std::span<const float> s = clip->Samples();
    // Two samples are the least that give one step, and the percentile lookup below needs steps to
    // be non-empty.
    ASSERT_GE(s.size(), 2u);
    double energy = 0.0;
    float peak = 0.0f;
    std::vector<float> steps;
    for (std::size_t i = 0; i < s.size(); ++i) {
      // Summed in double because a long clip adds up very many small squares: 20 s at 44100 Hz is
      // 882000 of them.
      energy += static_cast<double>(s[i]) * s[i];
      peak = std::max(peak, std::abs(s[i]));
      if (i > 0) steps.push_back(std::abs(s[i] - s[i - 1]));
    }
    // This is the root mean square over the whole clip. Peak alone would let a clip pass that is
    // silent but for a single spike.
    EXPECT_GT(std::sqrt(energy / static_cast<double>(s.size())), 0.01) << "audible";
    EXPECT_GT(peak, 0.3f);
    EXPECT_LT(peak, 0.99f) << "headroom: nothing reaches full scale";

    if (expected.loops) {
      // The jump from the last sample back to the first is no bigger than the clip's own steps.
      std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100),
                       steps.end());
      // nth_element has put the 99th percentile at this index without a full sort; with 1000 steps
      // it is index 990. Using it in place of the largest step keeps a few sharp jumps inside the
      // clip from loosening the limit.
      const float typical = steps[steps.size() * 99 / 100];
      // Repeating the clip plays the first sample right after the last, so that jump is held to
      // twice the typical step: with 0.02 as typical, up to 0.04 passes.
      EXPECT_LE(std::abs(s.front() - s.back()), typical * 2.0f) << "seamless loop";
    } else {
      // A one-off starts and ends at rest, so it does not click.
      EXPECT_LT(std::abs(s.front()), 0.01f);
      EXPECT_LT(std::abs(s.back()), 0.01f);
    }
  }
}

}  // namespace
}  // namespace platform
