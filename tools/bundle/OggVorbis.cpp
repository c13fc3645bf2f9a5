/*
 * Produces test tones and encodes interleaved 16-bit samples to Ogg Vorbis with libvorbis and
 * libogg. encodeOggVorbis sets up the encoder state and emits the three Vorbis header packets on
 * their own pages. It then feeds the samples in chunks of up to 1024 frames and drains each
 * finished block into packets and pages. A zero-length write signals the end of input. The encoder
 * objects are cleared in reverse order of setup before returning.
 */
#include "tools/bundle/OggVorbis.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace ovix_bundle {

std::vector<int16_t> toneSamples(int channels, int sampleRate, int frames, double frequency,
                                 double amplitude) {
  std::vector<int16_t> out;
  if (channels <= 0 || sampleRate <= 0 || frames <= 0) return out;
  out.reserve(static_cast<size_t>(frames) * channels);
  for (int i = 0; i < frames; ++i) {
    double v = std::sin(2.0 * std::numbers::pi * frequency * i / sampleRate) * amplitude;
    // Scaled to the 16-bit range: amplitude 1 gives peaks of ±32767. The same sample is copied
    // into every channel of the frame.
    auto s = static_cast<int16_t>(std::lround(v * 32767.0));
    for (int c = 0; c < channels; ++c) out.push_back(s);
  }
  return out;
}

namespace {

void appendPage(std::vector<uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<uint8_t> encodeOggVorbis(const std::vector<int16_t>& interleaved, int channels,
                                     int sampleRate) {
  std::vector<uint8_t> out;
  if (channels <= 0 || sampleRate <= 0) return out;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, sampleRate, 0.4f) != 0) {
    vorbis_info_clear(&info);
    return out;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  // The stream serial number is a fixed constant rather than a random one.
  ogg_stream_init(&stream, 0x5eed);

  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

  const size_t frames = interleaved.size() / static_cast<size_t>(channels);
  const size_t chunk = 1024;
  bool ended = false;
  for (size_t at = 0; !ended;) {
    // n is the number of frames left, capped at 1024. It becomes 0 once all input is consumed, and
    // that zero write tells the encoder the stream has ended.
    size_t n = frames - at < chunk ? frames - at : chunk;
    if (n == 0) {
      vorbis_analysis_wrote(&dsp, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i) {
        for (int c = 0; c < channels; ++c) {
          // Dividing by 32768 maps −32768..32767 into −1 up to just below 1, the float range that
          // libvorbis analyses.
          buffer[c][i] = interleaved[(at + i) * channels + c] / 32768.0f;
        }
      }
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
      at += n;
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          appendPage(out, page);
          if (ogg_page_eos(&page)) ended = true;
        }
      }
    }
    // After the end-of-input write, the loop stops even if no page has carried the end-of-stream
    // flag yet; the final flush below emits whatever remains.
    if (n == 0) ended = true;
  }
  while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

}  // namespace ovix_bundle
