#pragma once
// The -W options of the commands that warn, much as compilers read them,
// in order (a later option wins for what it names; whether a warning is
// reported and whether it is an error are set apart, so -Wno-NAME leaves
// it out also under -Werror=GROUP):
//   -Wno-NAME        leave out a warning, or every warning of a group
//   -WNAME           report it again
//   -Werror          make every warning an error
//   -Werror=NAME     make a warning, or a group, an error
//   -Wno-error=NAME  keep it a warning under -Werror
//   -w               leave out every warning
// A NAME that is neither a warning nor a group is a mistake on the
// command line, with a suggestion. The names are a command's table: the
// warnings of check and the document commands (warning_kinds.hpp) unless
// another is given (compat's rules).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diag/diagnostic.hpp"
#include "util/flagset.hpp"

namespace tavrel::cli {

// A warning as the options name it: by itself, or by its group.
struct WarningName {
  std::string_view name;
  std::string_view group;
};

class WarningOptions {
 public:
  // The warnings of warning_kinds.hpp.
  WarningOptions();
  // Another command's table; `listedBy` is where they are listed ("'tavrel
  // help compat'").
  WarningOptions(std::vector<WarningName> table, std::string_view listedBy)
      : table_(std::move(table)), listedBy_(listedBy) {}

  // -W... and -w, for the command's FlagSet; they write into *this.
  std::vector<util::Flag> Flags();

  // Leaves out the silenced warnings and makes errors of those asked for.
  void Apply(std::vector<diag::Diagnostic>& found) const;

  // What a warning of that name becomes: none when it is left out.
  std::optional<diag::Severity> For(std::string_view warning) const;

 private:
  std::vector<std::string_view> Names() const;
  const WarningName* Named(std::string_view name) const;

  struct Setting {
    std::string target;  // a warning, a group, or "" for every warning (-Werror)
    enum { kOn, kOff, kError, kNoError } what;
  };
  std::optional<std::string> Read(std::string_view option);

  std::vector<WarningName> table_;
  std::string_view listedBy_ = "'tavrel help warnings'";
  std::string help_;  // the -W entry's help, which the FlagSet views
  std::vector<Setting> settings_;
  bool none_ = false;  // -w
};

}  // namespace tavrel::cli
