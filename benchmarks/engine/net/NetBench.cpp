// Messages through the reliable connection, frames back to back, beside the same
// payloads sent as plain datagrams through the same socket natives; and a mixed message
// written and read through the packet buffer beside a memcpy-and-byte-swap codec on a
// byte vector. Each pair runs in the same iteration; "ours/<peer>" is our time over the
// peer's, so its inverse is the ratio of the message rates.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "benchmarks/support/BenchMain.h"
#include "engine/net/DatagramSocket.h"
#include "engine/net/PacketBuffer.h"
#include "engine/net/SocketAddress.h"
#include "runtime/String.h"
#include "tests/support/net/NetTestSupport.h"
#include "tests/support/net/PairSession.h"

namespace {

// Each side of a pair handles this many messages per iteration, so items processed count twice
// this per iteration.
constexpr int kMessages = 1000;

// Short payloads of 0 to 63 bytes, like the battle's turn messages.
std::vector<ovix_PacketBuffer__ref> payloads() {
  // The fixed seed gives every run the same lengths and bytes; random() % 64 keeps each payload
  // between 0 and 63 bytes.
  std::mt19937 random(11);
  std::vector<ovix_PacketBuffer__ref> all;
  for (int i = 0; i < kMessages; ++i) {
    const jint n = static_cast<jint>(random() % 64);
    ovix_PacketBuffer__ref b = make<ovix_PacketBuffer>(n);
    for (jint k = 0; k < n; ++k) b->put(static_cast<jint>(random()));
    // After the flip, remaining() is the payload length n, which both the connection's size check
    // and the datagram length check read.
    b->flip();
    all.push_back(b);
  }
  return all;
}

void BM_ConnectionMessagesVsPlainDatagrams(benchmark::State& state) {
  // Both sides send the same buffers, one message list shared across all iterations.
  const std::vector<ovix_PacketBuffer__ref> messages = payloads();
  ovix_test::SessionPair pair;
  pair.start();
  ovix_net_Connection& out = *pair.a.connection;
  ovix_net_Peer& in = *pair.b.peer;

  ovix_net_DatagramSocket__ref from = make<ovix_net_DatagramSocket>();
  ovix_net_DatagramSocket__ref to = make<ovix_net_DatagramSocket>();
  const ovix_net_SocketAddress__ref loopback =
      make<ovix_net_SocketAddress>(ovix_net_SocketAddress::kLoopback, 0);
  from->open(loopback, false, false);
  to->open(loopback, false, false);
  const ovix_net_SocketAddress__ref target =
      make<ovix_net_SocketAddress>(ovix_net_SocketAddress::kLoopback, to->getPort());
  ovix_PacketBuffer__ref room = make<ovix_PacketBuffer>(256);

  long frames = 0;
  bool stalled = false, lost = false;
  ovix_bench::runPair(
      state, "datagram",
      [&] {
        int sent = 0, received = 0;
        // The guard caps a batch at 100000 frames, so a connection that stops delivering ends the
        // loop and sets stalled instead of spinning forever.
        for (int guard = 0; received < kMessages && guard < 100000; ++guard) {
          // Sends as many messages as fit before the frame: each costs its payload plus 2 bytes
          // over pendingBytes, and it waits once the total would pass 2036. For example, with 2000
          // bytes pending, a 40-byte payload gives 2042 and waits for the next frame.
          while (sent < kMessages && out.pendingBytes + 2 + messages[sent]->remaining() <= 2036) {
            out.sendMessage(ovix_test::PairSession::kGameData, messages[sent++]);
          }
          // Each frame may move queued messages from one end to the other; frames counts them over
          // all iterations, and dividing by the iteration count gives the frames_per_1000 counter.
          ovix_test::runFrame();
          ++frames;
          while (in.takeMessage()) ++received;
        }
        stalled |= received < kMessages;
      },
      [&] {
        for (int i = 0; i < kMessages; ++i) {
          // One datagram at a time: each is sent and waited for before the next, so the datagram
          // side is measured as send-and-receive round trips on loopback.
          from->send(messages[i], target);
          // Clearing makes position() start at zero, so after a receive it equals the received
          // length.
          room->clear();
          bool got = false;
          // Up to 20 tries, each after waiting on the descriptor for readability, before the
          // datagram is taken as lost.
          for (int wait = 0; !got && wait < 20; ++wait) {
            got = static_cast<bool>(to->receive(room));
            if (!got) ovix_test::waitReadable(to->descriptor, 100);
          }
          // A datagram counts as lost when no try received it or its length differs from the
          // payload's.
          lost |= !got || room->position() != messages[i]->remaining();
        }
      });
  if (stalled) state.SkipWithError("the connection stalled");
  if (lost) state.SkipWithError("a plain datagram was lost or cut");
  state.counters["frames_per_1000"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * kMessages * 2);
}
BENCHMARK(BM_ConnectionMessagesVsPlainDatagrams)->Unit(benchmark::kMicrosecond);

// The peer codec: big-endian fields by byte swap and memcpy into a growing vector, the
// texts as UTF-8 held in std::string.
struct SwapCodec {
  // Grows by each put and must be cleared together with at before a new message.
  std::vector<uint8_t> bytes;
  // Read cursor into bytes; every get and getText moves it past what it read, so reads must mirror
  // the order and types of the puts.
  size_t at = 0;

  template <class T>
  void put(T v) {
    // Only 2, 4 and 8-byte values are byte-reversed; one-byte values go in as they are.
    if constexpr (sizeof(T) == 2) v = static_cast<T>(__builtin_bswap16(static_cast<uint16_t>(v)));
    if constexpr (sizeof(T) == 4) v = static_cast<T>(__builtin_bswap32(static_cast<uint32_t>(v)));
    if constexpr (sizeof(T) == 8) v = static_cast<T>(__builtin_bswap64(static_cast<uint64_t>(v)));
    const size_t n = bytes.size();
    // Grows the vector first, then copies the bytes with memcpy, so nothing is written through a
    // cast pointer into the byte array.
    bytes.resize(n + sizeof(T));
    std::memcpy(bytes.data() + n, &v, sizeof(T));
  }
  template <class T>
  T get() {
    T v;
    std::memcpy(&v, bytes.data() + at, sizeof(T));
    at += sizeof(T);
    if constexpr (sizeof(T) == 2) v = static_cast<T>(__builtin_bswap16(static_cast<uint16_t>(v)));
    if constexpr (sizeof(T) == 4) v = static_cast<T>(__builtin_bswap32(static_cast<uint32_t>(v)));
    if constexpr (sizeof(T) == 8) v = static_cast<T>(__builtin_bswap64(static_cast<uint64_t>(v)));
    return v;
  }
  void putText(const std::string& s, bool shortForm) {
    // The short form writes a one-byte length and the long form a two-byte one; the text bytes
    // follow unterminated.
    if (shortForm) put<uint8_t>(static_cast<uint8_t>(s.size()));
    else put<uint16_t>(static_cast<uint16_t>(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
  std::string getText(bool shortForm) {
    const size_t n = shortForm ? get<uint8_t>() : get<uint16_t>();
    std::string s(reinterpret_cast<const char*>(bytes.data() + at), n);
    at += n;
    return s;
  }
};

void BM_PacketBufferMixedMessageVsSwapCodec(benchmark::State& state) {
  const java_lang_String__ref name = jstr(u"Joueur d\u00E9j\u00E0 pr\u00EAt 7");
  const java_lang_String__ref tag = jstr(u"versus-board-3");
  // The same characters as name, written in UTF-8, so the codec carries the same text the buffer's
  // string puts carry.
  const std::string nameUtf8 = "Joueur d\xC3\xA9j\xC3\xA0 pr\xC3\xAAt 7";
  const std::string tagBytes = "versus-board-3";
  byte__array__ref blob = newByteArray(16);
  const std::vector<uint8_t> blobBytes(16, 0);
  ovix_PacketBuffer__ref b = make<ovix_PacketBuffer>(256);
  SwapCodec codec;
  // Running sums over all iterations; the end check requires that both codecs read back the same
  // values.
  jlong ours = 0, theirs = 0;

  ovix_bench::runPair(
      state, "swapcodec",
      [&] {
        for (int i = 0; i < kMessages; ++i) {
          b->clear();
          b->put(i);
          b->putShort(i);
          b->putInt(i * 7);
          // Shifting by 33 puts i above the low 32 bits, so only a full 64-bit round trip returns
          // it; i below 1000 cannot overflow.
          b->putLong(static_cast<jlong>(i) << 33);
          b->putUTF(name);
          b->putShortString(tag);
          b->putByteArray(blob);
          b->flip();
          ours += b->get() + b->getShort() + b->getInt() + b->getLong();
          // Each text that reads back equal adds 1, matching the peer's two comparisons.
          ours += b->getUTF()->equals(name) + b->getShortString()->equals(tag);
          ours += b->getByteArray()->length;
        }
      },
      [&] {
        for (int i = 0; i < kMessages; ++i) {
          codec.bytes.clear();
          codec.at = 0;
          // i is narrowed to int8_t and int16_t; for example, 200 becomes -56 as a byte. Since the
          // sums are compared, the buffer's byte and short round trips must yield the same
          // narrowed values.
          codec.put<int8_t>(static_cast<int8_t>(i));
          codec.put<int16_t>(static_cast<int16_t>(i));
          codec.put<int32_t>(i * 7);
          codec.put<int64_t>(static_cast<int64_t>(i) << 33);
          codec.putText(nameUtf8, false);
          codec.putText(tagBytes, true);
          // A two-byte count before the 16 bytes, which the read side uses to know how many to
          // copy.
          codec.put<uint16_t>(16);
          codec.bytes.insert(codec.bytes.end(), blobBytes.begin(), blobBytes.end());
          theirs += codec.get<int8_t>() + codec.get<int16_t>() + codec.get<int32_t>() +
                    codec.get<int64_t>();
          theirs += (codec.getText(false) == nameUtf8) + (codec.getText(true) == tagBytes);
          const size_t n = codec.get<uint16_t>();
          // The peer copies the bytes out into a fresh vector each message and adds its size, 16,
          // just as the buffer side adds the array's length.
          std::vector<uint8_t> copy(codec.bytes.begin() + static_cast<long>(codec.at),
                                    codec.bytes.begin() + static_cast<long>(codec.at + n));
          codec.at += n;
          theirs += static_cast<jlong>(copy.size());
        }
      });
  // Both codecs read back what they wrote, so their sums agree.
  if (ours != theirs) state.SkipWithError("the codecs read different values");
  // Both codecs handle kMessages messages per iteration, so 2000 items are counted per iteration.
  state.SetItemsProcessed(state.iterations() * kMessages * 2);
}
BENCHMARK(BM_PacketBufferMixedMessageVsSwapCodec)->Unit(benchmark::kMicrosecond);

}  // namespace
