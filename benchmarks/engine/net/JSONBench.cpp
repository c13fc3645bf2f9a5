// A news-like reply of the web service (100 entries with texts, escapes, numbers, nested
// lists) read by the JSON facade's parse beside nlohmann-json's parse of the same text,
// each from its own text form. "ours/nlohmann" is our time over the peer's.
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

void BM_NewsReplyParseVsNlohmann(benchmark::State& state) {
  const std::string utf8 = newsReply();
  const java_lang_String__ref text = platformStringToJavaString(utf8.c_str());
  ovix_ObjectMap__ref ours;
  nlohmann::json theirs;
  ovix_bench::runPair(
      state, "nlohmann",
      [&] { ours = ovix_net_JSONUtil::parseObject(text); },
      [&] { theirs = nlohmann::json::parse(utf8); }, static_cast<int64_t>(utf8.size()));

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

}  // namespace
