#include "codegen/dbc/generator.hpp"

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "codegen/dbc/names.hpp"
#include "layout/enumvalue.hpp"
#include "layout/frame.hpp"
#include "layout/wire.hpp"
#include "util/failure.hpp"
#include "util/append.hpp"

namespace tavrel::codegen::dbc {

namespace {

using util::Append;

constexpr std::string_view kNoNode = "Vector__XXX";
constexpr uint32_t kExtendedFlag = 0x80000000u;

// The frame formats bus tools know, by their attribute value.
constexpr int kStandardFd = 14;
constexpr int kExtendedFd = 15;

// One BO_ of the file: a message, or one source node's copy of a sourced one.
struct Frame {
  std::size_t message;
  std::string name;
  uint32_t id;                // on the bus
  std::optional<int> source;  // the node number of a sourced message's copy
  bool extended() const { return id > layout::kMaxStandardId; }
  uint32_t dbcId() const { return extended() ? (id | kExtendedFlag) : id; }
};

// A DBC string. The format has no escapes, and readers differ on a
// backslash before a quote: a double quote becomes a single one and a
// control character a question mark, so that no reader can misread it.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    out += c == '"' ? '\'' : (u < 0x20 || u == 0x7F) ? '?' : c;
  }
  return out + "\"";
}

void RequireName(std::string_view what, std::string_view name) {
  std::string_view fault = NameFault(name);
  if (!fault.empty()) {
    throw util::Failure(std::string(what) + " " + std::string(fault));
  }
}

void WarnIfLong(std::vector<std::string>& warnings, std::string what, std::string_view name) {
  if (name.size() > kLongName) {
    warnings.push_back(std::move(what) + " has " + std::to_string(name.size()) +
                       " characters; some tools keep only the first " + std::to_string(kLongName));
  }
}

std::pair<int64_t, int64_t> Range(ast::BaseKind kind) {
  const ast::BaseTypeRow& row = ast::Row(kind);
  if (kind == ast::BaseKind::kBool) return {0, 1};
  const int bits = static_cast<int>(row.size) * 8;
  if (row.isSigned) return {-(int64_t{1} << (bits - 1)), (int64_t{1} << (bits - 1)) - 1};
  return {0, static_cast<int64_t>((uint64_t{1} << bits) - 1)};
}

class Writer {
 public:
  Writer(const ast::Tavrel& schema, const Options& options) : schema_(schema), options_(options) {}

  // Lays out the frames and signals, checking every name and identifier
  // on the way; returns the warnings.
  std::vector<std::string> Prepare();
  std::string Text() const;

 private:
  std::string Receivers(std::size_t message) const;
  std::string Comment(const Frame& f) const;

  const ast::Tavrel& schema_;
  const Options& options_;
  std::vector<Frame> frames_;
  std::vector<std::vector<layout::Scalar>> scalars_;  // per message
};

std::vector<std::string> Writer::Prepare() {
  std::vector<std::string> warnings;
  const auto& nodes = options_.nodes.nodes();
  for (const layout::Node& node : nodes) {
    RequireName("node " + node.name, node.name);
    WarnIfLong(warnings, "node " + node.name, node.name);
  }
  std::unordered_set<std::string> frameNames;
  for (std::size_t i = 0; i < schema_.Messages.size(); ++i) {
    const ast::Message& m = schema_.Messages[i];
    RequireName("message " + m.Name, m.Name);
    const uint32_t last = m.NodeIDinMessageID ? (m.MessageID | 0xF) : m.MessageID;
    if (last > layout::kMaxExtendedId) {
      throw util::Failure("message " + m.Name + ": identifier " + layout::HexId(last) +
                          " does not fit the 29 bits of a CAN identifier");
    }
    const std::size_t first = frames_.size();
    if (m.NodeIDinMessageID) {
      for (int n = 0; n < 16; ++n) {
        frames_.push_back({i, m.Name + "_" + std::to_string(n), m.MessageID | static_cast<uint32_t>(n), n});
      }
    } else {
      frames_.push_back({i, m.Name, m.MessageID, std::nullopt});
    }
    for (std::size_t k = first; k < frames_.size(); ++k) {
      if (!frameNames.insert(frames_[k].name).second) {
        throw util::Failure("message " + m.Name + ": the DBC name " + frames_[k].name + " is taken twice");
      }
    }
    WarnIfLong(warnings, "message name " + frames_.back().name, frames_.back().name);

    scalars_.push_back(layout::Scalars(m));
    std::unordered_set<std::string> signalNames;
    for (const layout::Scalar& s : scalars_.back()) {
      std::string signal = layout::Underscored(s.path);
      std::string what = "message " + m.Name + ": signal " + signal + " (field " + s.path + ")";
      RequireName(what, signal);
      if (!signalNames.insert(signal).second) {
        throw util::Failure("message " + m.Name + ": two fields give the signal name " + signal);
      }
      WarnIfLong(warnings, what, signal);
      if (s.enumType != nullptr) {
        for (const ast::EnumValue& v : s.enumType->Elements) {
          if (!layout::WireValue(v.Value, s.kind)) {
            throw util::Failure("enum " + std::string(s.enumType->Name()) + ": the value " + v.Value + " of " +
                                v.Name + " is not a number");
          }
        }
      }
    }
  }
  return warnings;
}

std::string Writer::Receivers(std::size_t message) const {
  std::string out;
  for (std::size_t n : options_.nodes.Receivers(message)) {
    if (!out.empty()) out += ',';
    out += options_.nodes.nodes()[n].name;
  }
  return out.empty() ? std::string(kNoNode) : out;
}

std::string Writer::Comment(const Frame& f) const {
  const ast::Message& m = schema_.Messages[f.message];
  std::string text;
  if (f.source) {
    text = m.Name + " sent by node " + std::to_string(*f.source);
  }
  if (!m.RouteTag.empty()) {
    if (!text.empty()) text += "; ";
    text += "route " + m.RouteTag + ": sent on the " + (m.RouteTag == "LEFT" ? "left" : "right") + " bus only";
  }
  return text;
}

std::string Writer::Text() const {
  std::string out =
      "VERSION \"\"\n\n\nNS_ :\n\tNS_DESC_\n\tCM_\n\tBA_DEF_\n\tBA_\n\tVAL_\n\tBA_DEF_DEF_\n\nBS_:\n\nBU_:";
  for (const layout::Node& node : options_.nodes.nodes()) {
    Append(out, " ", node.name);
  }
  out += "\n\n";

  for (const Frame& f : frames_) {
    const ast::Message& m = schema_.Messages[f.message];
    std::optional<std::size_t> tx = options_.nodes.Transmitter(f.message);
    Append(out, "\nBO_ ", std::to_string(f.dbcId()), " ", f.name, ": ", std::to_string(layout::FrameLength(m.Size())),
           " ", tx ? std::string_view(options_.nodes.nodes()[*tx].name) : kNoNode, "\n");
    const std::string receivers = Receivers(f.message);
    for (const layout::Scalar& s : scalars_[f.message]) {
      auto [min, max] = Range(s.kind);
      Append(out, " SG_ ", layout::Underscored(s.path), " : ", std::to_string(s.offset * 8), "|",
             std::to_string(s.size() * 8), "@1", ast::Row(s.kind).isSigned ? "-" : "+", " (1,0) [",
             std::to_string(min), "|", std::to_string(max), "] \"\" ", receivers, "\n");
    }
  }

  out += "\n\n";
  std::string generated = "Generated by tavrel";
  for (std::size_t i = 0; i < options_.sources.size(); ++i) {
    Append(generated, i == 0 ? " from " : ", ", options_.sources[i]);
  }
  Append(out, "CM_ ", Quoted(generated + ". Do not edit."), ";\n");
  for (const Frame& f : frames_) {
    std::string text = Comment(f);
    if (!text.empty()) {
      Append(out, "CM_ BO_ ", std::to_string(f.dbcId()), " ", Quoted(text), ";\n");
    }
  }

  out +=
      "BA_DEF_ \"BusType\" STRING ;\n"
      "BA_DEF_ BO_ \"VFrameFormat\" ENUM \"StandardCAN\",\"ExtendedCAN\",\"reserved\",\"J1939PG\","
      "\"reserved\",\"reserved\",\"reserved\",\"reserved\",\"reserved\",\"reserved\",\"reserved\",\"reserved\","
      "\"reserved\",\"reserved\",\"StandardCAN_FD\",\"ExtendedCAN_FD\";\n"
      "BA_DEF_DEF_ \"BusType\" \"CAN FD\";\n"
      "BA_DEF_DEF_ \"VFrameFormat\" \"StandardCAN\";\n"
      "BA_ \"BusType\" \"CAN FD\";\n";
  for (const Frame& f : frames_) {
    Append(out, "BA_ \"VFrameFormat\" BO_ ", std::to_string(f.dbcId()), " ",
           std::to_string(f.extended() ? kExtendedFd : kStandardFd), ";\n");
  }

  for (const Frame& f : frames_) {
    for (const layout::Scalar& s : scalars_[f.message]) {
      if (s.enumType == nullptr) continue;
      Append(out, "VAL_ ", std::to_string(f.dbcId()), " ", layout::Underscored(s.path));
      for (const ast::EnumValue& v : s.enumType->Elements) {
        Append(out, " ", std::to_string(*layout::WireValue(v.Value, s.kind)), " ", Quoted(v.Name));
      }
      out += " ;\n";
    }
  }
  return out;
}

}  // namespace

std::vector<std::string> Generate(const ast::Tavrel& schema, const Options& options, util::Sink& out) {
  Writer writer(schema, options);
  std::vector<std::string> warnings = writer.Prepare();
  out.Write(writer.Text());
  return warnings;
}

}  // namespace tavrel::codegen::dbc
