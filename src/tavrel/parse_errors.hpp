#pragma once
// A failed parse explained for people: a syntax error in the words a user
// types, a failed schema check on the text it is about, with a note at the
// other place of a clash and a suggestion where a near name exists.
#include <string_view>

#include "ast/tavrel.hpp"
#include "diag/diagnostic.hpp"
#include "parser/errors.hpp"
#include "parser/token.hpp"

namespace tavrel::cli {

// `text` is the joined input; `defined` the structs and enums known where
// the parse stopped; `previous` the type of the token before the one the
// error is at.
diag::Diagnostic ExplainParseError(const parser::errors::Error& error, std::string_view text,
                                   const ast::Registries& defined, parser::token::Type previous);

}  // namespace tavrel::cli
