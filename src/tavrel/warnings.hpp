#pragma once
// Definitions that tavrelgen accepts but whose generated code does not
// compile or silently loses data, each warned about on the offending text
// with what breaks and how to fix it:
//   - names the generated C cannot take: not C names (they hold '-' or
//     '/'), C keywords, macros and names of the headers it includes, of the
//     vendor HAL, or of its own;
//   - two fields of a message, or members of a struct, of one name (also
//     once capitalised, as the Go file writes them);
//   - a name declared twice in the header: an enumerator of two enums, a
//     struct and an enum of one name;
//   - an enumerator value that is no C number, does not fit the enum's
//     base type, or lies beyond ISO C's enumerator range;
//   - a struct and a message of one name (one Go type);
//   - a struct or message named like a Go keyword;
//   - an identifier beyond the 29 bits of a CAN identifier.
#include <vector>

#include "ast/tavrel.hpp"
#include "diag/diagnostic.hpp"

namespace tavrel::cli {

// In input order. Without `go`, only what breaks the C: the warnings that
// matter for the Go file alone are left out.
std::vector<diag::Diagnostic> Warnings(const ast::Tavrel& schema, bool go = true);

// Only the last kind, identifiers beyond 29 bits, in input order: what the
// documents of the messages warn about (a DBC file refuses them instead).
std::vector<diag::Diagnostic> IdentifierWarnings(const ast::Tavrel& schema);

}  // namespace tavrel::cli
