#include "platform/linux/audio/AudioBackends.h"

#include "platform/linux/audio/AudioDevice.h"
#include "platform/linux/audio/AudioSession.h"
#include "platform/linux/audio/OggStream.h"

namespace ovix_platform {
namespace {

class VorbisFileStream final : public OggBackend::Stream {
 public:
  VorbisFileStream(OggStream* stream, const OggFacts& facts) : stream_(stream) {
    channels = facts.channels;
    sampleRate = facts.sampleRate;
    frames = facts.frames;
  }
  ~VorbisFileStream() override { oggClose(stream_); }
  int64_t read(int16_t* out, int64_t maxSamples) override {
    return oggRead(stream_, out, maxSamples);
  }

 private:
  OggStream* stream_;
};

}  // namespace

std::unique_ptr<OggBackend::Stream> VorbisFileBackend::open(const std::string& path) {
  OggFacts facts;
  OggStream* stream = oggOpen(path, facts);
  if (!stream) return nullptr;
  return std::make_unique<VorbisFileStream>(stream, facts);
}

bool LinuxAudioDevice::open(bool loopbackOnly) { return audioDeviceOpen(loopbackOnly); }
void LinuxAudioDevice::attachThread() { audioDeviceAttachThread(); }
void LinuxAudioDevice::suspend() { audioDeviceSuspend(); }
void LinuxAudioDevice::resume() { audioDeviceResume(); }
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
