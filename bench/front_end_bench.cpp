// Front-end throughput. Target: 100,000 messages, or one message with
// 100,000 fields, parse in well under a second; the time per item must not
// grow with the input (linear time).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/inputs.hpp"
#include "parser/lexer.hpp"
#include "parser/parser.hpp"
#include "util/failure.hpp"

namespace {

using tavrel::bench::ManyMessages;
using tavrel::bench::WideMessage;

void BM_LexManyMessages(benchmark::State& state) {
  const std::string text = ManyMessages(state.range(0));
  for (auto _ : state) {
    // Scanning to the end uses a lexer up, so each iteration needs a new one; the text is built
    // once, outside the timing.
    tavrel::parser::Lexer lexer(text);
    int64_t tokens = 0;
    while (lexer.Scan().Type != tavrel::parser::token::TokenEOF) ++tokens;
    // Using the count, which leaves out the end token, keeps the compiler from dropping the scan
    // as dead work.
    benchmark::DoNotOptimize(tokens);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LexManyMessages)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_ParseManyMessages(benchmark::State& state) {
  const std::string text = ManyMessages(state.range(0));
  for (auto _ : state) {
    // The tree is built and destroyed within the iteration, so freeing it is part of the measured
    // time.
    auto root = tavrel::parser::ParseDefinitions(text);
    benchmark::DoNotOptimize(root.Messages.size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseManyMessages)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_ParseWideMessage(benchmark::State& state) {
  const std::string text = WideMessage(state.range(0));
  for (auto _ : state) {
    // The expected outcome is the exception: both sizes are far beyond 64 one-byte fields, so the
    // time covers the full parse plus one throw and catch. Any Failure counts as the refusal,
    // whatever its message.
    try {
      tavrel::parser::ParseDefinitions(text);
      state.SkipWithError("a message over 64 bytes was accepted");
    } catch (const tavrel::util::Failure& e) {
      benchmark::DoNotOptimize(e.what());
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseWideMessage)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
