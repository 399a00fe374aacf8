/*
 * Builds one CAN FD frame from a message name and assignments such as currents.u=5, the reverse of
 * decoding. Encode finds the message, sets identifier, flags and length, then matches each
 * assignment's path to a scalar, has ValueOf turn the text into a wire value and stores it at the
 * scalar's offset. Faults gather in the result's errors so that one call can report several, and
 * only an unknown message ends it early. The frame is filled in even when there are errors, so
 * callers must look at the errors before using it.
 */
#include "bus/encoder.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>

#include "diag/suggest.hpp"
#include "wire/enumvalue.hpp"
#include "wire/message.hpp"
#include "wire/scalars.hpp"
#include "util/quote.hpp"
#include "wire/value.hpp"

namespace tavrel::bus {
namespace {

using util::Quoted;

// The text starts with its own separator, so callers append it to a finished error as it is; when
// no name is near, it adds nothing.
std::string Suggestion(std::string_view typed, const std::vector<std::string_view>& names) {
  if (auto near = diag::Nearest(typed, names)) return "; did you mean " + Quoted(*near) + "?";
  return "";
}

// "int16: -32768 to 32767"
std::string Range(wire::BaseKind kind) {
  return std::string(wire::Row(kind).word) + ": " + wire::Min(kind).Decimal() + " to " + wire::Max(kind).Decimal();
}

// A decimal or 0x hexadecimal integer that `kind` holds.
std::optional<wire::Value> ParseInteger(std::string_view text, wire::BaseKind kind) {
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    uint64_t n = 0;
    for (char c : text.substr(2)) {
      int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      // A digit is refused once the top four bits are in use, since the shift would push them out.
      // Sixteen digits fit, and leading zeros do not count against that.
      if (d < 0 || n >> 60) return std::nullopt;
      n = n << 4 | static_cast<uint64_t>(d);
    }
    // Hexadecimal is read as an unsigned number, not as a bit pattern: 0xFFFF is 65535, so an
    // int16 refuses it instead of taking it as -1.
    const wire::Value v{wire::BaseKind::kUint64, n};
    if (!wire::Fits(v, kind)) return std::nullopt;
    return wire::Convert(n, kind);
  }
  return wire::ParseDecimal(text, kind);
}

// Looks no further than an optional sign and one digit. It serves to choose the wording of an
// error, not to accept a value.
bool LooksNumeric(std::string_view text) {
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  return !text.empty() && text[0] >= '0' && text[0] <= '9';
}

// The value `text` gives scalar `s`, or why it gives none.
std::optional<wire::Value> ValueOf(const wire::Scalar& s, std::string_view text, std::string& error) {
  const std::string where = s.path;
  if (const ast::EnumType* e = s.enumType) {
    std::vector<std::string_view> names;
    for (const ast::EnumValue& v : e->Elements) {
      if (v.Name == text) {
        if (auto value = wire::WireValue(v.Value, s.kind)) return value;
      }
      names.push_back(v.Name);
    }
    // Names go first, then plain numbers that the field's type holds, even those no enumerator
    // has. That way a number the decoder printed for an unnamed value can be encoded again.
    if (auto value = ParseInteger(text, s.kind)) return value;
    if (LooksNumeric(text)) {
      error = text.empty() ? "" : std::string(text) + " is out of range for " + where + " (" + Range(s.kind) + ")";
      return std::nullopt;
    }
    error = Quoted(text) + " is no enumerator of " + std::string(e->Name()) + " for " + where +
            Suggestion(text, names);
    return std::nullopt;
  }
  switch (wire::Row(s.kind).encoding) {
    case wire::Encoding::kBool:
      if (text == "true" || text == "1") return wire::Value{s.kind, 1};
      if (text == "false" || text == "0") return wire::Value{s.kind, 0};
      error = Quoted(text) + " is no bool for " + where + ": true or false";
      return std::nullopt;
    case wire::Encoding::kFloat: {
      // strtof needs a terminated string, which a string_view does not promise. errno is cleared
      // first because strtof sets it on a range error but does not reset it on success.
      const std::string copy(text);
      char* end = nullptr;
      errno = 0;
      const float f = std::strtof(copy.c_str(), &end);
      // Empty text needs its own test, as strtof then stops at the terminator just as after a good
      // number. The end test refuses 1.5x, and ERANGE refuses 1e39, which is past the largest
      // float32.
      if (copy.empty() || *end != '\0' || errno == ERANGE) {
        error = Quoted(text) + " is no float32 for " + where;
        return std::nullopt;
      }
      uint32_t bits = 0;
      std::memcpy(&bits, &f, sizeof bits);
      return wire::Value{s.kind, bits};
    }
    default:
      if (auto value = ParseInteger(text, s.kind)) return value;
      // "Out of range" is said only of text that is an integer in 64 bits: 300 for a uint8 gets
      // it, while 12abc is called no integer.
      if (LooksNumeric(text) && (ParseInteger(text, wire::BaseKind::kInt64) ||
                                 ParseInteger(text, wire::BaseKind::kUint64))) {
        error = std::string(text) + " is out of range for " + where + " (" + Range(s.kind) + ")";
      } else {
        error = Quoted(text) + " is no integer for " + where + " (" + Range(s.kind) + ")";
      }
      return std::nullopt;
  }
}

}  // namespace

EncodeResult Encode(const ast::Tavrel& schema, const EncodeRequest& request) {
  EncodeResult result;
  const ast::Message* m = nullptr;
  std::vector<std::string_view> names;
  for (const ast::Message& candidate : schema.Messages) {
    if (candidate.Name == request.message) m = &candidate;
    names.push_back(candidate.Name);
  }
  if (m == nullptr) {
    result.errors.push_back("no message " + Quoted(request.message) + Suggestion(request.message, names));
    return result;
  }
  const wire::MessageWire wire = wire::WireOf(*m);
  if (wire.ids.sourced && !request.node) {
    result.errors.push_back(m->Name + (request.namedNodes
                                           ? " is sourced: give the sending node with -node NAME or its number with "
                                             "-node N (0 to 15)"
                                           : " is sourced: give the sending node's number with -node N (0 to 15)"));
  } else if (!wire.ids.sourced && request.node) {
    result.errors.push_back(m->Name + " is not sourced: it takes no -node");
  }

  CanFrame& frame = result.frame;
  // A sourced message without a node takes the first identifier as a filler; the error is already
  // recorded, and going on lets the assignments be checked as well.
  frame.id = wire.ids.sourced && request.node ? wire.ids.ForSource(*request.node) : wire.ids.first;
  frame.extended = wire.ids.extended();
  frame.fd = true;
  frame.flags = request.brs ? kFlagBrs : 0;
  frame.length = static_cast<uint8_t>(wire.frame.length);
  // The span covers the message's payload, not the frame's length. Bytes outside it, and fields
  // nobody assigns, stay 0 from the frame's initial data.
  const std::span<uint8_t> payload(frame.data.data(), static_cast<std::size_t>(wire.frame.payload));

  const std::vector<wire::Scalar> scalars = wire::Scalars(*m);
  std::vector<std::string_view> paths;
  // The paths here and in the set below are views into scalars, which must stay unchanged while
  // they are in use.
  for (const wire::Scalar& s : scalars) paths.push_back(s.path);
  std::set<std::string_view> given;
  for (const std::string& assignment : request.assignments) {
    const std::size_t eq = assignment.find('=');
    const std::string_view path = std::string_view(assignment).substr(0, eq);
    // The value starts after the first '=', so it may contain more of them. Without one, the whole
    // assignment is the path and the value is empty.
    const std::string_view text =
        eq == std::string::npos ? std::string_view() : std::string_view(assignment).substr(eq + 1);
    const wire::Scalar* scalar = nullptr;
    for (const wire::Scalar& s : scalars) {
      if (s.path == path) scalar = &s;
    }
    if (scalar == nullptr) {
      // A struct or array field: name its parts.
      std::string parts;
      for (std::string_view p : paths) {
        // The character after the typed path must open a part: currents lists currents.u and its
        // siblings, but curr does not and gets a suggestion instead.
        if (p.size() > path.size() && p.substr(0, path.size()) == path && (p[path.size()] == '.' || p[path.size()] == '[')) {
          parts += parts.empty() ? "" : ", ";
          parts += p;
        }
      }
      if (!parts.empty()) {
        result.errors.push_back(Quoted(path) + " of " + m->Name + " has parts: give each, as " + parts);
      } else {
        result.errors.push_back(m->Name + " has no field " + Quoted(path) + Suggestion(path, paths));
      }
      continue;
    }
    // The path is noted before its value is read, so a repeat is an error even if the first value
    // was bad. After rpm=5 and rpm=6 the payload keeps 5.
    if (!given.insert(scalar->path).second) {
      result.errors.push_back(scalar->path + " is given twice");
      continue;
    }
    std::string error;
    if (auto value = ValueOf(*scalar, text, error)) {
      wire::Store(payload, scalar->offset, *value);
    } else {
      result.errors.push_back(error.empty() ? "no value for " + scalar->path : error);
    }
  }
  return result;
}

}  // namespace tavrel::bus
