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
  uint32_t id;                // on the bus
  std::optional<int> source;  // the node number of a sourced message's copy
  bool extended() const { return id > layout::kMaxStandardId; }
  uint32_t dbcId() const { return extended() ? (id | kExtendedFlag) : id; }
};

// The BO_ name of a sourced message's copy for one node number.
std::string CopyName(std::string_view message, int source) {
  std::string out(message);
  util::Append(out, "_", std::to_string(source));
  return out;
}

// The sourced message whose copy `name` would name: A for A_0 to A_15.
std::string_view CopyOf(std::string_view name) {
  const std::size_t underscore = name.rfind('_');
  if (underscore == std::string_view::npos) return {};
  const std::string_view n = name.substr(underscore + 1);
  const bool number = (n.size() == 1 && n[0] >= '0' && n[0] <= '9') || n == "10" || n == "11" || n == "12" ||
                      n == "13" || n == "14" || n == "15";
  return number ? name.substr(0, underscore) : std::string_view{};
}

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
  void Write(util::Sink& sink) const;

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
  for (const layout::Node& node : options_.nodes.nodes()) {
    RequireName("node " + node.name, node.name);
    WarnIfLong(warnings, "node " + node.name, node.name);
  }
  // A sourced message A takes the BO_ names A_0 to A_15; only a message
  // named exactly so can meet one of them (names are unique, and a copy's
  // name ends in its one number).
  std::unordered_set<std::string_view> sourced;
  for (const ast::Message& m : schema_.Messages) {
    if (m.NodeIDinMessageID) sourced.insert(m.Name);
  }
  std::unordered_set<const ast::EnumType*> enumsChecked;
  for (std::size_t i = 0; i < schema_.Messages.size(); ++i) {
    const ast::Message& m = schema_.Messages[i];
    RequireName("message " + m.Name, m.Name);
    const uint32_t last = m.NodeIDinMessageID ? (m.MessageID | 0xF) : m.MessageID;
    if (last > layout::kMaxExtendedId) {
      throw util::Failure("message " + m.Name + ": identifier " + layout::HexId(last) +
                          " does not fit the 29 bits of a CAN identifier");
    }
    if (m.NodeIDinMessageID) {
      for (int n = 0; n < 16; ++n) frames_.push_back({i, m.MessageID | static_cast<uint32_t>(n), n});
      const std::string longest = CopyName(m.Name, 15);
      WarnIfLong(warnings, "message name " + longest, longest);
    } else {
      if (std::string_view of = CopyOf(m.Name); !of.empty() && sourced.count(of) != 0) {
        throw util::Failure("message " + m.Name + ": the name is also the DBC name of sourced message " +
                            std::string(of) + " sent by node " + m.Name.substr(of.size() + 1));
      }
      frames_.push_back({i, m.MessageID, std::nullopt});
      WarnIfLong(warnings, "message name " + m.Name, m.Name);
    }

    scalars_.push_back(layout::Scalars(m));
    std::unordered_set<std::string> signalNames;
    for (const layout::Scalar& s : scalars_.back()) {
      std::string signal = layout::Underscored(s.path);
      auto what = [&] { return "message " + m.Name + ": signal " + signal + " (field " + s.path + ")"; };
      if (std::string_view fault = NameFault(signal); !fault.empty()) {
        throw util::Failure(what() + " " + std::string(fault));
      }
      if (signal.size() > kLongName) WarnIfLong(warnings, what(), signal);
      if (!signalNames.insert(std::move(signal)).second) {
        throw util::Failure("message " + m.Name + ": two fields give the signal name " +
                            layout::Underscored(s.path));
      }
      if (s.enumType != nullptr && enumsChecked.insert(s.enumType).second) {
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

void Writer::Write(util::Sink& sink) const {
  std::string out =
      "VERSION \"\"\n\n\nNS_ :\n\tNS_DESC_\n\tCM_\n\tBA_DEF_\n\tBA_\n\tVAL_\n\tBA_DEF_DEF_\n\nBS_:\n\nBU_:";
  for (const layout::Node& node : options_.nodes.nodes()) {
    Append(out, " ", node.name);
  }
  out += "\n\n";

  for (const Frame& f : frames_) {
    const ast::Message& m = schema_.Messages[f.message];
    std::optional<std::size_t> tx = options_.nodes.Transmitter(f.message);
    Append(out, "\nBO_ ", std::to_string(f.dbcId()), " ", f.source ? CopyName(m.Name, *f.source) : m.Name, ": ",
           std::to_string(layout::FrameLength(m.Size())), " ",
           tx ? std::string_view(options_.nodes.nodes()[*tx].name) : kNoNode, "\n");
    const std::string receivers = Receivers(f.message);
    for (const layout::Scalar& s : scalars_[f.message]) {
      auto [min, max] = Range(s.kind);
      Append(out, " SG_ ", layout::Underscored(s.path), " : ", std::to_string(s.offset * 8), "|",
             std::to_string(s.size() * 8), "@1", ast::Row(s.kind).isSigned ? "-" : "+", " (1,0) [",
             std::to_string(min), "|", std::to_string(max), "] \"\" ", receivers, "\n");
    }
    util::Spill(out, sink);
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
    util::Spill(out, sink);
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
    util::Spill(out, sink);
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
    util::Spill(out, sink);
  }
  sink.Write(out);
}

}  // namespace

std::vector<std::string> Generate(const ast::Tavrel& schema, const Options& options, util::Sink& out) {
  Writer writer(schema, options);
  std::vector<std::string> warnings = writer.Prepare();
  writer.Write(out);
  return warnings;
}

}  // namespace tavrel::codegen::dbc
