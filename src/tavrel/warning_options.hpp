#pragma once
// The warning options of a command, as compilers spell them: -Wno-NAME
// (that warning off), -WNAME (back on), -Werror (every warning an error),
// -Werror=NAME, -Wno-error=NAME, -w (every warning off). They are taken out
// of the command line before the option reader sees it, since their names
// are data (a command's table of warnings), not flags: among the options
// only, which end at the first file name or "--".
//
// What a command needs of it is a table of names with their severities;
// nothing here knows compat's rules.
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel::cli {

struct NamedWarning {
  std::string_view name;
  bool error;  // an error rule: cannot be turned off or into a warning
};

class WarningOptions {
 public:
  explicit WarningOptions(std::vector<NamedWarning> table) : table_(std::move(table)) {}

  // Reads one option ("-Wno-field-appended", "--Werror"); why it is refused
  // ("unknown warning 'x'; did you mean 'y'?"), or nothing.
  std::optional<std::string> Read(std::string_view option);

  enum class Outcome { kOff, kWarning, kError };
  // What a finding of warning `name` becomes.
  Outcome For(std::string_view name) const;

  // The usage lines of these options, for a command's usage text.
  static std::string Usage();

 private:
  const NamedWarning* Find(std::string_view name) const;

  std::vector<NamedWarning> table_;
  bool none_ = false;    // -w
  bool werror_ = false;  // -Werror
  std::map<std::string, bool, std::less<>> enabled_;  // -WNAME, -Wno-NAME
  std::map<std::string, bool, std::less<>> asError_;  // -Werror=NAME, -Wno-error=NAME
};

// Splits `args` into the warning options (in order) and the rest, for the
// option reader. `valued` names the command's options that take their value
// as the next argument (without "=").
struct SplitArgs {
  std::vector<std::string> warnings;
  std::vector<std::string> rest;
};
SplitArgs SplitWarningOptions(std::span<const std::string> args, std::span<const std::string_view> valued);

}  // namespace tavrel::cli
