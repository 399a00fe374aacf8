// tavrel lsp as an editor meets it: scripted conversations through the
// built program, the client's messages in, every message the server sends
// out compared whole. Lifecycle, every error path, diagnostics of
// multi-file sets (published per file, cleared when fixed, in UTF-16
// columns), which files form a set, and each feature.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "lsp/exchange.hpp"
#include "support/files.hpp"

namespace tavrel::testing {
namespace {

struct Case {
  const char* title;
  std::map<std::string, std::string> files;  // on disk, in the run directory
  std::vector<std::string> in;               // after initialize and initialized
  std::vector<std::string> out;              // after initialize's response
  // Without `bare`, initialize comes first and shutdown and exit last.
  bool bare = false;
  int status = 0;
  std::string initializationOptions = "null";
};

const std::string kInitialize = R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"rootUri":"@"}})";
const std::string kInitialized = R"({"jsonrpc":"2.0","method":"initialized","params":{}})";
const std::string kShutdown = R"({"jsonrpc":"2.0","id":99,"method":"shutdown"})";
const std::string kExit = R"({"jsonrpc":"2.0","method":"exit"})";
const std::string kCapabilities = R"({"jsonrpc":"2.0","id":0,"result":{"capabilities":{
  "positionEncoding":"utf-16",
  "textDocumentSync":{"openClose":true,"change":1,"save":{"includeText":false}},
  "hoverProvider":true,"definitionProvider":true,"referencesProvider":true,"documentSymbolProvider":true,
  "completionProvider":{},"codeActionProvider":{"codeActionKinds":["quickfix"]}},
  "serverInfo":{"name":"tavrel"}}})";
const std::string kShutDown = R"({"jsonrpc":"2.0","id":99,"result":null})";

std::string Quote(const std::string& text) { return json(text).dump(); }

std::string Open(const std::string& file, const std::string& text) {
  return R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":"@/)" + file +
         R"(","languageId":"tavrel","version":1,"text":)" + Quote(text) + "}}}";
}
std::string Change(const std::string& file, const std::string& text) {
  return R"({"jsonrpc":"2.0","method":"textDocument/didChange","params":{"textDocument":{"uri":"@/)" + file +
         R"(","version":2},"contentChanges":[{"text":)" + Quote(text) + "}]}}";
}
std::string Close(const std::string& file) {
  return R"({"jsonrpc":"2.0","method":"textDocument/didClose","params":{"textDocument":{"uri":"@/)" + file + R"("}}})";
}
// A request about a place of a file.
std::string At(int id, const std::string& method, const std::string& file, int line, int character,
               const std::string& more = "") {
  return R"({"jsonrpc":"2.0","id":)" + std::to_string(id) + R"(,"method":"textDocument/)" + method +
         R"(","params":{"textDocument":{"uri":"@/)" + file + R"("},"position":{"line":)" + std::to_string(line) +
         R"(,"character":)" + std::to_string(character) + "}" + more + "}}";
}
std::string Published(const std::string& file, const std::string& diagnostics) {
  return R"({"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{"uri":"@/)" + file +
         R"(","diagnostics":)" + diagnostics + "}}";
}
std::string Clean(const std::string& file) { return Published(file, "[]"); }
std::string Result(int id, const std::string& result) {
  return R"({"jsonrpc":"2.0","id":)" + std::to_string(id) + R"(,"result":)" + result + "}";
}
std::string Error(const std::string& id, int code, const std::string& message) {
  return R"({"jsonrpc":"2.0","id":)" + id + R"(,"error":{"code":)" + std::to_string(code) + R"(,"message":)" +
         Quote(message) + "}}";
}
std::string Range(int l1, int c1, int l2, int c2) {
  return R"({"start":{"line":)" + std::to_string(l1) + R"(,"character":)" + std::to_string(c1) +
         R"(},"end":{"line":)" + std::to_string(l2) + R"(,"character":)" + std::to_string(c2) + "}}";
}
std::string Location(const std::string& file, const std::string& range) {
  return R"({"uri":"@/)" + file + R"(","range":)" + range + "}";
}
std::string Hover(int id, const std::string& text, const std::string& range) {
  return Result(id, R"({"contents":{"kind":"markdown","value":)" + Quote(text) + R"(},"range":)" + range + "}");
}

void RunAll(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    TempDir dir;
    const std::string uri = "file://" + dir.path().string();
    std::vector<std::string> in, out;
    if (!c.bare) {
      std::string init = kInitialize;
      init.replace(init.size() - 2, 1, R"(,"initializationOptions":)" + c.initializationOptions + "}");
      in = {init, kInitialized};
      out = {kCapabilities};
    }
    in.insert(in.end(), c.in.begin(), c.in.end());
    out.insert(out.end(), c.out.begin(), c.out.end());
    if (!c.bare) {
      in.insert(in.end(), {kShutdown, kExit});
      out.push_back(kShutDown);
    }
    Conversation got = Converse(c.files, in, dir.path().string());
    std::string sent;
    for (const json& m : got.sent) sent += m.dump() + "\n";
    SCOPED_TRACE("sent:\n" + sent);
    ASSERT_EQ(got.sent.size(), out.size());
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_EQ(got.sent[i], Expand(out[i], uri)) << "message " << i;
    EXPECT_EQ(got.rest, "");  // nothing but protocol messages
    EXPECT_EQ(got.err, "");
    EXPECT_EQ(got.status, c.status);
  }
}

// A set of two files, types before the messages that use them.
const std::string kTypes =
    "struct P {\n"
    "  x uint8\n"
    "  y int16\n"
    "}\n"
    "enum Mode uint8 {\n"
    "  Off 0\n"
    "  On 0x7F\n"
    "}\n";
const std::string kMessages =
    "message Status 0x20s {\n"
    "  p struct P\n"
    "  m enum Mode\n"
    "  v [2] uint16\n"
    "}\n"
    "message Drive 0x100 {\n"
    "  m enum Mode\n"
    "} LEFT\n";
const std::map<std::string, std::string> kSet = {{"a.tavrel", kTypes}, {"b.tavrel", kMessages}};
const std::string kBroken = "message Status 0x20s {\n  p struct PP\n}\n";
const std::string kBrokenError =
    R"({"range":)" + Range(1, 11, 1, 13) +
    R"(,"severity":1,"source":"tavrel","message":"struct 'PP' is not defined; did you mean 'P'?"})";

TEST(Lsp, LifecycleAndBadInput) {
  RunAll({
      {"initialize declares the capabilities; shutdown, then exit, ends with status 0",
       {},
       {kInitialize, kInitialized, kShutdown, kExit},
       {kCapabilities, kShutDown},
       true},
      {"exit without shutdown ends with status 1", {}, {kInitialize, kExit}, {kCapabilities}, true, 1},
      {"the end of input without exit ends with status 1", {}, {kInitialize}, {kCapabilities}, true, 1},
      {"before initialize a request is refused and a notification dropped",
       kSet,
       {At(5, "hover", "a.tavrel", 0, 8), Open("a.tavrel", kTypes), kExit},
       {Error("5", -32002, "the server is not initialized")},
       true,
       1},
      {"after shutdown a request is refused",
       {},
       {kInitialize, kShutdown, At(5, "hover", "a.tavrel", 0, 8), kExit},
       {kCapabilities, kShutDown, Error("5", -32600, "the server is shut down")},
       true},
      {"bad messages get error responses and the server keeps serving",
       kSet,
       {
           "{not json",
           "[1,2]",
           R"({"jsonrpc":"2.0","id":[1],"method":"shutdown"})",
           R"({"jsonrpc":"2.0","id":3})",
           R"({"jsonrpc":"2.0","id":4,"result":null})",
           R"({"jsonrpc":"2.0","id":5,"method":7})",
           R"({"jsonrpc":"2.0","id":6,"method":"textDocument/formatting","params":{}})",
           R"({"jsonrpc":"2.0","method":"$/cancelRequest","params":{"id":6}})",
           R"({"jsonrpc":"2.0","method":"workspace/didChangeWatchedFiles","params":{}})",
           "RAW:Content-Type: application/json\r\n\r\n",
           "Content-Length: x1\r\n\r\n",
           R"({"jsonrpc":"2.0","id":7,"method":"textDocument/hover","params":{"textDocument":{"uri":"@/a.tavrel"}}})",
           At(8, "hover", "a.tavrel", 0, 8),
           R"({"jsonrpc":"2.0","id":9,"method":"textDocument/hover","params":{"textDocument":{"uri":"@/a.tavrel"},"position":{"line":"0","character":1}}})",
           R"({"jsonrpc":"2.0","id":10,"method":"textDocument/hover","params":{"textDocument":{"uri":"untitled:1"},"position":{"line":0,"character":1}}})",
           R"({"jsonrpc":"2.0","id":11,"method":"textDocument/hover","params":"a"})",
           kInitialize,
           Open("a.tavrel", kTypes),
           At(12, "hover", "a.tavrel", 0, 8),
       },
       {
           Error("null", -32700, "malformed JSON"),
           Error("null", -32600, "a message is a JSON object"),
           Error("null", -32600, "an id is an integer or a string"),
           Error("3", -32600, "a request has a method"),
           Error("5", -32600, "a method is a string"),
           Error("6", -32601, "unknown method 'textDocument/formatting'"),
           Error("null", -32700, "bad header: no Content-Length header"),
           Error("null", -32700, "bad header: bad Content-Length 'x1'"),
           Error("7", -32602, "invalid params: position.line is missing"),
           Error("8", -32602, "invalid params: unknown document '@/a.tavrel'"),
           Error("9", -32602, "invalid params: position.line must be an integer"),
           Error("10", -32602, "invalid params: 'untitled:1' is no file: URI"),
           Error("11", -32602, "invalid params: params must be an object"),
           Error("0", -32600, "initialize was already received"),
           Clean("a.tavrel"),
           Clean("b.tavrel"),
           Hover(12, "struct **P**, 3 bytes\n\n- x uint8 at 0, 1 byte\n- y int16 at 1, 2 bytes\n", Range(0, 7, 0, 8)),
       }},
  });
}

TEST(Lsp, DiagnosticsOfASet) {
  const std::string inOther = R"({"range":)" + Range(0, 10, 0, 14) +
                              R"(,"severity":1,"source":"tavrel","message":"identifier '0x10' is already the identifier of message 'M'",)"
                              R"("relatedInformation":[{"location":)" + Location("a.tavrel", Range(0, 10, 0, 14)) +
                              R"(,"message":"message 'M' has identifier '0x10' here"}]})";
  const std::string utf16 =
      "# Grüße, 😀: comments count as text\n"
      "struct P {\n"
      "  w😀r uint8 # ✓\n"
      "}\n";
  const std::string notBefore = R"({"range":)" + Range(1, 11, 1, 12) +
      R"(,"severity":1,"source":"tavrel","message":"struct 'P' is not defined before this field: a struct must be defined above the messages that use it",)"
      R"("relatedInformation":[{"location":)" + Location("z.tavrel", Range(0, 7, 0, 8)) + R"(,"message":"'P' is defined here"}]})";
  const std::map<std::string, std::string> outOfOrder = {{"a.tavrel", "message M 0x10 {\n  p struct P\n}\n"},
                                                         {"z.tavrel", "struct P {\n  x uint8\n}\n"}};
  RunAll({
      {"every file of the set, on opening, after a change that breaks one and after the fix; cleared on closing",
       kSet,
       {Open("b.tavrel", kMessages), Change("b.tavrel", kBroken), Change("b.tavrel", kMessages), Close("b.tavrel")},
       {Clean("a.tavrel"), Clean("b.tavrel"), Clean("a.tavrel"), Published("b.tavrel", "[" + kBrokenError + "]"),
        Clean("a.tavrel"), Clean("b.tavrel"), Clean("a.tavrel"), Clean("b.tavrel")}},
      {"a fault is published in its own file, its note in the other",
       {{"a.tavrel", "message M 0x10 {\n  x uint8\n}\n"}, {"b.tavrel", "message N 0x10 {\n  x uint8\n}\n"}},
       {Open("a.tavrel", "message M 0x10 {\n  x uint8\n}\n")},
       {Clean("a.tavrel"), Published("b.tavrel", "[" + inOther + "]")}},
      {"the unsaved text is read, not the file on disk",
       {{"a.tavrel", "struct Q {\n  x uint8\n}\n"}, {"b.tavrel", kMessages}},
       {Open("a.tavrel", kTypes)},
       {Clean("a.tavrel"), Clean("b.tavrel")}},
      {"a warning",
       {},
       {Open("a.tavrel", "struct int {\n  x uint8\n}\n")},
       {Published("a.tavrel", R"([{"range":)" + Range(0, 7, 0, 10) +
                                  R"(,"severity":2,"source":"tavrel","message":"'int' is a C keyword: the generated C does not compile; rename it"}])")}},
      {"columns in UTF-16 code units",
       {},
       {Open("u.tavrel", utf16)},
       {Published("u.tavrel", R"([{"range":)" + Range(2, 3, 2, 5) +
                                  R"x(,"severity":1,"source":"tavrel","message":"expected a base type, found '😀' (U+1F600)"}])x")}},
      {"without settings, the folder's files in name order",
       outOfOrder,
       {Open("a.tavrel", outOfOrder.at("a.tavrel"))},
       {Published("a.tavrel", "[" + notBefore + "]"), Clean("z.tavrel")}},
      {"the order of the settings, given at initialize, then changed",
       outOfOrder,
       {Open("a.tavrel", outOfOrder.at("a.tavrel")),
        R"({"jsonrpc":"2.0","method":"workspace/didChangeConfiguration","params":{"settings":{"tavrel":{"definitions":["a.tavrel","z.tavrel"]}}}})"},
       {Clean("z.tavrel"), Clean("a.tavrel"), Published("a.tavrel", "[" + notBefore + "]"), Clean("z.tavrel")},
       false,
       0,
       R"({"definitions":["z.tavrel","@/a.tavrel"]})"},
      {"the order of a tavrel.files list",
       {{"a.tavrel", outOfOrder.at("a.tavrel")}, {"z.tavrel", outOfOrder.at("z.tavrel")},
        {"tavrel.files", "# types first\nz.tavrel\n\na.tavrel\n"}},
       {Open("a.tavrel", outOfOrder.at("a.tavrel"))},
       {Clean("z.tavrel"), Clean("a.tavrel")}},
      {"a file of the set that cannot be read",
       {{"tavrel.files", "gone.tavrel\na.tavrel\n"}},
       {Open("a.tavrel", kTypes)},
       {Published("gone.tavrel", "[]"),
        Published("a.tavrel", R"([{"range":)" + Range(0, 0, 0, 0) +
                                  R"(,"severity":1,"source":"tavrel","message":"open $/gone.tavrel: no such file or directory"}])")}},
  });
}

}  // namespace
}  // namespace tavrel::testing
