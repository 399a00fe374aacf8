// tavrel lsp as an editor meets it: scripted conversations through the
// built program, the client's messages in, every message the server sends
// out compared whole. Lifecycle, every error path, diagnostics of
// multi-file sets (published per file, cleared when fixed, in UTF-16
// columns), which files form a set, each feature, and the network file.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "lsp/exchange.hpp"
#include "support/files.hpp"

namespace tavrel::testing {
namespace {

// One scripted run of the server and the answers it must give. The cases below fill it by position
// and leave off trailing fields, so a new field belongs at the end, with a default; anywhere else
// it would shift the existing lists into the wrong fields.
struct Case {
  const char* title;
  std::map<std::string, std::string> files;  // on disk, in the run directory
  std::vector<std::string> in;               // after initialize and initialized
  std::vector<std::string> out;              // after initialize's response
  // Without `bare`, initialize comes first and shutdown and exit last.
  bool bare = false;
  // The program's exit status: 0 when exit follows shutdown, 1 when exit comes without it or the
  // input just ends.
  int status = 0;
  // JSON text for initialize's params. It has no effect on a bare case, which brings its own
  // messages.
  std::string initializationOptions = "null";
};

// RunAll inserts the options by position, so this text must end in "}}", with params last and not
// empty: the inserted part starts with a comma and takes the place of the second last brace.
const std::string kInitialize = R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"rootUri":"@"}})";
const std::string kInitialized = R"({"jsonrpc":"2.0","method":"initialized","params":{}})";
const std::string kShutdown = R"({"jsonrpc":"2.0","id":99,"method":"shutdown"})";
const std::string kExit = R"({"jsonrpc":"2.0","method":"exit"})";
// Compared as parsed JSON, so line breaks and the order of keys are free, but one capability more
// or less fails each case that is not bare. The change value 1 asks for the whole text at each
// change, the form that Change sends.
const std::string kCapabilities = R"({"jsonrpc":"2.0","id":0,"result":{"capabilities":{
  "positionEncoding":"utf-16",
  "textDocumentSync":{"openClose":true,"change":1,"save":{"includeText":false}},
  "hoverProvider":true,"definitionProvider":true,"referencesProvider":true,"documentSymbolProvider":true,
  "completionProvider":{},"codeActionProvider":{"codeActionKinds":["quickfix"]}},
  "serverInfo":{"name":"tavrel"}}})";
const std::string kShutDown = R"({"jsonrpc":"2.0","id":99,"result":null})";

// Returns the text escaped and with its surrounding quotes, ready to be spliced in as a JSON
// value. The marks "@" and "$" stay as they are and are still replaced later, which the expected
// "open $/gone.tavrel" message relies on.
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
  // Lines and characters count from 0. The text in more is spliced in behind the position, inside
  // params, so it must start with its own comma.
  return R"({"jsonrpc":"2.0","id":)" + std::to_string(id) + R"(,"method":"textDocument/)" + method +
         R"(","params":{"textDocument":{"uri":"@/)" + file + R"("},"position":{"line":)" + std::to_string(line) +
         R"(,"character":)" + std::to_string(character) + "}" + more + "}}";
}
std::string Published(const std::string& file, const std::string& diagnostics) {
  return R"({"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{"uri":"@/)" + file +
         R"(","diagnostics":)" + diagnostics + "}}";
}
// An empty list is a message of its own, not silence: it is what takes earlier faults off the file
// in the editor. The cases expect it for files that had no faults before, too.
std::string Clean(const std::string& file) { return Published(file, "[]"); }
std::string Result(int id, const std::string& result) {
  return R"({"jsonrpc":"2.0","id":)" + std::to_string(id) + R"(,"result":)" + result + "}";
}
// The id is text, not a number, so that a message whose id could not be read can be answered with
// null.
std::string Error(const std::string& id, int code, const std::string& message) {
  return R"({"jsonrpc":"2.0","id":)" + id + R"(,"error":{"code":)" + std::to_string(code) + R"(,"message":)" +
         Quote(message) + "}}";
}
// The end lies behind the last character: in "struct P {" the name is at character 7, which gives
// Range(0, 7, 0, 8).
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

// Runs each case in its own directory and process, so no open document or setting reaches the next
// one. Unless the case is bare, four messages are added to the input but two answers to the
// output, as initialized and exit are notifications and get none.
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
    // Has to stop on a mismatch, as the loop below indexes got.sent up to out.size(). It leaves
    // RunAll altogether, so the later cases of the same call do not run after a wrong count.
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
// Status fills its 8 bytes without a gap, as the hover texts below spell out: p takes 0 to 2, m is
// byte 3 and v takes 4 to 7. The tests point into these texts by line and character, so a changed
// line or indent moves the positions they expect.
const std::string kMessages =
    "message Status 0x20s {\n"
    "  p struct P\n"
    "  m enum Mode\n"
    "  v [2] uint16\n"
    "}\n"
    "message Drive 0x100 {\n"
    "  m enum Mode\n"
    "} LEFT\n";
// Without settings the files are read in the order of their names, so a.tavrel must sort before
// b.tavrel for P and Mode to be defined ahead of their use.
const std::map<std::string, std::string> kSet = {{"a.tavrel", kTypes}, {"b.tavrel", kMessages}};
const std::string kBroken = "message Status 0x20s {\n  p struct PP\n}\n";
// In "  p struct PP" the name starts at character 11 and ends before 13. The suggestion in the
// message is more than wording: the quick fix test expects an edit of just this range to P.
const std::string kBrokenError =
    R"({"range":)" + Range(1, 11, 1, 13) +
    R"(,"severity":1,"source":"tavrel","message":"struct 'PP' is not defined; did you mean 'P'?"})";

// The first five cases are bare, since the frame around a case is itself what they test. A hover
// sent before initialize is answered with an error, while the didOpen after it leaves no trace,
// not even a publication; the exit that follows gives 1, as no shutdown came before it.
TEST(Lsp, LifecycleAndBadInput) {
  // In the last case three messages get no answer: the response with id 4 and the two
  // notifications behind the unknown method. Both bad headers are answered with id null, and
  // reading goes on after them. Hover 8 fails although a.tavrel is on disk, as no file has been
  // opened yet. Hover 12, after didOpen, succeeds with the cursor at 8, just behind the name that
  // spans 7 to 8.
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

// A set is published as a whole, one message per file in reading order, files without faults
// included. The first case shows it: an open, two changes and a close on a set of two files give
// eight publications. The text on disk equals the last one sent, so the set stays clean after the
// close.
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
  // The second note spells out the reading order, a.tavrel before z.tavrel, so this text fits just
  // the cases that read the files that way.
  const std::string notBefore = R"({"range":)" + Range(1, 11, 1, 12) +
      R"(,"severity":1,"source":"tavrel","message":"struct 'P' is not defined before this field: a struct must be defined above the messages that use it",)"
      R"("relatedInformation":[{"location":)" + Location("z.tavrel", Range(0, 7, 0, 8)) + R"(,"message":"'P' is defined here"},)"
      R"({"location":)" + Location("a.tavrel", Range(1, 11, 1, 12)) +
      R"(,"message":"the files are read in this order: a.tavrel, z.tavrel; a tavrel.files list beside them or the editor's settings name another"}]})";
  // a.tavrel uses a struct that z.tavrel defines, so the order of names is the wrong one here, and
  // the set is clean only when a setting or a list puts z.tavrel first.
  const std::map<std::string, std::string> outOfOrder = {{"a.tavrel", "message M 0x10 {\n  p struct P\n}\n"},
                                                         {"z.tavrel", "struct P {\n  x uint8\n}\n"}};
  // The order of the publications tells which reading order was taken: under the initial settings
  // z.tavrel comes first and both files are clean, after the change a.tavrel comes first with its
  // error. The settings take a plain name and a URI side by side, and the list file may hold a
  // comment and a blank line. When a listed file cannot be opened, the error stands at 0,0 of
  // a.tavrel, while gone.tavrel gets an empty list.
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
      {"a warning, its name as the code",
       {},
       {Open("a.tavrel", "struct int {\n  x uint8\n}\n")},
       {Published("a.tavrel", R"([{"range":)" + Range(0, 7, 0, 10) +
                                  R"(,"severity":2,"source":"tavrel","code":"c-keyword","message":"'int' is a C keyword: the generated C does not compile; rename it"}])")}},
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

TEST(Lsp, Features) {
  // There is no padding: y, an int16, sits at offset 1 right behind the single byte of x, which
  // makes 3 bytes in all.
  const std::string structP = "struct **P**, 3 bytes\n\n- x uint8 at 0, 1 byte\n- y int16 at 1, 2 bytes\n";
  // The s in 0x20s leaves the low four bits open, hence 0x200 to 0x20f. Hovering over the name and
  // over the identifier must give this same text with different ranges, 8 to 14 and 15 to 20.
  const std::string sourced =
      "message **Status**\n\n"
      "- identifiers: 0x200 to 0x20f, sourced: the sending node's number (0 to 15) in the low four bits; standard "
      "(11 bits)\n"
      "- payload: 8 bytes in a frame of 8 bytes, DLC 8\n"
      "- route: every bus\n";
  // Leaves the definition out: for Mode just its two uses in b.tavrel come back, while the request
  // for P with true gets the definition first.
  const std::string withArgs = R"(,"context":{"includeDeclaration":false})";
  // The hover and reference cases open b.tavrel alone, yet places in a.tavrel are answered, as
  // opening one file reads its set. A place without a name, like the brace at 4,0, gives null, and
  // so does the definition of a field. An outline range runs from the name to the end of the last
  // member, not to the closing brace: P spans 0,7 to 2,3. The quick fix comes from the server's
  // own diagnostics, as the request passes an empty list; its cursor at 1,12 lies within 11 to 13.
  RunAll({
      {"hover: messages, fields, members, enumerators, struct and enum uses; nothing on no name",
       kSet,
       {Open("b.tavrel", kMessages), At(1, "hover", "b.tavrel", 0, 10), At(2, "hover", "b.tavrel", 0, 16),
        At(3, "hover", "b.tavrel", 5, 13), At(4, "hover", "b.tavrel", 1, 2), At(5, "hover", "b.tavrel", 3, 3),
        At(6, "hover", "b.tavrel", 1, 11), At(7, "hover", "b.tavrel", 2, 10), At(8, "hover", "a.tavrel", 2, 2),
        At(9, "hover", "a.tavrel", 6, 3), At(10, "hover", "b.tavrel", 4, 0)},
       {Clean("a.tavrel"), Clean("b.tavrel"), Hover(1, sourced, Range(0, 8, 0, 14)),
        Hover(2, sourced, Range(0, 15, 0, 20)),
        Hover(3,
              "message **Drive**\n\n- identifier: 0x100; standard (11 bits)\n"
              "- payload: 1 byte in a frame of 1 byte, DLC 1\n- route: the left bus only (LEFT)\n",
              Range(5, 8, 5, 13)),
        Hover(4, "field **p**: struct P, of message Status\n\n- offset 0, size 3 bytes\n- scalars:\n"
                 "  - p.x uint8 at 0\n  - p.y int16 at 1\n",
              Range(1, 2, 1, 3)),
        Hover(5, "field **v**: [2] uint16, of message Status\n\n- offset 4, size 4 bytes\n- scalars:\n"
                 "  - v[0] uint16 at 4\n  - v[1] uint16 at 6\n",
              Range(3, 2, 3, 3)),
        Hover(6, structP, Range(1, 11, 1, 12)),
        Hover(7, "enum **Mode**, carried by uint8 (1 byte)\n\n- Off 0: 0 as C reads it, 0 on the wire in its uint8\n"
                 "- On 0x7F: 127 as C reads it, 127 on the wire in its uint8\n",
              Range(2, 9, 2, 13)),
        Hover(8, "member **y**: int16, of struct P\n\n- offset 1 in the struct, size 2 bytes\n", Range(2, 2, 2, 3)),
        Hover(9, "enumerator **On** 0x7F, of enum Mode\n\n- 127 as C reads it, 127 on the wire in its uint8\n",
              Range(6, 2, 6, 4)),
        Result(10, "null")}},
      {"definition and references across the files of the set",
       kSet,
       {Open("b.tavrel", kMessages), At(1, "definition", "b.tavrel", 1, 11), At(2, "definition", "b.tavrel", 6, 10),
        At(3, "definition", "b.tavrel", 0, 9), At(4, "definition", "b.tavrel", 1, 2),
        At(5, "references", "a.tavrel", 0, 7, R"(,"context":{"includeDeclaration":true})"),
        At(6, "references", "b.tavrel", 2, 9, withArgs)},
       {Clean("a.tavrel"), Clean("b.tavrel"), Result(1, Location("a.tavrel", Range(0, 7, 0, 8))),
        Result(2, Location("a.tavrel", Range(4, 5, 4, 9))), Result(3, Location("b.tavrel", Range(0, 8, 0, 14))),
        Result(4, "null"),
        Result(5, "[" + Location("a.tavrel", Range(0, 7, 0, 8)) + "," + Location("b.tavrel", Range(1, 11, 1, 12)) + "]"),
        Result(6, "[" + Location("b.tavrel", Range(2, 9, 2, 13)) + "," + Location("b.tavrel", Range(6, 9, 6, 13)) + "]")}},
      {"the outline of a file",
       kSet,
       {Open("a.tavrel", kTypes),
        R"({"jsonrpc":"2.0","id":1,"method":"textDocument/documentSymbol","params":{"textDocument":{"uri":"@/a.tavrel"}}})"},
       {Clean("a.tavrel"), Clean("b.tavrel"),
        Result(1, R"([
          {"name":"P","detail":"struct","kind":23,"range":)" + Range(0, 7, 2, 3) + R"(,"selectionRange":)" + Range(0, 7, 0, 8) + R"(,"children":[
            {"name":"x","detail":"uint8","kind":8,"range":)" + Range(1, 2, 1, 3) + R"(,"selectionRange":)" + Range(1, 2, 1, 3) + R"(},
            {"name":"y","detail":"int16","kind":8,"range":)" + Range(2, 2, 2, 3) + R"(,"selectionRange":)" + Range(2, 2, 2, 3) + R"(}]},
          {"name":"Mode","detail":"enum uint8","kind":10,"range":)" + Range(4, 5, 6, 4) + R"(,"selectionRange":)" + Range(4, 5, 4, 9) + R"(,"children":[
            {"name":"Off","detail":"0","kind":22,"range":)" + Range(5, 2, 5, 5) + R"(,"selectionRange":)" + Range(5, 2, 5, 5) + R"(},
            {"name":"On","detail":"0x7F","kind":22,"range":)" + Range(6, 2, 6, 4) + R"(,"selectionRange":)" + Range(6, 2, 6, 4) + R"(}]}])")}},
      {"a quick fix from a suggestion",
       kSet,
       {Open("b.tavrel", kBroken),
        R"({"jsonrpc":"2.0","id":1,"method":"textDocument/codeAction","params":{"textDocument":{"uri":"@/b.tavrel"},"range":)" +
            Range(1, 12, 1, 12) + R"(,"context":{"diagnostics":[]}}})",
        R"({"jsonrpc":"2.0","id":2,"method":"textDocument/codeAction","params":{"textDocument":{"uri":"@/b.tavrel"},"range":)" +
            Range(0, 0, 0, 3) + R"(,"context":{"diagnostics":[]}}})"},
       {Clean("a.tavrel"), Published("b.tavrel", "[" + kBrokenError + "]"),
        Result(1, R"([{"title":"Change to 'P'","kind":"quickfix","isPreferred":true,"diagnostics":[)" + kBrokenError +
                      R"(],"edit":{"changes":{"@/b.tavrel":[{"range":)" + Range(1, 11, 1, 13) + R"(,"newText":"P"}]}}}])"),
        Result(2, "[]")}},
  });
}

TEST(Lsp, Completion) {
  const std::string typing =
      "message M 0x1 {\n"
      "  q struct \n"
      "  r enum \n"
      "  s [2] \n"
      "  t \n"
      "} \n";
  // The order counts, as arrays are compared element by element. These types stand alone for a
  // struct member; behind an array length struct joins them, and for a plain message field enum as
  // well.
  const std::string baseTypes =
      R"({"label":"bool","kind":25},{"label":"uint8","kind":25},{"label":"int8","kind":25},)"
      R"({"label":"int16","kind":25},{"label":"uint16","kind":25},{"label":"int32","kind":25},)"
      R"({"label":"uint32","kind":25},{"label":"int64","kind":25},{"label":"uint64","kind":25},)"
      R"({"label":"float32","kind":25})";
  const std::string structWord = R"({"label":"struct","kind":14})";
  // The answers must come in spite of the syntax error in the text. P and Mode are offered because
  // a.tavrel is read before b.tavrel, and the last request asks about a.tavrel, which was never
  // opened. The kinds are the protocol's numbers for completion, which differ from those of an
  // outline: a struct is 22 here and 23 in documentSymbol.
  RunAll({
      {"keywords, base types, the structs and enums defined before, route tags",
       {{"a.tavrel", kTypes}},
       {Open("b.tavrel", typing), At(1, "completion", "b.tavrel", 1, 11), At(2, "completion", "b.tavrel", 2, 9),
        At(3, "completion", "b.tavrel", 3, 8), At(4, "completion", "b.tavrel", 4, 4),
        At(5, "completion", "b.tavrel", 5, 2), At(6, "completion", "b.tavrel", 6, 0),
        At(7, "completion", "a.tavrel", 2, 4)},
       {Clean("a.tavrel"), Published("b.tavrel", R"([{"range":)" + Range(2, 4, 2, 8) +
                                                      R"(,"severity":1,"source":"tavrel","message":"expected a name or '}', found 'enum'; is the '}' that ends the definition above missing?"}])"),
        Result(1, R"([{"label":"P","kind":22}])"),
        Result(2, R"([{"label":"Mode","kind":13}])"), Result(3, "[" + baseTypes + "," + structWord + "]"),
        Result(4, "[" + baseTypes + "," + structWord + R"(,{"label":"enum","kind":14}])"),
        Result(5, R"([{"label":"LEFT","kind":21},{"label":"RIGHT","kind":21}])"),
        Result(6, R"([{"label":"struct","kind":14},{"label":"enum","kind":14},{"label":"message","kind":14}])"),
        Result(7, "[" + baseTypes + "]")}},
  });
}

// The network of kSet: who sends and receives its two messages.
const std::string kNet =
    "# who sends what\n"
    "node motor 1 {\n"
    "  receive Drive\n"
    "  send Status\n"
    "}\n"
    "node dash 3 {\n"
    "  receive Status\n"
    "  send Drive\n"
    "}\n";

// Takes files by value, so the shared kSet stays as it is. The insert does not overwrite: a name
// present in both maps keeps the text from files.
std::map<std::string, std::string> With(std::map<std::string, std::string> files,
                                        const std::map<std::string, std::string>& more) {
  files.insert(more.begin(), more.end());
  return files;
}

std::string Settings(const std::string& settings) {
  return R"({"jsonrpc":"2.0","method":"workspace/didChangeConfiguration","params":{"settings":{"tavrel":)" + settings +
         "}}}";
}

TEST(Lsp, NetworkFile) {
  std::string misspelt = kNet;
  // 11 is the length of "send Status". Were that text gone from kNet, find would give npos and
  // replace would throw, rather than let the case run on an unchanged text.
  misspelt.replace(misspelt.find("send Status"), 11, "send Statu");
  // and no receiver: a warning on the definition (the error's suggestion
  // already covers its sender).
  misspelt.erase(misspelt.find("  receive Status\n"), 17);
  const std::string unknown = R"({"range":)" + Range(3, 7, 3, 12) +
      R"(,"severity":1,"source":"tavrel","message":"node 'motor' sends 'Statu', which is no message; did you mean 'Status'?",)"
      R"("relatedInformation":[{"location":)" + Location("b.tavrel", Range(0, 8, 0, 14)) +
      R"(,"message":"'Status' is defined here"}]})";
  // Expected in b.tavrel, at the definition, and not in the network file, which has no line about
  // a missing receiver to point at.
  const std::string unreceived = R"({"range":)" + Range(0, 8, 0, 14) +
      R"(,"severity":2,"source":"tavrel","code":"unreceived-message","message":"message 'Status' is received by no node of the network"})";
  const std::string syntax = R"({"range":)" + Range(1, 2, 1, 9) +
      R"(,"severity":1,"source":"tavrel","message":"expected 'receive', 'send' or '}', found 'recieve'; did you mean 'receive'?"})";
  // The fault falls on Drive because 0.tavrel sorts before b.tavrel, so C takes 0x100 first. It
  // appears only when both files are read as one set.
  const std::string duplicate = R"({"range":)" + Range(5, 14, 5, 19) +
      R"(,"severity":1,"source":"tavrel","message":"identifier '0x100' is already the identifier of message 'C'",)"
      R"("relatedInformation":[{"location":)" + Location("0.tavrel", Range(0, 10, 0, 15)) +
      R"(,"message":"message 'C' has identifier '0x100' here"}]})";
  const std::string c0 = "message C 0x100 {\n  x uint8\n}\n";
  // A network file is published after the definitions it is checked against. When the setting
  // becomes null, y.tavnet leaves the set and is cleared first, or its error would stay in the
  // editor. In the last case b.tavrel, while open, keeps the results of the set from the settings,
  // and opening or changing 0.tavrel publishes that file alone. Once b.tavrel is closed, the set
  // of 0.tavrel is published whole, with the duplicate in b.tavrel.
  RunAll({
      {"the folder's one network file: its faults in it, a warning on the definition, a quick fix, cleared when fixed",
       With(kSet, {{"n.tavnet", kNet}}),
       {Open("n.tavnet", kNet), Change("n.tavnet", misspelt),
        R"({"jsonrpc":"2.0","id":1,"method":"textDocument/codeAction","params":{"textDocument":{"uri":"@/n.tavnet"},"range":)" +
            Range(3, 9, 3, 9) + R"(,"context":{"diagnostics":[]}}})",
        Change("n.tavnet", kNet)},
       {Clean("a.tavrel"), Clean("b.tavrel"), Clean("n.tavnet"), Clean("a.tavrel"),
        Published("b.tavrel", "[" + unreceived + "]"), Published("n.tavnet", "[" + unknown + "]"),
        Result(1, R"([{"title":"Change to 'Status'","kind":"quickfix","isPreferred":true,"diagnostics":[)" + unknown +
                      R"(],"edit":{"changes":{"@/n.tavnet":[{"range":)" + Range(3, 7, 3, 12) +
                      R"(,"newText":"Status"}]}}}])"),
        Clean("a.tavrel"), Clean("b.tavrel"), Clean("n.tavnet")}},
      {"two network files: none without the setting; the setting names one, null takes it away",
       With(kSet, {{"x.tavnet", kNet}, {"y.tavnet", "node dash 3 {\n  recieve Status\n}\n"}}),
       {Open("b.tavrel", kMessages), Settings(R"({"network":"y.tavnet"})"), Settings(R"({"network":null})")},
       {Clean("a.tavrel"), Clean("b.tavrel"), Clean("a.tavrel"), Clean("b.tavrel"),
        Published("y.tavnet", "[" + syntax + "]"), Clean("y.tavnet"), Clean("a.tavrel"), Clean("b.tavrel")}},
      {"the network file alone finds its definitions through a list file in a folder below; a list's network is "
       "no other file's",
       {{"defs/a.tavrel", kTypes}, {"defs/b.tavrel", kMessages}, {"defs/tavrel.files", "a.tavrel\nb.tavrel\n../n.tavnet\n"},
        {"n.tavnet", kNet}, {"other.tavrel", c0}},
       {Open("n.tavnet", kNet), Open("other.tavrel", c0)},
       {Clean("defs/a.tavrel"), Clean("defs/b.tavrel"), Clean("n.tavnet"), Clean("other.tavrel")}},
      {"a network file that cannot be read, as check reports it; a network file without definitions",
       {{"a.tavrel", kTypes}, {"lone/n.tavnet", kNet}},
       {Open("a.tavrel", kTypes), Open("lone/n.tavnet", kNet)},
       {Published("a.tavrel", R"([{"range":)" + Range(0, 0, 0, 0) +
                                  R"(,"severity":1,"source":"tavrel","message":"open $/gone.tavnet: no such file or directory"}])"),
        Clean("gone.tavnet"),
        Published("lone/n.tavnet", R"([{"range":)" + Range(0, 0, 0, 0) +
                                       R"(,"severity":1,"source":"tavrel","message":"no definition files to check the network against: name them in the setting 'definitions', or in a tavrel.files list beside the network file or one folder below"}])")},
       false,
       0,
       R"({"network":"gone.tavnet"})"},
      {"a file in two sets shows the set it is read with, whichever set is read again",
       With(kSet, {{"0.tavrel", c0}}),
       {Open("b.tavrel", kMessages), Open("0.tavrel", c0), Change("0.tavrel", c0), Close("b.tavrel")},
       {Clean("a.tavrel"), Clean("b.tavrel"), Clean("0.tavrel"), Clean("0.tavrel"), Clean("0.tavrel"),
        Clean("a.tavrel"), Published("b.tavrel", "[" + duplicate + "]")},
       false,
       0,
       R"({"definitions":["a.tavrel","b.tavrel"]})"},
  });
}

TEST(Lsp, NetworkFeatures) {
  // The hover text of Status as without a network, plus two lines that come from the network file.
  // The number in brackets is the node's own, as in "node motor 1".
  const std::string status =
      "message **Status**\n\n"
      "- identifiers: 0x200 to 0x20f, sourced: the sending node's number (0 to 15) in the low four bits; standard "
      "(11 bits)\n"
      "- payload: 8 bytes in a frame of 8 bytes, DLC 8\n"
      "- route: every bus\n"
      "- sent by: motor (1)\n"
      "- received by: dash (3)\n";
  // Without children the key is left out, not sent as an empty array, and the comparison of whole
  // messages would notice. The caller joins several children with commas, as the lambda adds just
  // the brackets.
  auto symbol = [](const std::string& name, const std::string& detail, int kind, const std::string& range,
                   const std::string& selection, const std::string& children = "") {
    return R"({"name":")" + name + R"(","detail":")" + detail + R"(","kind":)" + std::to_string(kind) +
           R"(,"range":)" + range + R"(,"selectionRange":)" + selection +
           (children.empty() ? "" : R"(,"children":[)" + children + "]") + "}";
  };
  RunAll({
      {"hover, definition, references, outline and completion with the network file",
       With(kSet, {{"n.tavnet", kNet}}),
       {Open("n.tavnet", kNet), At(1, "hover", "n.tavnet", 3, 8), At(2, "hover", "n.tavnet", 1, 6),
        At(3, "hover", "b.tavrel", 5, 9), At(4, "definition", "n.tavnet", 7, 9),
        At(5, "references", "b.tavrel", 0, 9, R"(,"context":{"includeDeclaration":true})"),
        R"({"jsonrpc":"2.0","id":6,"method":"textDocument/documentSymbol","params":{"textDocument":{"uri":"@/n.tavnet"}}})",
        At(7, "completion", "n.tavnet", 2, 2), At(8, "completion", "n.tavnet", 9, 0), At(9, "hover", "n.tavnet", 0, 4)},
       {Clean("a.tavrel"), Clean("b.tavrel"), Clean("n.tavnet"), Hover(1, status, Range(3, 7, 3, 13)),
        Hover(2, "node **motor**, number 1\n\n- sends: Status\n- receives: Drive\n", Range(1, 5, 1, 10)),
        Hover(3,
              "message **Drive**\n\n- identifier: 0x100; standard (11 bits)\n"
              "- payload: 1 byte in a frame of 1 byte, DLC 1\n- route: the left bus only (LEFT)\n"
              "- sent by: dash (3)\n- received by: motor (1)\n",
              Range(5, 8, 5, 13)),
        Result(4, Location("b.tavrel", Range(5, 8, 5, 13))),
        Result(5, "[" + Location("b.tavrel", Range(0, 8, 0, 14)) + "," + Location("n.tavnet", Range(3, 7, 3, 13)) +
                      "," + Location("n.tavnet", Range(6, 10, 6, 16)) + "]"),
        Result(6, "[" +
                      symbol("motor", "node 1", 19, Range(1, 5, 3, 13), Range(1, 5, 1, 10),
                             symbol("Drive", "receives", 5, Range(2, 10, 2, 15), Range(2, 10, 2, 15)) + "," +
                                 symbol("Status", "sends", 5, Range(3, 7, 3, 13), Range(3, 7, 3, 13))) +
                      "," +
                      symbol("dash", "node 3", 19, Range(5, 5, 7, 12), Range(5, 5, 5, 9),
                             symbol("Status", "receives", 5, Range(6, 10, 6, 16), Range(6, 10, 6, 16)) + "," +
                                 symbol("Drive", "sends", 5, Range(7, 7, 7, 12), Range(7, 7, 7, 12))) +
                      "]"),
        Result(7, R"([{"label":"receive","kind":14},{"label":"send","kind":14},{"label":"Status","kind":7},)"
                  R"({"label":"Drive","kind":7}])"),
        Result(8, R"([{"label":"node","kind":14}])"), Result(9, "null")}},
  });
}

}  // namespace
}  // namespace tavrel::testing
