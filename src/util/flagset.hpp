#pragma once
// A command line's options, read the way Go's `flag` package reads them:
// one or two dashes, `-name=value` or `-name value`, the last occurrence
// wins, reading stops at the first argument that is no option (or after
// "--"), -h and -help ask for the usage text, and a mistake ends the run
// with status 2. Both programs (tavrelgen, tavrel's subcommands) declare
// their options as a table of Flags.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tavrel::util {

// A value handed to a function at each occurrence of its option, as Go's
// flag.Func does: an option that may be repeated, or whose value is
// checked as it is read. Returns why the value is refused, or nothing.
using FlagFunc = std::function<std::optional<std::string>(std::string_view value)>;

struct Flag {
  std::string_view name;
  // A `quoted` word in it names the value in the usage text, as in Go:
  // "write to `FILE`" gives "-o FILE" and the help "write to FILE".
  std::string_view help;
  // Where the value goes: text, a switch (which takes Go's truth values
  // after "="), or a function. What a text or switch holds before reading
  // is the default; a function shows none.
  std::variant<std::string*, bool*, FlagFunc> target;
  // The value is joined to the name, as in a compiler's -Wno-unused: any
  // option that starts with the name is this one, and the function gets
  // the rest ("no-unused"; "error=x" of -Werror=x). Its refusal is the
  // whole mistake's line. For a function only.
  bool joined = false;
};

struct FlagOutcome {
  // None: go on with `args`. 0: help was asked for. 2: a mistake.
  std::optional<int> exitStatus;
  // For standard error: the mistake's line and the usage text, or the
  // usage text alone for a help request.
  std::string diagnostics;
  std::vector<std::string> args;  // the arguments after the options
};

class FlagSet {
 public:
  // `usageHead` starts the usage text; the entries of the flags follow.
  FlagSet(std::string usageHead, std::vector<Flag> flags);

  // Reads `args` (without the program name) into the targets.
  FlagOutcome Parse(std::span<const std::string> args);

  // The head, then one entry per flag in alphabetical order, as Go's
  // PrintDefaults writes them.
  std::string Usage() const;

 private:
  struct Entry {
    Flag flag;
    std::string defaultText;  // "" for no default shown
  };
  const Entry* Find(std::string_view name) const;
  const Entry* FindJoined(std::string_view name) const;

  std::string usageHead_;
  std::vector<Entry> entries_;  // in order of declaration
};

}  // namespace tavrel::util
