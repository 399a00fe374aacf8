/*
 * Reads CAN log lines and writes each frame out with the values of the schema message it carries,
 * as text or JSON. The constructor does the schema work once: it fills the sender texts, the
 * enumerator tables and, per message, a template of literal text around scalars. Line parses a
 * line, picks the message by identifier and hands both to WriteText or WriteJson, which walk the
 * template and let WriteLeaf load each value from the payload. These methods are const and append
 * to the caller's string, so the output of successive lines can gather in one buffer.
 */
#include "bus/decoder.hpp"

#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <variant>

#include "wire/enumvalue.hpp"
#include "wire/identifier.hpp"
#include "wire/scalars.hpp"
#include "wire/value.hpp"

namespace tavrel::bus {
namespace {

template <class Number>
void AppendNumber(std::string& out, Number n) {
  // The longest 64-bit integers take 20 characters (18446744073709551615, -9223372036854775808),
  // so 24 are enough. to_chars writes no terminating zero, hence the append up to the pointer it
  // returns.
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}

// A JSON string of any bytes: quotes, backslashes, control characters and
// bytes past ASCII escaped, so the output stays JSON whatever a log holds.
void AppendJsonString(std::string& out, std::string_view text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += '"';
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte >= 0x7F) {
      out += "\\u00";
      out += kDigits[byte >> 4];
      out += kDigits[byte & 0xF];
    } else {
      out += c;
    }
  }
  out += '"';
}

// "27 bytes", "1 byte".
std::string Bytes(int64_t n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); }

}  // namespace

// The codecs keep pointers to the schema's messages, so the schema must outlive the decoder. The
// format is fixed here, because the sender texts and templates are built for it alone.
Decoder::Decoder(const ast::Tavrel& schema, DecodeFormat format, const NodeNames& nodes)
    : format_(format), index_(schema.Messages) {
  for (int n = 0; n < wire::kSources; ++n) {
    std::string& sender = senders_[static_cast<std::size_t>(n)];
    const std::string& name = nodes[static_cast<std::size_t>(n)];
    if (format_ == DecodeFormat::kJson) {
      sender = ",\"node\":" + std::to_string(n);
      if (!name.empty()) {
        sender += ",\"node_name\":";
        AppendJsonString(sender, name);
      }
    } else {
      sender = " node " + std::to_string(n);
      if (!name.empty()) sender += " (" + name + ")";
    }
  }
  // The enums of the fields, each once for the schema.
  std::map<const ast::EnumType*, const EnumNames*> known;
  for (const ast::Message& m : schema.Messages) {
    for (const ast::Element& field : m.Elements) {
      const auto* e = std::get_if<ast::EnumElement>(&field);
      if (e == nullptr || known.count(&e->Enum())) continue;
      auto names = std::make_unique<EnumNames>();
      for (const ast::EnumValue& v : e->Enum().Elements) {
        // An enumerator without a wire value is left out. Of equal values the first stays: with A
        // = 1 and B = 1, a received 1 prints as A.
        const auto value = wire::WireValue(v.Value, e->ValidType());
        if (!value) continue;
        bool taken = false;
        for (const auto& [bits, name] : names->names) taken = taken || bits == value->bits;
        if (!taken) names->names.emplace_back(value->bits, v.Name);
      }
      // The raw pointers in the map, and later in the leaves, stay valid while enums_ grows,
      // because each table is its own heap allocation.
      known[&e->Enum()] = names.get();
      enums_.push_back(std::move(names));
    }
  }
  codecs_.reserve(schema.Messages.size());
  // Codecs must keep the order of schema.Messages: Line takes the position index_ finds for an
  // identifier as the index into codecs_.
  for (const ast::Message& m : schema.Messages) {
    BuildTemplate(codecs_.emplace_back(Codec{&m, wire::WireOf(m), {}}), known);
  }
}

// The fields of a message as text around its scalars:
//   text  mode=Forward rpm=3250 currents={u=1 v=-2 w=3} winding_celsius=[61 64 -40]
//   JSON  "fields":{"mode":"Forward","rpm":3250,"currents":{"u":1,...},"winding_celsius":[61,64,-40]}
void Decoder::BuildTemplate(Codec& codec, const std::map<const ast::EnumType*, const EnumNames*>& enums) {
  const bool json = format_ == DecodeFormat::kJson;
  const std::vector<wire::Scalar> scalars = wire::Scalars(*codec.message);
  std::string pending = json ? "\"fields\":{" : "";
  std::size_t next = 0;
  auto name = [&](std::string_view n) {
    if (json) {
      pending += '"';
      pending += n;
      pending += "\":";
    } else {
      pending += n;
      pending += '=';
    }
  };
  // Ends the literal text gathered so far and puts a scalar after it. In the text example above,
  // the pieces begin with "mode=", " rpm=" and " currents={u="; the brace closing currents waits
  // in pending and opens the piece "} winding_celsius=[".
  auto leaf = [&] {
    // The walk below has to meet the scalars in the order wire::Scalars lists them, since this
    // counter alone ties a name to its offset. Another order would print values under the wrong
    // names.
    const wire::Scalar& s = scalars.at(next++);
    // at throws for an enum the constructor did not collect, so its map must cover each enum a
    // scalar can refer to.
    const EnumNames* names = s.enumType != nullptr ? enums.at(s.enumType) : nullptr;
    codec.fields.pieces.push_back({std::move(pending), {s.offset, s.kind, names}});
    pending.clear();
  };
  auto record = [&](const ast::StructType& def) {
    pending += '{';
    for (std::size_t i = 0; i < def.Elements.size(); ++i) {
      if (i > 0) pending += json ? ',' : ' ';
      name(def.Elements[i].Name());
      leaf();
    }
    pending += '}';
  };
  for (std::size_t i = 0; i < codec.message->Elements.size(); ++i) {
    const ast::Element& field = codec.message->Elements[i];
    if (i > 0) pending += json ? ',' : ' ';
    name(ast::Name(field));
    if (const auto* s = std::get_if<ast::StructElement>(&field)) {
      record(s->Struct());
    } else if (const auto* array = std::get_if<ast::ArrayType>(&field)) {
      pending += '[';
      for (int64_t j = 0; j < array->Length; ++j) {
        if (j > 0) pending += json ? ',' : ' ';
        if (const auto* def = std::get_if<ast::StructRef>(&array->MyContentKind)) {
          record(**def);
        } else {
          leaf();
        }
      }
      pending += ']';
    } else {
      leaf();
    }
  }
  if (json) pending += '}';
  // Text after the last scalar, such as closing brackets, belongs to no piece. A message without
  // fields has no pieces at all and gives just "fields":{} in JSON.
  codec.fields.after = std::move(pending);
}

void Decoder::WriteLeaf(const Leaf& leaf, std::span<const uint8_t> payload, std::string& out) const {
  // The result is dereferenced unchecked, so the payload must cover the leaf. Both writers see to
  // that by coming here only for frames that are not remote and are at least as long as the
  // message's payload.
  const wire::Value v = *wire::Load(payload, leaf.offset, leaf.kind);
  if (leaf.names != nullptr) {
    for (const auto& [bits, name] : leaf.names->names) {
      if (bits != v.bits) continue;
      if (format_ == DecodeFormat::kJson) {
        out += '"';
        out += name;
        out += '"';
      } else {
        out += name;
      }
      return;
    }
  }
  // An enum value that matches no enumerator also ends up here and is written as its number, so a
  // JSON reader may find a string or a number in an enum field.
  switch (wire::Row(leaf.kind).encoding) {
    case wire::Encoding::kBool:
      out += v.bits != 0 ? "true" : "false";
      return;
    case wire::Encoding::kUnsigned:
      AppendNumber(out, v.bits);
      return;
    case wire::Encoding::kSigned:
      // Without the cast a negative value would print as a huge unsigned one: -2 as
      // 18446744073709551614.
      AppendNumber(out, static_cast<int64_t>(v.bits));
      return;
    case wire::Encoding::kFloat: {
      float f = 0;
      const auto bits = static_cast<uint32_t>(v.bits);
      std::memcpy(&f, &bits, sizeof f);
      // JSON has no infinity and no NaN.
      out += format_ == DecodeFormat::kJson && !std::isfinite(f) ? std::string("null") : v.Decimal();
      return;
    }
  }
}

LineResult Decoder::Line(std::string_view text, std::string& out) const {
  const CanLine line = ParseLine(text);
  if (line.kind != LineKind::kFrame) {
    if (format_ == DecodeFormat::kText) {
      out += text;
      out += '\n';
    }
    if (line.kind == LineKind::kOther) return {};
    return {LineOutcome::kFailed, line.fault};
  }
  const CanFrame& frame = line.frame;
  const Codec* codec = nullptr;
  // An error frame's identifier holds error class bits, which could equal a message's identifier
  // by chance, so it is not looked up.
  if (!frame.error) {
    // The index is asked for the number alone, yet 123 and 00000123 are different identifiers on
    // the bus; the second test keeps one from decoding as the other.
    if (auto at = index_.Find(frame.id); at && codecs_[*at].wire.ids.extended() == frame.extended) {
      codec = &codecs_[*at];
    }
  }
  if (format_ == DecodeFormat::kJson) {
    WriteJson(line, codec, out);
  } else {
    WriteText(line, text, codec, out);
  }
  // A short frame has already been written with a note in place of its fields, and is reported as
  // failed too. Longer frames pass, as the bytes after the payload are not read.
  if (codec != nullptr && !frame.remote && frame.length < codec->wire.frame.payload) {
    return {LineOutcome::kFailed, codec->message->Name + " needs " + Bytes(codec->wire.frame.payload) +
                                      ", the frame has " + std::to_string(frame.length)};
  }
  return {LineOutcome::kDecoded, ""};
}

void Decoder::WriteText(const CanLine& line, std::string_view text, const Codec* codec, std::string& out) const {
  const CanFrame& frame = line.frame;
  out += text;
  out += "  ";
  if (frame.error) {
    out += "error frame " + wire::LowerHexId(frame.id);
  } else if (codec == nullptr) {
    out += "unknown identifier " + wire::LowerHexId(frame.id);
  } else {
    out += codec->message->Name;
    if (codec->wire.ids.sourced) out += senders_[static_cast<std::size_t>(wire::Identifiers::SourceOf(frame.id))];
    out += ": ";
    // Remote comes before the length test: such a frame has no data, and its length is only the
    // one requested.
    if (frame.remote) {
      out += "remote request";
    } else if (frame.length < codec->wire.frame.payload) {
      out += "short frame";
    } else {
      for (const Piece& p : codec->fields.pieces) {
        out += p.before;
        WriteLeaf(p.leaf, frame.bytes(), out);
      }
      out += codec->fields.after;
    }
  }
  out += '\n';
}

void Decoder::WriteJson(const CanLine& line, const Codec* codec, std::string& out) const {
  const CanFrame& frame = line.frame;
  out += '{';
  // Timestamp and interface bring their comma after them because "id" follows in every object; the
  // later members bring theirs in front.
  if (std::string t = TimestampNumber(line); !t.empty()) {
    out += "\"timestamp\":";
    out += t;
    out += ',';
  }
  if (!line.interface.empty()) {
    out += "\"interface\":";
    AppendJsonString(out, line.interface);
    out += ',';
  }
  out += "\"id\":";
  // Written in decimal, as JSON has no hexadecimal numbers: 123 in the log becomes 291.
  AppendNumber(out, frame.id);
  out += frame.extended ? ",\"extended\":true" : ",\"extended\":false";
  if (frame.error) out += ",\"error_frame\":true";
  if (frame.remote) out += ",\"remote\":true";
  if (codec != nullptr) {
    out += ",\"message\":\"";
    out += codec->message->Name;
    out += '"';
    if (codec->wire.ids.sourced) out += senders_[static_cast<std::size_t>(wire::Identifiers::SourceOf(frame.id))];
    if (frame.remote) {
    } else if (frame.length < codec->wire.frame.payload) {
      out += ",\"error\":\"short frame: " + Bytes(frame.length) + " of " + std::to_string(codec->wire.frame.payload) +
             "\"";
    } else {
      out += ',';
      for (const Piece& p : codec->fields.pieces) {
        out += p.before;
        WriteLeaf(p.leaf, frame.bytes(), out);
      }
      out += codec->fields.after;
    }
  }
  out += "}\n";
}

}  // namespace tavrel::bus
