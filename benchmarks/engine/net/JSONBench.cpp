// A news-like reply of the web service (100 entries with texts, escapes, numbers, nested
// lists) read by the JSON facade's parse beside nlohmann-json's parse of the same text,
// each from its own text form. "ours/nlohmann" is our time over the peer's. Then the
// largest reply the HTTP transport takes (4 MiB), one object whose keys all share one
// String hashCode, beside a plain reply of the same size and beside nlohmann-json.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "benchmarks/support/BenchMain.h"
#include "engine/core/ObjectList.h"
#include "engine/core/ObjectMap.h"
#include "engine/net/JSONUtil.h"
#include "runtime/Boxed.h"
#include "runtime/Natives.h"
#include "runtime/String.h"

namespace {

constexpr int kEntries = 100;

std::string newsReply() {
  std::string text = "{\"status\": 0, \"server_time\": 1718000000, \"news\": [\n";
  for (int i = 0; i < kEntries; ++i) {
    const std::string n = std::to_string(i);
    text += "  {\"id\": " + n + ", \"priority\": " + std::to_string(i % 7) + ".5" +
            ", \"date\": \"2024-06-" + std::to_string(10 + i % 20) + "T12:00:00Z\"" +
            ", \"title\": \"Update " + n + ": new lands \\u0026 caf\xc3\xa9 season\"" +
            ", \"body\": \"Line one of entry " + n + ".\\nLine two, with \\\"quotes\\\" and a path " +
            "<\\/b>; the rest of the text runs on for a while to look like a real news item.\"" +
            ", \"url\": \"https://news.example.org/items/" + n + "?lang=en\"" +
            ", \"image\": \"https://img.example.org/" + n + ".png\"" +
            ", \"tags\": [\"event\", \"season\", " + n + "], \"read\": " + (i % 2 ? "true" : "false") +
            ", \"expires\": null}" + (i + 1 < kEntries ? ",\n" : "\n");
  }
  return text + "]}\n";
}

// Two rounds of a pair of reads before the timed ones, so that the caches are warm and the
// heap holds two results of each with room for the next: otherwise the first timed read
// grows the heap alone, and a run of few rounds puts that on one side.
template <class A, class B>
void untimedRounds(const A& a, const B& b) {
  for (int round = 0; round < 2; ++round) {
    a();
    b();
  }
  ovix_bench::settleAllocator();
}

// Times our reader against nlohmann-json on one reply; `ours` and `theirs` keep what each
// read last, for the benchmark to compare.
void timeAgainstNlohmann(benchmark::State& state, const std::string& utf8,
                         ovix_ObjectMap__ref& ours, nlohmann::json& theirs) {
  const java_lang_String__ref text = platformStringToJavaString(utf8.c_str());
  const auto readOurs = [&] { ours = ovix_net_JSONUtil::parseObject(text); };
  const auto readTheirs = [&] { theirs = nlohmann::json::parse(utf8); };
  untimedRounds(readOurs, readTheirs);
  ovix_bench::runPair(state, "nlohmann", readOurs, readTheirs, static_cast<int64_t>(utf8.size()));
}

void BM_NewsReplyParseVsNlohmann(benchmark::State& state) {
  ovix_ObjectMap__ref ours;
  nlohmann::json theirs;
  timeAgainstNlohmann(state, newsReply(), ours, theirs);

  // Both must have read the same reply: every entry, the same ids and titles.
  bool same = ours && theirs.contains("news") && theirs["news"].size() == kEntries;
  if (same) {
    ovix_ObjectList__ref news = ref_cast<ovix_ObjectList__ref>(ours->get(jstr(u"news")));
    same = news && news->size() == kEntries;
    for (jint i = 0; same && i < kEntries; ++i) {
      ovix_ObjectMap__ref entry = ref_cast<ovix_ObjectMap__ref>(news->get(i));
      const nlohmann::json& peer = theirs["news"][static_cast<size_t>(i)];
      same = ovix_net_JSONUtil::getInt(entry, jstr(u"id"), -1) == peer["id"].get<int>() &&
             javaStringToPlatformString(ovix_net_JSONUtil::getString(entry, jstr(u"title"))) ==
                 peer["title"].get<std::string>();
    }
  }
  if (!same) state.SkipWithError("the two parsers read different replies");
}
BENCHMARK(BM_NewsReplyParseVsNlohmann)->Unit(benchmark::kMicrosecond);

constexpr size_t kBodyCap = size_t{4} << 20;  // the HTTP transport's limit on a body
constexpr int kKeyPairs = 17;                  // 2^17 keys to choose from

// One object of as many members as fit the body limit, each key 17 pairs of letters
// chosen by the bits of its number. "Aa" and "BB" add the same to a String hashCode at
// every place, so with them every key has one hashCode; "Aa" and "Bb" do not.
std::string keysReply(bool colliding) {
  const char* pairs[2] = {"Aa", colliding ? "BB" : "Bb"};
  std::string text = "{";
  for (int i = 0;; ++i) {
    std::string member = "\"";
    for (int bit = 0; bit < kKeyPairs; ++bit) member += pairs[(i >> bit) & 1];
    member += "\":" + std::to_string(i);
    if (text.size() + member.size() + 2 > kBodyCap) break;
    if (i > 0) text += ',';
    text += member;
  }
  return text + "}";
}

// Whether ours and the peer read the same members (their number, and every 997th value).
bool sameMembers(const ovix_ObjectMap__ref& ours, const nlohmann::json& theirs) {
  if (!ours || !theirs.is_object() || ours->count != static_cast<jint>(theirs.size())) return false;
  int checked = 0;
  for (const auto& [key, value] : theirs.items()) {
    if (checked++ % 997) continue;
    const java_lang_String__ref k = platformStringToJavaString(key.c_str());
    if (ovix_net_JSONUtil::getInt(ours, k, -1) != value.get<int>()) return false;
  }
  return true;
}

void BM_CollidingKeysReplyParseVsPlain(benchmark::State& state) {
  const std::string colliding = keysReply(true), plain = keysReply(false);
  const java_lang_String__ref collidingText = platformStringToJavaString(colliding.c_str());
  const java_lang_String__ref plainText = platformStringToJavaString(plain.c_str());
  ovix_ObjectMap__ref a, b;
  const auto readColliding = [&] { a = ovix_net_JSONUtil::parseObject(collidingText); };
  const auto readPlain = [&] { b = ovix_net_JSONUtil::parseObject(plainText); };
  untimedRounds(readColliding, readPlain);
  ovix_bench::runPair(state, "plain", readColliding, readPlain,
                      static_cast<int64_t>(colliding.size()));
  if (!sameMembers(a, nlohmann::json::parse(colliding)) ||
      !sameMembers(b, nlohmann::json::parse(plain))) {
    state.SkipWithError("a reply read differently from nlohmann-json");
  }
}
BENCHMARK(BM_CollidingKeysReplyParseVsPlain)->Unit(benchmark::kMillisecond);

void BM_CollidingKeysReplyParseVsNlohmann(benchmark::State& state) {
  ovix_ObjectMap__ref ours;
  nlohmann::json theirs;
  timeAgainstNlohmann(state, keysReply(true), ours, theirs);
  if (!sameMembers(ours, theirs)) state.SkipWithError("the two parsers read different replies");
}
BENCHMARK(BM_CollidingKeysReplyParseVsNlohmann)->Unit(benchmark::kMillisecond);

}  // namespace
