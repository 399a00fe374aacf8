// tavrel check against tavrelgen's parse of the same input
// (BM_ParseManyMessages): the check parses once, then walks the schema
// for warnings with hash tables, so it should take about as long, and
// rendering a warning on every message must stay linear too.
#include <benchmark/benchmark.h>

#include <regex>

#include "bench/inputs.hpp"
#include "diag/render.hpp"
#include "tavrel/loader.hpp"
#include "tavrel/receive.hpp"
#include "tavrel/warnings.hpp"

namespace {

// What `tavrel check` does after reading the file.
std::size_t Check(const std::string& text) {
  tavrel::cli::Loaded loaded = tavrel::cli::LoadText(text, {{"many.tavrel", text.size()}});
  std::vector<tavrel::diag::Diagnostic> found = std::move(loaded.errors);
  if (loaded.schema) {
    found = tavrel::cli::Warnings(*loaded.schema);
    for (auto& d : tavrel::cli::CheckReceive("M1,M4,M7", *loaded.schema)) found.push_back(std::move(d));
  }
  std::string report;
  for (const auto& d : found) report += tavrel::diag::Render(d, loaded.map.get(), "tavrel check");
  return report.size();
}

void BM_CheckManyMessages(benchmark::State& state) {
  const std::string text = tavrel::bench::ManyMessages(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(Check(text));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CheckManyMessages)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// Every message draws a warning (a field named like a C keyword).
void BM_CheckManyWarnings(benchmark::State& state) {
  const std::string text = std::regex_replace(tavrel::bench::ManyMessages(state.range(0)), std::regex("  a uint32"),
                                              "  int uint32");
  for (auto _ : state) benchmark::DoNotOptimize(Check(text));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CheckManyWarnings)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
