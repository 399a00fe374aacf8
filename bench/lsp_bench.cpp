// tavrel lsp's answer to a change: from the didChange message to the
// diagnostics of every file of the set, sent. For the example network
// (within 20 ms), and for the 10,000-message input against
// BM_CheckManyMessages/10000 (about the time of tavrel check on it).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "bench/inputs.hpp"
#include "lsp/framing.hpp"
#include "lsp/server.hpp"

namespace {

using nlohmann::json;

std::string Message(const json& m) { return tavrel::lsp::Framed(m.dump()); }

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A server that has opened `files` (path and text), and the change that
// replaces the first one's text by itself.
struct Opened {
  std::size_t sent = 0;  // bytes the server sent
  tavrel::lsp::Server server{[this](std::string_view framed) { sent += framed.size(); }};
  std::string change;

  explicit Opened(const std::vector<std::pair<std::string, std::string>>& files) {
    server.Feed(Message({{"jsonrpc", "2.0"}, {"id", 0}, {"method", "initialize"}, {"params", json::object()}}));
    for (const auto& [path, text] : files) {
      server.Feed(Message({{"jsonrpc", "2.0"},
                           {"method", "textDocument/didOpen"},
                           {"params", {{"textDocument", {{"uri", "file://" + path}, {"languageId", "tavrel"}, {"version", 1}, {"text", text}}}}}}));
    }
    change = Message({{"jsonrpc", "2.0"},
                      {"method", "textDocument/didChange"},
                      {"params",
                       {{"textDocument", {{"uri", "file://" + files[0].first}, {"version", 2}}},
                        {"contentChanges", json::array({{{"text", files[0].second}}})}}}});
  }
};

void BM_LspChangeExampleNetwork(benchmark::State& state) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const char* name : {"drive", "common", "power"}) {
    const std::string path = std::string(TAVREL_SOURCE_DIR) + "/examples/network/" + name + ".tavrel";
    files.emplace_back(path, Slurp(path));
  }
  Opened opened(files);
  for (auto _ : state) opened.server.Feed(opened.change);
  benchmark::DoNotOptimize(opened.sent);
}
BENCHMARK(BM_LspChangeExampleNetwork)->Unit(benchmark::kMillisecond);

void BM_LspChangeManyMessages(benchmark::State& state) {
  // A folder that does not exist on disk: the set is the open file alone.
  Opened opened({{"/nonexistent-tavrel-bench/many.tavrel", tavrel::bench::ManyMessages(state.range(0))}});
  for (auto _ : state) opened.server.Feed(opened.change);
  benchmark::DoNotOptimize(opened.sent);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LspChangeManyMessages)->Arg(10'000)->Unit(benchmark::kMillisecond);

}  // namespace
