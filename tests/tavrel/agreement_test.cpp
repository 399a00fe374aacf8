// tavrel check fails exactly when tavrelgen fails, and for the same kind
// of reason (unreadable input, the parse, the receive list): over the
// inputs and -receive values of tavrelgen's whole-run cases (tests/e2e/cases), and
// over a few hundred generated definitions, valid and mutated, split over
// files.
// Both programs run as built.
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

#include "driver/flags.hpp"
#include "e2e/run_case.hpp"
#include "support/files.hpp"
#include "support/process.hpp"

namespace tavrel::testing {
namespace {

const fs::path kCases = fs::path(TAVREL_SOURCE_DIR) / "tests" / "e2e" / "cases";

struct Verdict {
  int status = 0;
  std::string reason;  // "", "read", "parse" or "receive"
  std::string shown;   // what the program printed, for a failure message
};

Verdict Tavrelgen(const fs::path& dir, const std::string& receive, const std::vector<std::string>& inputs) {
  std::vector<std::string> argv = {"tavrelgen", "-cout", "/dev/null", "-hout", "/dev/null", "-receive", receive};
  argv.insert(argv.end(), inputs.begin(), inputs.end());
  Outcome o = RunAs(TAVREL_BINARY, argv, dir);
  Verdict v{o.status, "", o.out + o.err};
  static const std::regex parse("^tavrelgen: [0-9]+:[0-9]+: error: ");
  if (o.status != 0) {
    v.reason = o.out.rfind("tavrelgen: error: message name ", 0) == 0 ? "receive"
               : std::regex_search(o.out, parse)                      ? "parse"
                                                                     : "read";
  }
  return v;
}

Verdict Check(const fs::path& dir, const std::string& receive, const std::vector<std::string>& inputs) {
  std::vector<std::string> argv = {"tavrel", "check", "-receive", receive};
  argv.insert(argv.end(), inputs.begin(), inputs.end());
  Outcome o = RunAs(TAVREL_COMPANION, argv, dir);
  Verdict v{o.status, "", o.out + o.err};
  EXPECT_EQ(o.signal, 0);
  EXPECT_EQ(o.out, "");
  if (o.status != 0) {
    static const std::regex located("(^|\n)[^\n:]+:[0-9]+:[0-9]+: error: ");
    v.reason = o.err.find("tavrel check: error: -receive") != std::string::npos ? "receive"
               : std::regex_search(o.err, located)                          ? "parse"
                                                                            : "read";
  }
  return v;
}

// tavrelgen's verdict, after comparing tavrel check's with it.
Verdict ExpectAgreement(const fs::path& dir, const std::string& receive, const std::vector<std::string>& inputs) {
  const Verdict gen = Tavrelgen(dir, receive, inputs);
  const Verdict check = Check(dir, receive, inputs);
  EXPECT_EQ(check.status != 0, gen.status != 0) << "tavrelgen:\n" << gen.shown << "tavrel check:\n" << check.shown;
  if (!inputs.empty()) {  // with no input, tavrel check refuses its command line
    EXPECT_EQ(check.status, gen.status == 0 ? 0 : 1);
    EXPECT_EQ(check.reason, gen.reason) << "tavrelgen:\n" << gen.shown << "tavrel check:\n" << check.shown;
  }
  return gen;
}

TEST(Agreement, OverTheWholeRunCases) {
  int compared = 0;
  for (const std::string& name : CaseNames(kCases)) {
    SCOPED_TRACE(name);
    const RunCase c = ReadCase(kCases, name);
    if (c.program != "tavrelgen") continue;  // tavrel's own cases
    std::vector<std::string> args = {"tavrelgen"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    driver::FlagResult flags = driver::ParseFlags(args);
    if (flags.exitStatus || flags.options.version) continue;  // no input is read
    TempDir dir;
    for (const auto& [name, text] : c.inputs) WriteFile(dir / name, text);
    ExpectAgreement(dir.path(), flags.options.receive, flags.options.inputs);
    ++compared;
  }
  EXPECT_GT(compared, 20);
}

// Random definitions from a small vocabulary, so that clashes, undefined
// names, large messages and every syntax error state come up often.
class Generator {
 public:
  explicit Generator(unsigned seed) : rng_(seed) {}

  // Mostly fresh names and identifiers, now and then one that clashes or
  // that the Go file or the C compiler cannot take.
  std::string Definitions() {
    std::string text;
    std::vector<std::string> structs, enums;
    messages_.clear();
    const int count = Pick(1, 6);
    for (int i = 0; i < count; ++i) {
      const std::string fresh = std::to_string(i);
      // A struct and an enum first, mostly, for the fields to refer to.
      const int what = i == 0 && !Rarely() ? 0 : i == 1 && !Rarely() ? 1 : Pick(0, 3);
      switch (what) {
        case 0: {
          const std::string name = Rarely() ? OneOf({"P", "Mode", "Pos"}) : "S" + fresh;
          text += "struct " + name + " {\n";
          for (int m = Pick(1, 3); m > 0; --m) text += "  " + FieldName() + " " + BaseType() + "\n";
          text += "}\n";
          structs.push_back(name);
          break;
        }
        case 1: {
          const std::string name = Rarely() ? OneOf({"Mode", "P", "E"}) : "E" + fresh;
          text += "enum " + name + " " + BaseType() + " {\n";
          for (int m = Pick(1, 3); m > 0; --m) {
            text += "  " + OneOf({"Idle", "Run", "A", "SUCCESS"}) + " " +
                    (Rarely() ? OneOf({"300", "08", "0x"}) : OneOf({"0", "1", "0x1F"})) + "\n";
          }
          text += "}\n";
          enums.push_back(name);
          break;
        }
        default: {
          const std::string name = Rarely() ? OneOf({"Status", "Pos", "range"}) : "M" + fresh;
          const bool sourced = Pick(0, 3) == 0;
          const std::string id = Rarely() ? OneOf({"0x100", "0x10s", "0x105", "0x20000000", "0x"})
                                          : "0x" + std::to_string(2 + i) + "0" + (sourced ? "s" : "0");
          text += "message " + name + " " + id + " {\n";
          for (int f = Pick(1, 4); f > 0; --f) text += "  " + FieldName() + " " + FieldType(structs, enums) + "\n";
          text += "}";
          text += !sourced && Pick(0, 3) == 0 ? " " + OneOf({"LEFT", "RIGHT", "RIGHT", "LFET"}) + "\n" : "\n";
          messages_.push_back(name);
        }
      }
    }
    return text;
  }

  // One small change of the text, or none.
  std::string Mutate(std::string text) {
    if (text.empty()) return text;
    const std::size_t at = static_cast<std::size_t>(Pick(0, static_cast<int>(text.size()) - 1));
    switch (Pick(0, 12)) {
      default:
        return text;
      case 1:  // a character dropped
        return text.erase(at, 1);
      case 2:  // the text cut off
        return text.substr(0, at);
      case 3:  // a word inserted
        return text.insert(at, " " + OneOf({"struct", "message", "enum", "{", "}", "[", "]", "mesage", "int64", "12",
                                            "0x", "_", "\xEF\xBB\xBF", "\xFF", "# open", "LEFT", "P"}) + " ");
      case 4:  // neighbours swapped
        if (at + 1 < text.size()) std::swap(text[at], text[at + 1]);
        return text;
      case 5:  // the last line feed dropped, so a final comment stays open
        return text.back() == '\n' ? text.substr(0, text.size() - 1) + "\n# end" : text;
      case 6:  // a definition repeated
        return text + text.substr(0, text.find('}') + 1) + "\n";
    }
  }

  // Splits the text into one to three files at any bytes.
  std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> files;
    std::size_t from = 0;
    for (int cuts = Pick(0, 2); cuts > 0 && from < text.size(); --cuts) {
      const std::size_t at = static_cast<std::size_t>(Pick(static_cast<int>(from), static_cast<int>(text.size())));
      files.push_back(text.substr(from, at - from));
      from = at;
    }
    files.push_back(text.substr(from));
    return files;
  }

  // Names of the messages just made, now and then a wrong one.
  std::string Receive() {
    std::string list;
    for (const std::string& name : messages_) {
      if (Pick(0, 1) == 0) list += (list.empty() ? "" : ",") + name;
    }
    if (Rarely()) list += OneOf({",", ", M0", ",Nope", "M", ",,"});
    return list;
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  std::string OneOf(std::initializer_list<const char*> words) {
    return *(words.begin() + Pick(0, static_cast<int>(words.size()) - 1));
  }
  std::string BaseType() { return OneOf({"bool", "uint8", "int8", "int16", "uint16", "int32", "uint32"}); }
  bool Rarely() { return Pick(0, 7) == 0; }
  std::string FieldName() { return Rarely() ? OneOf({"x", "Speed", "int", "a-b"}) : "f" + std::to_string(Pick(0, 99)); }
  std::string FieldType(const std::vector<std::string>& structs, const std::vector<std::string>& enums) {
    auto some = [&](const std::vector<std::string>& names) {
      return names.empty() || Rarely() ? OneOf({"P", "Mode", "Nope"})
                                       : names[static_cast<std::size_t>(Pick(0, static_cast<int>(names.size()) - 1))];
    };
    switch (Pick(0, 4)) {
      case 0:
        return "struct " + some(structs);
      case 1:
        return "enum " + some(enums);
      case 2:
        return "[" + (Rarely() ? OneOf({"010", "08", "64", "0"}) : std::string("2")) + "] " + BaseType();
      case 3:
        return std::string(Rarely() ? "[20]" : "[2]") + " struct " + some(structs);
      default:
        return BaseType();
    }
  }

  std::mt19937 rng_;
  std::vector<std::string> messages_;  // of the last Definitions()
};

TEST(Agreement, OverGeneratedDefinitions) {
  Generator gen(20240521);
  int failed = 0;
  constexpr int kRuns = 300;
  for (int run = 0; run < kRuns; ++run) {
    const std::string text = gen.Mutate(gen.Definitions());
    const std::vector<std::string> pieces = gen.Split(text);
    const std::string receive = gen.Receive();
    TempDir dir;
    std::vector<std::string> inputs;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      inputs.push_back("f" + std::to_string(i) + ".tavrel");
      WriteFile(dir / inputs.back(), pieces[i]);
    }
    SCOPED_TRACE("run " + std::to_string(run) + ", -receive '" + receive + "':\n" + text);
    failed += ExpectAgreement(dir.path(), receive, inputs).status != 0;
    if (HasFailure()) break;
  }
  // Both outcomes must be well represented for the comparison to mean much.
  EXPECT_GT(failed, kRuns / 5);
  EXPECT_LT(failed, kRuns * 4 / 5);
}

}  // namespace
}  // namespace tavrel::testing
