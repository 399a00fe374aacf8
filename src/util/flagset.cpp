/*
 * Turns a table of flags into writes through the caller's pointers and calls to the caller's
 * functions. The constructor records how each default looks, so the targets must hold their
 * defaults by then. Parse walks the arguments, trying joined flags before exact names, and stores
 * each value as it is met, so what was read before a mistake stays in the targets. Mistakes and
 * help requests come back as a status with the text of Usage; nothing is printed here.
 */
#include "util/flagset.hpp"

#include <algorithm>

#include "util/quote.hpp"

namespace tavrel::util {
namespace {

// The truth values Go's strconv.ParseBool accepts.
std::optional<bool> ParseBool(std::string_view text) {
  for (std::string_view yes : {"1", "t", "T", "true", "TRUE", "True"}) {
    if (text == yes) return true;
  }
  for (std::string_view no : {"0", "f", "F", "false", "FALSE", "False"}) {
    if (text == no) return false;
  }
  return std::nullopt;
}

// The value's name in the usage text and the help without its quotes, as
// Go's UnquoteUsage gives them: the first `quoted` word, else "string" for
// text, "value" for a function, nothing for a switch.
std::pair<std::string, std::string> UnquoteUsage(const Flag& flag) {
  const std::string_view help = flag.help;
  // Both quotes must be there: with a lone one the help stays as written and the name falls back
  // to the target's type.
  if (const std::size_t open = help.find('`'); open != std::string_view::npos) {
    if (const std::size_t close = help.find('`', open + 1); close != std::string_view::npos) {
      const std::string_view name = help.substr(open + 1, close - open - 1);
      return {std::string(name), std::string(help.substr(0, open)) + std::string(name) + std::string(help.substr(close + 1))};
    }
  }
  std::string name = std::holds_alternative<std::string*>(flag.target) ? "string"
                     : std::holds_alternative<FlagFunc>(flag.target)   ? "value"
                                                                         : "";
  return {std::move(name), std::string(help)};
}

}  // namespace

FlagSet::FlagSet(std::string usageHead, std::vector<Flag> flags) : usageHead_(std::move(usageHead)) {
  for (Flag& flag : flags) {
    std::string shown;
    // Go shows a default unless it is the zero value.
    if (auto* const* text = std::get_if<std::string*>(&flag.target)) {
      if (!(*text)->empty()) shown = Quote(**text);
    } else if (auto* const* on = std::get_if<bool*>(&flag.target); on != nullptr && **on) {
      shown = "true";
    }
    // The flag is moved only now because the pointers used above point into its target.
    entries_.push_back({std::move(flag), std::move(shown)});
  }
}

const FlagSet::Entry* FlagSet::Find(std::string_view name) const {
  for (const Entry& entry : entries_) {
    if (entry.flag.name == name) return &entry;
  }
  return nullptr;
}

// The first match in declaration order wins, so of two joined flags "W" and "Werror" the longer
// must be declared first, or "W" takes -Werror=x.
const FlagSet::Entry* FlagSet::FindJoined(std::string_view name) const {
  for (const Entry& entry : entries_) {
    if (entry.flag.joined && name.starts_with(entry.flag.name)) return &entry;
  }
  return nullptr;
}

// One option at a time, the way Go's FlagSet.parseOne does, so that the
// messages and the point where reading stops agree with it.
FlagOutcome FlagSet::Parse(std::span<const std::string> args) {
  FlagOutcome outcome;
  auto fail = [&](const std::string& message) {
    outcome.diagnostics = message + "\n" + Usage();
    outcome.exitStatus = 2;
    return outcome;
  };
  std::size_t next = 0;
  while (next < args.size()) {
    std::string_view arg = args[next];
    // An empty argument or a lone "-" is an operand; it is not consumed and becomes the first of
    // the remaining arguments.
    if (arg.size() < 2 || arg[0] != '-') break;
    std::size_t dashes = 1;
    if (arg[1] == '-') {
      dashes = 2;
      if (arg.size() == 2) {  // "--" ends the options and is dropped
        ++next;
        break;
      }
    }
    std::string_view name = arg.substr(dashes);
    if (name.empty() || name[0] == '-' || name[0] == '=') return fail("bad flag syntax: " + std::string(arg));
    ++next;

    // Tried before the split at "=", so that the function gets "error=x" whole.
    if (const Entry* joined = FindJoined(name)) {
      const FlagFunc& func = std::get<FlagFunc>(joined->flag.target);
      if (std::optional<std::string> refused = func(name.substr(joined->flag.name.size()))) return fail(*refused);
      continue;
    }

    std::optional<std::string_view> value;
    // Only the first "=" splits: -o=a=b gives "a=b". With -o= the value is present but empty, so
    // the next argument is not taken.
    if (std::size_t eq = name.find('=', 1); eq != std::string_view::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }

    const Entry* entry = Find(name);
    if (entry == nullptr) {
      // Reached only when no flag of that name is declared, so a program may define its own -h.
      if (name == "help" || name == "h") {
        outcome.diagnostics = Usage();
        outcome.exitStatus = 0;
        return outcome;
      }
      return fail("flag provided but not defined: -" + std::string(name));
    }

    if (bool* const* flag = std::get_if<bool*>(&entry->flag.target)) {
      // A switch does not look at the next argument: in "-v false" v becomes true and "false" ends
      // the options.
      std::optional<bool> truth = value ? ParseBool(*value) : true;
      if (!truth) {
        return fail("invalid boolean value " + Quote(*value) + " for -" + std::string(name) + ": parse error");
      }
      **flag = *truth;
      continue;
    }
    if (!value) {
      if (next == args.size()) return fail("flag needs an argument: -" + std::string(name));
      value = args[next++];  // taken even when it starts with a dash
    }
    if (const auto* func = std::get_if<FlagFunc>(&entry->flag.target)) {
      if (std::optional<std::string> refused = (*func)(*value)) {
        return fail("invalid value " + Quote(*value) + " for flag -" + std::string(name) + ": " + *refused);
      }
      continue;
    }
    *std::get<std::string*>(entry->flag.target) = std::string(*value);
  }
  outcome.args.assign(args.begin() + static_cast<std::ptrdiff_t>(next), args.end());
  return outcome;
}

std::string FlagSet::Usage() const {
  std::vector<const Entry*> sorted;
  for (const Entry& entry : entries_) sorted.push_back(&entry);
  // Pointers are sorted, not the entries, since FindJoined depends on the order of declaration.
  // The comparison is by byte, so capitals come before small letters.
  std::sort(sorted.begin(), sorted.end(), [](const Entry* a, const Entry* b) { return a->flag.name < b->flag.name; });

  std::string text = usageHead_;
  for (const Entry* entry : sorted) {
    auto [name, help] = UnquoteUsage(entry->flag);
    // The length so far decides the layout: "  -v" has four characters and keeps its help beside
    // it, while "  -o FILE" has nine and wraps.
    std::string line = "  -" + std::string(entry->flag.name);
    if (!name.empty()) line += (entry->flag.joined ? "" : " ") + name;
    // A one-letter switch keeps its help on the same line.
    line += line.size() <= 4 ? "\t" : "\n    \t";
    line += help;
    if (!entry->defaultText.empty()) line += " (default " + entry->defaultText + ")";
    text += line + "\n";
  }
  return text;
}

}  // namespace tavrel::util
