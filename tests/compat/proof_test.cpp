// Proof of tavrel compat's verdicts on real code. Random definitions, each
// message changed at random (or not); for every message both versions have:
//   forward: the old definitions' generated C marshals it with chosen
//            values, the new definitions' generated C dispatches the frames;
//   reverse: the new C marshals, the old C dispatches, each frame sent twice
//            over a frame buffer filled with different bytes, so that a
//            receiver reading bytes its sender never wrote shows it.
// A message that compat finds no error in must arrive unchanged both ways:
// every value of a path both versions have, the sender's node number of a
// sourced message, and nothing read from unwritten bytes. A message that
// compat reports a layout or identifier rule for must show a change: a
// value, a frame not dispatched to it, a made-up sender, unwritten bytes.
// Values are chosen so that a moved scalar is visible: every byte offset
// of a message gets its own byte with the top bit set, and bools differ
// across six samples by the bits of their index.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "mutate.hpp"
#include "parser/parser.hpp"
#include "support/files.hpp"
#include "support/process.hpp"
#include "wire/scalars.hpp"

namespace {

namespace fs = std::filesystem;
namespace ast = tavrel::ast;
namespace wire = tavrel::wire;
using tavrel::testing::Outcome;
using tavrel::testing::ReadFile;
using tavrel::testing::WriteFile;
using namespace compat_proof;

constexpr int kSamples = 6;
constexpr int kSender = 5;  // the sending node's number
constexpr int kBatches = 16;
constexpr int kMessagesPerBatch = 16;

// The rules whose report the frames must show.
const std::set<std::string> kLayoutRules = {"field-moved",        "field-resized",     "field-signedness",
                                            "field-kind",         "enum-carrier",      "identifier-changed",
                                            "sourced-changed",    "payload-shrank"};

std::string CType(wire::BaseKind k) { return std::string(wire::Row(k).cType); }

// A value expression of scalar `s` of record pointer `r`, as a long long.
std::string ValueOf(const wire::Scalar& s, const std::string& r) {
  const std::string at = r + "->" + s.path;
  if (s.enumType != nullptr) return "(long long)(" + CType(s.kind) + ")(" + at + ")";
  return "(long long)(" + at + ")";
}

std::string PrintScalars(const ast::Message& m, const std::string& r) {
  std::string c;
  for (const wire::Scalar& s : wire::Scalars(m)) {
    c += "  printf(\" " + s.path + "=" + std::string(wire::Row(s.kind).word) + ":%lld\", " + ValueOf(s, r) + ");\n";
  }
  return c;
}

// The byte at `offset` of sample `sample`, distinct for every offset.
unsigned ByteAt(int64_t offset, int sample) { return 0x80u | ((static_cast<unsigned>(offset) * 53u + 17u * static_cast<unsigned>(sample)) & 0x7fu); }

// A program around one generated node: the driver stub (frames printed,
// the frame buffer filled with `fill` first), and either a sender of every
// message in every sample, or a receiver that prints what it dispatches.
std::string Harness(const ast::Tavrel& schema, bool send) {
  std::string c =
      "#include <stdio.h>\n#include <stdlib.h>\n#include <string.h>\n#include \"fd_can.h\"\n#include \"tavrel.h\"\n"
      "int fd_can_stub_no_free_frame;\nstatic int fill = 0xa5;\nstatic fd_can_q_msg_t frame;\n"
      "fd_can_q_msg_t *fd_can_alloc_tx_msg(void) { memset(&frame, fill, sizeof frame); return &frame; }\n"
      "void fd_can_write(fd_can_q_msg_t *msg, uint8_t mask) {\n"
      "  printf(\"frame %08x %08x %u \", (unsigned)msg->id, (unsigned)msg->length, (unsigned)mask);\n"
      "  for (int i = 0; i < 64; i++) printf(\"%02x\", msg->data[i]);\n  printf(\"\\n\");\n}\n";
  if (send) {
    c += "int main(void) {\n  init_tavrel(" + std::to_string(kSender) + ");\n";
    for (const ast::Message& m : schema.Messages) {
      c += "  for (int s = 0; s < " + std::to_string(kSamples) + "; s++) for (int f = 0; f < 2; f++) {\n";
      c += "    fill = f ? 0x5a : 0xa5;\n    message_" + m.Name + " rec; message_" + m.Name +
           " *m = &rec;\n    memset(m, 0, sizeof rec);\n";
      int bools = 0;
      for (const wire::Scalar& s : wire::Scalars(m)) {
        if (wire::Row(s.kind).encoding == wire::Encoding::kBool) {
          c += "    m->" + s.path + " = (" + std::to_string(bools + 1) + " >> s) & 1;\n";
          ++bools;
          continue;
        }
        // The bytes of each sample, little-endian, as an unsigned number.
        c += "    { static const unsigned long long v[] = {";
        for (int sample = 0; sample < kSamples; ++sample) {
          unsigned long long v = 0;
          for (int64_t b = s.size() - 1; b >= 0; --b) v = (v << 8) | ByteAt(s.offset + b, sample);
          c += std::to_string(v) + "ULL,";
        }
        const std::string ctype = CType(s.kind);
        if (s.enumType != nullptr) {
          c += "}; m->" + s.path + " = (" + std::string(s.enumType->Name()) + ")(" + ctype + ")v[s]; }\n";
        } else {
          c += "}; m->" + s.path + " = (" + ctype + ")v[s]; }\n";
        }
      }
      c += "    printf(\"# " + m.Name + " %d %d set\", s, f);\n" + PrintScalars(m, "m");
      c += "    printf(\"\\n\");\n    send_message_" + m.Name + "(m);\n  }\n";
    }
    c += "  return 0;\n}\n";
    return c;
  }
  for (const ast::Message& m : schema.Messages) {
    if (m.NodeIDinMessageID) {
      c += "void handle_sourced_message_" + m.Name + "(const message_" + m.Name +
           " * const m, uint8_t source) {\n  printf(\"got " + m.Name + " src=%u\", (unsigned)source);\n";
    } else {
      c += "void handle_message_" + m.Name + "(const message_" + m.Name + " * const m) {\n  printf(\"got " + m.Name +
           " src=-\");\n";
    }
    c += PrintScalars(m, "m") + "  printf(\"\\n\");\n}\n";
  }
  c += "int main(void) {\n  char data[129]; unsigned id, length, mask;\n  static uint8_t payload[64];\n"
       "  while (scanf(\" frame %x %x %u %128s\", &id, &length, &mask, data) == 4) {\n"
       "    for (int i = 0; i < 64; i++) { unsigned b; sscanf(data + 2 * i, \"%2x\", &b); payload[i] = (uint8_t)b; }\n"
       "    printf(\"@\\n\");\n    dispatch_message(id, payload);\n  }\n  return 0;\n}\n";
  return c;
}

// One compiled node: `send` transmits everything, else it receives everything.
fs::path Build(const fs::path& dir, const std::string& text, bool send, const std::string& name) {
  const fs::path work = dir / name;
  fs::create_directories(work);
  WriteFile(work / "defs.tavrel", text);
  const ast::Tavrel schema = tavrel::parser::ParseDefinitions(text);
  std::string receive;
  if (!send) {
    for (const ast::Message& m : schema.Messages) receive += (receive.empty() ? "" : ",") + m.Name;
  }
  Outcome gen = tavrel::testing::RunTool({"-receive", receive, "-cout", "node.c", "-hout", "tavrel.h", "defs.tavrel"}, work);
  EXPECT_EQ(gen.status, 0) << gen.out << gen.err;
  WriteFile(work / "harness.c", Harness(schema, send));
  const fs::path firmware = fs::path(TAVREL_SOURCE_DIR) / "tests" / "codegen" / "c" / "firmware";
  Outcome cc = tavrel::testing::Run({TAVREL_C_COMPILER, "-std=gnu11", "-w", "-I.", "-I" + firmware.string(), "node.c",
                                     "harness.c", "-o", "node"},
                                    work);
  EXPECT_EQ(cc.status, 0) << cc.err;
  return work / "node";
}

struct Sent {
  std::string message;
  std::string values;  // " path=kind:value" ...
  std::string frame;   // the frame line
};

std::vector<Sent> ParseSent(const std::string& out) {
  std::vector<Sent> sent;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    if (line.starts_with("# ")) {
      std::istringstream words(line.substr(2));
      Sent s;
      int sample, fill;
      std::string set;
      words >> s.message >> sample >> fill >> set;
      std::getline(words, s.values);
      sent.push_back(s);
    } else if (line.starts_with("frame ") && !sent.empty()) {
      sent.back().frame = line;
    }
  }
  return sent;
}

// The handler line of each frame, or "" when none took it.
std::vector<std::string> ParseGot(const std::string& out) {
  std::vector<std::string> got;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    if (line == "@") {
      got.emplace_back();
    } else if (line.starts_with("got ") && !got.empty()) {
      got.back() = line;
    }
  }
  return got;
}

std::map<std::string, std::string> Values(const std::string& text) {
  std::map<std::string, std::string> out;
  std::istringstream in(text);
  std::string word;
  while (in >> word) {
    const auto eq = word.find('=');
    out[word.substr(0, eq)] = word.substr(eq + 1);
  }
  return out;
}

// The values of each field by its name, in wire order: a field that keeps
// its name must carry the same values, or the one version's values must
// run on past the other's (an array or the last struct grown at the end).
std::map<std::string, std::vector<std::string>> ByField(const std::string& text) {
  std::map<std::string, std::vector<std::string>> out;
  std::istringstream in(text);
  std::string word;
  while (in >> word) {
    const auto eq = word.find('=');
    out[word.substr(0, word.find_first_of(".[="))].push_back(word.substr(eq + 1));
  }
  return out;
}

bool OnePrefixOfOther(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  const std::size_t n = std::min(a.size(), b.size());
  return std::equal(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n), b.begin());
}

// Sends `from`'s frames to `to`; the messages (by name) that showed a change.
std::map<std::string, std::string> Observe(const fs::path& from, const fs::path& to, const fs::path& dir,
                                           const std::set<std::string>& senderSourced, bool checkFill) {
  Outcome sent = tavrel::testing::Run({from.string()}, dir);
  EXPECT_EQ(sent.status, 0) << sent.err;
  std::vector<Sent> frames = ParseSent(sent.out);
  std::string input;
  for (const Sent& s : frames) input += s.frame + "\n";
  tavrel::testing::Launch launch;
  launch.program = to.string();
  launch.argv = {to.string()};
  launch.input = input;
  Outcome got = tavrel::testing::Run(launch);
  EXPECT_EQ(got.status, 0) << got.err;
  std::vector<std::string> lines = ParseGot(got.out);
  EXPECT_EQ(lines.size(), frames.size());

  std::map<std::string, std::string> changed;
  for (std::size_t k = 0; k < frames.size() && k < lines.size(); ++k) {
    const Sent& s = frames[k];
    if (changed.contains(s.message)) continue;
    const std::string& line = lines[k];
    std::istringstream words(line);
    std::string word, name, src;
    words >> word >> name >> src;
    if (name != s.message) {
      changed[s.message] = line.empty() ? "not dispatched" : "dispatched as " + name;
      continue;
    }
    std::string rest;
    std::getline(words, rest);
    if (src != "src=-" && (!senderSourced.contains(s.message) || src != "src=" + std::to_string(kSender))) {
      changed[s.message] = "sender arrives as " + src;
      continue;
    }
    const auto want = Values(s.values), have = Values(rest);
    for (const auto& [path, value] : want) {
      auto it = have.find(path);
      if (it != have.end() && it->second != value) {
        changed[s.message] = path + " sent " + value + " arrived " + it->second;
        break;
      }
    }
    const auto wantFields = ByField(s.values), haveFields = ByField(rest);
    for (const auto& [field, values] : wantFields) {
      auto it = haveFields.find(field);
      if (it != haveFields.end() && !OnePrefixOfOther(values, it->second)) {
        changed[s.message] = "field " + field + " arrived with other values";
        break;
      }
    }
    // The same sample over the other fill: a receiver that read bytes its
    // sender did not write shows it in a different line.
    if (checkFill && k % 2 == 1 && lines[k - 1] != line) changed[s.message] = "read bytes the sender did not write";
  }
  return changed;
}

TEST(CompatProof, VerdictsAgreeWithGeneratedC) {
  if (access(TAVREL_C_COMPILER, X_OK) != 0) GTEST_SKIP() << "no C compiler at " << TAVREL_C_COMPILER;
  const fs::path root = TAVREL_PROOF_WORK_DIR;
  fs::remove_all(root);
  std::mt19937 rng(20261217);
  int pairs = 0, breaking = 0, shown = 0;
  std::vector<std::string> disagreements;
  for (int batch = 0; batch < kBatches; ++batch) {
    std::vector<Msg> old, neu;
    std::map<std::string, std::string> change;
    for (int i = 0; i < kMessagesPerBatch; ++i) {
      const std::string name = "M" + std::to_string(i);
      old.push_back(RandomMessage(rng, name, 0x1000u + 0x100u * static_cast<uint32_t>(i)));
      neu.push_back(old.back());
      change[name] = Mutate(rng, neu.back());
    }
    const fs::path dir = root / std::to_string(batch);
    const std::string oldText = Text(old), newText = Text(neu);
    WriteFile(dir / "old.tavrel", oldText);
    WriteFile(dir / "new.tavrel", newText);
    Outcome verdict =
        tavrel::testing::RunAs(TAVREL_COMPANION, {"tavrel", "compat", "-format", "json", "-old", "old.tavrel", "new.tavrel"}, dir);
    ASSERT_LE(verdict.status, 1) << verdict.err;
    ASSERT_EQ(verdict.err, "");
    std::map<std::string, std::set<std::string>> errors;
    static const std::regex kFinding(R"re("rule":"([^"]+)","severity":"error","message":"([^"]+)")re");
    for (auto it = std::sregex_iterator(verdict.out.begin(), verdict.out.end(), kFinding); it != std::sregex_iterator();
         ++it) {
      errors[(*it)[2]].insert((*it)[1]);
    }

    std::set<std::string> oldSourced, newSourced;
    for (const Msg& m : old) if (m.sourced) oldSourced.insert(m.name);
    for (const Msg& m : neu) if (m.sourced) newSourced.insert(m.name);
    const fs::path oldSend = Build(dir, oldText, true, "old-send"), newRecv = Build(dir, newText, false, "new-recv");
    const fs::path newSend = Build(dir, newText, true, "new-send"), oldRecv = Build(dir, oldText, false, "old-recv");
    std::map<std::string, std::string> seen = Observe(oldSend, newRecv, dir, oldSourced, false);
    for (auto& [name, why] : Observe(newSend, oldRecv, dir, newSourced, true)) seen.try_emplace(name, "reverse: " + why);

    for (const Msg& m : old) {
      ++pairs;
      const std::set<std::string>& rules = errors[m.name];
      bool layout = false;
      for (const std::string& r : rules) layout = layout || kLayoutRules.contains(r);
      const auto observed = seen.find(m.name);
      breaking += layout;
      shown += layout && observed != seen.end();
      std::string why;
      if (rules.empty() && observed != seen.end()) why = "compatible, but " + observed->second;
      if (layout && observed == seen.end()) why = "a layout or identifier rule, but every value arrived unchanged";
      if (!why.empty()) {
        std::string list;
        for (const std::string& r : rules) list += " " + r;
        disagreements.push_back("batch " + std::to_string(batch) + " message " + m.name + " (" + change[m.name] +
                                "; rules:" + list + "): " + why);
      }
    }
  }
  std::string report;
  for (const std::string& d : disagreements) report += d + "\n";
  EXPECT_TRUE(disagreements.empty()) << report << "in " << root.string();
  // The random changes must exercise both verdicts.
  EXPECT_GT(breaking, pairs / 5);
  EXPECT_LT(breaking, pairs);
  std::cout << pairs << " message pairs, " << breaking << " with a layout or identifier rule, " << shown
            << " of them shown by the frames\n";
}

}  // namespace
