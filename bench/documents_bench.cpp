// Throughput of the bus documents (DBC, catalogue, JSON) at two sizes a
// factor ten apart: the time per message must stay the same, since every
// generator is linear in its input.
#include <benchmark/benchmark.h>

#include "bench/inputs.hpp"
#include "codegen/dbc/generator.hpp"
#include "codegen/doc/generator.hpp"
#include "codegen/json/generator.hpp"
#include "parser/parser.hpp"
#include "util/sink.hpp"

namespace {

// Keeps only the length of what a generator writes, so the timing leaves out storing or writing
// the output.
class CountingSink : public tavrel::util::Sink {
 public:
  void Write(std::string_view text) override { bytes += static_cast<int64_t>(text.size()); }
  int64_t bytes = 0;
};

// Parses once, ahead of the timed loop, so the front end stays out of the measurement. The
// generator is a template parameter, which lets one loop serve the three formats.
template <class Generate>
void Run(benchmark::State& state, Generate generate) {
  const auto root = tavrel::parser::ParseDefinitions(tavrel::bench::ManyMessages(state.range(0)));
  int64_t bytes = 0;
  for (auto _ : state) {
    // A fresh sink each time starts the count at zero, so adding sink.bytes below counts each pass
    // once.
    CountingSink sink;
    generate(root, sink);
    bytes += sink.bytes;
  }
  // The library expects the total over the whole run, not the bytes of one pass. Items are
  // messages: 5 iterations at 10,000 count as 50,000.
  state.SetBytesProcessed(bytes);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_GenerateDbc(benchmark::State& state) {
  Run(state, [](const auto& root, CountingSink& sink) {
    tavrel::codegen::dbc::Generate(root, {{}, {"bench.tavrel"}}, sink);
  });
}
BENCHMARK(BM_GenerateDbc)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_GenerateHtml(benchmark::State& state) {
  Run(state, [](const auto& root, CountingSink& sink) {
    tavrel::codegen::doc::Generate(root, {tavrel::codegen::doc::Format::kHtml, {}, {"bench.tavrel"}}, sink);
  });
}
BENCHMARK(BM_GenerateHtml)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_GenerateJson(benchmark::State& state) {
  Run(state, [](const auto& root, CountingSink& sink) {
    tavrel::codegen::json::Generate(root, {{"bench.tavrel"}}, sink);
  });
}
BENCHMARK(BM_GenerateJson)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
