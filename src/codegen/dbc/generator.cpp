#include "codegen/dbc/generator.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "codegen/dbc/names.hpp"
#include "util/append.hpp"
#include "wire/enumvalue.hpp"
#include "wire/message.hpp"
#include "wire/scalars.hpp"
#include "wire/value.hpp"

namespace tavrel::codegen::dbc {

namespace {

using util::Append;

constexpr std::string_view kNoNode = "Vector__XXX";
constexpr uint32_t kExtendedFlag = 0x80000000u;

// The frame formats bus tools know, by their attribute value.
constexpr int kStandardFd = 14;
constexpr int kExtendedFd = 15;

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
  for (int source = 0; source < wire::kSources; ++source) {
    if (n == std::to_string(source)) return name.substr(0, underscore);
  }
  return {};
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

// A name as the diagnostics show it.
std::string Shown(std::string_view name) {
  std::string out = "'";
  out += name;
  out += '\'';
  return out;
}

diag::Diagnostic Error(std::optional<util::Span> at, std::string text, std::vector<diag::Diagnostic> notes = {}) {
  return {diag::Severity::kError, at, std::move(text), std::move(notes)};
}

// "message name 'a-b' is no DBC name: it holds '-'; ...", or none.
std::optional<diag::Diagnostic> BadName(std::string_view what, std::string_view name, std::optional<util::Span> at) {
  std::string fault = NameFault(name);
  if (fault.empty()) return std::nullopt;
  return Error(at, std::string(what) + " " + Shown(name) + " is no DBC name: " + fault);
}

std::optional<diag::Diagnostic> LongName(std::string_view what, std::string_view name, std::optional<util::Span> at) {
  if (name.size() <= kLongName) return std::nullopt;
  return diag::Diagnostic{diag::Severity::kWarning, at,
                          std::string(what) + " " + Shown(name) + " has " + std::to_string(name.size()) +
                              " characters; some tools keep only the first " + std::to_string(kLongName),
                          {}};
}

}  // namespace

bool File::Frame::extended() const { return wire::Identifiers{id, false}.extended(); }
uint32_t File::Frame::dbcId() const { return extended() ? (id | kExtendedFlag) : id; }

File::File(const ast::Tavrel& schema, Options options) : schema_(schema), options_(std::move(options)) { Check(); }

bool File::refused() const { return HasError(findings_); }

void File::Check() {
  auto add = [&](std::optional<diag::Diagnostic> d) {
    if (d) findings_.push_back(std::move(*d));
  };
  for (const wire::Node& node : options_.nodes.nodes()) {
    add(BadName("-node name", node.name, std::nullopt));
    add(LongName("-node name", node.name, std::nullopt));
  }
  const std::size_t unplaced = findings_.size();
  // A sourced message A takes the BO_ names A_0 to A_15; only a message
  // named exactly so can meet one of them (names are unique, and a copy's
  // name ends in its one number).
  std::unordered_map<std::string_view, const ast::Message*> sourced;
  for (const ast::Message& m : schema_.Messages) {
    if (m.NodeIDinMessageID) sourced.emplace(m.Name, &m);
  }
  for (std::size_t i = 0; i < schema_.Messages.size(); ++i) CheckMessage(i, sourced);
  // Struct members and enumerators are reported where they are defined,
  // which may lie before the message that met them first.
  std::stable_sort(findings_.begin() + static_cast<std::ptrdiff_t>(unplaced), findings_.end(),
                   [](const diag::Diagnostic& a, const diag::Diagnostic& b) { return a.at->offset < b.at->offset; });
}

void File::CheckMessage(std::size_t index, const std::unordered_map<std::string_view, const ast::Message*>& sourced) {
  const ast::Message& m = schema_.Messages[index];
  auto add = [&](std::optional<diag::Diagnostic> d) {
    if (d) findings_.push_back(std::move(*d));
  };
  add(BadName("message name", m.Name, m.NameAt));
  const wire::Identifiers ids = wire::IdentifiersOf(m);
  if (ids.sourced) {
    if (!ids.fits29()) {
      findings_.push_back(Error(m.IdAt, "the identifiers of sourced message " + Shown(m.Name) + " reach " +
                                            wire::HexId(ids.last()) + ", beyond the 29 bits of a CAN identifier"));
    }
    if (options_.nodes.declared()) {
      // Only the frames that occur: one per sending node, by number.
      std::vector<std::size_t> senders = options_.nodes.Senders(index);
      const auto number = [&](std::size_t n) { return options_.nodes.nodes()[n].number.value_or(0); };
      std::stable_sort(senders.begin(), senders.end(), [&](std::size_t a, std::size_t b) { return number(a) < number(b); });
      for (std::size_t n : senders) frames_.push_back({index, ids.ForSource(number(n)), number(n), n});
    } else {
      for (int n = 0; n < ids.count(); ++n) frames_.push_back({index, ids.ForSource(n), n, std::nullopt});
    }
    add(LongName("message name", CopyName(m.Name, ids.count() - 1), m.NameAt));
  } else {
    if (!ids.fits29()) {
      findings_.push_back(
          Error(m.IdAt, "identifier " + wire::HexId(ids.first) + " does not fit the 29 bits of a CAN identifier"));
    }
    const std::string_view of = CopyOf(m.Name);
    if (const auto source = sourced.find(of); !of.empty() && source != sourced.end()) {
      findings_.push_back(Error(m.NameAt,
                                "message name " + Shown(m.Name) + " is also the DBC name of sourced message " +
                                    Shown(of) + " sent by node " + m.Name.substr(of.size() + 1),
                                {diag::Note(source->second->NameAt, Shown(of) + " is defined here")}));
    }
    frames_.push_back({index, ids.first, -1, std::nullopt});
    add(LongName("message name", m.Name, m.NameAt));
  }
  CheckSignals(m);
}

void File::CheckSignals(const ast::Message& m) {
  scalars_.push_back(wire::Scalars(m));
  // Signal names of this message, with the field each comes from.
  std::unordered_map<std::string, std::size_t> signals;
  std::size_t lastWarned = m.Elements.size();  // one long-name warning per field
  for (const wire::Scalar& s : scalars_.back()) {
    const ast::Element& field = m.Elements[s.field];
    const util::Span fieldAt = ast::NameAt(field);
    std::string signal = wire::Underscored(s.path);
    if (std::string fault = NameFault(signal); !fault.empty()) {
      // Blame the name that holds the fault: the field's, or the struct
      // member's (reported once, where the struct defines it).
      const std::string_view fieldName = ast::Name(field);
      if (s.member != nullptr && !CharacterFault(s.member->Name()).empty() && CharacterFault(fieldName).empty() &&
          !std::isdigit(static_cast<unsigned char>(fieldName[0]))) {
        if (reported_.insert(s.member).second) {
          findings_.push_back(Error(s.member->NameAt,
                                    "struct member name " + Shown(s.member->Name()) +
                                        " is no DBC name: " + CharacterFault(s.member->Name()),
                                    {diag::Note(fieldAt, "it is part of signal " + Shown(signal) + " of message " +
                                                             Shown(m.Name) + " here")}));
        }
      } else if (reported_.insert(&field).second) {
        findings_.push_back(Error(fieldAt, "signal name " + Shown(signal) + " is no DBC name: " + fault));
      }
      continue;
    }
    if (signal.size() > kLongName && lastWarned != s.field) {
      lastWarned = s.field;
      findings_.push_back(*LongName("signal name", signal, fieldAt));
    }
    const auto [first, added] = signals.emplace(std::move(signal), s.field);
    if (!added && reported_.insert(&field).second) {
      findings_.push_back(Error(fieldAt,
                                "signal name " + Shown(first->first) + " is given twice in message " + Shown(m.Name) +
                                    "; a DBC message holds one signal of a name",
                                {diag::Note(ast::NameAt(m.Elements[first->second]), "the first comes from here")}));
    }
    if (s.enumType != nullptr && reported_.insert(s.enumType).second) {
      for (const ast::EnumValue& v : s.enumType->Elements) {
        if (!wire::WireValue(v.Value, s.kind)) {
          findings_.push_back(Error(v.ValueAt, "the value " + Shown(v.Value) + " of " + Shown(v.Name) +
                                                   " is no number C reads, so a VAL_ table cannot hold it"));
        }
      }
    }
  }
}

std::string File::Receivers(std::size_t message) const {
  std::string out;
  for (std::size_t n : options_.nodes.Receivers(message)) {
    if (!out.empty()) out += ',';
    out += options_.nodes.nodes()[n].name;
  }
  return out.empty() ? std::string(kNoNode) : out;
}

std::string File::Comment(const Frame& f) const {
  const ast::Message& m = schema_.Messages[f.message];
  std::string text;
  if (f.source >= 0) {
    text = m.Name + " sent by node " + std::to_string(f.source);
  }
  if (const wire::Route route = wire::RouteOf(m); route != wire::Route::kEveryBus) {
    if (!text.empty()) text += "; ";
    Append(text, "route ", wire::Row(route).tag, ": sent on the ", wire::Row(route).bus, " bus only");
  }
  return text;
}

void File::Write(util::Sink& sink) const {
  if (refused()) throw std::logic_error("dbc::File::Write: the file was refused");
  std::string out =
      "VERSION \"\"\n\n\nNS_ :\n\tNS_DESC_\n\tCM_\n\tBA_DEF_\n\tBA_\n\tVAL_\n\tBA_DEF_DEF_\n\nBS_:\n\nBU_:";
  for (const wire::Node& node : options_.nodes.nodes()) {
    Append(out, " ", node.name);
  }
  out += "\n\n";

  for (const Frame& f : frames_) {
    const ast::Message& m = schema_.Messages[f.message];
    std::optional<std::size_t> tx = f.sender ? f.sender : options_.nodes.Transmitter(f.message);
    Append(out, "\nBO_ ", std::to_string(f.dbcId()), " ", f.source >= 0 ? CopyName(m.Name, f.source) : m.Name, ": ",
           std::to_string(wire::FrameLength(m.Size())), " ",
           tx ? std::string_view(options_.nodes.nodes()[*tx].name) : kNoNode, "\n");
    const std::string receivers = Receivers(f.message);
    for (const wire::Scalar& s : scalars_[f.message]) {
      const wire::BaseTypeRow& row = wire::Row(s.kind);
      Append(out, " SG_ ", wire::Underscored(s.path), " : ", std::to_string(s.offset * 8), "|",
             std::to_string(row.bits()), "@1", row.isSigned() ? "-" : "+", " (1,0) [", wire::Min(s.kind).Decimal(),
             "|", wire::Max(s.kind).Decimal(), "] \"\" ", receivers, "\n");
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
    for (const wire::Scalar& s : scalars_[f.message]) {
      if (s.enumType == nullptr) continue;
      Append(out, "VAL_ ", std::to_string(f.dbcId()), " ", wire::Underscored(s.path));
      for (const ast::EnumValue& v : s.enumType->Elements) {
        Append(out, " ", wire::WireValue(v.Value, s.kind)->Decimal(), " ", Quoted(v.Name));
      }
      out += " ;\n";
    }
    util::Spill(out, sink);
  }
  sink.Write(out);
}

Findings Generate(const ast::Tavrel& schema, const Options& options, util::Sink& out) {
  File file(schema, options);
  if (!file.refused()) file.Write(out);
  return file.findings();
}

}  // namespace tavrel::codegen::dbc
