// The demo bundle's sound effects and music track: generated tones, encoded as Ogg
// Vorbis.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "tools/bundle/OggVorbis.h"
#include "tools/bundlegen/DemoBundle.h"

namespace ovix_bundlegen {
namespace {

// Every sound uses this one sample rate, both for its frame count and when it is encoded.
constexpr int kRate = 22050;

// A mono sweep from f0 to f1 Hz with an exponential decay over `seconds`.
std::vector<int16_t> sweep(double f0, double f1, double seconds, double decay, double noise) {
  // The count is truncated, so a 0.05-second click at 22050 frames per second gets 1102 frames,
  // not 1102.5.
  const int frames = static_cast<int>(seconds * kRate);
  std::vector<int16_t> out(static_cast<size_t>(frames));
  double phase = 0;
  uint32_t seed = 0x1234567u;
  for (int i = 0; i < frames; ++i) {
    // t runs from 0 to just under 1 whatever the length, so the pitch glides evenly from f0 to f1
    // and the volume falls to about exp(-decay) by the end.
    double t = static_cast<double>(i) / frames;
    // Adding each frame's step to the phase keeps the wave continuous while its frequency changes,
    // which computing sin(f * t) directly would not.
    phase += 2 * std::numbers::pi * (f0 + (f1 - f0) * t) / kRate;
    // A fixed seed gives the same noise on every run. The top 24 bits are scaled to [0, 1) and
    // then mapped to [-1, 1).
    seed = seed * 1664525u + 1013904223u;
    double n = (static_cast<double>(seed >> 8) / (1 << 24)) * 2 - 1;
    // The sine and noise weights sum to 1, so the 0.6 gain keeps |v| at most 0.6, well inside
    // int16 range.
    double v = ((1 - noise) * std::sin(phase) + noise * n) * std::exp(-decay * t) * 0.6;
    out[static_cast<size_t>(i)] = static_cast<int16_t>(std::lround(v * 32767));
  }
  return out;
}

// Eight bars of a slow two-voice tune, stereo, looping cleanly (it ends where it began).
std::vector<int16_t> tune() {
  const double melody[] = {261.63, 329.63, 392.00, 329.63, 293.66, 349.23, 440.00, 349.23,
                           261.63, 329.63, 392.00, 523.25, 493.88, 392.00, 293.66, 261.63};
  const double bass[] = {130.81, 130.81, 174.61, 174.61, 130.81, 196.00, 174.61, 130.81};
  // Each note lasts half a second, so the 16 melody notes make 8 seconds. Each bass note, taken at
  // n / 2, spans two melody notes.
  const int noteFrames = kRate / 2;
  std::vector<int16_t> out;
  out.reserve(std::size(melody) * noteFrames * 2);
  for (size_t n = 0; n < std::size(melody); ++n) {
    for (int i = 0; i < noteFrames; ++i) {
      double t = static_cast<double>(i) / kRate;
      // The envelope rises over the first 400 frames, then decays to about exp(-1.25), roughly
      // 0.29, by the note's end.
      double env = std::min(1.0, i / 400.0) * std::exp(-2.5 * t);
      double m = std::sin(2 * std::numbers::pi * melody[n] * t) * env * 0.35;
      double b = std::sin(2 * std::numbers::pi * bass[n / 2] * t) * 0.2;
      // Frames are interleaved left then right. The left channel leans to the bass, the right to
      // the melody. The peak is 0.7 * 0.35 + 0.2 = 0.445.
      out.push_back(static_cast<int16_t>(std::lround((0.7 * m + b) * 32767)));
      out.push_back(static_cast<int16_t>(std::lround((m + 0.7 * b) * 32767)));
    }
  }
  return out;
}

void write(Content& content, const std::string& name, const std::vector<int16_t>& samples,
           int channels) {
  std::vector<uint8_t> bytes = ovix_bundle::encodeOggVorbis(samples, channels, kRate);
  // An empty result counts as a failure and stops generation, naming the sound.
  if (bytes.empty()) throw std::runtime_error("the encoder refused " + name);
  writeBundleFile(content, name, bytes);
}

void add(Content& content, const std::string& name, const std::vector<int16_t>& samples,
         int channels) {
  write(content, name, samples, channels);
  content.addName(name);
}

void addMenuMusic(Content& content) {
  for (const PinnedName& p : kPinnedNames) {
    // Only the menu music's pinned entry is written, under its pinned file and index rather than
    // an appended name.
    if (p.index != kMenuMusicName) continue;
    write(content, p.file, tune(), 2);
    content.setPinnedName(p.index, p.file);
  }
}

}  // namespace

void addSounds(Content& content) {
  addMenuMusic(content);
  // The arguments are start and end pitch in Hz, length in seconds, decay rate and noise share.
  add(content, "sounds/click.ogg", sweep(1800, 1200, 0.05, 6, 0.0), 1);
  add(content, "sounds/hit.ogg", sweep(220, 80, 0.25, 5, 0.5), 1);
  add(content, "sounds/blast.ogg", sweep(120, 40, 0.8, 4, 0.85), 1);
  add(content, "sounds/chime.ogg", sweep(880, 880, 0.6, 3, 0.0), 1);
  // The interface's four clicks differ in pitch, so that their turns can be heard.
  add(content, "sounds/click-1.ogg", sweep(1500, 1000, 0.05, 6, 0.0), 1);
  add(content, "sounds/click-2.ogg", sweep(2100, 1500, 0.05, 6, 0.0), 1);
  add(content, "sounds/click-3.ogg", sweep(1200, 800, 0.05, 6, 0.0), 1);
  add(content, "sounds/spin.ogg", sweep(300, 600, 0.5, 0.5, 0.3), 1);
  add(content, "sounds/stop.ogg", sweep(500, 300, 0.12, 8, 0.2), 1);
}

}  // namespace ovix_bundlegen
