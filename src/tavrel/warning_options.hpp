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
// command line, with a suggestion.
#include <string>
#include <string_view>
#include <vector>

#include "diag/diagnostic.hpp"
#include "util/flagset.hpp"

namespace tavrel::cli {

class WarningOptions {
 public:
  // -W... and -w, for the command's FlagSet; they write into *this.
  std::vector<util::Flag> Flags();

  // Leaves out the silenced warnings and makes errors of those asked for.
  void Apply(std::vector<diag::Diagnostic>& found) const;

 private:
  struct Setting {
    std::string target;  // a warning, a group, or "" for every warning (-Werror)
    enum { kOn, kOff, kError, kNoError } what;
  };
  std::optional<std::string> Read(std::string_view option);

  std::vector<Setting> settings_;
  bool none_ = false;  // -w
};

}  // namespace tavrel::cli
