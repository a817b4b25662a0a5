// The whole road of a list reply: decode, clean of nulls, read the envelope and map
// 10,000 student rows, against decoding the same body alone.

#include <benchmark/benchmark.h>

#include <string>

#include "core/Json.h"
#include "model/RecordMapper.h"
#include "model/TRStduent.h"
#include "net/ReplyEnvelope.h"

namespace {

constexpr int kRows = 10000;

std::string studentReply() {
  platform::Json root = platform::Json::array();
  for (int i = 0; i < kRows; ++i) {
    root.push_back({{"student_id", 20000 + i},
                    {"student_name", "学生" + std::to_string(i)},
                    {"status", std::to_string(i % 3)},
                    {"gps_id", i % 4 == 0 ? platform::Json(nullptr) : platform::Json("86" + std::to_string(1000000 + i))},
                    {"class_name", "大一班"}});
  }
  return platform::Json{{"resultCode", 1}, {"message", "成功"}, {"root", root}}.dump();
}

void DecodeAlone(benchmark::State& state) {
  const std::string body = studentReply();
  for (auto _ : state) {
    auto reply = platform::Json::parse(body);
    benchmark::DoNotOptimize(reply);
  }
}
BENCHMARK(DecodeAlone)->Unit(benchmark::kMillisecond);

void DecodeCleanMap(benchmark::State& state) {
  const net::RawReply raw{true, 200, "application/json", studentReply(), {}};
  for (auto _ : state) {
    net::ReplyOutcome outcome = net::readReply(raw, net::Envelope::main);
    auto students = model::mapRecords<TRStduent>(outcome.root);
    benchmark::DoNotOptimize(students);
  }
}
BENCHMARK(DecodeCleanMap)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
