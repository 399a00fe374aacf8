/*
 * Turns an errno value into failure text; PathError only builds the util::Failure, and throwing it
 * is left to the caller.
 */
#include "io/oserror.hpp"

#include <cctype>
#include <cstring>

namespace tavrel::io {

std::string OsReason(int err) {
  std::string reason = std::strerror(err);
  if (!reason.empty()) {
    // tolower is undefined for a negative char, hence the cast.
    reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
  }
  return reason;
}

util::Failure PathError(std::string_view op, std::string_view path, int err) {
  return util::Failure(std::string(op) + " " + std::string(path) + ": " + OsReason(err));
}

}  // namespace tavrel::io
