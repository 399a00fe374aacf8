// The generator's own layout and its refusals against the real gofmt.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>

#include "codegen/go/generate.hpp"
#include "codegen/go/rawtext.hpp"
#include "gofmt.hpp"

namespace gogen_test {
namespace {

std::string Raw(const Schema& s) {
  util::StringSink notes;
  // This text is what gofmt gets as input. Its notes are dropped because Disagreements reads those
  // of Generate instead.
  return codegen::go::RawText(Records(s), "v2.2.0", notes);
}

using Position = std::pair<std::size_t, std::size_t>;  // line, column

// "5:6: ..." -> {5, 6}.
Position Parse(const std::string& text) {
  Position p{0, 0};
  char colon = 0;
  // Reading stops after the second number, so the message behind it is ignored. Text that does not
  // start with a number gives {0, 0}.
  std::istringstream(text) >> p.first >> colon >> p.second;
  return p;
}

// The first "//" that gofmt would take as a comment inside a name: outside
// a backquoted tag, on a line that is not itself a comment.
std::optional<Position> FirstCommentInName(const std::string& raw) {
  std::istringstream lines(raw);
  std::size_t number = 0;
  for (std::string line; std::getline(lines, line);) {
    // Counted before comment lines are skipped, since gofmt's positions count those lines too.
    ++number;
    // Matches only at the very start of a line; a "//" after indentation is still looked at as
    // part of a name.
    if (line.rfind("//", 0) == 0) {
      continue;
    }
    // Starts afresh on each line, so a backquoted tag is taken to open and close within one line.
    bool inTag = false;
    // Written as i + 1 < size() because size() - 1 would wrap around on an empty line.
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
      // Each backquote flips the state, so the slashes between a pair of them are passed over.
      inTag ^= line[i] == '`';
      if (!inTag && line[i] == '/' && line[i + 1] == '/') {
        // Columns count from 1: in a line of a tab, a, and then two slashes, the first slash has
        // index 2 and column 3.
        return Position{number, i + 1};
      }
    }
  }
  return std::nullopt;
}

// Runs every schema through the generator and gofmt (one gofmt run for
// all) and describes each disagreement: formatted texts that differ, a
// refusal that gofmt (or the comment rule) does not share, or a different
// first position.
std::string Disagreements(const std::string& gofmt, const std::vector<std::pair<std::string, Schema>>& cases) {
  // raws, reference and cases share one index, so the texts must be pushed in the order of the
  // cases.
  std::vector<std::string> raws;
  for (const auto& c : cases) {
    raws.push_back(Raw(c.second));
  }
  std::vector<gotool::Gofmt> reference = gotool::GofmtAll(gofmt, gotool::WorkDir(), raws);
  std::vector<std::string> problems;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    Output out = Generate(cases[i].second);
    // Stays empty when the schema should be accepted; otherwise it is the position that the tool
    // has to name.
    std::optional<Position> want;
    std::string wantText = "gofmt: " + reference[i].firstError;
    if (!reference[i].formatted) {
      want = Parse(reference[i].firstError);
    }
    // Pairs compare by line and then by column, so 5:40 comes before 6:2. A comment turns gofmt's
    // acceptance into a wanted refusal, or replaces gofmt's error if it comes earlier; on a tie
    // gofmt's error stays.
    if (auto comment = FirstCommentInName(raws[i]); comment && (!want || *comment < *want)) {
      want = comment;
      wantText = "comment at " + std::to_string(comment->first) + ":" + std::to_string(comment->second);
    }
    std::string what = "case " + std::to_string(i) + " (" + cases[i].first + "): ";
    const std::string marker = "Error when formatting ";
    // Searched for before the branches, as two of them use it; the position is expected directly
    // behind the marker.
    std::size_t at = out.notes.find(marker);
    if (!want) {
      // With no position wanted, gofmt must have returned a formatted text, so the dereferences in
      // this branch are valid.
      if (!out.ok) {
        problems.push_back(what + "gofmt accepts, tool refuses: " + out.notes);
      } else if (out.go != *reference[i].formatted) {
        problems.push_back(what + "tool's layout\n" + out.go + "gofmt's layout\n" + *reference[i].formatted);
      }
    } else if (out.ok || !out.go.empty() || at == std::string::npos) {
      // Reached by a result without findings, by Go text written in spite of a finding, and by a
      // finding that lacks the marker. A proper refusal has findings, no Go text and the marker.
      problems.push_back(what + "tool accepts, want refusal (" + wantText + ")\n");
    } else if (Parse(out.notes.substr(at + marker.size())) != *want) {
      // Only the position is compared, so the tool's wording may differ from gofmt's.
      problems.push_back(what + "tool says " + out.notes.substr(at) + "   want " + wantText + "\n");
    }
  }
  std::string report;
  // Keeps a broad failure readable: with 37 problems, ten are printed in full and the rest become
  // "... 27 more".
  for (std::size_t i = 0; i < problems.size() && i < 10; ++i) {
    report += problems[i];
  }
  if (problems.size() > 10) {
    report += "... " + std::to_string(problems.size() - 10) + " more\n";
  }
  // Empty when tool and gofmt agree on every case, which is what the tests compare with.
  return report;
}

// Each schema aims at one trait of the layout, and its label appears in the report if the two
// texts differ.
TEST(Gofmt, LayoutEqualsGofmt) {
  GOTOOL_REQUIRE(gofmt, "gofmt");
  std::vector<std::pair<std::string, Schema>> cases;
  // every base type, in a struct and in a message
  cases.emplace_back("every base type",
                     Schema{Struct("All", {{"b", "bool"},
                                           {"i8", "int8"},
                                           {"u8", "uint8"},
                                           {"i16", "int16"},
                                           {"u16", "uint16"},
                                           {"i32", "int32"},
                                           {"u32", "uint32"}}),
                            Msg("Every", "0x100",
                                {Base("u32", "uint32"), Base("b", "bool"), Base("i8", "int8"),
                                 StructField("all", "All"), Base("u8", "uint8"), Base("i16", "int16"),
                                 Base("u16", "uint16"), Base("i32", "int32")})});
  // columns as wide as their widest cell, whatever the order
  cases.emplace_back("alignment",
                     Schema{Struct("AVeryLongStructNameThatWidensTheTypeColumn_0123456789", {{"q", "int8"}}),
                            Msg("Widths", "0x100",
                                {Base("a", "uint8"), Base("averyveryverylongfieldname_with_digits_123", "bool"),
                                 StructField("mid", "AVeryLongStructNameThatWidensTheTypeColumn_0123456789"),
                                 Base("b2", "uint32"), Base("z", "int16")}),
                            Msg("W", "0x101", {Base("x", "int8"), Base("yy", "int8"), Base("zzz", "int8")})});
  // a lone field takes single blanks
  cases.emplace_back("single fields",
                     Schema{Struct("One", {{"onlymemberwithalongname", "uint32"}}),
                            Msg("Single", "0x100", {Base("v", "int16")}),
                            Msg("SingleStruct", "0x101", {StructField("o", "One")}), Enum("E"),
                            Msg("SingleLeft", "0x102",
                                {Base("kept", "int32"), Array("gone", "3", "int8"), EnumField("gone2", "E")})});
  // empty bodies
  cases.emplace_back("enum and array fields only",
                     Schema{Enum("E", "uint32"), Struct("P", {{"x", "int8"}}),
                            Msg("Skipped", "0x100",
                                {EnumField("e", "E"), Array("a", "2", "bool"), StructArray("sa", "2", "P")}),
                            Msg("Next", "0x101", {EnumField("e", "E")})});
  cases.emplace_back("enums only", Schema{Enum("Mode"), Enum("Other", "int32")});
  cases.emplace_back("structs only",
                     Schema{Struct("Unused", {{"a", "bool"}, {"bb", "int16"}}), Struct("Also_unused", {{"c", "uint32"}})});
  {
    // used and unused structs, interleaved fields, many messages
    Schema s = {Struct("a", {{"x", "uint8"}, {"y_long_member", "int32"}}), Struct("unused", {{"u", "int8"}}),
                Struct("C9", {{"k", "bool"}})};
    // The last field has i + 1 letters w and outgrows "first" + n from i = 6 on, with 7 letters
    // against 6, so the widest name is not always in the same row. The array length runs from 0 to
    // 11.
    for (int i = 0; i < 12; ++i) {
      std::string n = std::to_string(i);
      s.push_back(Msg("m" + n, std::to_string(0x100 + i),
                      {StructField("first" + n, "a"), Base("v", i % 2 ? "int16" : "bool"), StructField("c", "C9"),
                       Array("arr", n, "uint8"), Base(std::string(static_cast<std::size_t>(i + 1), 'w'), "uint16")}));
    }
    cases.emplace_back("many messages", s);
  }
  {
    // Go names of every shape, in every place: underscores, capitals, digits, long
    std::string longName = "long_" + std::string(200, 'n') + "_9";
    // longName has 207 characters and serves as member, struct and field name, so it stretches
    // both the name and the type column.
    Schema s = {Struct("_under", {{"_m", "int8"}, {"M", "uint16"}, {longName, "bool"}}),
                Struct(longName, {{"x9", "int32"}}),
                Msg("_M0", "0x100",
                    {StructField("_s", "_under"), Base("Upper", "uint8"), StructField(longName, longName),
                     Base("z_", "int16")}),
                Msg("lower_case", "0x101", {StructField("s", longName), Base("_", "bool")})};
    cases.emplace_back("names of every shape", s);
  }
  cases.emplace_back("empty schema", Schema{});
  {
    // a file of many blocks: the text reaches its sink in pieces
    Schema s = {Struct("P", {{"x", "int16"}, {"y", "int16"}})};
    for (int i = 0; i < 1500; ++i) {
      std::string n = std::to_string(i);
      s.push_back(Msg("Msg" + n, std::to_string(0x100 + i),
                      {Base("a" + n, "uint32"), StructField("p", "P"), Base("flag", "bool")}));
    }
    cases.emplace_back("many blocks", s);
  }
  EXPECT_EQ(Disagreements(gofmt, cases), "");
}

// Names built from every Go keyword and from ordinary words, decorated with
// the characters a definition allows but Go does not.
std::vector<std::string> Names() {
  // The 25 Go keywords and four other words, each in twelve forms, make 348 names. The joined form
  // such as type_type is a plain identifier even when the word is a keyword.
  std::vector<std::string> words = {"break", "case",  "chan",      "const",  "continue", "default", "defer",
                                    "else",  "fallthrough", "for", "func",   "go",       "goto",    "if",
                                    "import", "interface", "map",  "package", "range",   "return",  "select",
                                    "struct", "switch", "type",     "var",    "q",        "Q",       "speed_2",
                                    std::string(300, 'L') + "x9"};
  std::vector<std::string> names;
  for (const std::string& w : words) {
    for (const std::string& n : {w, w + "-x", w + "/x", w + "//x", w + "/", w + "-", "n-" + w, "n/" + w, "n//" + w,
                                 w + "/x//y", w + "//x-y", w + "_" + w}) {
      names.push_back(n);
    }
  }
  return names;
}

// One name in one place of an otherwise valid schema.
Schema WithName(const std::string& name, int slot) {
  // The used struct is named twice, in its definition and in the field t3, so slot 1 has to change
  // both together.
  const std::string used = slot == 1 ? name : "Used";
  // Slots 0 to 7 each put the name in one place. Definitions with plain names stand before and
  // after it, so the tool has to find the position in the middle of the text. Slots 6 and 7 share
  // the last field of the message, which is an enum field for 6 and otherwise an array.
  return {
      Struct("Before", {{"b1", "uint8"}, {"b2", "int16"}}),
      Struct(slot == 0 ? name : "Unused", {{"u", "int8"}}),
      Struct(used, {{"m1", "bool"}, {slot == 2 ? name : "m2", "uint16"}}),
      Enum("Mode"),
      Msg("First", "0x100", {Base("f", "int32"), StructField("bf", "Before")}),
      Msg(slot == 3 ? name : "Target", "0x101",
          {Base("t1", "uint8"), Base(slot == 4 ? name : "t2", "int8"), StructField(slot == 5 ? name : "t3", used),
           Base("t4", "uint32"),
           slot == 6 ? EnumField(name, "Mode") : Array(slot == 7 ? name : "t5", "2", "bool")}),
      Msg("Last", "0x102", {Base("l", "uint16")}),
  };
}

TEST(Gofmt, RefusesExactlyWhereGofmtDoesForEveryNameInEveryPlace) {
  GOTOOL_REQUIRE(gofmt, "gofmt");
  // The order must follow the slot numbers in WithName, or the report would name the wrong place.
  const char* const slots[] = {"unused struct", "used struct", "member",     "message",
                               "field",         "struct field", "enum field", "array field"};
  std::vector<std::pair<std::string, Schema>> cases;
  for (const std::string& name : Names()) {
    for (int slot = 0; slot < 8; ++slot) {
      // Only the label is cut to 24 characters; the schema gets the whole name. With 348 names and
      // 8 slots this makes 2784 schemas for a single gofmt run.
      cases.emplace_back(std::string(slots[slot]) + " " + name.substr(0, 24), WithName(name, slot));
    }
  }
  EXPECT_EQ(Disagreements(gofmt, cases), "");
}

// Several names at once: which fault comes first is decided by the text.
TEST(Gofmt, RefusesExactlyWhereGofmtDoesForMixedSchemas) {
  GOTOOL_REQUIRE(gofmt, "gofmt");
  std::vector<std::string> names = Names();
  uint64_t state = 0x9E3779B97F4A7C15u;  // a fixed seed: the same schemas every run
  auto next = [&](uint64_t bound) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    // The low bits of such a generator repeat after short periods, so the upper 31 bits are used.
    // The bound must not be 0, as it is a divisor.
    return (state >> 33) % bound;
  };
  const char* const words[] = {"bool", "int8", "uint8", "int16", "uint16", "int32", "uint32"};
  // About one name in six is a decorated one, so a schema can hold no fault, one, or several.
  auto name = [&](const std::string& plain) { return next(6) == 0 ? names[next(names.size())] : plain; };
  std::vector<std::pair<std::string, Schema>> cases;
  for (int i = 0; i < 300; ++i) {
    Schema s;
    std::vector<std::string> structs;
    // Draws 0 to 3 structs. The bound is drawn once, and counting down gives each struct a plain
    // name with its own number.
    for (uint64_t k = next(4); k > 0; --k) {
      std::vector<Member> members;
      // The + 1 guarantees a member; the fields of a message below are drawn in the same way.
      for (uint64_t j = next(3) + 1; j > 0; --j) {
        members.emplace_back(name("m" + std::to_string(j)), words[next(7)]);
      }
      s.push_back(Struct(name("S" + std::to_string(k)), members));
      // Read back from the schema because name() may have replaced the plain name, and fields must
      // refer to the struct by the name it really got.
      structs.push_back(s.back().name);
    }
    s.push_back(Enum("Mode"));
    for (uint64_t k = next(3) + 1; k > 0; --k) {
      std::vector<Field> fields;
      for (uint64_t j = next(5) + 1; j > 0; --j) {
        std::string field = name("f" + std::to_string(j));
        // Without structs only cases 0 to 2 can be drawn, so the default branch never calls
        // next(0) or indexes an empty list.
        switch (structs.empty() ? next(3) : next(4)) {
          case 0: fields.push_back(Base(field, words[next(7)])); break;
          case 1: fields.push_back(EnumField(field, "Mode")); break;
          case 2: fields.push_back(Array(field, "2", "int8")); break;
          default: fields.push_back(StructField(field, structs[next(structs.size())])); break;
        }
      }
      s.push_back(Msg(name("M" + std::to_string(k)), std::to_string(k), std::move(fields)));
    }
    cases.emplace_back("mixed", s);
  }
  EXPECT_EQ(Disagreements(gofmt, cases), "");
}

}  // namespace
}  // namespace gogen_test
