/*
 * Runs a session with an editor: bytes are cut into frames, and each message is checked, looked up
 * in a method table and passed to its handler. Handlers for document and configuration changes
 * update the stored state and then call Refresh, which rebuilds the affected analyses and
 * publishes diagnostics. Feature handlers only read: Target finds the analysis for a file and a
 * feature function answers from it. Bad input is thrown as an error, which Handle turns into a
 * response for a request and drops for a notification. Until initialize has succeeded, only
 * initialize and exit get through.
 */
#include "lsp/server.hpp"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "lsp/features.hpp"
#include "lsp/uri.hpp"

namespace tavrel::lsp {
namespace {

// JSON-RPC's and the protocol's error codes.
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kInternalError = -32603;
constexpr int kServerNotInitialized = -32002;

// Thrown by the handlers and their helpers and caught in Handle. It is no std::exception, so it
// needs a catch clause of its own.
struct RequestError {
  int code;
  std::string message;
};

RequestError BadParams(const std::string& what) { return {kInvalidParams, "invalid params: " + what}; }

// params' member at a dotted path, of the type `is` checks.
const json& Member(const json& params, std::string_view path, bool (json::*is)() const noexcept,
                   std::string_view type) {
  // For "textDocument.uri" the first round takes "textDocument" and leaves "uri"; the second finds
  // no dot and empties the rest. The result refers into params and lives no longer than it.
  const json* at = &params;
  std::string_view rest = path;
  while (!rest.empty()) {
    const std::size_t dot = rest.find('.');
    const std::string key(rest.substr(0, dot));
    rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
    // The key must be known to exist before the lookup, because [] on a const object does not add
    // a missing one.
    if (!at->is_object() || !at->contains(key)) throw BadParams(std::string(path) + " is missing");
    at = &(*at)[key];
  }
  if (!(at->*is)()) throw BadParams(std::string(path) + " must be " + std::string(type));
  return *at;
}

std::string String(const json& params, std::string_view path) {
  return Member(params, path, &json::is_string, "a string").get<std::string>();
}

int64_t Integer(const json& params, std::string_view path) {
  return Member(params, path, &json::is_number_integer, "an integer").get<int64_t>();
}

Position PositionAt(const json& params, std::string_view path) {
  const std::string p(path);
  return {Integer(params, p + ".line"), Integer(params, p + ".character")};
}

// Documents are opened, found and closed under this path, so handlers must not use a raw URI as a
// key. The normalization works on the text alone and follows no symbolic links.
std::string PathOf(const std::string& uri) {
  std::optional<std::string> path = PathOfUri(uri);
  if (!path) throw BadParams("'" + uri + "' is no file: URI");
  // One file, one path, however the URI spells it ("/a/./b.tavrel").
  return std::filesystem::path(*path).lexically_normal().string();
}

// The identity of a set in analyses_. Definitions a and b with network n give "a\nb\nnetwork n";
// the same files in another order give another key.
std::string Key(const FileSet& set) {
  std::string key;
  for (const std::string& p : set.definitions) key += p + '\n';
  return key + "network " + set.network;
}

}  // namespace

// A row of the dispatch table. Handle matches the name and the request flag together, so a hover
// without an id is dropped and a didOpen with an id is answered as an unknown method.
struct Server::Method {
  std::string_view name;
  bool request;  // a request answered with a response; else a notification
  json (Server::*handle)(const json& params);
};

const std::vector<Server::Method>& Server::Methods() {
  static const std::vector<Method> kMethods = {
      {"initialize", true, &Server::Initialize},
      {"initialized", false, &Server::Initialized},
      {"shutdown", true, &Server::Shutdown},
      {"exit", false, &Server::Exit},
      {"textDocument/didOpen", false, &Server::DidOpen},
      {"textDocument/didChange", false, &Server::DidChange},
      {"textDocument/didClose", false, &Server::DidClose},
      {"textDocument/didSave", false, &Server::DidSave},
      {"workspace/didChangeConfiguration", false, &Server::DidChangeConfiguration},
      {"textDocument/hover", true, &Server::HoverRequest},
      {"textDocument/definition", true, &Server::DefinitionRequest},
      {"textDocument/references", true, &Server::ReferencesRequest},
      {"textDocument/documentSymbol", true, &Server::SymbolsRequest},
      {"textDocument/completion", true, &Server::CompletionRequest},
      {"textDocument/codeAction", true, &Server::CodeActionRequest},
  };
  return kMethods;
}

void Server::Feed(std::string_view bytes) {
  frames_.Append(bytes);
  // One call may bring several messages, so frames are taken until none is whole. The test before
  // each frame keeps messages that follow an exit from being handled.
  while (!exited()) {
    std::optional<Frame> frame = frames_.Next();
    if (!frame) break;
    if (!frame->fault.empty()) {
      RespondError(nullptr, kParseError, "bad header: " + frame->fault);
    } else {
      Handle(frame->body);
    }
  }
}

void Server::Handle(std::string_view body) {
  // With exceptions off, malformed text gives a discarded value to test; a throw here would be
  // outside the try block below.
  json message = json::parse(body, nullptr, false);
  if (message.is_discarded()) return RespondError(nullptr, kParseError, "malformed JSON");
  if (!message.is_object()) return RespondError(nullptr, kInvalidRequest, "a message is a JSON object");
  // The presence of an id alone makes a request. An id of null or 1.5 is therefore refused, and
  // the reply carries a null id.
  const bool request = message.contains("id");
  const json id = request ? message["id"] : json(nullptr);
  if (request && !id.is_string() && !id.is_number_integer()) {
    return RespondError(nullptr, kInvalidRequest, "an id is an integer or a string");
  }
  if (!message.contains("method")) {
    // A response to a request of ours: the server sends none.
    if (request && (message.contains("result") || message.contains("error"))) return;
    return RespondError(id, kInvalidRequest, "a request has a method");
  }
  if (!message["method"].is_string()) return RespondError(id, kInvalidRequest, "a method is a string");
  const std::string method = message["method"].get<std::string>();

  const auto& methods = Methods();
  auto it = std::find_if(methods.begin(), methods.end(),
                         [&](const Method& m) { return m.name == method && m.request == request; });
  if (it == methods.end()) {
    if (request) RespondError(id, kMethodNotFound, "unknown method '" + method + "'");
    return;  // notifications nobody handles are dropped, $/ ones included
  }
  // The lookup comes before the lifecycle checks, so an unknown request is reported as unknown
  // even before initialize. Exit passes both checks, so a client can end the session in any state.
  if (!initialized_ && method != "initialize" && method != "exit") {
    if (request) RespondError(id, kServerNotInitialized, "the server is not initialized");
    return;
  }
  if (shutdown_ && method != "exit") {
    if (request) RespondError(id, kInvalidRequest, "the server is shut down");
    return;
  }
  const json params = message.contains("params") ? message["params"] : json::object();
  try {
    if (!params.is_object() && !params.is_array()) throw BadParams("params must be an object");
    // The result is sent only after the handler has returned, so a request whose handler throws
    // gets the error alone.
    json result = (this->*(it->handle))(params);
    if (request) Respond(id, std::move(result));
  } catch (const RequestError& e) {
    if (request) RespondError(id, e.code, e.message);
  } catch (const std::exception& e) {
    // Other exceptions, such as those of the JSON library, become an internal error, and the
    // server goes on with the next message.
    if (request) RespondError(id, kInternalError, e.what());
  }
}

json Server::Initialize(const json& params) {
  if (initialized_) throw RequestError{kInvalidRequest, "initialize was already received"};
  std::string root;
  // A rootUri that is a string wins over rootPath, even when no path can be made from it; a null
  // one falls through to rootPath.
  if (params.contains("rootUri") && params["rootUri"].is_string()) {
    root = PathOfUri(params["rootUri"].get<std::string>()).value_or("");
  } else if (params.contains("rootPath") && params["rootPath"].is_string()) {
    root = params["rootPath"].get<std::string>();
  }
  sets_.SetRoot(root);
  if (params.contains("initializationOptions")) Configure(params["initializationOptions"]);
  // Set only once Configure has accepted the options. If it throws, the client gets an error and
  // may send initialize again.
  initialized_ = true;
  return {{"capabilities",
           {{"positionEncoding", "utf-16"},
            {"textDocumentSync", {{"openClose", true}, {"change", 1}, {"save", {{"includeText", false}}}}},
            {"hoverProvider", true},
            {"definitionProvider", true},
            {"referencesProvider", true},
            {"documentSymbolProvider", true},
            {"completionProvider", json::object()},
            {"codeActionProvider", {{"codeActionKinds", {"quickfix"}}}}}},
          {"serverInfo", {{"name", "tavrel"}}}};
}

json Server::Initialized(const json&) { return nullptr; }

json Server::Shutdown(const json&) {
  shutdown_ = true;
  return nullptr;
}

json Server::Exit(const json&) {
  // Storing a status is what makes exited() true and ends the loop in Feed.
  exitStatus_ = shutdown_ ? 0 : 1;
  return nullptr;
}

// Accepts the settings bare or wrapped in a "tavrel" object. A key that is left out keeps its
// present value, and settings that are no object are ignored.
void Server::Configure(const json& settings) {
  if (!settings.is_object()) return;
  const json& own = settings.contains("tavrel") && settings["tavrel"].is_object() ? settings["tavrel"] : settings;
  if (own.contains("definitions")) {
    const json& list = own["definitions"];
    if (!list.is_array() || !std::all_of(list.begin(), list.end(), [](const json& f) { return f.is_string(); })) {
      throw BadParams("definitions must be a list of file names");
    }
    std::vector<std::string> files;
    // An entry may be a file: URI or a plain path; what PathOfUri does not convert is taken as
    // written. The network file below is treated alike.
    for (const json& f : list) files.push_back(PathOfUri(f.get<std::string>()).value_or(f.get<std::string>()));
    sets_.Configure(files);
  }
  if (own.contains("network")) {
    const json& network = own["network"];
    if (!network.is_string() && !network.is_null()) throw BadParams("network must be a file name or null");
    const std::string file = network.is_null() ? "" : network.get<std::string>();
    sets_.ConfigureNetwork(PathOfUri(file).value_or(file));
  }
  if (own.contains("go")) {
    if (!own["go"].is_boolean()) throw BadParams("go must be true or false");
    options_.go = own["go"].get<bool>();
  }
}

json Server::DidOpen(const json& params) {
  const std::string uri = String(params, "textDocument.uri");
  const std::string path = PathOf(uri);
  // All values are read before Open runs, so a missing one throws without opening anything. The
  // client's spelling of the URI is kept beside the normalized path.
  documents_.Open(path, {uri, String(params, "textDocument.text"), Integer(params, "textDocument.version")});
  Refresh(path);
  return nullptr;
}

json Server::DidChange(const json& params) {
  const std::string path = PathOf(String(params, "textDocument.uri"));
  Document* d = documents_.Find(path);
  if (d == nullptr) throw BadParams("the document is not open");
  const json& changes = Member(params, "contentChanges", &json::is_array, "a list");
  // Changes apply in order, each to the text the previous one left.
  for (const json& change : changes) {
    std::string text = String(change, "text");
    if (change.contains("range")) {
      // Built anew for each ranged change, since the index views d->text and its line starts no
      // longer hold after an edit.
      const LineIndex lines(d->text);
      const auto from = static_cast<std::size_t>(lines.Offset(PositionAt(change, "range.start")));
      // An end before the start is raised to it: from 10 and to 4 become 10 and 10, an insertion.
      // Otherwise to - from would wrap around to a huge count.
      const auto to = std::max(from, static_cast<std::size_t>(lines.Offset(PositionAt(change, "range.end"))));
      d->text.replace(from, to - from, text);
    } else {
      d->text = std::move(text);
    }
  }
  // The version is optional here, and without one the old number stays. textDocument is known to
  // be an object, as its uri was read above.
  if (params["textDocument"].contains("version") && params["textDocument"]["version"].is_number_integer()) {
    d->version = params["textDocument"]["version"].get<int64_t>();
  }
  Refresh(path);
  return nullptr;
}

json Server::DidClose(const json& params) {
  const std::string path = PathOf(String(params, "textDocument.uri"));
  // Closing must come first: Refresh derives the wanted sets from the open documents, so a set
  // that only this one called for is then dropped.
  documents_.Close(path);
  Refresh(path);
  return nullptr;
}

// The open text is what is read; a save changes nothing the server sees,
// but a file of the set that is not open may have changed on disk.
json Server::DidSave(const json& params) {
  Refresh(PathOf(String(params, "textDocument.uri")));
  return nullptr;
}

json Server::DidChangeConfiguration(const json& params) {
  if (params.contains("settings")) Configure(params["settings"]);
  // Changed settings can affect sets whose files did not change, so the empty path marks every set
  // as stale.
  Refresh("");
  return nullptr;
}

// Collects the sets the open files call for, keeps or rebuilds an analysis for each, then
// publishes what differs from the last round. Open files of the same set give the same key and
// share one analysis.
void Server::Refresh(const std::string& changed) {
  std::map<std::string, FileSet> wanted;
  for (const auto& [path, doc] : documents_.all()) {
    FileSet set = sets_.SetOf(path, documents_);
    wanted.emplace(Key(set), std::move(set));
  }
  std::vector<const Analysis*> fresh;
  std::map<std::string, std::unique_ptr<Analysis>> kept;
  for (auto& [key, set] : wanted) {
    auto old = analyses_.find(key);
    // When b changes and the sets are {a, b} and {c}, only the first is read again.
    const bool stale = changed.empty() || set.network == changed ||
                       std::find(set.definitions.begin(), set.definitions.end(), changed) != set.definitions.end();
    if (old != analyses_.end() && !stale) {
      kept.emplace(key, std::move(old->second));
    } else {
      auto analysis = std::make_unique<Analysis>(set, documents_, options_);
      fresh.push_back(analysis.get());
      kept.emplace(key, std::move(analysis));
    }
  }
  // Analyses not moved into kept are destroyed here, so a pointer from Target must not be held
  // across a Refresh. Those in fresh stay valid, because moving a unique_ptr leaves its object in
  // place.
  analyses_ = std::move(kept);

  std::map<std::string, Publication> published;
  for (const auto& [key, analysis] : analyses_) {
    for (const std::string& path : analysis->paths()) {
      if (published.count(path)) continue;
      // If a path is in sets K1 and K2 and its own is K2, it is met under K1 first but recorded
      // for K2. K1 is the owner only when K2 is not among the analyses.
      const std::string own = Key(sets_.SetOf(path, documents_));
      published[path] = {documents_.UriOf(path), analyses_.count(own) ? own : key};
    }
  }
  // Files no set holds any more are cleared.
  for (const auto& [path, was] : published_) {
    // The stored URI is the one the diagnostics were sent under, and an empty list replaces them
    // in the client. published_ must keep the last round until the end of this method.
    if (!published.count(path)) Publish(was.uri, json::array());
  }
  // A file is published when its set was read again or it changed sets.
  for (const auto& [key, analysis] : analyses_) {
    const bool isFresh = std::find(fresh.begin(), fresh.end(), analysis.get()) != fresh.end();
    std::vector<json> byFile;
    for (std::size_t f = 0; f < analysis->paths().size(); ++f) {
      const std::string& path = analysis->paths()[f];
      const Publication& now = published.at(path);
      auto was = published_.find(path);
      // Skips a file another set owns, and one whose set was kept and owned it before. A file that
      // moves from K1 to a kept K2 is still sent, as its last owner was K1.
      if (now.owner != key || (!isFresh && was != published_.end() && was->second.owner == key)) continue;
      // Computed at most once for an analysis, and only if one of its files is sent. The entries
      // are matched to paths() by index.
      if (byFile.empty()) byFile = DiagnosticsByFile(*analysis, documents_);
      Publish(now.uri, std::move(byFile[f]));
    }
  }
  published_ = std::move(published);
}

void Server::Publish(const std::string& uri, json diagnostics) {
  Send({{"jsonrpc", "2.0"},
        {"method", "textDocument/publishDiagnostics"},
        {"params", {{"uri", uri}, {"diagnostics", std::move(diagnostics)}}}});
}

std::pair<const Analysis*, std::size_t> Server::Target(const json& params) {
  const std::string uri = String(params, "textDocument.uri");
  const std::string path = PathOf(uri);
  const Analysis* found = nullptr;
  // An open file is answered from its own set, under the key Refresh stored it with. Failing that,
  // and for files that are not open, the first analysis holding the path is taken.
  if (documents_.Find(path) != nullptr) {
    auto it = analyses_.find(Key(sets_.SetOf(path, documents_)));
    if (it != analyses_.end()) found = it->second.get();
  }
  for (auto it = analyses_.begin(); found == nullptr && it != analyses_.end(); ++it) {
    if (it->second->FileOf(path)) found = it->second.get();
  }
  if (found == nullptr) throw BadParams("unknown document '" + uri + "'");
  return {found, *found->FileOf(path)};
}

json Server::HoverRequest(const json& params) {
  const Position at = PositionAt(params, "position");
  auto [analysis, file] = Target(params);
  return Hover(*analysis, file, at);
}

json Server::DefinitionRequest(const json& params) {
  const Position at = PositionAt(params, "position");
  auto [analysis, file] = Target(params);
  return Definition(*analysis, file, at, documents_);
}

json Server::ReferencesRequest(const json& params) {
  const Position at = PositionAt(params, "position");
  // The declaration is included when the request has no context; a context must state it as a
  // boolean.
  bool withDeclaration = true;
  if (params.contains("context")) {
    withDeclaration = Member(params, "context.includeDeclaration", &json::is_boolean, "true or false").get<bool>();
  }
  auto [analysis, file] = Target(params);
  return References(*analysis, file, at, withDeclaration, documents_);
}

json Server::SymbolsRequest(const json& params) {
  auto [analysis, file] = Target(params);
  return DocumentSymbols(*analysis, file);
}

json Server::CompletionRequest(const json& params) {
  const Position at = PositionAt(params, "position");
  auto [analysis, file] = Target(params);
  return Completion(*analysis, file, at);
}

json Server::CodeActionRequest(const json& params) {
  const Position from = PositionAt(params, "range.start"), to = PositionAt(params, "range.end");
  auto [analysis, file] = Target(params);
  return CodeActions(*analysis, file, from, to, documents_);
}

void Server::Send(const json& message) {
  // The replace handler writes U+FFFD for invalid UTF-8, so a message that quotes broken bytes
  // from a file does not make dump throw.
  send_(Framed(message.dump(-1, ' ', false, json::error_handler_t::replace)));
}

void Server::Respond(const json& id, json result) {
  Send({{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}});
}

void Server::RespondError(const json& id, int code, const std::string& message) {
  Send({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
}

}  // namespace tavrel::lsp
