#pragma once
// The language server: JSON-RPC messages in, one at a time, in order;
// responses and notifications out through `send`, each already framed.
// Every request gets a response, bad input an error response as the
// protocol defines them; nothing but protocol messages is ever sent.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "lsp/analysis.hpp"
#include "lsp/definition_sets.hpp"
#include "lsp/documents.hpp"
#include "lsp/framing.hpp"

namespace tavrel::lsp {

using nlohmann::json;

class Server {
 public:
  explicit Server(std::function<void(std::string_view framed)> send) : send_(std::move(send)) {}

  // Bytes as they arrive; every whole message among them is handled.
  void Feed(std::string_view bytes);
  // After the exit notification: the process ends with exitStatus().
  bool exited() const { return exitStatus_.has_value(); }
  // 0 when shutdown came before exit, 1 otherwise.
  int exitStatus() const { return exitStatus_.value_or(1); }

  // One message's JSON text, as Feed hands it over.
  void Handle(std::string_view body);

 private:
  struct Method;
  static const std::vector<Method>& Methods();

  // Lifecycle.
  json Initialize(const json& params);
  json Shutdown(const json& params);
  json Initialized(const json& params);
  json Exit(const json& params);
  // Document sync and configuration.
  json DidOpen(const json& params);
  json DidChange(const json& params);
  json DidClose(const json& params);
  json DidSave(const json& params);
  json DidChangeConfiguration(const json& params);
  // Features.
  json HoverRequest(const json& params);
  json DefinitionRequest(const json& params);
  json ReferencesRequest(const json& params);
  json SymbolsRequest(const json& params);
  json CompletionRequest(const json& params);
  json CodeActionRequest(const json& params);

  void Configure(const json& settings);
  // Reads again the sets of the open files that hold `changed` (every set
  // when empty) and publishes their diagnostics.
  void Refresh(const std::string& changed);
  // The analysed set of an open file and the file's place in it; an
  // InvalidParams error for a document that is not open.
  std::pair<const Analysis*, std::size_t> Target(const json& params);

  void Send(const json& message);
  void Publish(const std::string& uri, json diagnostics);
  void Respond(const json& id, json result);
  void RespondError(const json& id, int code, const std::string& message);

  std::function<void(std::string_view)> send_;
  FrameReader frames_;
  bool initialized_ = false;
  bool shutdown_ = false;
  std::optional<int> exitStatus_;

  Documents documents_;
  DefinitionSets sets_;
  cli::FindingOptions options_;
  // The sets read, by their files joined with '\n'.
  std::map<std::string, std::unique_ptr<Analysis>> analyses_;
  // A file's diagnostics come from the set it is read with (its own),
  // when that set is read; otherwise from the first set holding it. A file
  // in two sets would else show whichever set was read last.
  struct Publication {
    std::string uri;
    std::string owner;  // the key of the set whose diagnostics it shows
  };
  // Files with diagnostics published, by path: those that may need clearing.
  std::map<std::string, Publication> published_;
};

}  // namespace tavrel::lsp
