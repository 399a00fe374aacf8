#pragma once
// The one operation through which the parse engine pulls tokens.
#include "parser/token.hpp"

namespace tavrel::parser {

class Scanner {
 public:
  virtual ~Scanner() = default;
  virtual token::Token Scan() = 0;
};

}  // namespace tavrel::parser
