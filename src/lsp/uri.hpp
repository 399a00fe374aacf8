#pragma once
// file: URIs and the paths they name. Only file: URIs name definition
// files; the path is percent-decoded, and encoded back the way editors
// write it (letters, digits and -._~/ as they are, every other byte %XX).
#include <optional>
#include <string>
#include <string_view>

namespace tavrel::lsp {

// The absolute path of a file: URI ("file:///a/b%20c" -> "/a/b c"), or none
// for another scheme or a path that is not absolute.
std::optional<std::string> PathOfUri(std::string_view uri);
std::string UriOfPath(std::string_view path);

}  // namespace tavrel::lsp
