// Synthesises the game's sound clips as 16-bit mono WAV files at 44100 Hz into the folder given on
// the command line. Every clip is made from tones, noise, envelopes and filters; each has its
// own random seed, so changing one recipe leaves the others' files untouched, and a file whose
// bytes would not change is not rewritten.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Wav.h"

namespace {

// Renders a table of named recipes to mono float buffers and writes the ones whose encoded bytes
// differ from the file on disk. A recipe builds layers from tone, noise and bell sources, bends
// them with curves over time, filters them, and adds them into one buffer with Mix or, for loops,
// MixCircular. It then finishes through OneOff or Looped, which set the final peak. The random
// numbers of a recipe come from a single generator passed by reference, so a draw added or moved
// inside it changes whatever is drawn after it in that clip.
constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Samples = std::vector<float>;
using Curve = std::function<double(double)>;  // a value over time in seconds

// Rounds to the nearest frame, so 0.008 s (352.8 frames) gives 353. Negative times are raised to 0
// first, because a negative count cast to size_t would become huge; a start jittered slightly
// below zero, as in HorseGallop, lands on frame 0.
std::size_t FramesOf(double seconds) {
  return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * kRate));
}

Samples Silence(double seconds) { return Samples(FramesOf(seconds), 0.0f); }

double TimeOf(std::size_t frame) { return static_cast<double>(frame) / kRate; }

// Equal temperament around note 69 at 440 Hz: 12 steps double the frequency, so 81 gives 880 Hz
// and 60 about 261.6 Hz.
double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// xorshift64*: the same numbers on every platform.
class Rng {
 public:
  // A state of zero would stay zero through the shifts and xors and make every draw zero, so a
  // zero seed is swapped for a fixed non-zero one.
  explicit Rng(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  std::uint64_t Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
  }
  // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2 to the 53rd. The
  // result can be 0 but never reaches 1.
  double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
  float White() { return static_cast<float>(Range(-1.0, 1.0)); }

 private:
  std::uint64_t state_;
};

// Folds the name in byte by byte with an xor and a wrapping multiply. The cast to unsigned char
// stops bytes above 127 from being sign-extended where char is signed, which would give another
// seed there. Renaming a clip changes its seed and so its random details.
std::uint64_t SeedOf(std::string_view name) {
  std::uint64_t hash = 1469598103934665603ull;
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return hash;
}

// ---------------------------------------------------------------------------------------------
// Filters

// Second-order sections from the usual analogue prototypes, bilinear-transformed.
class Biquad {
 public:
  enum class Kind { LowPass, HighPass, BandPass };

  Biquad(Kind kind, double frequency, double q) { Set(kind, frequency, q); }

  // Works out the coefficients but leaves z1_ and z2_ alone, so Sweep can retune a running filter
  // without restarting it. The frequency is held between 10 Hz and 19845 Hz, short of half the
  // sample rate where the formulas break down. q divides and must be above zero.
  void Set(Kind kind, double frequency, double q) {
    const double w = kTwoPi * std::clamp(frequency, 10.0, kRate * 0.45) / kRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double cosw = std::cos(w);
    double b0 = 0, b1 = 0, b2 = 0;
    switch (kind) {
      case Kind::LowPass:
        b0 = (1 - cosw) / 2;
        b1 = 1 - cosw;
        b2 = b0;
        break;
      case Kind::HighPass:
        b0 = (1 + cosw) / 2;
        b1 = -(1 + cosw);
        b2 = b0;
        break;
      case Kind::BandPass:  // peak gain 1
        b0 = alpha;
        b1 = 0;
        b2 = -alpha;
        break;
    }
    // The three kinds differ in b0 to b2 alone and share the feedback terms. Dividing everything
    // by a0 makes the leading feedback coefficient 1, which Process relies on by not applying one.
    const double a0 = 1 + alpha;
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2 * cosw / a0;
    a2_ = (1 - alpha) / a0;
  }

  // The state belongs to one signal: samples must arrive in order, and a second signal needs its
  // own Biquad, or the ringing of the first leaks into it.
  float Process(float input) {
    const double x = input;
    const double y = b0_ * x + z1_;
    // z1_ has to be updated first, since it needs the z2_ left by the previous sample and the next
    // line overwrites that.
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return static_cast<float>(y);
  }

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double z1_ = 0, z2_ = 0;
};

// Filters in place from rest. The buffer does not grow, so ringing beyond its end is lost. The
// default q gives low-pass and high-pass a flat response with no bump at the cutoff.
void Filter(Samples& s, Biquad::Kind kind, double frequency, double q = 0.707) {
  Biquad filter(kind, frequency, q);
  for (float& x : s) x = filter.Process(x);
}

// A filter whose frequency follows a curve (updated every 32 samples).
void Sweep(Samples& s, Biquad::Kind kind, const Curve& frequency, double q = 0.707) {
  Biquad filter(kind, frequency(0.0), q);
  for (std::size_t i = 0; i < s.size(); ++i) {
    // 32 frames are about 0.7 ms, short enough that the steps pass as a smooth glide, while the
    // sine and cosine in Set are not paid for on each sample.
    if (i % 32 == 0) filter.Set(kind, frequency(TimeOf(i)), q);
    s[i] = filter.Process(s[i]);
  }
}

// ---------------------------------------------------------------------------------------------
// Envelopes and mixing

// Rises over `attack`, then falls away with time constant `decay`.
double Strike(double t, double attack, double decay) {
  // Callers may pass a delayed time, as CrowdVoices does, so the moments before the start must be
  // silent.
  if (t < 0) return 0;
  const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
  // The decay clock starts when the attack ends. With attack 0.002 and decay 0.05 the level is 0.5
  // at 0.001 s, 1 at 0.002 s and about 0.37 at 0.052 s. It never quite reaches zero, so long
  // decays need a Gate or a fade as well. decay must be above zero.
  return rise * std::exp(-std::max(0.0, t - attack) / decay);
}

// Linear attack, hold, linear release over a note of `length`.
double Gate(double t, double length, double attack, double release) {
  if (t < 0 || t > length) return 0;
  // The lower of the two ramps wins, so a note shorter than attack plus release meets in the
  // middle instead of jumping: with length 0.1 and both ramps 0.08, the peak is 0.625 at 0.05 s. A
  // ramp of zero is skipped, which also avoids dividing by zero.
  double level = 1.0;
  if (attack > 0) level = std::min(level, t / attack);
  if (release > 0) level = std::min(level, (length - t) / release);
  return std::max(0.0, level);
}

// The last few milliseconds of a piece fade out, so a sound cut off while it still rings does not
// click.
double Tail(std::size_t i, std::size_t size) {
  // The fade takes at most half the piece, so very short sounds keep their front. The caller
  // passes i below size, so left runs down to 1 and the last sample keeps 1/fade of its level. For
  // a single sample fade is 0 and the first branch is taken, so nothing divides by zero.
  const std::size_t fade = std::min(size / 2, FramesOf(0.008));
  const std::size_t left = size - i;
  return left >= fade ? 1.0 : static_cast<double>(left) / static_cast<double>(fade);
}

// Adds to what is already there and never lengthens `out`: whatever runs past its end is dropped.
// The fade is measured from the end of `in`, so a piece cut short by the end of `out` gets none
// here and relies on FadeEnds in OneOff.
void Mix(Samples& out, const Samples& in, double at = 0.0, double gain = 1.0) {
  const std::size_t start = FramesOf(at);
  for (std::size_t i = 0; i < in.size() && start + i < out.size(); ++i) {
    out[start + i] += static_cast<float>(in[i] * gain * Tail(i, in.size()));
  }
}

// Adds a layer as it is, for one that runs the whole length of a loop.
void Layer(Samples& out, const Samples& in, double gain = 1.0) {
  // Unlike Mix there is no Tail, because a fade at the end of a loop would be heard as a dip on
  // each repeat.
  for (std::size_t i = 0; i < in.size() && i < out.size(); ++i) out[i] += static_cast<float>(in[i] * gain);
}

// Mixes in with wrap-around, for loops whose last events ring on into the start.
void MixCircular(Samples& out, const Samples& in, double at, double gain = 1.0) {
  // The modulo below would divide by zero on an empty loop.
  if (out.empty()) return;
  const std::size_t start = FramesOf(at);
  for (std::size_t i = 0; i < in.size(); ++i) {
    // In a loop of 1000 frames, sample 150 of a piece starting at frame 900 lands on frame 50. A
    // piece longer than the loop overlaps itself and the passes add up.
    out[(start + i) % out.size()] += static_cast<float>(in[i] * gain * Tail(i, in.size()));
  }
}

// Time 0 is the start of this buffer, not of the clip it may later be mixed into, so a layer is
// shaped before it is placed at an offset.
void Shape(Samples& s, const Curve& level) {
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(s[i] * level(TimeOf(i)));
}

// A slowly wandering level between 0 and 1: random points eased together, `rate` per second.
Curve Wander(Rng& rng, double length, double rate) {
  // std::function copies its target, so the points sit behind a shared pointer: copies of the
  // curve stay cheap, and the points outlive this call.
  auto points = std::make_shared<std::vector<double>>();
  // The 3 extra points keep size() - 2 from wrapping around and leave a right-hand neighbour for
  // the last segment. A length of 3.5 s at rate 0.7 gives 2 + 3 = 5 points.
  const auto count = static_cast<std::size_t>(length * rate) + 3;
  for (std::size_t i = 0; i < count; ++i) points->push_back(rng.Uniform());
  return [points, rate](double t) {
    const double x = std::max(0.0, t * rate);
    // Beyond the last segment i stops at size() - 2 and f at 1, so the curve holds its final point
    // instead of reading past the end. The easing below is flat at both ends of a segment, so the
    // slope does not break at a point; f = 0.25 becomes about 0.16.
    const auto i = std::min(static_cast<std::size_t>(x), points->size() - 2);
    const double f = std::min(1.0, x - static_cast<double>(i));
    const double eased = f * f * (3 - 2 * f);
    return (*points)[i] + ((*points)[i + 1] - (*points)[i]) * eased;
  };
}

// ---------------------------------------------------------------------------------------------
// Sources

enum class Wave { Sine, Triangle, Square, Saw };

// Softens the jumps of the square and saw so high notes do not alias.
double PolyBlep(double phase, double step) {
  // `phase` is in turns from 0 up to 1 and `step` is its advance per sample. The correction runs
  // from -1 to 0 in the sample after the wrap and from 0 to 1 in the sample before it, and is zero
  // elsewhere: step 0.1 and phase 0.05 give -0.25. A step of 0 meets neither condition, so it
  // never divides by zero.
  if (phase < step) {
    const double t = phase / step;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - step) {
    const double t = (phase - 1.0) / step;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// A tone of `length` seconds whose frequency and level follow curves.
Samples Tone(double length, Wave wave, const Curve& frequency, const Curve& level, double startPhase = 0.0) {
  Samples s = Silence(length);
  // Phase is counted in turns and has to start from 0 up to but not including 1. Adding it up
  // sample by sample, rather than taking frequency times t, lets the pitch change at any moment
  // without a jump in the wave.
  double phase = startPhase;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = TimeOf(i);
    // 1000 Hz is a step of about 0.0227. The upper limit keeps the tone below half the sample rate
    // and lets the single subtraction at the end of the loop bring the phase back under 1. A
    // negative frequency freezes the phase.
    const double step = std::clamp(frequency(t) / kRate, 0.0, 0.49);
    double value = 0;
    switch (wave) {
      case Wave::Sine:
        value = std::sin(kTwoPi * phase);
        break;
      case Wave::Triangle:
        // Starts at -1, not at zero, and peaks at 1 half a turn later, so it needs a level curve
        // that starts from silence to avoid a click.
        value = 1.0 - 4.0 * std::abs(phase - 0.5);
        break;
      case Wave::Square:
        // The wave jumps up at phase 0 and down at 0.5. The second correction is shifted by half a
        // turn to sit on the downward jump, and subtracted because that jump goes the other way.
        value =
            (phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, step) - PolyBlep(std::fmod(phase + 0.5, 1.0), step);
        break;
      case Wave::Saw:
        // Ramps from -1 to 1 and drops at the wrap, so the correction, which is made for an upward
        // jump, is subtracted.
        value = 2.0 * phase - 1.0 - PolyBlep(phase, step);
        break;
    }
    s[i] = static_cast<float>(value * level(t));
    phase += step;
    if (phase >= 1.0) phase -= 1.0;
  }
  return s;
}

Curve Constant(double value) {
  return [value](double) { return value; };
}

// Exponential glide from one frequency to another over `time`, then steady.
Curve Glide(double from, double to, double time) {
  // Equal times give equal ratios, which the ear hears as an even slide: halfway from 1.0 to 0.7
  // the value is about 0.84. The clamp holds `from` for negative times, so it also serves as a
  // contour for delayed voices. Both ends must be above zero, and so must `time`.
  return [=](double t) { return from * std::pow(to / from, std::clamp(t / time, 0.0, 1.0)); };
}

Samples NoiseOf(double length, Rng& rng) {
  Samples s = Silence(length);
  for (float& x : s) x = rng.White();
  return s;
}

// Inharmonic partials of a struck bar or bell; higher ones die sooner.
Samples Bell(double frequency, double length, double decay,
             const std::vector<double>& ratios = {1.0, 2.76, 5.40, 8.93}) {
  Samples s = Silence(length);
  for (std::size_t p = 0; p < ratios.size(); ++p) {
    const double f = frequency * ratios[p];
    // A partial above 19845 Hz is left out, since past half the sample rate it would fold back as
    // a wrong, lower tone. For a bell at 2637 Hz the ratio 8.93 would give about 23548 Hz and is
    // skipped.
    if (f > kRate * 0.45) continue;
    // The second partial has amplitude 1/2.2, about 0.45, and its decay is divided by 1.8. The sum
    // of partials can exceed 1; the final scaling takes care of that.
    const double amp = 1.0 / (1.0 + static_cast<double>(p) * 1.2);
    const double tau = decay / (1.0 + static_cast<double>(p) * 0.8);
    for (std::size_t i = 0; i < s.size(); ++i) {
      const double t = TimeOf(i);
      s[i] += static_cast<float>(amp * std::sin(kTwoPi * f * t) * Strike(t, 0.002, tau));
    }
  }
  return s;
}

// A kick or a hoof: a sine dropping in pitch, with a click of noise on the front.
Samples Thump(Rng& rng, double length, double from, double to, double decay, double click = 0.3,
              double clickFrequency = 2500) {
  // The pitch drop lasts 1.5 times the decay, so it happens while the thump is still audible: a
  // decay of 0.05 s drops for 0.075 s.
  Samples body = Tone(length, Wave::Sine, Glide(from, to, decay * 1.5),
                      [=](double t) { return Strike(t, 0.002, decay); });
  Samples noise = NoiseOf(std::min(length, 0.03), rng);
  Filter(noise, Biquad::Kind::BandPass, clickFrequency, 1.2);
  Shape(noise, [](double t) { return Strike(t, 0.0005, 0.004); });
  // A band-pass lets through only part of the noise and leaves it much quieter, so the click is
  // raised here: the default 0.3 is mixed at 0.9.
  Mix(body, noise, 0, click * 3.0);
  return body;
}

// A band of filtered noise with an envelope.
Samples NoiseBurst(Rng& rng, double length, Biquad::Kind kind, double frequency, double q,
                   const Curve& level) {
  // The envelope comes after the filter; the other way round, the filter would smear a sharp
  // attack and ring past the decay.
  Samples s = NoiseOf(length, rng);
  Filter(s, kind, frequency, q);
  Shape(s, level);
  return s;
}

// A pea whistle: a high tone warbled fast by the pea, with breath around it.
Samples Whistle(Rng& rng, double length, double frequency = 2900) {
  // Drawn once and shared by the level, the pitch and the overtone, so they wobble in step as one
  // sound. The level curve swings between half and full, and the pitch 3.5% either way.
  const double trill = rng.Range(26, 34);
  const Curve level = [=](double t) {
    return Gate(t, length, 0.015, 0.04) * (0.75 + 0.25 * std::sin(kTwoPi * trill * t));
  };
  Samples s = Tone(
      length, Wave::Sine,
      [=](double t) {
        const double scoop = t < 0.03 ? 0.94 + 0.06 * t / 0.03 : 1.0;  // the blast settles onto its pitch
        return frequency * scoop * (1.0 + 0.035 * std::sin(kTwoPi * trill * t));
      },
      level);
  Samples overtone = Tone(
      length, Wave::Sine,
      [=](double t) { return 2.0 * frequency * (1.0 + 0.035 * std::sin(kTwoPi * trill * t)); }, level);
  Mix(s, overtone, 0, 0.12);
  Samples breath = NoiseBurst(rng, length, Biquad::Kind::BandPass, frequency, 3.0, level);
  Mix(s, breath, 0, 0.25);
  return s;
}

// Centre frequencies in Hz of the three band-pass filters in Formants, which pairs them in this
// order with gains 1.0, 0.55 and 0.25.
struct Vowel {
  double f1, f2, f3;
};
constexpr Vowel kA{730, 1090, 2440};
constexpr Vowel kO{570, 840, 2410};
constexpr Vowel kU{320, 870, 2240};
constexpr Vowel kE{530, 1840, 2480};

// Voices through the resonances of a vowel.
Samples Formants(const Samples& source, Vowel vowel, double q = 6.0) {
  Samples out(source.size(), 0.0f);
  const std::array<double, 3> gains{1.0, 0.55, 0.25};
  const std::array<double, 3> frequencies{vowel.f1, vowel.f2, vowel.f3};
  // The filters run side by side on the untouched source and their outputs are added. One after
  // another, each band would remove what the others let through. A new Biquad per band keeps their
  // states apart.
  for (std::size_t k = 0; k < 3; ++k) {
    Biquad filter(Biquad::Kind::BandPass, frequencies[k], q);
    for (std::size_t i = 0; i < source.size(); ++i)
      out[i] += static_cast<float>(filter.Process(source[i]) * gains[k]);
  }
  return out;
}

// Many people singing out one vowel at once: each voice at its own pitch and moment, following a
// shared rise and fall of pitch (a ratio) and level.
Samples CrowdVoices(Rng& rng, double length, int count, double lowPitch, double highPitch, Vowel vowel,
                    const Curve& contour, const Curve& level) {
  Samples source = Silence(length);
  for (int v = 0; v < count; ++v) {
    const double pitch = rng.Range(lowPitch, highPitch);
    // Voices start up to 120 ms late, so `contour` and `level` are called with times down to -0.12
    // and must cope: Strike and Gate return 0 there, Glide and Wander hold their first value.
    const double late = rng.Range(0.0, 0.12);
    const double vibratoRate = rng.Range(4.0, 7.0);
    const double vibrato = rng.Range(0.005, 0.02);
    const double loudness = rng.Range(0.5, 1.0);
    Samples voice = Tone(
        length, Wave::Saw,
        [=](double t) {
          return pitch * contour(t - late) * (1.0 + vibrato * std::sin(kTwoPi * vibratoRate * t));
        },
        [=](double t) { return loudness * level(t - late); }, rng.Uniform());
    // Unrelated voices add up in power, not in amplitude, so dividing by the square root keeps the
    // loudness about the same for any count: 40 voices are mixed at about 0.158 each. The random
    // start phase passed to Tone keeps them unrelated; with equal phases they would begin as one
    // big pulse.
    Mix(source, voice, 0, 1.0 / std::sqrt(static_cast<double>(count)));
  }
  return Formants(source, vowel);
}

// Clapping hands: short bright bursts at random, `density` per second at the loudest.
Samples Applause(Rng& rng, double length, double density, const Curve& level) {
  Samples s = Silence(length);
  // This is the number of attempts, spread evenly: 2.0 s at 420 gives 840. `level` sets how loud
  // each clap is and, through the cutoff below, thins them out where it is near zero.
  const auto claps = static_cast<int>(length * density);
  for (int c = 0; c < claps; ++c) {
    const double at = rng.Range(0.0, length);
    const double amp = level(at) * rng.Range(0.3, 1.0);
    // Skips before the burst draws its noise, so the level curve also decides how many random
    // numbers are used and thereby what follows in the clip.
    if (amp < 0.02) continue;
    Samples clap = NoiseBurst(rng, 0.04, Biquad::Kind::BandPass, rng.Range(900, 2600), 1.4,
                              [](double t) { return Strike(t, 0.0008, 0.007); });
    Mix(s, clap, at, amp);
  }
  return s;
}

// The murmur of a stand: voice-band noise that swells and ebbs, with talking underneath.
Samples CrowdBed(Rng& rng, double length, double brightness, double swell) {
  Samples s = NoiseOf(length, rng);
  Filter(s, Biquad::Kind::BandPass, 700 * brightness, 0.6);
  Filter(s, Biquad::Kind::LowPass, 2600 * brightness, 0.7);
  const Curve wander = Wander(rng, length, 0.7);
  // The level stays between 1 - swell and 1: a swell of 0.45 wanders from 0.55 to 1.
  Shape(s, [=](double t) { return 1.0 - swell + swell * wander(t); });
  const std::array<Vowel, 4> vowels{kA, kO, kE, kU};
  for (std::size_t k = 0; k < vowels.size(); ++k) {
    const Curve talk = Wander(rng, length, 3.0);
    // Six voices for each of the four vowels, each group with its own wandering level. Squaring
    // that level turns 0.5 into 0.25, which deepens the lulls so the talk comes and goes in
    // phrases.
    Samples chatter = CrowdVoices(
        rng, length, 6, 110, 260, vowels[k], [](double) { return 1.0; },
        [=](double t) { return talk(t) * talk(t); });
    Mix(s, chatter, 0, 0.35);
  }
  return s;
}

// ---------------------------------------------------------------------------------------------
// Finishing

void Normalise(Samples& s, double peak) {
  float most = 0.0f;
  for (const float x : s) most = std::max(most, std::abs(x));
  // An empty or silent buffer has no peak to scale by, so it is left as it is instead of dividing
  // by zero.
  if (most <= 0.0f) return;
  // The gain works both ways, so quiet mixes are raised and those above 1 brought down. The gains
  // inside a recipe therefore set the balance between its layers, not how loud the clip ends up.
  const auto gain = static_cast<float>(peak / most);
  for (float& x : s) x *= gain;
}

// Short fades so that a one-off clip starts and ends at rest.
void FadeEnds(Samples& s, double in = 0.002, double out = 0.015) {
  // Limiting both fades to the buffer keeps the indexes in range for tiny clips, where the two
  // fades overlap and multiply. i starts at 0, so the first and the last sample become exactly 0.
  const std::size_t inFrames = std::min(s.size(), FramesOf(in));
  const std::size_t outFrames = std::min(s.size(), FramesOf(out));
  for (std::size_t i = 0; i < inFrames; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(inFrames);
  for (std::size_t i = 0; i < outFrames; ++i) {
    s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(outFrames);
  }
}

void RemoveDc(Samples& s) { Filter(s, Biquad::Kind::HighPass, 25.0, 0.707); }

// Made `overlap` seconds too long, the end is crossfaded into the start so the clip loops
// without a seam (equal power: the layers are noise-like and unrelated).
void CrossfadeLoop(Samples& s, double overlap) {
  const std::size_t fade = FramesOf(overlap);
  // Without an overlap, or with one as long as the clip, there is nothing to blend and the samples
  // stay untouched.
  if (fade == 0 || fade >= s.size()) return;
  const std::size_t length = s.size() - fade;
  for (std::size_t i = 0; i < fade; ++i) {
    const double x = static_cast<double>(i) / static_cast<double>(fade);
    // At i = 0 the result is s[length], the sample that followed s[length - 1], and s[length - 1]
    // is the last one kept, so the repeat carries on where the end left off. The squares of the
    // two weights add up to 1, each being about 0.71 halfway. A buffer of 3.5 s with 0.5 s of
    // overlap becomes 3.0 s.
    s[i] = static_cast<float>(s[i] * std::sin(x * kPi / 2) + s[length + i] * std::cos(x * kPi / 2));
  }
  s.resize(length);
}

// Drops a tail quieter than -60 dB of the peak: it would only take room.
void TrimTail(Samples& s) {
  float most = 0.0f;
  for (const float x : s) most = std::max(most, std::abs(x));
  const float floor = most * 0.001f;
  std::size_t end = s.size();
  while (end > 0 && std::abs(s[end - 1]) < floor) --end;
  // Leaves 10 ms after the last sample that counts, as room for the fade, without growing the
  // buffer. In a silent clip nothing is below a floor of 0, so its length is kept.
  s.resize(std::min(s.size(), end + FramesOf(0.01)));
}

// The order matters. A constant offset would hold the tail above the trimming floor, so it goes
// first; the fade must fall on the end that is left after trimming; and the scaling comes last
// because the earlier steps change the peak.
Samples OneOff(Samples s, double peak) {
  RemoveDc(s);
  TrimTail(s);
  FadeEnds(s);
  Normalise(s, peak);
  return s;
}

// Only scales. Trimming or fading would put a gap into each repeat, so the caller must already
// have made the end meet the start.
Samples Looped(Samples s, double peak) {
  Normalise(s, peak);
  return s;
}

// ---------------------------------------------------------------------------------------------
// Clips

Samples Kick(Rng& rng, double from, double to, double decay, double click) {
  Samples s = Silence(0.3);
  Mix(s, Thump(rng, 0.3, from, to, decay, click, 2200));
  // The leather of the ball rings briefly.
  Mix(s,
      Tone(0.3, Wave::Sine, Constant(rng.Range(380, 460)), [](double t) { return Strike(t, 0.001, 0.02); }),
      0, 0.3);
  return s;
}

// `pitch` scales both the kick and the air, so the whole sound moves together: 0.85 turns the 210
// to 70 Hz drop into 178.5 to 59.5 Hz.
Samples SfxPase(Rng& rng, double pitch) {
  Samples s = Kick(rng, 210 * pitch, 70 * pitch, 0.045, 0.35);
  // The air the pass moves.
  Mix(s,
      NoiseBurst(rng, 0.25, Biquad::Kind::BandPass, 1800 * pitch, 0.9,
                 [](double t) { return 0.12 * Gate(t, 0.2, 0.03, 0.15); }),
      0.01);
  return OneOff(s, 0.85);
}

Samples CrowdRoar(Rng& rng, double length, const Curve& level) {
  Samples s = CrowdBed(rng, length, 1.4, 0.3);
  Mix(s,
      CrowdVoices(
          rng, length, 40, 170, 360, kA, [](double t) { return 1.0 + 0.08 * std::clamp(t, 0.0, 1.0); },
          level),
      0, 1.2);
  Mix(s, Applause(rng, length, 180, level), 0, 0.5);
  // The voices and the applause have followed `level` once already, so this makes them fall with
  // its square while the bed follows it plainly: at level 0.5 the voices are at 0.25, and the roar
  // thins to a murmur as it dies.
  Shape(s, level);
  return s;
}

// A brassy note: saw through a filter that opens on the attack.
Samples Brass(double frequency, double length, double amp = 1.0) {
  Samples s = Tone(
      length, Wave::Saw, [=](double t) { return frequency * (1.0 + 0.004 * std::sin(kTwoPi * 5.5 * t)); },
      [=](double t) { return amp * Gate(t, length, 0.02, 0.08); });
  // The cutoff is tied to the note, so high and low notes have the same colour. At 440 Hz it opens
  // from 880 Hz to 3080 Hz in 40 ms and then closes again.
  Sweep(
      s, Biquad::Kind::LowPass, [=](double t) { return frequency * (2.0 + 5.0 * Strike(t, 0.04, 0.25)); },
      1.0);
  return s;
}

Samples Cymbal(Rng& rng, double length) {
  return NoiseBurst(rng, length, Biquad::Kind::HighPass, 5000, 0.7,
                    [](double t) { return Strike(t, 0.002, 0.45); });
}

Samples SfxGol(Rng& rng) {
  Samples s = Silence(2.1);
  // The ball into the net: a soft swish falling away.
  Samples swish = NoiseOf(0.5, rng);
  Sweep(swish, Biquad::Kind::BandPass, Glide(4200, 1100, 0.45), 1.2);
  Shape(swish, [](double t) { return Strike(t, 0.03, 0.12); });
  Mix(s, Kick(rng, 200, 65, 0.05, 0.4), 0, 0.6);
  Mix(s, swish, 0.05, 0.8);
  Mix(s, CrowdRoar(rng, 1.9, [](double t) { return Gate(t, 1.9, 0.25, 1.0); }), 0.15, 0.35);
  // The notes enter 0.1 s apart and each is 0.1 s shorter than the one before, so all four stop
  // together at 1.7 s.
  for (int n = 0; n < 4; ++n)
    Mix(s, Brass(Midi(60 + std::array{0, 4, 7, 12}[n]), 1.4 - 0.1 * n, 0.22), 0.3 + 0.1 * n);
  return OneOff(s, 0.88);
}

Samples Hoof(Rng& rng, double weight) {
  Samples s = Thump(rng, 0.16, rng.Range(130, 160), 60, 0.035, 0.25, 900);
  Mix(s,
      NoiseBurst(rng, 0.08, Biquad::Kind::LowPass, 700, 0.8,
                 [](double t) { return Strike(t, 0.001, 0.018); }),
      0, 0.4);
  for (float& x : s) x *= static_cast<float>(weight);
  return s;
}

// Gallop strides of three beats, the last the heaviest, over a loop of `strides`.
Samples HorseGallop(Rng& rng) {
  constexpr double kStride = 0.48;
  constexpr int kStrides = 3;
  // The loop is 1.44 s, exactly three strides, so the beat stays even across the repeat. The
  // jitter on each hoof is at most 4 ms, too little to disturb the rhythm.
  Samples s = Silence(kStride * kStrides);
  for (int stride = 0; stride < kStrides; ++stride) {
    const double at = stride * kStride;
    for (int beat = 0; beat < 3; ++beat) {
      MixCircular(s, Hoof(rng, beat == 2 ? 1.0 : 0.7), at + beat * 0.09 + rng.Range(-0.004, 0.004),
                  rng.Range(0.85, 1.0));
    }
  }
  RemoveDc(s);
  return Looped(s, 0.85);
}

Samples HorseGallopStart(Rng& rng) {
  Samples s = Silence(1.6);
  double at = 0.02;
  // The horse speeds up: strides start at 0.02, 0.44, 0.835 and 1.205 s, while the beats within
  // one close up from 110 to 92 ms and grow louder from 0.55 to 0.85. The last hoof ends near 1.55
  // s, inside the buffer.
  for (int stride = 0; stride < 4; ++stride) {
    const double gap = 0.11 - 0.006 * stride;
    const double loud = 0.55 + 0.1 * stride;
    for (int beat = 0; beat < 3; ++beat) Mix(s, Hoof(rng, beat == 2 ? 1.0 : 0.7), at + beat * gap, loud);
    at += 0.42 - 0.025 * stride;
  }
  return OneOff(s, 0.85);
}

Samples Timpani(Rng& rng, double frequency, double length) {
  // The pitch starts 6% sharp and settles in 80 ms, as a struck skin does; the layer at 1.5 times
  // the frequency dies sooner and leaves the low tone ringing.
  Samples s = Tone(length, Wave::Sine, Glide(frequency * 1.06, frequency, 0.08),
                   [](double t) { return Strike(t, 0.004, 0.5); });
  Mix(s, Tone(length, Wave::Sine, Constant(frequency * 1.5),
              [](double t) { return 0.3 * Strike(t, 0.004, 0.3); }));
  Mix(s,
      NoiseBurst(rng, 0.1, Biquad::Kind::LowPass, 400, 0.8, [](double t) { return Strike(t, 0.001, 0.02); }),
      0, 0.5);
  return s;
}

Samples Penalti(Rng& rng) {
  Samples s = Silence(1.7);
  Mix(s, Whistle(rng, 0.45), 0, 0.7);
  Mix(s, Timpani(rng, 65, 1.1), 0.55, 1.0);
  Mix(s, Timpani(rng, 49, 1.0), 0.7, 0.8);
  return OneOff(s, 0.88);
}

Samples Crowd(Rng& rng, double brightness) {
  constexpr double kLength = 3.0;
  constexpr double kOverlap = 0.5;
  // Made half a second longer than the loop; CrossfadeLoop uses up that extra part and leaves 3.0
  // s.
  Samples s = CrowdBed(rng, kLength + kOverlap, brightness, 0.45);
  Mix(s, Applause(rng, kLength + kOverlap, 25, Wander(rng, kLength + kOverlap, 1.0)), 0, 0.35);
  // Must run before the crossfade, while the signal is still one continuous stretch. Filtering
  // afterwards would start from rest at the loop point and spoil the join.
  RemoveDc(s);
  CrossfadeLoop(s, kOverlap);
  return Looped(s, 0.7);
}

Samples GolFavor(Rng& rng) {
  constexpr double kLength = 2.8;
  // At 2.8 s the Strike alone would still be near 0.24, so a Gate without an attack brings it down
  // to zero over the last 0.6 s.
  Samples s =
      CrowdRoar(rng, kLength, [](double t) { return Strike(t, 0.25, 1.8) * Gate(t, kLength, 0.0, 0.6); });
  return OneOff(s, 0.88);
}

// The pitch rises by a quarter to the middle and comes back. The result is an unscaled layer,
// meant to be mixed into a finished clip.
Samples FanWhistle(Rng& rng, double length) {
  const double base = rng.Range(1500, 2200);
  return Tone(
      length, Wave::Sine, [=](double t) { return base * (1.0 + 0.25 * std::sin(kPi * t / length)); },
      [=](double t) { return Gate(t, length, 0.05, 0.1); });
}

Samples CrowdInicio(Rng& rng) {
  constexpr double kLength = 2.4;
  const Curve level = [](double t) { return Gate(t, kLength, 0.5, 0.9); };
  Samples s = CrowdBed(rng, kLength, 1.2, 0.3);
  // Shapes the bed alone: the applause and voices added below take their level as a parameter, and
  // shaping them here too would apply it twice.
  Shape(s, level);
  Mix(s, Applause(rng, kLength, 260, level), 0, 0.9);
  Mix(s, CrowdVoices(rng, kLength, 24, 180, 330, kE, Constant(1.0), [=](double t) { return 0.6 * level(t); }),
      0, 0.8);
  Mix(s, FanWhistle(rng, 0.7), 0.5, 0.12);
  Mix(s, FanWhistle(rng, 0.5), 1.4, 0.1);
  return OneOff(s, 0.85);
}

Samples GolContra(Rng& rng) {
  constexpr double kLength = 1.9;
  const Curve level = [](double t) { return Strike(t, 0.12, 0.8) * Gate(t, kLength, 0.0, 0.5); };
  // The shared pitch sinks to 0.7 of its start over 1.6 s, which turns the cheer into a groan.
  Samples s = CrowdVoices(rng, kLength, 40, 150, 260, kO, Glide(1.0, 0.7, 1.6), level);
  Samples bed = CrowdBed(rng, kLength, 0.8, 0.2);
  Shape(bed, level);
  Mix(s, bed, 0, 0.4);
  return OneOff(s, 0.85);
}

Samples Abucheo(Rng& rng) {
  constexpr double kLength = 2.1;
  const Curve level = [](double t) { return Gate(t, kLength, 0.3, 0.6); };
  Samples s = CrowdVoices(
      rng, kLength, 48, 95, 165, kU, [](double t) { return 1.0 + 0.05 * std::sin(kPi * t / kLength); },
      level);
  // Runs before the bed is added, so the voices alone are dulled; their third resonance, at 2240
  // Hz, lies above the cutoff.
  Filter(s, Biquad::Kind::LowPass, 1400, 0.7);
  Samples bed = CrowdBed(rng, kLength, 0.7, 0.2);
  Shape(bed, level);
  Mix(s, bed, 0, 0.25);
  return OneOff(s, 0.85);
}

// The pairs are start and duration in seconds. A blast has to end within `length` or Mix cuts it:
// the last of the final whistles runs from 0.9 to 2.1 s in a clip of 2.15 s.
Samples Whistles(Rng& rng, const std::vector<std::pair<double, double>>& blasts, double length) {
  Samples s = Silence(length);
  for (const auto& [at, blast] : blasts) Mix(s, Whistle(rng, blast), at);
  return OneOff(s, 0.8);
}

Samples Uy(Rng& rng, double length, Vowel vowel, double fall) {
  // Pitch climbs to 1.25 in 0.35 s, then drops by `fall` over 0.8 s: 0.35 ends at 0.90 and 0.55 at
  // 0.70, below where it began.
  const Curve contour = [=](double t) {
    return t < 0.35 ? 1.0 + 0.25 * t / 0.35 : 1.25 - fall * std::min(1.0, (t - 0.35) / 0.8);
  };
  const Curve level = [=](double t) { return Strike(t, 0.15, 0.45) * Gate(t, length, 0.0, 0.3); };
  Samples s = CrowdVoices(rng, length, 40, 160, 290, vowel, contour, level);
  Samples bed = CrowdBed(rng, length, 1.0, 0.2);
  Shape(bed, level);
  Mix(s, bed, 0, 0.3);
  return OneOff(s, 0.85);
}

Samples Diana(Rng& rng) {
  Samples s = Silence(0.7);
  Mix(s, Thump(rng, 0.2, 240, 90, 0.03, 0.6, 1800), 0, 0.8);
  Mix(s, Bell(1760, 0.65, 0.35), 0.02, 0.5);
  Mix(s, Bell(2637, 0.6, 0.3), 0.02, 0.3);
  return OneOff(s, 0.85);
}

// One and a half swings over the chirp: from 3600 Hz up to 5000, down to 2200, up to 5000 and back
// to 3600.
Samples Bird(double length) {
  return Tone(
      length, Wave::Sine, [=](double t) { return 3600 + 1400 * std::sin(kTwoPi * t / length * 1.5); },
      [=](double t) { return Gate(t, length, 0.01, 0.03); });
}

Samples AmbienteEntrenamiento(Rng& rng) {
  constexpr double kLength = 3.2;
  constexpr double kOverlap = 0.4;
  constexpr double kTotal = kLength + kOverlap;
  Samples s = NoiseOf(kTotal, rng);
  Filter(s, Biquad::Kind::LowPass, 450, 0.7);
  const Curve gust = Wander(rng, kTotal, 0.8);
  Shape(s, [=](double t) { return 0.4 + 0.6 * gust(t); });
  // Distant kicks and a bird or two, kept inside the part that is not crossfaded.
  for (const double at : {0.7, 2.2}) {
    Samples kick = Kick(rng, 180, 60, 0.05, 0.3);
    Filter(kick, Biquad::Kind::LowPass, 900, 0.7);
    Mix(s, kick, at, 0.5);
  }
  // The crossfade blends the first 0.4 s with what lies from 3.2 to 3.6 s, and a chirp or kick
  // there would be heard faded or doubled. The last bird ends at 2.85 s.
  Mix(s, Bird(0.09), 1.6, 0.08);
  Mix(s, Bird(0.07), 1.72, 0.07);
  Mix(s, Bird(0.1), 2.75, 0.06);
  RemoveDc(s);
  CrossfadeLoop(s, kOverlap);
  return Looped(s, 0.6);
}

Samples Aplauso(Rng& rng) {
  constexpr double kLength = 2.0;
  Samples s = Applause(rng, kLength, 420, [](double t) { return Gate(t, kLength, 0.25, 0.9); });
  return OneOff(s, 0.85);
}

Samples Pelota(Rng& rng, int kind) {
  Samples s = Silence(0.45);
  // Any number other than 1 to 3 takes the default, which is how Pelota4 gets its soft touch.
  switch (kind) {
    case 1:  // a full kick
      Mix(s, Kick(rng, 220, 60, 0.05, 0.5));
      break;
    case 2:  // a header: higher and rounder
      Mix(s, Kick(rng, 300, 120, 0.04, 0.25));
      break;
    case 3:  // bouncing on the grass, twice
      Mix(s, Kick(rng, 180, 70, 0.04, 0.2));
      Mix(s, Kick(rng, 180, 70, 0.035, 0.15), 0.24, 0.5);
      break;
    default:  // a soft first touch
      Mix(s, Kick(rng, 140, 55, 0.04, 0.08), 0, 0.7);
      break;
  }
  return OneOff(s, 0.85);
}

Samples Post(Rng& rng) {
  Samples s = Silence(1.1);
  // The first two partials, 420 and about 425 Hz, beat against each other five times a second, the
  // shimmer of ringing metal.
  Mix(s, Bell(420, 1.1, 0.5, {1.0, 1.012, 2.32, 4.25, 6.63, 9.38}), 0, 0.8);
  Mix(s, Thump(rng, 0.2, 200, 80, 0.03, 0.8, 3500), 0, 0.6);
  return OneOff(s, 0.88);
}

void Gulp(Samples& s, double at, double pitch) {
  Mix(s,
      Tone(0.09, Wave::Sine, Glide(250 * pitch, 700 * pitch, 0.06),
           [](double t) { return Strike(t, 0.005, 0.025); }),
      at);
}

Samples Bebida(Rng& rng) {
  Samples s = Silence(0.9);
  // The can opens: a click and a fizz.
  Mix(s,
      NoiseBurst(rng, 0.02, Biquad::Kind::HighPass, 3000, 0.7,
                 [](double t) { return Strike(t, 0.0003, 0.003); }),
      0, 0.9);
  Mix(s,
      NoiseBurst(rng, 0.5, Biquad::Kind::HighPass, 4500, 0.7,
                 [](double t) { return 0.5 * Strike(t, 0.01, 0.15); }),
      0.005);
  Gulp(s, 0.45, 1.0);
  Gulp(s, 0.68, 0.9);
  return OneOff(s, 0.8);
}

Samples Ping(double frequency, double length, double decay) {
  return Bell(frequency, length, decay, {1.0, 2.41, 3.87, 5.9});
}

Samples Comprar(Rng& rng) {
  Samples s = Silence(0.75);
  Mix(s,
      NoiseBurst(rng, 0.03, Biquad::Kind::BandPass, 1500, 1.0,
                 [](double t) { return Strike(t, 0.0005, 0.006); }),
      0, 0.6);
  Mix(s, Ping(1975, 0.7, 0.12), 0.04, 0.6);
  Mix(s, Ping(2637, 0.65, 0.25), 0.12, 0.7);
  return OneOff(s, 0.85);
}

// The frequency steps halfway through, but Tone carries its phase on, so the wave itself has no
// jump there.
Samples Blip(double from, double to, double length, Wave wave = Wave::Triangle) {
  return Tone(
      length, wave, [=](double t) { return t < length / 2 ? from : to; },
      [=](double t) { return Gate(t, length, 0.003, 0.02); });
}

Samples Toggle(double from, double to) {
  Samples s = Blip(from, to, 0.14);
  Mix(s, Blip(from * 2, to * 2, 0.14, Wave::Sine), 0, 0.2);
  return OneOff(s, 0.7);
}

Samples Energy(Rng& rng, bool up) {
  constexpr double kLength = 0.85;
  // Both glides end at 0.7 s and then hold while the Gate fades the last 0.2 s, so the sound rests
  // on its target pitch.
  const Curve frequency = up ? Glide(280, 1250, 0.7) : Glide(1000, 230, 0.7);
  Samples s = Tone(
      kLength, Wave::Triangle,
      [=](double t) { return frequency(t) * (1.0 + 0.02 * std::sin(kTwoPi * 18 * t)); },
      [](double t) { return Gate(t, kLength, 0.02, 0.2) * (0.8 + 0.2 * std::sin(kTwoPi * 12 * t)); });
  Mix(s, Tone(
             kLength, Wave::Sine, [=](double t) { return 2.0 * frequency(t); },
             [](double t) { return 0.3 * Gate(t, kLength, 0.02, 0.2); }));
  if (up) {
    // Pings start every 80 ms from 0.3 to 0.7 s; the last one runs past 0.85 s and is cut by the
    // end of the buffer, where OneOff fades it.
    for (int k = 0; k < 6; ++k) Mix(s, Ping(rng.Range(2500, 5000), 0.2, 0.05), 0.3 + 0.08 * k, 0.15);
  } else {
    Filter(s, Biquad::Kind::LowPass, 2500, 0.7);
  }
  return OneOff(s, 0.75);
}

Samples Buzz(double frequency, int pulses, double pulse, double gap) {
  // Counts a gap after the last pulse too: two pulses of 0.14 with gaps of 0.07 make 0.42 s.
  // TrimTail in OneOff removes most of that final silence.
  Samples s = Silence(pulses * (pulse + gap));
  for (int p = 0; p < pulses; ++p) {
    Samples one =
        Tone(pulse, Wave::Square, Constant(frequency), [=](double t) { return Gate(t, pulse, 0.004, 0.02); });
    // A saw 1% sharp of the square makes the two drift in and out of step, which roughens the
    // buzz.
    Mix(one, Tone(pulse, Wave::Saw, Constant(frequency * 1.01),
                  [=](double t) { return 0.5 * Gate(t, pulse, 0.004, 0.02); }));
    Mix(s, one, p * (pulse + gap));
  }
  Filter(s, Biquad::Kind::LowPass, 1800, 0.7);
  return OneOff(s, 0.7);
}

Samples NoEnergy2() {
  Samples s = Silence(0.55);
  for (int n = 0; n < 2; ++n) {
    const double length = n == 0 ? 0.2 : 0.3;
    // Each note sags by a semitone over its length, and the second starts five semitones below the
    // first: 64 to 63, then 59 to 58.
    Samples note = Tone(length, Wave::Square, Glide(Midi(64 - 5 * n), Midi(63 - 5 * n), length),
                        [=](double t) { return Gate(t, length, 0.005, 0.05); });
    Sweep(
        note, Biquad::Kind::LowPass, [](double t) { return 600 + 2500 * Strike(t, 0.02, 0.08); }, 2.0);
    Mix(s, note, n * 0.22);
  }
  return OneOff(s, 0.7);
}

// The noise is at most 10 ms long and sits at three times the tone's frequency. The result is
// unscaled so that Select and StopSlot can use it as a layer; Boton finishes it on its own.
Samples Click(Rng& rng, double frequency, double length) {
  Samples s = Tone(length, Wave::Sine, Constant(frequency), [](double t) { return Strike(t, 0.001, 0.012); });
  Mix(s,
      NoiseBurst(rng, std::min(length, 0.01), Biquad::Kind::BandPass, frequency * 3, 1.5,
                 [](double t) { return Strike(t, 0.0002, 0.0015); }),
      0, 0.6);
  return s;
}

Samples Select(Rng& rng) {
  Samples s = Tone(0.1, Wave::Sine, Constant(1320), [](double t) { return Strike(t, 0.002, 0.03); });
  Mix(s, Tone(0.1, Wave::Sine, Constant(2640), [](double t) { return 0.3 * Strike(t, 0.002, 0.015); }));
  Mix(s, Click(rng, 2000, 0.02), 0, 0.3);
  return OneOff(s, 0.7);
}

Samples Select2() {
  Samples s = Silence(0.14);
  Mix(s, Tone(0.06, Wave::Sine, Constant(990), [](double t) { return Strike(t, 0.002, 0.025); }));
  Mix(s, Tone(0.09, Wave::Sine, Constant(1480), [](double t) { return Strike(t, 0.002, 0.03); }), 0.045);
  return OneOff(s, 0.7);
}

Samples Boton(Rng& rng) { return OneOff(Click(rng, 650, 0.08), 0.7); }

Samples Alerta1() {
  Samples s = Silence(0.62);
  for (int n = 0; n < 2; ++n) {
    Samples beep =
        Tone(0.13, Wave::Square, Constant(1046), [](double t) { return Gate(t, 0.13, 0.005, 0.02); });
    Filter(beep, Biquad::Kind::LowPass, 3500, 0.7);
    Mix(s, beep, n * 0.25);
    Mix(s, Tone(0.13, Wave::Sine, Constant(1568), [](double t) { return 0.4 * Gate(t, 0.13, 0.005, 0.02); }),
        n * 0.25);
  }
  return OneOff(s, 0.75);
}

Samples Whoosh(Rng& rng, double length, double from, double to) {
  Samples s = NoiseOf(length, rng);
  Sweep(s, Biquad::Kind::BandPass, Glide(from, to, length), 1.5);
  // Half a sine: silent at both ends and loudest in the middle, so it needs no further fade. The
  // glide lasts just as long, so a sweep from 300 to 3000 Hz is near 949 Hz at its loudest.
  Shape(s, [=](double t) { return std::sin(kPi * std::clamp(t / length, 0.0, 1.0)); });
  return s;
}

Samples NextRound(Rng& rng) {
  Samples s = Silence(0.95);
  Mix(s, Whoosh(rng, 0.45, 300, 3000), 0, 0.7);
  Mix(s, Bell(Midi(79), 0.5, 0.2), 0.38, 0.35);
  Mix(s, Bell(Midi(84), 0.55, 0.3), 0.48, 0.4);
  return OneOff(s, 0.8);
}

Samples WinCup(Rng& rng) {
  Samples s = Silence(2.7);
  struct Note {
    double at, length, midi;
  };
  // The last note starts at 1.05 s together with the chord, drum and cymbal below; moving it means
  // moving their start times too. Each note is doubled more softly an octave lower.
  const std::array<Note, 6> fanfare{{{0.0, 0.14, 67},
                                     {0.15, 0.14, 72},
                                     {0.3, 0.14, 76},
                                     {0.45, 0.4, 79},
                                     {0.9, 0.14, 76},
                                     {1.05, 1.4, 79}}};
  for (const Note& note : fanfare) {
    Mix(s, Brass(Midi(note.midi), note.length, 0.3), note.at);
    Mix(s, Brass(Midi(note.midi - 12), note.length, 0.12), note.at);
  }
  for (const double midi : {48.0, 60.0, 64.0, 67.0}) Mix(s, Brass(Midi(midi), 1.4, 0.1), 1.05);
  Mix(s, Timpani(rng, 65, 1.5), 1.05, 0.5);
  Mix(s, Cymbal(rng, 1.8), 1.05, 0.25);
  Mix(s, CrowdRoar(rng, 1.7, [](double t) { return 0.4 * Gate(t, 1.7, 0.4, 0.8); }), 0.9, 0.5);
  return OneOff(s, 0.88);
}

Samples Acertar() {
  Samples s = Silence(0.55);
  // Whole-number ratios fuse into one clear pitch, unlike the clangorous defaults of Bell.
  Mix(s, Bell(Midi(84), 0.15, 0.08, {1.0, 2.0, 3.0}), 0, 0.6);
  Mix(s, Bell(Midi(91), 0.45, 0.18, {1.0, 2.0, 3.0}), 0.09, 0.7);
  return OneOff(s, 0.8);
}

Samples SubirNivel(Rng& rng) {
  Samples s = Silence(1.3);
  const std::array<double, 6> notes{72, 76, 79, 84, 88, 91};
  // Notes start every 70 ms, the sixth at 0.35 s, so the closing bell at 0.42 s falls on the next
  // step of the run.
  for (std::size_t n = 0; n < notes.size(); ++n) {
    Samples note =
        Tone(0.16, Wave::Square, Constant(Midi(notes[n])), [](double t) { return Strike(t, 0.003, 0.06); });
    Filter(note, Biquad::Kind::LowPass, 4000, 0.7);
    Mix(s, note, static_cast<double>(n) * 0.07, 0.5);
  }
  Mix(s, Bell(Midi(96), 0.85, 0.3, {1.0, 2.0, 3.0, 4.2}), 0.42, 0.5);
  for (int k = 0; k < 8; ++k) Mix(s, Ping(rng.Range(3000, 6000), 0.15, 0.04), 0.45 + 0.06 * k, 0.12);
  return OneOff(s, 0.8);
}

// Coins: bright metallic pings, a high one just after the first.
Samples Coins(Rng& rng, int count, double length) {
  Samples s = Silence(length);
  for (int c = 0; c < count; ++c) {
    // The spread grows with c: the second coin falls between 0.05 and 0.14 s and the fourth
    // between 0.05 and 0.32 s. Each ping is given the time left in the clip, so `length` must stay
    // above the latest start.
    const double at = c == 0 ? 0.0 : 0.05 + rng.Range(0.0, 0.09) * c;
    const double base = c == 0 ? 1975 : rng.Range(2300, 3400);
    Mix(s, Ping(base, length - at, 0.06 + 0.03 * c), at, c == 0 ? 0.5 : 0.6);
  }
  return OneOff(s, 0.8);
}

Samples Points() {
  Samples s = Silence(0.62);
  for (int k = 0; k < 10; ++k) {
    // Ten equal steps to the octave, from 800 Hz up to about 1493 Hz at k = 9.
    const double frequency = 800 * std::pow(2.0, k / 10.0);
    Mix(s, Tone(0.06, Wave::Triangle, Constant(frequency), [](double t) { return Strike(t, 0.002, 0.018); }),
        k * 0.05, 0.6);
  }
  return OneOff(s, 0.75);
}

Samples Fireworks(Rng& rng) {
  Samples s = Silence(2.4);
  for (const double launch : {0.0, 0.8}) {
    const double rise = 0.55;
    Samples whistle = Tone(rise, Wave::Sine, Glide(700, 2400, rise),
                           [=](double t) { return 0.12 * Gate(t, rise, 0.05, 0.05); });
    Mix(s, whistle, launch);
    Mix(s, Whoosh(rng, rise, 500, 2500), launch, 0.2);
    Mix(s, Thump(rng, 0.6, 110, 45, 0.15, 0.8, 1200), launch + rise, 0.9);
    // Crackle: a shower of tiny clicks dying away.
    for (int k = 0; k < 90; ++k) {
      // The power crowds the clicks towards the burst: a draw of 0.5 gives about 0.32 s instead of
      // 0.45. The latest click of the second rocket starts before 2.3 s, inside the buffer.
      const double at = launch + rise + 0.05 + std::pow(rng.Uniform(), 1.5) * 0.9;
      Mix(s,
          NoiseBurst(rng, 0.01, Biquad::Kind::HighPass, 2500, 0.7,
                     [](double t) { return Strike(t, 0.0002, 0.002); }),
          at, rng.Range(0.1, 0.4) * std::exp(-(at - launch - rise) / 0.8));
    }
  }
  return OneOff(s, 0.88);
}

Samples MysteryBox(Rng& rng) {
  constexpr double kLength = 1.6;
  Samples s = Silence(kLength);
  for (const double midi : {72.0, 76.0, 80.0, 84.0}) {
    Mix(s,
        Tone(
            kLength, Wave::Sine,
            [=](double t) { return Midi(midi) * (1.0 + 0.006 * std::sin(kTwoPi * 5 * t)); },
            [=](double t) {
              // The note number serves as a phase in radians, so the four notes swell at different
              // moments and the chord shimmers instead of pulsing as one.
              return Gate(t, kLength, 0.3, 0.5) * (0.6 + 0.4 * std::sin(kTwoPi * 7 * t + midi));
            }),
        0, 0.25);
  }
  Mix(s, Whoosh(rng, kLength, 400, 4000), 0, 0.25);
  for (int k = 0; k < 10; ++k) Mix(s, Ping(rng.Range(2500, 5500), 0.2, 0.05), rng.Range(0.2, 1.3), 0.1);
  return OneOff(s, 0.8);
}

Samples LogroDesbloqueado(Rng& rng) {
  constexpr double kLength = 1.6;
  Samples s = Silence(kLength);
  const std::array<double, 4> notes{79, 83, 86, 91};
  for (std::size_t n = 0; n < notes.size(); ++n) {
    // The later bells are shortened by their delay, so they all run to the end of the clip.
    const double at = static_cast<double>(n) * 0.08;
    Mix(s, Bell(Midi(notes[n]), kLength - at, 0.45, {1.0, 2.0, 3.0, 4.1}), at, 0.35);
  }
  for (int k = 0; k < 12; ++k) Mix(s, Ping(rng.Range(3500, 7000), 0.15, 0.03), 0.3 + 0.07 * k, 0.1);
  return OneOff(s, 0.8);
}

Samples NuevoPatrocinador(Rng& rng) {
  Samples s = Silence(1.6);
  Mix(s, Brass(Midi(72), 0.1, 0.35), 0.0);
  Mix(s, Brass(Midi(72), 0.1, 0.35), 0.13);
  for (const double midi : {60.0, 64.0, 67.0, 72.0, 76.0}) Mix(s, Brass(Midi(midi), 1.1, 0.16), 0.26);
  Mix(s, Cymbal(rng, 1.2), 0.26, 0.15);
  return OneOff(s, 0.85);
}

Samples TiempoTic(Rng& rng) {
  Samples s = Tone(0.08, Wave::Sine, Constant(2500), [](double t) { return Strike(t, 0.0005, 0.006); });
  Mix(s,
      NoiseBurst(rng, 0.03, Biquad::Kind::BandPass, 3500, 2.0,
                 [](double t) { return Strike(t, 0.0003, 0.003); }),
      0, 0.6);
  Mix(s, Tone(0.08, Wave::Sine, Constant(900), [](double t) { return 0.4 * Strike(t, 0.001, 0.01); }));
  return OneOff(s, 0.7);
}

Samples Rewind(Rng& rng) {
  constexpr double kLength = 0.85;
  Samples s = Silence(kLength);
  double at = 0.0;
  // The last chirp has to start before 0.79 s so that its 0.06 s fit.
  for (int k = 0; at < kLength - 0.06; ++k) {
    Mix(s, Tone(0.06, Wave::Saw, Glide(2200, 900, 0.05), [](double t) { return Gate(t, 0.05, 0.004, 0.02); }),
        at, 0.3);
    // The steps shrink from 80 ms by 5 ms each and stop at 30 ms from k = 10 on, so the chirps
    // race. Without that floor the step would reach zero at k = 16 and turn negative.
    at += std::max(0.03, 0.08 - 0.005 * k);
  }
  Filter(s, Biquad::Kind::LowPass, 5000, 0.7);
  Mix(s, NoiseBurst(rng, kLength, Biquad::Kind::BandPass, 3000, 1.0,
                    [](double t) { return 0.2 * Gate(t, kLength, 0.05, 0.1); }));
  return OneOff(s, 0.75);
}

Samples Cash(Rng& rng) {
  Samples s = Silence(0.95);
  Mix(s, Thump(rng, 0.12, 260, 110, 0.02, 0.9, 2000), 0, 0.6);
  Mix(s,
      NoiseBurst(rng, 0.12, Biquad::Kind::LowPass, 1500, 0.7,
                 [](double t) { return Gate(t, 0.12, 0.01, 0.05); }),
      0.03, 0.25);
  Mix(s, Bell(2637, 0.8, 0.3, {1.0, 2.0, 2.76, 4.1}), 0.12, 0.5);
  Mix(s, Bell(3520, 0.7, 0.25, {1.0, 2.0, 2.76}), 0.14, 0.3);
  return OneOff(s, 0.85);
}

Samples Spin(Rng& rng) {
  // The 60 Hz whirr below completes 60 whole cycles in this second. A length that left part of a
  // cycle over would make the loop click.
  constexpr double kLength = 1.0;
  constexpr int kClicks = 20;  // 20 a second, a whole number in the loop
  Samples s = Silence(kLength);
  for (int k = 0; k < kClicks; ++k) {
    MixCircular(s,
                NoiseBurst(rng, 0.02, Biquad::Kind::BandPass, 2200, 2.0,
                           [](double t) { return Strike(t, 0.0003, 0.003); }),
                k * kLength / kClicks, 0.8);
    MixCircular(s, Tone(0.02, Wave::Sine, Constant(1100), [](double t) { return Strike(t, 0.0005, 0.004); }),
                k * kLength / kClicks, 0.3);
  }
  // The whirr of the reels, a whole number of cycles long.
  Layer(s, Tone(kLength, Wave::Triangle, Constant(60), Constant(0.15)));
  RemoveDc(s);
  return Looped(s, 0.7);
}

Samples StopSlot(Rng& rng) {
  Samples s = Silence(0.32);
  Mix(s, Thump(rng, 0.3, 160, 70, 0.04, 0.6, 1800));
  Mix(s, Click(rng, 1800, 0.03), 0.05, 0.4);
  return OneOff(s, 0.8);
}

Samples Sparkles(Rng& rng, double length, int count) {
  Samples s = Silence(length);
  for (int k = 0; k < count; ++k) {
    // The power crowds sparkles towards the start: a draw of 0.5 lands about a third of the way
    // in. Stopping 0.1 s early leaves room for a whole ping, and the gain fades towards the end.
    const double at = std::pow(rng.Uniform(), 1.6) * (length - 0.1);
    Mix(s, Ping(rng.Range(3000, 7000), 0.1, rng.Range(0.01, 0.03)), at,
        rng.Range(0.1, 0.3) * (1.0 - at / length));
  }
  return s;
}

Samples ParticulasCaja(Rng& rng) { return OneOff(Sparkles(rng, 1.0, 40), 0.7); }

Samples Pop(double from, double to) {
  return Tone(0.12, Wave::Sine, Glide(from, to, 0.06), [](double t) { return Strike(t, 0.002, 0.03); });
}

Samples SalirItemCaja(Rng& rng) {
  Samples s = Silence(0.75);
  Mix(s, Pop(220, 700), 0, 0.8);
  for (int n = 0; n < 4; ++n)
    Mix(s, Bell(Midi(79 + std::array{0, 5, 9, 12}[n]), 0.4, 0.12, {1.0, 2.0, 3.0}), 0.08 + 0.06 * n, 0.3);
  Mix(s, Sparkles(rng, 0.6, 10), 0.15, 0.6);
  return OneOff(s, 0.8);
}

Samples AparecerCaja(Rng& rng) {
  Samples s = Silence(0.85);
  // The whoosh lasts until 0.45 s and the thump lands at 0.43 s, so the movement runs straight
  // into the impact.
  Mix(s, Whoosh(rng, 0.45, 400, 2500), 0, 0.6);
  Mix(s, Thump(rng, 0.3, 120, 55, 0.06, 0.4, 900), 0.43, 0.9);
  Mix(s, Tone(0.2, Wave::Sine, Constant(330), [](double t) { return Strike(t, 0.001, 0.03); }), 0.43,
      0.25);  // the box's wood
  return OneOff(s, 0.85);
}

Samples Dilema() {
  constexpr double kLength = 1.6;
  Samples s = Silence(kLength);
  for (const double midi : {45.0, 57.0, 60.0, 63.0}) {
    // The vibrato takes the note number as its phase, which keeps the four voices apart, while the
    // tremolo is the same in all of them and makes the chord throb together.
    Samples voice = Tone(
        kLength, Wave::Saw,
        [=](double t) { return Midi(midi) * (1.0 + 0.003 * std::sin(kTwoPi * 5 * t + midi)); },
        [](double t) { return Gate(t, kLength, 0.35, 0.5) * (0.7 + 0.3 * std::sin(kTwoPi * 6 * t)); });
    Mix(s, voice, 0, 0.25);
  }
  Filter(s, Biquad::Kind::LowPass, 1500, 0.7);
  // A low heartbeat of doubt.
  for (const double at : {0.1, 0.35, 0.9, 1.15}) {
    Mix(s, Tone(0.3, Wave::Sine, Glide(75, 50, 0.1), [](double t) { return Strike(t, 0.003, 0.07); }), at,
        0.5);
  }
  return OneOff(s, 0.8);
}

Samples AbrirCaja(Rng& rng) {
  Samples s = Silence(1.05);
  // The hinge creaks: a rough buzz that the lid drags up in pitch.
  Samples creak = Tone(
      0.35, Wave::Saw, [](double t) { return 70 + 60 * t / 0.35 + 15 * std::sin(kTwoPi * 23 * t); },
      [](double t) { return Gate(t, 0.35, 0.03, 0.05); });
  Filter(creak, Biquad::Kind::BandPass, 1300, 2.5);
  Mix(s, creak, 0, 0.8);
  Mix(s, Pop(180, 600), 0.35, 0.8);
  Mix(s, Sparkles(rng, 0.65, 18), 0.4, 0.7);
  return OneOff(s, 0.8);
}

// A tune of about 20 seconds in C: twelve bars at 140 beats a minute over a pad, bass, a bell melody and
// light drums. Whatever rings past the end wraps into the start, so it loops cleanly.
Samples MenuMusic(Rng& rng) {
  constexpr double kBeat = 60.0 / 140.0;
  constexpr double kBar = 4 * kBeat;
  constexpr int kBars = 12;
  // 12 bars of 4 beats at 60/140 s come to about 20.57 s, a whole number of bars, so the rhythm
  // carries on across the repeat.
  Samples s = Silence(kBar * kBars);

  struct Chord {
    std::array<double, 3> pad;
    double bass;
  };
  const Chord c{{60, 64, 67}, 36}, g{{59, 62, 67}, 43}, am{{57, 60, 64}, 45}, f{{57, 60, 65}, 41};
  // One chord per bar. If kBars grew without new entries here, the rest of the array would be
  // zeros, that is, chords of note 0.
  const std::array<Chord, kBars> chords{c, g, am, f, c, g, f, g, am, f, c, g};

  struct Note {
    int bar;
    double beat, length, midi;
  };
  // Bars and beats count from 0, and beats and lengths are in quarter notes, so {0, 3.5, 0.5, 83}
  // is the last eighth of the first bar.
  const std::vector<Note> melody{
      {0, 0, 1, 76},     {0, 1, 1, 79},   {0, 2, 1.5, 84},   {0, 3.5, 0.5, 83}, {1, 0, 1, 86},
      {1, 1, 1, 83},     {1, 2, 2, 79},   {2, 0, 1, 81},     {2, 1, 1, 84},     {2, 2, 1, 88},
      {2, 3, 1, 86},     {3, 0, 1.5, 84}, {3, 1.5, 0.5, 81}, {3, 2, 2, 77},     {4, 0, 0.5, 79},
      {4, 0.5, 0.5, 81}, {4, 1, 1, 79},   {4, 2, 1, 76},     {4, 3, 1, 79},     {5, 0, 1, 83},
      {5, 1, 1, 86},     {5, 2, 1, 83},   {5, 3, 1, 79},     {6, 0, 1, 81},     {6, 1, 1, 84},
      {6, 2, 1, 89},     {6, 3, 0.5, 88}, {6, 3.5, 0.5, 86}, {7, 0, 2, 86},     {7, 2, 1, 83},
      {7, 3, 1, 79},     {8, 0, 1, 88},   {8, 1, 0.5, 86},   {8, 1.5, 0.5, 84}, {8, 2, 2, 81},
      {9, 0, 1, 77},     {9, 1, 1, 81},   {9, 2, 1, 84},     {9, 3, 1, 81},     {10, 0, 1, 79},
      {10, 1, 1, 76},    {10, 2, 1, 79},  {10, 3, 1, 84},    {11, 0, 1.5, 83},  {11, 1.5, 0.5, 81},
      {11, 2, 1, 79},    {11, 3, 1, 74},
  };

  for (int bar = 0; bar < kBars; ++bar) {
    const double start = bar * kBar;
    const Chord& chord = chords[static_cast<std::size_t>(bar)];
    // Pad: two slightly detuned saws per note, softened.
    for (const double midi : chord.pad) {
      for (const double detune : {0.997, 1.003}) {
        // Each pad runs 0.3 s into the next bar while it fades, so chords overlap without a gap,
        // and the last bar's pad wraps into the first. The two detuned saws beat about 1.6 times a
        // second at note 60.
        Samples pad = Tone(
            kBar + 0.3, Wave::Saw, Constant(Midi(midi) * detune),
            [](double t) { return Gate(t, kBar + 0.3, 0.25, 0.4); }, rng.Uniform());
        Filter(pad, Biquad::Kind::LowPass, 1100, 0.7);
        MixCircular(s, pad, start, 0.05);
      }
    }
    // Bass: root, root, octave, root on the eighths of each half bar.
    for (int eighth = 0; eighth < 8; ++eighth) {
      const double midi = chord.bass + (eighth % 4 == 2 ? 12 : 0);
      // 0.2 s is just under an eighth note, about 0.214 s, so the bass notes never overlap.
      Samples bass =
          Tone(0.2, Wave::Triangle, Constant(Midi(midi)), [](double t) { return Gate(t, 0.2, 0.005, 0.06); });
      Mix(bass,
          Tone(0.2, Wave::Sine, Constant(Midi(midi)), [](double t) { return Gate(t, 0.2, 0.005, 0.06); }));
      MixCircular(s, bass, start + eighth * kBeat / 2, 0.22);
    }
    // Arpeggio: the chord's notes an octave up in sixteenths, quietly.
    for (int sixteenth = 0; sixteenth < 16; ++sixteenth) {
      // Three notes cycle through 16 steps, so the pattern shifts against the beat and starts
      // again from the first note in each bar.
      const double midi = chord.pad[static_cast<std::size_t>(sixteenth % 3)] + 12;
      MixCircular(s, Bell(Midi(midi), 0.2, 0.05, {1.0, 2.0, 3.0}), start + sixteenth * kBeat / 4, 0.05);
    }
    // Drums: kick on one and three, snare on two and four, hats on the eighths.
    for (int beat = 0; beat < 4; ++beat) {
      const double at = start + beat * kBeat;
      if (beat % 2 == 0) {
        MixCircular(s, Thump(rng, 0.3, 120, 45, 0.08, 0.1, 1500), at, 0.35);
      } else {
        Samples snare = NoiseBurst(rng, 0.2, Biquad::Kind::BandPass, 2500, 0.6,
                                   [](double t) { return Strike(t, 0.001, 0.05); });
        Mix(snare,
            Tone(0.2, Wave::Sine, Constant(190), [](double t) { return 0.6 * Strike(t, 0.001, 0.04); }));
        MixCircular(s, snare, at, 0.16);
      }
    }
    for (int eighth = 0; eighth < 8; ++eighth) {
      MixCircular(s,
                  NoiseBurst(rng, 0.05, Biquad::Kind::HighPass, 8000, 0.7,
                             [](double t) { return Strike(t, 0.0005, 0.012); }),
                  start + eighth * kBeat / 2, eighth % 2 ? 0.05 : 0.08);
    }
  }
  for (const Note& note : melody) {
    const double length = note.length * kBeat;
    // Longer notes ring longer: a quarter decays at 0.55 s and a half note at 0.75 s. The extra
    // 0.4 s lets a note fade under the next one; the final note ends right at the loop's end, so
    // its ring wraps to the start.
    Samples bell = Bell(Midi(note.midi), length + 0.4, 0.35 + 0.2 * note.length, {1.0, 2.0, 3.01, 4.2});
    Mix(bell, Tone(length + 0.4, Wave::Triangle, Constant(Midi(note.midi)),
                   [=](double t) { return 0.5 * Gate(t, length + 0.4, 0.01, 0.4); }));
    MixCircular(s, bell, note.bar * kBar + note.beat * kBeat, 0.16);
  }
  RemoveDc(s);
  return Looped(s, 0.8);
}

// `name` is at once the clip's name, the file name without its extension and the source of its
// seed, so it must be unique in the table.
struct Recipe {
  const char* name;
  std::function<Samples(Rng&)> make;
};

// The order decides only when a clip is made: each recipe gets a generator of its own, so entries
// can be moved or added without changing the others' sound.
std::vector<Recipe> Recipes() {
  return {
      {"SfxGol", SfxGol},
      {"SfxPase1", [](Rng& r) { return SfxPase(r, 1.0); }},
      {"SfxPase2", [](Rng& r) { return SfxPase(r, 0.85); }},
      {"CartasFlip",
       [](Rng& r) {
         Samples s = Silence(0.22);
         Mix(s,
             NoiseBurst(r, 0.06, Biquad::Kind::BandPass, 3200, 1.2,
                        [](double t) { return Strike(t, 0.002, 0.012); }),
             0, 0.9);
         Mix(s,
             NoiseBurst(r, 0.08, Biquad::Kind::BandPass, 2400, 1.0,
                        [](double t) { return Strike(t, 0.004, 0.02); }),
             0.055, 0.6);
         Mix(s, Whoosh(r, 0.12, 1500, 5000), 0.0, 0.3);
         return OneOff(s, 0.8);
       }},
      {"HorseGallop", HorseGallop},
      {"HorseGallopStart", HorseGallopStart},
      {"Penalti", Penalti},
      {"Crowd1", [](Rng& r) { return Crowd(r, 1.0); }},
      {"GolFavor", GolFavor},
      {"CrowdInicio", CrowdInicio},
      {"GolContra", GolContra},
      {"Abucheo", Abucheo},
      {"PitidosDescanso",
       [](Rng& r) {
         return Whistles(r, {{0.0, 0.5}, {0.7, 0.75}}, 1.5);
       }},
      {"PitidosFinal",
       [](Rng& r) {
         return Whistles(r, {{0.0, 0.3}, {0.45, 0.3}, {0.9, 1.2}}, 2.15);
       }},
      {"PitidoFalta",
       [](Rng& r) {
         return Whistles(r, {{0.0, 0.45}}, 0.55);
       }},
      {"Uy", [](Rng& r) { return Uy(r, 1.3, kO, 0.35); }},
      {"Diana", Diana},
      {"AmbienteEntrenamiento", AmbienteEntrenamiento},
      {"Uy2", [](Rng& r) { return Uy(r, 1.35, kU, 0.55); }},
      {"Aplauso", Aplauso},
      {"Pelota1", [](Rng& r) { return Pelota(r, 1); }},
      {"Pelota2", [](Rng& r) { return Pelota(r, 2); }},
      {"Pelota3", [](Rng& r) { return Pelota(r, 3); }},
      {"Pelota4", [](Rng& r) { return Pelota(r, 4); }},
      {"Post", Post},
      {"Bebida", Bebida},
      {"Comprar", Comprar},
      {"Off", [](Rng&) { return Toggle(880, 587); }},
      {"On", [](Rng&) { return Toggle(587, 880); }},
      {"EnergiaUP3", [](Rng& r) { return Energy(r, true); }},
      {"EnergiaDown3", [](Rng& r) { return Energy(r, false); }},
      {"NoEnergy", [](Rng&) { return Buzz(150, 2, 0.14, 0.07); }},
      {"NoEnergy2", [](Rng&) { return NoEnergy2(); }},
      {"Select2", [](Rng&) { return Select2(); }},
      {"Boton", Boton},
      {"Alerta1", [](Rng&) { return Alerta1(); }},
      {"NextRound", NextRound},
      {"WinCup", WinCup},
      {"Acertar", [](Rng&) { return Acertar(); }},
      {"SubirNivel", SubirNivel},
      {"Coin2", [](Rng& r) { return Coins(r, 2, 0.4); }},
      {"Coin3", [](Rng& r) { return Coins(r, 4, 0.55); }},
      {"Points", [](Rng&) { return Points(); }},
      {"Fireworks", Fireworks},
      {"MysteryBox", MysteryBox},
      {"LogroDesbloqueado", LogroDesbloqueado},
      {"NuevoPatrocinador", NuevoPatrocinador},
      {"TiempoTic", TiempoTic},
      {"Rewind", Rewind},
      {"Cash", Cash},
      {"Spin", Spin},
      {"StopSlot", StopSlot},
      {"ParticulasCaja", ParticulasCaja},
      {"SalirItemCaja", SalirItemCaja},
      {"AparecerCaja", AparecerCaja},
      {"Dilema", [](Rng&) { return Dilema(); }},
      {"Crowd2", [](Rng& r) { return Crowd(r, 1.25); }},
      {"Select", Select},
      {"AbrirCaja", AbrirCaja},
      {"MenuMusic", MenuMusic},
  };
}

// A file that is missing or cannot be opened counts as different, so it gets written. Binary mode
// keeps line-ending conversion from altering the bytes on Windows.
bool SameBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // The extra parentheses round the first iterator keep the line from being parsed as a function
  // declaration.
  const std::vector<std::uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return old == bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  // A folder that already exists is not an error, so repeated runs pass.
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "cannot create %s: %s\n", folder.string().c_str(), error.message().c_str());
    return 1;
  }
  std::size_t written = 0;
  std::size_t total = 0;
  for (const Recipe& recipe : Recipes()) {
    Rng rng(SeedOf(recipe.name));
    const platform::AudioClip clip(recipe.name, 1, kRate, recipe.make(rng));
    // Encoded in memory first, so the comparison covers header and samples exactly as they would
    // be stored.
    const std::vector<std::uint8_t> bytes = platform::WriteWav(clip, platform::WavFormat::Pcm16);
    const std::filesystem::path path = folder / (std::string(recipe.name) + ".wav");
    // Counted before the skip, so the total covers unchanged clips as well as written ones.
    total += bytes.size();
    if (SameBytes(path, bytes)) continue;
    // Stops at the first failure; files written earlier in the run stay, and the next run skips
    // those that still match.
    if (!platform::WriteWavFile(path, clip, platform::WavFormat::Pcm16)) {
      std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
      return 1;
    }
    ++written;
  }
  std::printf("sound clips: %zu written, %zu bytes in all\n", written, total);
  return 0;
}
