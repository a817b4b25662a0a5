// The whole road of a list reply: decode, clean of nulls, read the envelope and map the
// student rows, against the floor of parsing the same body into plain nlohmann::json.
// Goal: the reply pipeline at most 1.2 times the plain parse, at 10,000 rows; the
// growth from 1,000 to 10,000 to 100,000 rows is printed too.

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>
#include <vector>

#include "core/Json.h"
#include "model/RecordMapper.h"
#include "model/TRStduent.h"
#include "net/ReplyEnvelope.h"
#include "support/SideBySide.h"

namespace {

std::string studentReply(int rows) {
  platform::Json root = platform::Json::array();
  for (int i = 0; i < rows; ++i) {
    root.push_back({{"student_id", 20000 + i},
                    {"student_name", "学生" + std::to_string(i)},
                    {"status", std::to_string(i % 3)},
                    {"gps_id", i % 4 == 0 ? platform::Json(nullptr) : platform::Json("86" + std::to_string(1000000 + i))},
                    {"class_name", "大一班"}});
  }
  return platform::Json{{"resultCode", 1}, {"message", "成功"}, {"root", root}}.dump();
}

bench::Comparison pipelineAgainstParse(int rows, int rounds) {
  const net::RawReply raw{true, 200, "application/json", studentReply(rows), {}};
  std::size_t kept = 0;
  const bench::Side pipeline{"pipeline", [&] {
                               net::ReplyOutcome outcome = net::readReply(raw, net::Envelope::main);
                               kept += model::mapRecords<TRStduent>(outcome.root).size();
                             }};
  const bench::Side parse{"plain parse", [&] { kept += nlohmann::json::parse(raw.body).size(); }};
  const auto c = bench::compare(pipeline, parse, rounds);
  if (kept == 0) std::printf("nothing was mapped\n");
  return c;
}

}  // namespace

int main() {
  std::printf("%s\n", bench::machineLoad().c_str());
  const std::vector<int> sizes = {1000, 10000, 100000};
  std::vector<double> perRow(sizes.size());
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const auto c = pipelineAgainstParse(sizes[i], sizes[i] == 100000 ? 11 : 21);
    bench::print("reply pipeline / plain parse, " + std::to_string(sizes[i]) + " rows", c,
                 sizes[i] == 10000 ? "<= 1.2" : "");
    perRow[i] = c.appSeconds / sizes[i];
  }
  bench::printGrowth("reply pipeline, rows", sizes, perRow);
  std::printf("%s\n", bench::machineLoad().c_str());
}
