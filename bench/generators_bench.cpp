// Generator throughput over a large schema (the C files are 20 to 350
// times the size of the input).
#include <benchmark/benchmark.h>

#include "bench/inputs.hpp"
#include "codegen/c/generator.hpp"
#include "codegen/go/generator.hpp"
#include "parser/parser.hpp"
#include "util/sink.hpp"

namespace {

// Counts the bytes and drops the text, so memory and disk don't weigh on the generator's time.
class CountingSink : public tavrel::util::Sink {
 public:
  void Write(std::string_view text) override { bytes += static_cast<int64_t>(text.size()); }
  int64_t bytes = 0;
};

void BM_GenerateC(benchmark::State& state) {
  const auto root = tavrel::parser::ParseDefinitions(tavrel::bench::ManyMessages(state.range(0)));
  // These names must exist in the input. Message i has identifier i * 16 + 8, so they are 0x18,
  // 0x48 and 0x78; M4 is the sourced one, as 4 % 4 is 0.
  const tavrel::codegen::c::Options options{"v2.2.0", "node.h", {"M1", "M4", "M7"}};
  int64_t bytes = 0;
  for (auto _ : state) {
    // One sink takes both outputs, so the rate covers header and source together.
    CountingSink sink;
    tavrel::codegen::c::GenerateHeader(root, options, sink);
    tavrel::codegen::c::GenerateSource(root, options, sink);
    bytes += sink.bytes;
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_GenerateC)->Arg(10'000)->Unit(benchmark::kMillisecond);

void BM_GenerateGo(benchmark::State& state) {
  const auto root = tavrel::parser::ParseDefinitions(tavrel::bench::ManyMessages(state.range(0)));
  int64_t bytes = 0;
  for (auto _ : state) {
    // The notes get a sink of their own, which keeps their bytes out of the reported rate.
    CountingSink out, notes;
    tavrel::codegen::go::Generate(root, {"v2.2.0", &notes}, out);
    bytes += out.bytes;
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_GenerateGo)->Arg(10'000)->Unit(benchmark::kMillisecond);

}  // namespace
