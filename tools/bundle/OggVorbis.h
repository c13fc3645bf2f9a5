// Ogg Vorbis sounds for the bundle and the tests: generated tones encoded with libvorbis.
#pragma once

#include <cstdint>
#include <vector>

namespace ovix_bundle {

// `frames` frames of a sine tone in every channel (interleaved 16-bit); `amplitude` 0..1.
std::vector<int16_t> toneSamples(int channels, int sampleRate, int frames, double frequency,
                                 double amplitude);
// The interleaved samples as an Ogg Vorbis file (quality 0.4 VBR); empty when the encoder
// refuses the format.
std::vector<uint8_t> encodeOggVorbis(const std::vector<int16_t>& interleaved, int channels,
                                     int sampleRate);

}  // namespace ovix_bundle
