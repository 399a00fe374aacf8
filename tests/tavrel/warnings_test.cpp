// Every warning of tavrel check stands for a real fault: for each class, a
// definition that tavrelgen accepts gives C that the system's C compiler
// refuses (against the host stand-ins of examples/host/ and a main.h like
// a vendor HAL's), or a node that loses the value, or Go that does not
// build; beside it the warning tavrel check gives, and the fixed
// definition, which builds, runs right and draws no warning.
#include <gtest/gtest.h>
#include <unistd.h>

#include <regex>
#include <string>
#include <vector>

#include "support/files.hpp"
#include "support/process.hpp"
#include "support/gotool.hpp"

namespace tavrel::testing {
namespace {

// Prove uses this directory twice: on the include path of the -Wall builds, and as the home of
// fd_can.c, which a kRun program links with the node. The strict header build leaves it out.
const fs::path kHost = fs::path(TAVREL_SOURCE_DIR) / "examples" / "host";

// What STM32Cube's device headers declare, which its main.h brings in.
constexpr const char* kVendorMainH =
    "#pragma once\n"
    "typedef enum { RESET = 0U, SET = !RESET } FlagStatus, ITStatus;\n"
    "typedef enum { DISABLE = 0U, ENABLE = !DISABLE } FunctionalState;\n"
    "typedef enum { SUCCESS = 0U, ERROR = !SUCCESS } ErrorStatus;\n";

// Picks the steps Prove takes after generating and how Verify judges them: kRun by the program's
// exact output, the others by a failing step whose text contains the expected words.
enum class Proof {
  // The one kind for which Verify expects -Werror=c-compile to turn the warning into status 1; a
  // row of another kind must still exit 0 under that option.
  kCompile,        // the node's source does not compile
  kStrictHeader,   // the header does not compile as strict ISO C
  // Here the broken definitions must generate, compile and link as well, since the loss shows only
  // in what the program prints.
  kRun,            // the node runs and the program shows what was lost
  kGoBuild,        // the Go file does not build
  // Ends at the generator's exit status, so neither C nor Go is built, and the fixed definitions
  // need only generate without error.
  kGoOut,          // tavrelgen -goout fails
};

// Rows are filled by position, so the order of the members is part of every table below. The last
// two have defaults, so that rows which run no program can stop at the warning.
struct Row {
  const char* title;
  std::string broken;  // definitions, a.tavrel
  std::string fixed;
  Proof proof;
  // Matched as a substring of the failing step's text, except for kRun, where it must equal the
  // program's standard output, newline included.
  std::string failure;  // in the compiler's or tavrelgen's words; for kRun the program's whole output
  // Without the newline, as Verify cuts the output there; the quoted source line and the marker
  // below it are not compared.
  std::string warning;  // tavrel check's first line for the broken definitions
  // Starts at the handlers: Prove puts the includes of stdio.h and node.h in front of it.
  std::string program = "";    // kRun: main.c, with the handlers of the messages
  std::string fixedRun = "";   // kRun: the fixed program's whole output
};

// Without a program, argv[0] is also the path to run; with one, argv[0] is only the name the
// process sees. The path is copied in a statement of its own because argv is moved from in the
// next one.
Outcome RunIn(const fs::path& dir, std::vector<std::string> argv, const std::string& program = "") {
  const std::string path = program.empty() ? argv[0] : program;
  return RunAs(path, std::move(argv), dir);
}

// Serves both as the message of a failed expectation and as the text searched for Row::failure, so
// the expected words may come from either stream.
std::string Shown(const Outcome& o) { return "status " + std::to_string(o.status) + "\n" + o.out + o.err; }

// Each test is a table whose rows go to Verify, which puts the broken and then the fixed
// definitions through Prove and Check. The fixture holds no state: every Prove and Check call
// works in a temporary directory of its own, so rows cannot affect each other.
class WarningsStandForFaults : public ::testing::Test {
 protected:
  // A skip in SetUp keeps the test body from running. It covers the whole fixture, TheGoFile
  // included, although the proofs of that table do not call the C compiler.
  void SetUp() override {
    if (::access(TAVREL_C_COMPILER, X_OK) != 0) GTEST_SKIP() << "no C compiler at " << TAVREL_C_COMPILER;
  }

  // What the proof shows for the definitions: the failing tool's output or
  // the program's, and whether the step failed.
  struct Result {
    // Stays false for kRun, whose verdict lies in the output alone.
    bool failed;
    std::string shown;
  };

  // The node receives every message, so that every name of the
  // definitions reaches the C source.
  static std::string AllMessages(const std::string& definitions) {
    // A name runs to the next space, so one that C would refuse, such as a-b, is taken whole. The
    // space after the keyword keeps the struct name send_message_N from matching.
    static const std::regex message("message ([^ ]+)");
    std::string names;
    for (auto it = std::sregex_iterator(definitions.begin(), definitions.end(), message); it != std::sregex_iterator();
         ++it) {
      // Builds the comma-separated list that -receive takes: messages M and N give "M,N", with no
      // comma before the first.
      names += (names.empty() ? "" : ",") + (*it)[1].str();
    }
    return names;
  }

  // Generates the node, then builds or runs it as row.proof says. The definitions are a parameter
  // of their own so that the broken and the fixed text of one row take the same path.
  Result Prove(const Row& row, const std::string& definitions) {
    TempDir dir;
    WriteFile(dir / "a.tavrel", definitions);
    fs::create_directories(dir / "vendor");
    WriteFile(dir / "vendor" / "main.h", kVendorMainH);
    std::vector<std::string> gen = {TAVREL_BINARY, "-receive", AllMessages(definitions), "-cout", "node.c", "-hout", "node.h"};
    // Go output is requested only where it is the subject. A name such as a-b makes -goout fail,
    // which would end a C proof at the generator, before the compiler sees the file.
    if (row.proof == Proof::kGoBuild || row.proof == Proof::kGoOut) {
      fs::create_directories(dir / "go");
      gen.insert(gen.end(), {"-goout", "go/node.go"});
    }
    gen.push_back("a.tavrel");
    Outcome generated = RunIn(dir.path(), gen);
    // Must come before the status check below, because for the broken definitions a failing
    // generator is the expected result.
    if (row.proof == Proof::kGoOut) return {generated.status != 0, Shown(generated)};
    // Not a fatal assertion: those need a function returning void, and this one returns a Result.
    EXPECT_EQ(generated.status, 0) << Shown(generated);

    // The vendor directory comes first, so its main.h wins over one of the same name in the later
    // directories. "-I." works because RunIn starts the compiler in the temporary directory.
    const std::vector<std::string> include = {"-I" + (dir / "vendor").string(), "-I" + kHost.string(), "-I."};
    // There is no -Werror, so -Wall adds text but cannot fail the build: a nonzero status means a
    // real error.
    std::vector<std::string> cc = {TAVREL_C_COMPILER, "-std=gnu11", "-Wall"};
    cc.insert(cc.end(), include.begin(), include.end());
    switch (row.proof) {
      case Proof::kCompile: {
        // Compiles without linking, so these rows need no message handlers and no main.
        cc.insert(cc.end(), {"-c", "node.c", "-o", "node.o"});
        Outcome o = RunIn(dir.path(), cc);
        return {o.status != 0, Shown(o)};
      }
      case Proof::kStrictHeader: {
        WriteFile(dir / "h.c", "#include \"node.h\"\n");
        // Replaces the command built above instead of extending it: ISO C mode without GNU
        // extensions, and no vendor or host directories, so the generated header has to compile on
        // its own.
        cc = {TAVREL_C_COMPILER, "-std=c11", "-pedantic-errors", "-I.", "-c", "h.c", "-o", "h.o"};
        Outcome o = RunIn(dir.path(), cc);
        return {o.status != 0, Shown(o)};
      }
      case Proof::kRun: {
        WriteFile(dir / "main.c", "#include <stdio.h>\n#include \"node.h\"\n" + row.program);
        cc.insert(cc.end(), {"main.c", "node.c", (kHost / "fd_can.c").string(), "-o", "prog"});
        Outcome built = RunIn(dir.path(), cc);
        // Expected of the broken definitions too; if the build fails, this records why before the
        // program is started.
        EXPECT_EQ(built.status, 0) << Shown(built);
        Outcome ran = RunIn(dir.path(), {"./prog"}, (dir / "prog").string());
        // Only standard output is handed back; the program's exit status and standard error are
        // not looked at.
        return {false, ran.out};
      }
      case Proof::kGoBuild: {
        std::optional<std::string> go = gotool::Find("go");
        // A missing Go tool fails the test, unlike a missing C compiler, which skips it. The empty
        // Result then ends the proof before the tool's path is used.
        if (!go) {
          ADD_FAILURE() << gotool::Missing("go");
          return {};
        }
        gotool::WriteModule(dir / "go");
        // go vet type-checks the package, which is enough to report a redeclared name, and leaves
        // no binary behind.
        Outcome vet = gotool::Run({*go, "vet", "."}, dir / "go");
        return {vet.status != 0, vet.out + vet.err};
      }
      // Already returned right after generation; listed so that the switch names every Proof.
      case Proof::kGoOut:
        break;
    }
    return {};
  }

  // Returns the exit status and standard error. The file is called a.tavrel as in Prove, which the
  // places in the expected warnings rely on, and options go before it on the command line.
  std::pair<int, std::string> Check(const std::string& definitions, const std::vector<std::string>& options = {}) {
    TempDir dir;
    WriteFile(dir / "a.tavrel", definitions);
    std::vector<std::string> argv = {"tavrel", "check"};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.push_back("a.tavrel");
    Outcome o = RunIn(dir.path(), argv, TAVREL_COMPANION);
    return {o.status, o.err};
  }

  // Shows that the fault is real and warned about, then that the fix removes both. Its checks are
  // all non-fatal, so one failing row still lets the rest of the table run.
  void Verify(const Row& row) {
    SCOPED_TRACE(row.title);
    Result broken = Prove(row, row.broken);
    auto [status, warnings] = Check(row.broken);
    EXPECT_EQ(status, 0) << warnings;
    // With no newline in the output, find gives npos and the whole text is compared, so a missing
    // warning shows up as an ordinary mismatch.
    EXPECT_EQ(warnings.substr(0, warnings.find('\n')), row.warning);
    // The group c-compile, which builds make errors, holds exactly the
    // warnings whose C the compiler refuses.
    EXPECT_EQ(Check(row.broken, {"-Werror=c-compile"}).first, row.proof == Proof::kCompile ? 1 : 0);
    if (row.proof == Proof::kRun) {
      EXPECT_EQ(broken.shown, row.failure);
    } else {
      // Both checks are needed: the status alone would also accept a build that broke for some
      // unrelated reason.
      EXPECT_TRUE(broken.failed) << broken.shown;
      EXPECT_NE(broken.shown.find(row.failure), std::string::npos) << broken.shown;
    }

    Result fixed = Prove(row, row.fixed);
    EXPECT_FALSE(fixed.failed) << fixed.shown;
    if (row.proof == Proof::kRun) {
      EXPECT_EQ(fixed.shown, row.fixedRun);
    }
    // The fixed definitions must leave standard error empty, so a rename that trades one warning
    // for another fails here.
    auto [fixedStatus, fixedWarnings] = Check(row.fixed);
    EXPECT_EQ(fixedStatus, 0);
    EXPECT_EQ(fixedWarnings, "");
  }
};

// Each row is a name that clashes with something already visible in the C source: the language, a
// standard header, the generated code or the vendor header. SUCCESS, for one, is an enumerator of
// ErrorStatus in kVendorMainH, and C keeps enumerators in the same scope.
TEST_F(WarningsStandForFaults, NamesTheGeneratedCCannotTake) {
  for (const Row& row : std::vector<Row>{
           {"not a C name", "message M 0x1 { a-b uint8 }\n", "message M 0x1 { a_b uint8 }\n", Proof::kCompile,
            "error: expected",
            "a.tavrel:1:17: warning: 'a-b' holds '-', which neither a C nor a Go name can: the generated C does not "
            "compile and tavrelgen -goout fails; use '_' instead [-Winvalid-name]"},
           {"a C keyword as a field", "message M 0x1 { default uint8 }\n", "message M 0x1 { fallback uint8 }\n",
            Proof::kCompile, "error: expected identifier",
            "a.tavrel:1:17: warning: 'default' is a C keyword: the generated C does not compile; rename it [-Wc-keyword]"},
           {"a C keyword as a received message", "message int 0x1 { a uint8 }\n", "message Int 0x1 { a uint8 }\n",
            Proof::kCompile, "two or more data types",
            "a.tavrel:1:9: warning: 'int' is a C keyword: the C of every node that receives this message does not "
            "compile; rename it [-Wc-keyword]"},
           {"a macro of an included header", "message M 0x1 { NULL uint8 }\n", "message M 0x1 { none uint8 }\n",
            Proof::kCompile, "error: expected identifier",
            "a.tavrel:1:17: warning: 'NULL' is a macro of stddef.h, which the generated C includes: the generated C "
            "does not compile; rename it [-Wc-macro]"},
           {"a type of an included header", "struct uint8_t { a uint8 }\nmessage M 0x1 { p struct uint8_t }\n",
            "struct Byte { a uint8 }\nmessage M 0x1 { p struct Byte }\n", Proof::kCompile, "conflicting types",
            "a.tavrel:1:8: warning: 'uint8_t' is declared by stdint.h, which the generated C includes: the "
            "generated C does not compile; rename it [-Wc-declared]"},
           {"a name of the generated C", "enum E uint8 { work_buffer 0 }\nmessage M 0x1 { e enum E }\n",
            "enum E uint8 { E_work 0 }\nmessage M 0x1 { e enum E }\n", Proof::kCompile,
            "redeclared as different kind of symbol",
            "a.tavrel:1:16: warning: 'work_buffer' is a name the generated C declares itself: the generated C does "
            "not compile; rename it [-Wc-declared]"},
           {"a name built from a message's", "struct send_message_N { a uint8 }\nmessage M 0x1 { a uint8 }\nmessage N 0x2 { a uint8 }\n",
            "struct Sending { a uint8 }\nmessage M 0x1 { a uint8 }\nmessage N 0x2 { a uint8 }\n", Proof::kCompile,
            "redeclared as different kind of symbol",
            "a.tavrel:1:8: warning: 'send_message_N' is the transmit function that the generated C declares for "
            "message 'N': the generated C does not compile; rename it [-Wc-declared]"},
           {"an enumerator of the vendor HAL", "enum Result uint8 { SUCCESS 0 }\nmessage M 0x1 { r enum Result }\n",
            "enum Result uint8 { RESULT_SUCCESS 0 }\nmessage M 0x1 { r enum Result }\n", Proof::kCompile,
            "redeclaration of enumerator",
            "a.tavrel:1:21: warning: 'SUCCESS' is also an enumerator of the vendor HAL that main.h includes "
            "(STM32Cube, for one): the generated C does not compile in such a project; give your names a prefix of "
            "their own [-Wvendor-hal]"},
       }) {
    Verify(row);
  }
}

// The clash is between two names of the definitions themselves, and the warning stands at the
// second. In "message M 0x1 { x uint8 x uint8 }" the first x is at column 17 and the second at 25,
// the column expected.
TEST_F(WarningsStandForFaults, NamesDeclaredTwice) {
  for (const Row& row : std::vector<Row>{
           {"two fields of one name", "message M 0x1 { x uint8 x uint8 }\n", "message M 0x1 { x uint8 y uint8 }\n",
            Proof::kCompile, "duplicate member",
            "a.tavrel:1:25: warning: message 'M' already has a field 'x': the generated C does not compile (a "
            "duplicate member); rename one [-Wduplicate-field]"},
           {"two members of one name", "struct P { x int8 x int8 }\nmessage M 0x1 { p struct P }\n",
            "struct P { x int8 y int8 }\nmessage M 0x1 { p struct P }\n", Proof::kCompile, "duplicate member",
            "a.tavrel:1:19: warning: struct 'P' already has a member 'x': the generated C does not compile (a "
            "duplicate member); rename one [-Wduplicate-field]"},
           {"an enumerator of two enums", "enum A uint8 { Idle 0 }\nenum B uint8 { Idle 0 }\nmessage M 0x1 { a enum A b enum B }\n",
            "enum A uint8 { A_Idle 0 }\nenum B uint8 { B_Idle 0 }\nmessage M 0x1 { a enum A b enum B }\n",
            Proof::kCompile, "redeclaration of enumerator",
            "a.tavrel:2:16: warning: enumerator 'Idle' is also an enumerator of enum 'A': C enumerators share one "
            "name space, so the generated C does not compile; give them a prefix, such as their enum's name [-Wshared-enumerator]"},
           {"a struct and an enum of one name", "struct Mode { a uint8 }\nenum Mode uint8 { Idle 0 }\nmessage M 0x1 { m enum Mode }\n",
            "struct Setting { a uint8 }\nenum Mode uint8 { Idle 0 }\nmessage M 0x1 { m enum Mode }\n",
            Proof::kCompile, "conflicting types",
            "a.tavrel:2:6: warning: 'Mode' is both a struct and an enum in the generated header: the generated C "
            "does not compile; rename one [-Wduplicate-name]"},
       }) {
    Verify(row);
  }
}

// A handler for every received message, and a frame through the node.
constexpr const char* kRoundTrip =
    "void handle_message_M(const message_M * const m) { (void)m; }\n"
    "int main(void) {\n"
    "  message_M sent = {X}, got;\n"
    "  uint8_t frame[64] = {0};\n"
    "  marshal_message_M(frame, &sent);\n"
    "  unmarshal_message_M(&got, frame);\n"
    "  printf(\"%lld\\n\", (long long)got.e);\n"
    "  return 0;\n"
    "}\n";

// For a sourced message, whose handler also gets the sender. The s in 0x1000000s is the last hex
// digit, the source: OR-ing 5 into the identifier gives 0x10000005, and the handler prints node 5.
// The frame can stay zero, as the payload is not printed.
constexpr const char* kDispatch =
    "void handle_sourced_message_M(const message_M * const m, uint8_t source) {\n"
    "  printf(\"M from node %u\\n\", source); (void)m;\n"
    "}\n"
    "int main(void) {\n"
    "  uint8_t frame[64] = {0};\n"
    "  dispatch_message(messageID_M | 5, frame);\n"
    "  return 0;\n"
    "}\n";

// Rows using kRoundTrip need an enumerator X and a field e, which its text names. There 300 in a
// uint8 keeps its low eight bits, 300 - 256 = 44, while uint16 holds it whole. 0x80000000 is
// 2147483648, one above the limit, so the fix 0x7FFFFFFF is the largest value allowed; the GNU
// mode of the other builds accepts the larger one, hence the strict header proof.
TEST_F(WarningsStandForFaults, ValuesAndIdentifiers) {
  for (const Row& row : std::vector<Row>{
           {"an enum value that does not fit its base type", "enum E uint8 { X 300 }\nmessage M 0x1 { e enum E }\n",
            "enum E uint16 { X 300 }\nmessage M 0x1 { e enum E }\n", Proof::kRun, "44\n",
            "a.tavrel:1:18: warning: value '300' of enumerator 'X' does not fit uint8, the base type of enum 'E' (at "
            "most 255): it is sent as 44; choose a wider base type or a smaller value [-Wenum-value-cut]",
            kRoundTrip, "300\n"},
           {"an enum value beyond ISO C's range", "enum E uint32 { X 0x80000000 }\nmessage M 0x1 { e enum E }\n",
            "enum E uint32 { X 0x7FFFFFFF }\nmessage M 0x1 { e enum E }\n", Proof::kStrictHeader,
            "ISO C restricts enumerator values",
            "a.tavrel:1:19: warning: value '0x80000000' of enumerator 'X' is above 2147483647, the largest "
            "enumerator ISO C allows: strict compilers (-pedantic-errors) refuse the generated header; choose a "
            "smaller value [-Wenum-value-int]"},
           {"an enum value that is no C number", "enum E uint8 { X 08 }\nmessage M 0x1 { e enum E }\n",
            "enum E uint8 { X 8 }\nmessage M 0x1 { e enum E }\n", Proof::kCompile, "invalid digit",
            "a.tavrel:1:18: warning: value '08' of enumerator 'X' is no C number (a leading 0 makes it octal, and 8 "
            "and 9 are no octal digits): the generated C does not compile [-Wenum-value-syntax]"},
           {"a sourced identifier beyond 29 bits", "message M 0x2000000s { a uint8 }\n",
            "message M 0x1000000s { a uint8 }\n", Proof::kRun, "",
            "a.tavrel:1:11: warning: the identifiers 0x20000000 to 0x2000000f of this sourced message exceed "
            "0x1fffffff, the largest CAN identifier (29 bits): no bus carries them, and the dispatcher never "
            "recognises the message; choose a smaller identifier [-Widentifier-range]",
            kDispatch, "M from node 5\n"},
       }) {
    Verify(row);
  }
}

// These names are a problem in Go only. C tells speed from Speed, and the C type of message M is
// message_M, which leaves M free for a struct; in Go both fields become Speed and both types M.
// The keyword row stops earlier, at the generator, hence kGoOut.
TEST_F(WarningsStandForFaults, TheGoFile) {
  for (const Row& row : std::vector<Row>{
           {"a struct and a message of one name", "struct M { x int8 }\nmessage M 0x1 { p struct M }\n",
            "struct P { x int8 }\nmessage M 0x1 { p struct P }\n", Proof::kGoBuild, "M redeclared",
            "a.tavrel:2:9: warning: struct 'M' and message 'M' are both the Go type 'M': the Go file does not "
            "compile; rename one [-Wgo-type-clash]"},
           {"two fields that are one Go field", "message M 0x1 { speed uint8 Speed uint8 }\n",
            "message M 0x1 { speed uint8 top_speed uint8 }\n", Proof::kGoBuild, "Speed redeclared",
            "a.tavrel:1:29: warning: fields 'speed' and 'Speed' of message 'M' are both 'Speed' in the Go file: it "
            "does not compile; rename one [-Wgo-field-case]"},
           {"a Go keyword as a message name", "message range 0x1 { a uint8 }\n", "message Range 0x1 { a uint8 }\n",
            Proof::kGoOut, "Error when formatting",
            "a.tavrel:1:9: warning: 'range' is a Go keyword: tavrelgen -goout fails, since the Go file cannot "
            "declare a type of this name; rename it [-Wgo-keyword]"},
       }) {
    Verify(row);
  }
}

}  // namespace
}  // namespace tavrel::testing
