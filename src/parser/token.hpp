#pragma once
// Tokens of the definition language and their source positions.
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "parser/symbols.hpp"  // token::Type and the token types

namespace tavrel::parser::token {

// An opaque value the lexer copies into every position. When it is a
// Sourcer (a file name, say), positions print with that prefix.
class Context {
 public:
  virtual ~Context() = default;
};

class Sourcer : public Context {
 public:
  virtual std::string Source() const = 0;
};

struct Pos {
  int64_t Offset = 0;
  int64_t Line = 0;
  int64_t Column = 0;
  std::shared_ptr<const token::Context> Context;

  // The Sourcer of Context, if it is one.
  const Sourcer* source() const;
  // "SOURCE:LINE:COL" with a Sourcer context, else
  // "Pos(offset=O, line=L, column=C)".
  std::string String() const;
};

// A value accessor's error; empty on success.
using Err = std::optional<std::string>;

struct Token {
  token::Type Type = INVALID;
  std::string_view Lit;  // a view into the input, never a copy
  token::Pos Pos;

  std::string String() const { return Pos.String(); }

  // True when other holds a Token (or a pointer to one) that is this very
  // object, or has the same type and byte-equal literal.
  bool Equals(const std::any& other) const;

  std::string IDValue() const;
  std::string StringValue() const;       // literal without first and last byte
  std::string CharLiteralValue() const;  // likewise
  std::pair<int64_t, Err> Int64Value() const;
  std::pair<int32_t, Err> Int32Value() const;
  std::pair<double, Err> Float64Value() const;
  std::pair<float, Err> Float32Value() const;
  std::pair<char32_t, Err> UTF8Rune() const;
};

// Two-way mapping between type numbers and printable names.
class TokenMap {
 public:
  TokenMap();
  // The name of a type; "unknown" at or beyond the end of the table.
  std::string Id(token::Type type) const;
  // The type of a name; INVALID for a name that is not in the table.
  token::Type Type(std::string_view name) const;

 private:
  std::vector<std::string> typeMap_;
  std::unordered_map<std::string, token::Type> idMap_;
};

// The process-wide instance, built at first use and read only afterwards.
const TokenMap& TokMap();

}  // namespace tavrel::parser::token
