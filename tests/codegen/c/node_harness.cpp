/*
 * Builds the expected side of the round trip independently of the generator. Scalars flattens a
 * message into leaf values with running byte offsets, and both MakeSample and HarnessSource walk
 * that list, so the payload bytes, assignments, expected field text and printing handlers agree on
 * paths and order. FrameLine then turns a payload into the text line the node programs exchange.
 * Apart from a constant word set and length table nothing is shared between calls; the salt alone
 * ties a sample to the harness code that sends it.
 */
#include "codegen/c/node_harness.hpp"

#include <cstdio>
#include <string>
#include <type_traits>
#include <variant>

namespace cgen_test {

namespace ast = tavrel::ast;

namespace {

const std::set<std::string> kSigned{"int8", "int16", "int32"};

// The stdint names end in _t, as uint8 becomes uint8_t, but bool has no such form.
std::string CTypeOf(const std::string& word) { return word == "bool" ? "bool" : word + "_t"; }

// Records the scalar at the current offset and only then advances it, so successive calls lay
// scalars end to end without padding.
void AddScalar(std::vector<Scalar>& out, int& offset, std::string path, std::string word, int size) {
  out.push_back({std::move(path), std::move(word), offset, size, {}, {}});
  offset += size;
}

void AddStruct(std::vector<Scalar>& out, int& offset, const ast::StructType& s, const std::string& path) {
  for (const ast::BaseType& member : s.Elements) {
    AddScalar(out, offset, path + "." + std::string(member.Name()), std::string(member.Kind()),
              static_cast<int>(member.Size()));
  }
}

// Base 0 lets the prefix choose the radix: 0x10 gives 16 and 010 gives 8. Text without a leading
// number throws.
int64_t EnumeratorValue(const std::string& text) { return std::stoll(text, nullptr, 0); }

// Byte k of the pattern: every value appears, the top bit set in about half.
uint8_t PatternByte(int k, int salt) { return static_cast<uint8_t>(0x5b + 0x47 * k + 0x1d * salt); }

std::string Decimal(int64_t v) { return std::to_string(v); }

}  // namespace

std::vector<Scalar> Scalars(const ast::Message& m) {
  std::vector<Scalar> out;
  int offset = 0;
  for (const ast::Element& field : m.Elements) {
    std::string name(ast::Name(field));
    if (const auto* b = std::get_if<ast::BaseType>(&field)) {
      AddScalar(out, offset, name, std::string(b->Kind()), static_cast<int>(b->Size()));
    } else if (const auto* e = std::get_if<ast::EnumElement>(&field)) {
      Scalar s{name, std::string(e->Enum().Kind()), offset, static_cast<int>(e->Size()), std::string(e->Kind()), {}};
      for (const ast::EnumValue& v : e->Enum().Elements) {
        s.enumValues.push_back(EnumeratorValue(v.Value));
      }
      out.push_back(s);
      offset += s.size;
    } else if (const auto* s = std::get_if<ast::StructElement>(&field)) {
      AddStruct(out, offset, s->Struct(), name);
    } else {
      const auto& a = std::get<ast::ArrayType>(field);
      // A zero-length array adds no scalars and leaves the offset alone. With two entries of a
      // struct holding a uint8 and a uint16, starting at offset 1, the scalars land at 1, 2, 4 and
      // 5.
      for (int64_t j = 0; j < a.Length; ++j) {
        std::string entry = name + "[" + std::to_string(j) + "]";
        if (const auto* base = std::get_if<tavrel::wire::BaseKind>(&a.MyContentKind)) {
          AddScalar(out, offset, entry, std::string(tavrel::wire::Row(*base).word), static_cast<int>(tavrel::wire::Row(*base).size));
        } else {
          AddStruct(out, offset, *std::get<ast::StructRef>(a.MyContentKind), entry);
        }
      }
    }
  }
  return out;
}

int PayloadSize(const ast::Message& m) {
  auto scalars = Scalars(m);
  // Scalars are contiguous and in order, so the end of the last one is the payload size.
  return scalars.empty() ? 0 : scalars.back().offset + scalars.back().size;
}

Sample MakeSample(const ast::Message& m, int salt) {
  Sample sample;
  for (const Scalar& s : Scalars(m)) {
    int64_t value = 0;
    std::string literal;
    std::vector<uint8_t> bytes;
    if (!s.enumName.empty()) {
      // Offset plus salt picks the enumerator, so fields and messages vary: offset 3 with salt 1
      // and three values takes index 1. The enum must have at least one value.
      value = s.enumValues[static_cast<size_t>(s.offset + salt) % s.enumValues.size()];
      for (int i = 0; i < s.size; ++i) {
        bytes.push_back(static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i)));
      }
      literal = "static_cast<" + s.enumName + ">(" + Decimal(value) + "u)";
    } else if (s.word == "bool") {
      value = (s.offset + salt) % 2;
      bytes.push_back(static_cast<uint8_t>(value));
      literal = value ? "true" : "false";
    } else {
      uint64_t raw = 0;
      for (int i = 0; i < s.size; ++i) {
        bytes.push_back(PatternByte(s.offset + i, salt));
        raw |= static_cast<uint64_t>(bytes.back()) << (8 * i);
      }
      value = static_cast<int64_t>(raw);
      // Sign-extends by hand. An int16 at offset 0 with salt 0 gets bytes 5b a2, so raw is 41563;
      // its top bit is set, and subtracting 65536 gives the -23973 the handler must print. The
      // literal keeps the unsigned raw value and leaves the conversion to the cast.
      if (kSigned.count(s.word) && (raw >> (8 * s.size - 1)) != 0) {
        value -= int64_t{1} << (8 * s.size);
      }
      literal = "static_cast<" + CTypeOf(s.word) + ">(" + std::to_string(raw) + "u)";
    }
    bool boolByte = s.word == "bool";
    for (uint8_t b : bytes) {
      sample.payload.push_back(b);
      // Without a true bool this copy equals the payload, which is how the round-trip test knows
      // to skip the altered frame.
      sample.boolsAsTwo.push_back(boolByte && b != 0 ? 2 : b);
    }
    sample.assignments.push_back("m." + s.path + " = " + literal + ";");
    sample.fields += " " + s.path + "=" + Decimal(value);
  }
  return sample;
}

std::string FrameLine(uint32_t id, int payloadSize, unsigned mask, const std::vector<uint8_t>& payload) {
  // CAN FD payload lengths; a length's HAL code is its index, shifted by 16.
  static const int kLengths[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 16, 20, 24, 32, 48, 64};
  unsigned code = 0;
  // Picks the shortest frame that holds the payload: 9 bytes stop at index 9, length 12, printed
  // as 00090000. The size must not exceed 64, the last entry.
  while (kLengths[code] < payloadSize) {
    ++code;
  }
  char head[64];
  std::snprintf(head, sizeof head, "frame %08x %08x %u ", static_cast<unsigned>(id), code << 16, mask);
  std::string line = head;
  for (size_t i = 0; i < 64; ++i) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", i < payload.size() ? payload[i] : 0xa5);
    line += hex;
  }
  return line + "\n";
}

std::string HarnessSource(const std::vector<ast::Message>& messages, const std::set<std::string>& receive) {
  std::string out = "// Written by the round-trip test for one node.\n#include <cstdio>\n\n#include \"tavrel.h\"\n\n";
  out += "void harness_send_all() {\n";
  for (size_t i = 0; i < messages.size(); ++i) {
    const ast::Message& m = messages[i];
    if (receive.count(m.Name)) {
      continue;
    }
    out += "  {\n    message_" + m.Name + " m{};\n";
    // The salt is the index in the full message list, received messages included. The round-trip
    // test passes the same index to MakeSample, so both must count alike.
    for (const std::string& a : MakeSample(m, static_cast<int>(i)).assignments) {
      out += "    " + a + "\n";
    }
    out += "    send_message_" + m.Name + "(&m);\n  }\n";
  }
  out += "}\n";
  for (const ast::Message& m : messages) {
    if (!receive.count(m.Name)) {
      continue;
    }
    if (m.NodeIDinMessageID) {
      out += "\nvoid handle_sourced_message_" + m.Name + "(const message_" + m.Name +
             " * const m, uint8_t source) {\n  std::printf(\"" + m.Name + " src=%u\", unsigned{source});\n";
    } else {
      out += "\nvoid handle_message_" + m.Name + "(const message_" + m.Name + " * const m) {\n  std::printf(\"" +
             m.Name + "\");\n";
    }
    out += "  (void)m;  // a record without scalars prints nothing\n";
    // Prints the same paths in the same order as the sample's fields text, since the test compares
    // whole lines. The cast lets one format serve bools, enums and integers.
    for (const Scalar& s : Scalars(m)) {
      out += "  std::printf(\" " + s.path + "=%lld\", static_cast<long long>(m->" + s.path + "));\n";
    }
    out += "  std::printf(\"\\n\");\n}\n";
  }
  return out;
}

}  // namespace cgen_test
