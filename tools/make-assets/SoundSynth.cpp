/*
 * Synthesises the game's short sound effects from code alone. Each public function allocates a
 * silent buffer of fixed length, mixes bells, gliding tones and filtered noise bursts into it at
 * chosen start times, and passes it through normalised(). The helpers add to what is already
 * there, so layers can overlap and the gains only set the balance between them. Noise seeds are
 * constants, so the same build repeats the same samples.
 */
#include "SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vomp::makeassets {

namespace {
constexpr float kTwoPi = 6.28318530718f;

std::vector<float> silence(float seconds) {
  return std::vector<float>(static_cast<size_t>(seconds * kSampleRate), 0.0f);
}

float timeOf(size_t i) {
  return static_cast<float>(i) / kSampleRate;
}

// Attack then exponential decay; zero before `start`.
float envelope(float t, float start, float attack, float decay) {
  t -= start;
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  // One decay time after the attack the level is down to 37 percent, after two to 14.
  return std::exp(-(t - attack) / decay);
}

// Xorshift generator. The seed must not be 0, because shifts and xors would then keep the state at
// 0 for good.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed) {}
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The low 24 bits divided by 2^23 give 0 to just under 2, so the result lies from -1 to just
    // under 1.
    return static_cast<float>(state_ & 0xFFFFFF) / static_cast<float>(0x800000) - 1.0f;
  }

 private:
  uint32_t state_;
};

// Band-pass biquad (constant peak gain); the centre may move between samples.
class BandPass {
 public:
  float process(float x, float freq, float q) {
    // Coefficients are worked out again for every sample so the centre can sweep, while the four
    // stored values carry on. Keep q above 0 and freq below half the sample rate. The x1 term is
    // absent because its coefficient is zero in this filter.
    float w = kTwoPi * freq / kSampleRate;
    float alpha = std::sin(w) / (2 * q), cs = std::cos(w);
    float a0 = 1 + alpha;
    float b0 = alpha / a0, b2 = -alpha / a0, a1 = -2 * cs / a0, a2 = (1 - alpha) / a0;
    float y = b0 * x + b2 * x2_ - a1 * y1_ - a2 * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A struck bell-like note: a few inharmonic partials, each with its own decay.
void addBell(std::vector<float>& out, float start, float freq, float gain, float decay) {
  static const float kRatio[] = {1.0f, 2.0f, 2.76f, 5.4f};
  static const float kLevel[] = {1.0f, 0.35f, 0.25f, 0.08f};
  for (size_t i = 0; i < out.size(); ++i) {
    float t = timeOf(i), local = t - start;
    if (local < 0) continue;
    float v = 0;
    // Higher partials die sooner: a decay of 0.35 becomes 0.35, 0.175, 0.117 and 0.0875. A bell
    // has no end of its own and rings until the buffer stops.
    for (int k = 0; k < 4; ++k)
      v += kLevel[k] * std::sin(kTwoPi * freq * kRatio[k] * local) *
           envelope(t, start, 0.004f, decay / (1.0f + static_cast<float>(k)));
    out[i] += gain * v;
  }
}

// Phase-accumulated tone whose frequency glides from f0 to f1 over [start, start + length].
void addGlide(std::vector<float>& out, float start, float length, float f0, float f1, float gain,
              bool hollow) {
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = timeOf(i) - start;
    if (t < 0 || t > length) continue;
    float u = t / length;
    // Equal times give equal pitch ratios: 220 to 660 passes 381 halfway, not 440. Both
    // frequencies must be above 0.
    float f = f0 * std::pow(f1 / f0, u);
    // Adding up the phase keeps the wave continuous; computing it as frequency times time would
    // bend the pitch while f changes.
    phase += kTwoPi * f / kSampleRate;
    float v = std::sin(phase);
    // Odd harmonics give a reedy, horn-like colour.
    if (hollow) v += 0.3f * std::sin(3 * phase) + 0.12f * std::sin(5 * phase);
    // Ramps of 8 ms in and 40 ms out keep both ends from clicking.
    float env = std::min(1.0f, t / 0.008f) * std::min(1.0f, (length - t) / 0.04f);
    out[i] += gain * v * env;
  }
}

// A burst of band-passed noise: cards, swishes and ticks.
void addNoiseBurst(std::vector<float>& out, uint32_t seed, float start, float attack, float decay,
                   float f0, float f1, float q, float gain) {
  Noise noise(seed);
  BandPass filter;
  // After six decay times the envelope is at about 0.25 percent, so cutting the burst there is not
  // heard.
  float length = attack + decay * 6;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = timeOf(i) - start;
    if (t < 0 || t > length) continue;
    float f = f0 + (f1 - f0) * std::min(1.0f, t / length);
    out[i] += gain * filter.process(noise.next(), f, q) * envelope(t, 0, attack, decay);
  }
}

std::vector<float> normalised(std::vector<float> v, float peak = 0.8f) {
  float m = 0;
  for (float s : v) m = std::max(m, std::fabs(s));
  // A silent buffer is left alone, which avoids dividing by zero.
  if (m > 0)
    for (float& s : v) s *= peak / m;
  // A few milliseconds of fade at the end, so no sound stops on a click.
  size_t fade = std::min(v.size(), static_cast<size_t>(kSampleRate / 200));
  // Counts back from the end: the last sample is multiplied by 0 and earlier ones by steadily
  // more, over 5 ms or the whole sound if shorter.
  for (size_t i = 0; i < fade; ++i) v[v.size() - 1 - i] *= static_cast<float>(i) / fade;
  return v;
}
}  // namespace

std::vector<float> synthStepChime() {
  auto v = silence(0.6f);
  addBell(v, 0.0f, 1046.5f, 0.5f, 0.35f);
  // The second note is about a fifth higher (1568 / 1046.5 is 1.5) and starts while the first
  // still rings.
  addBell(v, 0.12f, 1568.0f, 0.45f, 0.4f);
  return normalised(v, 0.7f);
}

std::vector<float> synthVomp() {
  auto v = silence(0.36f);
  addGlide(v, 0.0f, 0.12f, 392.0f, 415.0f, 0.6f, true);
  // Starts 0.01 s after the first tone ends, so two separate notes are heard.
  addGlide(v, 0.13f, 0.2f, 523.0f, 554.0f, 0.7f, true);
  return normalised(v);
}

std::vector<float> synthFold() {
  auto v = silence(0.34f);
  addGlide(v, 0.0f, 0.32f, 494.0f, 300.0f, 0.6f, false);
  // Fading as it falls: a step back, not an alarm.
  for (size_t i = 0; i < v.size(); ++i) v[i] *= std::exp(-timeOf(i) / 0.14f);
  return normalised(v, 0.6f);
}

std::vector<float> synthGame() {
  auto v = silence(0.16f);
  addGlide(v, 0.0f, 0.14f, 880.0f, 660.0f, 0.6f, false);
  addBell(v, 0.0f, 1320.0f, 0.15f, 0.05f);
  return normalised(v, 0.6f);
}

std::vector<float> synthHelicopter() {
  auto v = silence(0.7f);
  // The noise has its own buffer so that the chop below shapes it alone and not the tone added
  // afterwards.
  std::vector<float> rotor = silence(0.7f);
  addNoiseBurst(rotor, 11, 0.0f, 0.05f, 0.6f, 300.0f, 900.0f, 0.8f, 1.0f);
  for (size_t i = 0; i < v.size(); ++i) {
    float t = timeOf(i);
    // Rotor chop speeding up from 10 to 18 beats a second.
    float chop = 0.5f + 0.5f * std::sin(kTwoPi * (10.0f * t + 4.0f * t * t));
    // Cubing narrows the pulses: a chop of 0.5 passes only 0.125, while 1 stays 1.
    v[i] += rotor[i] * chop * chop * chop;
  }
  addGlide(v, 0.0f, 0.65f, 220.0f, 660.0f, 0.06f, true);
  return normalised(v);
}

std::vector<float> synthCardsToTable() {
  auto v = silence(0.2f);
  addNoiseBurst(v, 23, 0.0f, 0.003f, 0.025f, 2600.0f, 1800.0f, 0.9f, 1.0f);
  addGlide(v, 0.0f, 0.06f, 150.0f, 90.0f, 0.35f, false);
  return normalised(v);
}

std::vector<float> synthCardsToWinner() {
  auto v = silence(0.38f);
  // The slow attack makes a rising swish: it is loudest at 0.12 s of a 0.42 s sweep, when the
  // centre has reached 1700 Hz.
  addNoiseBurst(v, 37, 0.0f, 0.12f, 0.05f, 700.0f, 4200.0f, 1.2f, 1.0f);
  return normalised(v, 0.7f);
}

std::vector<float> synthChips() {
  auto v = silence(0.45f);
  const float starts[] = {0.0f, 0.07f, 0.15f, 0.2f};
  const float pitch[] = {3100.0f, 3500.0f, 2900.0f, 3300.0f};
  for (int k = 0; k < 4; ++k) {
    addBell(v, starts[k], pitch[k], k == 3 ? 0.25f : 0.4f, 0.05f);
    // A different seed per chip keeps the four clicks from being copies of one another.
    addNoiseBurst(v, 50 + static_cast<uint32_t>(k), starts[k], 0.001f, 0.006f, 5000.0f, 5000.0f,
                  1.5f, 0.6f);
  }
  return normalised(v);
}

std::vector<float> synthDeal() {
  auto v = silence(0.4f);
  // Bursts start 0.08 s apart and last 0.112 s, so each runs slightly into the next; every second
  // one is softer.
  for (int k = 0; k < 4; ++k)
    addNoiseBurst(v, 70 + static_cast<uint32_t>(k), 0.08f * static_cast<float>(k), 0.004f, 0.018f,
                  3200.0f, 2200.0f, 0.8f, k % 2 == 0 ? 1.0f : 0.85f);
  return normalised(v, 0.7f);
}

}  // namespace vomp::makeassets
