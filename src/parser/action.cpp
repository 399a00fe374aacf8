/*
 * Turns a parser action into its display text; only a reduce consults productionTable, and a kind
 * outside the three cases ends in util::Panic.
 */
#include "parser/action.hpp"

#include "parser/productionstable.hpp"
#include "util/panic.hpp"

namespace tavrel::parser {

std::string Action::String() const {
  switch (kind_) {
    case Kind::Shift:
      return "shift:" + std::to_string(number_);
    case Kind::Reduce:
      return "reduce:" + std::to_string(number_) + "(" + std::string(productionTable.at(number_).String) + ")";
    case Kind::Accept:
      return "accept(0)";
  }
  util::Panic("unknown action kind");
}

}  // namespace tavrel::parser
