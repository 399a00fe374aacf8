// tavrel compat on two versions of the benchmark input against two runs of
// tavrel check, one per version: compat loads both as check does, then
// compares them message by message with hash tables, so it should take
// about as long as the two checks. Both run as the program runs them, on
// files. The new version renames a field of every hundredth message and
// appends one to every thousandth, so that findings are rendered too.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/inputs.hpp"
#include "tavrel/commands.hpp"
#include "util/sink.hpp"

namespace {

namespace fs = std::filesystem;

struct Versions {
  fs::path dir;
  std::string old, neu;
};

// The two versions of n messages, written once per size.
const Versions& Files(int64_t n) {
  static std::vector<std::pair<int64_t, Versions>> made;
  for (const auto& [size, v] : made) {
    if (size == n) return v;
  }
  std::string pattern = (fs::temp_directory_path() / "tavrel-compat-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  Versions v{pattern, pattern + "/old.tavrel", pattern + "/new.tavrel"};
  const std::string old = tavrel::bench::ManyMessages(n);
  std::string neu;
  neu.reserve(old.size() + old.size() / 50);
  int64_t message = 0;
  for (std::size_t at = 0; at < old.size();) {
    std::size_t end = old.find('\n', at);
    end = end == std::string::npos ? old.size() : end + 1;
    std::string_view line(old.data() + at, end - at);
    if (line.starts_with("message ")) ++message;
    if (line == "  a uint32\n" && message % 100 == 0) {
      neu += "  alpha uint32\n";
    } else if (line.starts_with("  m enum Mode") && message % 1000 == 0) {
      neu += "  m enum Mode\n  extra uint8\n";
    } else {
      neu += line;
    }
    at = end;
  }
  std::ofstream(v.old, std::ios::binary) << old;
  std::ofstream(v.neu, std::ios::binary) << neu;
  made.emplace_back(n, v);
  return made.back().second;
}

int Tavrel(const std::vector<std::string>& args) {
  tavrel::util::StringSink out, err;
  tavrel::cli::Io io{out, err};
  const int status = tavrel::cli::Main(args, io);
  benchmark::DoNotOptimize(err.str().size());
  return status;
}

void BM_CompatTwoVersions(benchmark::State& state) {
  const Versions& v = Files(state.range(0));
  for (auto _ : state) {
    if (Tavrel({"tavrel", "compat", "-old", v.old, v.neu}) != 0) state.SkipWithError("not compatible");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CompatTwoVersions)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The yardstick: tavrel check of each version.
void BM_CheckBothVersions(benchmark::State& state) {
  const Versions& v = Files(state.range(0));
  for (auto _ : state) {
    Tavrel({"tavrel", "check", v.old});
    Tavrel({"tavrel", "check", v.neu});
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CheckBothVersions)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
