/*
 * Connects the platform's audio code to the engine's seams: installAudioBackends hands the engine
 * one OpenAL, music, device and Ogg back end, each kept for the process. Ogg files open through
 * oggOpen and are wrapped in a stream that owns the decoder and closes it when destroyed. Failures
 * to open or read go through logOnce. LinuxAudioDevice forwards each call to a free function of
 * the device or session files.
 */
#include "platform/linux/audio/AudioBackends.h"

#include <mutex>
#include <set>
#include <string>

#include "platform/linux/audio/AudioDevice.h"
#include "platform/linux/audio/AudioSession.h"
#include "platform/linux/audio/OggStream.h"
#include "runtime/Natives.h"

namespace ovix_platform {

void logOnce(const std::string& line) {
  // Kept for the process: the loader thread may still log while the program exits.
  static auto* lock = new std::mutex;
  static auto* logged = new std::set<std::string>;
  std::lock_guard<std::mutex> hold(*lock);
  // insert reports false for a line already logged, so a file named by several objects is logged
  // once; the set grows by one entry per distinct line.
  if (logged->insert(line).second) nativeLog(line);
}

namespace {

class VorbisFileStream final : public OggBackend::Stream {
 public:
  VorbisFileStream(OggStream* stream, const OggFacts& facts, std::string path)
      : stream_(stream), path_(std::move(path)) {
    // The base fields come from the facts that oggOpen filled.
    channels = facts.channels;
    sampleRate = facts.sampleRate;
    frames = facts.frames;
  }
  ~VorbisFileStream() override { oggClose(stream_); }
  int64_t read(int16_t* out, int64_t maxSamples) override {
    int64_t got = oggRead(stream_, out, maxSamples);
    // A negative count means damaged data; the reason is the stream's last error, logged once per
    // path and reason.
    if (got < 0) logOnce(path_ + ": " + oggError(stream_));
    return got;
  }

 private:
  OggStream* stream_;
  std::string path_;
};

}  // namespace

std::unique_ptr<OggBackend::Stream> VorbisFileBackend::open(const std::string& path) {
  OggFacts facts;
  std::string error;
  OggStream* stream = oggOpen(path, facts, &error);
  // The sound stays silent, as the phone's would; the log says which file and why.
  if (!stream) {
    logOnce(path + ": " + error);
    return nullptr;
  }
  return std::make_unique<VorbisFileStream>(stream, facts, path);
}

bool LinuxAudioDevice::open(bool loopbackOnly) { return audioDeviceOpen(loopbackOnly); }
void LinuxAudioDevice::attachThread() { audioDeviceAttachThread(); }
void LinuxAudioDevice::suspend() { audioDeviceSuspend(); }
void LinuxAudioDevice::resume() { audioDeviceResume(); }
// Each call renders kLoopbackFramesPerTick sample frames (44100 / 30 = 1470) and drops them. It
// yields nothing unless the device is the loopback one and not paused.
void LinuxAudioDevice::frame() { audioDeviceRender(kLoopbackFramesPerTick); }
void LinuxAudioDevice::close() { audioDeviceClose(); }
bool LinuxAudioDevice::otherAudioPlaying() { return audioSessionOtherAudioHint(); }
void LinuxAudioDevice::setInterruptionListener(void (*listener)(bool began)) {
  setAudioSessionInterruptionListener(listener);
}

void installAudioBackends() {
  // Kept for the process, like the device and the mixer they drive.
  static LinuxAudioDevice* device = new LinuxAudioDevice();
  static VorbisFileBackend* ogg = new VorbisFileBackend();
  setALBackend(&openALBackend());
  setMusicBackend(&sdlMusicBackend());
  setAudioDeviceBackend(device);
  setOggBackend(ogg);
}

}  // namespace ovix_platform
