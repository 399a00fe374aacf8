#pragma once
// Frames read back into a schema's messages, as the generated C's
// dispatcher and unmarshal functions read them: the message whose
// identifier the frame has (the sending node of a sourced message from
// its low digit, and its name when a network names that number), each
// scalar at its offset, enums by enumerator name.
//
// Per message, the text around its values is laid out once (a template
// of literal pieces and scalars), so a frame costs its scalars' digits.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ast/tavrel.hpp"
#include "bus/canline.hpp"
#include "wire/basetype.hpp"
#include "wire/identifier.hpp"
#include "wire/message.hpp"

namespace tavrel::bus {

enum class DecodeFormat : uint8_t {
  kText,  // the line, then the message and its fields on the same line
  kJson,  // one JSON object per frame, nothing for other lines
};

enum class LineOutcome : uint8_t {
  kPassed,   // no frame: the line as it is (text), nothing (JSON)
  kDecoded,  // a frame of a message, of no message, a remote or error frame
  kFailed,   // a malformed line or a frame shorter than its message
};

// The nodes' names by node number; empty where no node has the number.
using NodeNames = std::array<std::string, wire::kSources>;

struct LineResult {
  LineOutcome outcome = LineOutcome::kPassed;
  std::string error;  // for a failed line: what is wrong
};

class Decoder {
 public:
  Decoder(const ast::Tavrel& schema, DecodeFormat format, const NodeNames& nodes = {});

  // Appends what `line` (without its newline) gives to `out`.
  LineResult Line(std::string_view line, std::string& out) const;

 private:
  struct EnumNames {
    std::vector<std::pair<uint64_t, std::string>> names;  // wire value, enumerator; the first of equal values
  };
  struct Leaf {
    int64_t offset;
    wire::BaseKind kind;
    const EnumNames* names;  // for an enum field
  };
  struct Piece {
    std::string before;
    Leaf leaf;
  };
  struct Template {
    std::vector<Piece> pieces;
    std::string after;
  };
  struct Codec {
    const ast::Message* message;
    wire::MessageWire wire;
    Template fields;
  };

  void BuildTemplate(Codec& codec, const std::map<const ast::EnumType*, const EnumNames*>& enums);
  void WriteLeaf(const Leaf& leaf, std::span<const uint8_t> payload, std::string& out) const;
  void WriteText(const CanLine& line, std::string_view text, const Codec* codec, std::string& out) const;
  void WriteJson(const CanLine& line, const Codec* codec, std::string& out) const;

  DecodeFormat format_;
  // What follows a sourced message's name, per node number: text
  // " node 3 (motor): ", JSON ,"node":3,"node_name":"motor".
  std::array<std::string, wire::kSources> senders_;
  std::vector<std::unique_ptr<EnumNames>> enums_;
  std::vector<Codec> codecs_;  // in the schema's order
  wire::IdentifierIndex index_;
};

}  // namespace tavrel::bus
