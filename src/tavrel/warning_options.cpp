#include "tavrel/warning_options.hpp"

#include <algorithm>

#include "diag/suggest.hpp"

namespace tavrel::cli {
namespace {

// "-x" and "--x" are one option, as the option reader takes them.
std::string_view Bare(std::string_view arg) {
  if (arg.starts_with("--")) return arg.substr(2);
  if (arg.starts_with("-")) return arg.substr(1);
  return arg;
}

bool IsWarningOption(std::string_view arg) {
  if (!arg.starts_with("-")) return false;
  const std::string_view bare = Bare(arg);
  return bare == "w" || (bare.starts_with("W") && bare.size() > 1);
}

}  // namespace

const NamedWarning* WarningOptions::Find(std::string_view name) const {
  for (const NamedWarning& w : table_) {
    if (w.name == name) return &w;
  }
  return nullptr;
}

std::optional<std::string> WarningOptions::Read(std::string_view option) {
  const std::string_view bare = Bare(option);
  if (bare == "w") {
    none_ = true;
    return std::nullopt;
  }
  if (bare == "Werror") {
    werror_ = true;
    return std::nullopt;
  }
  std::string_view name = bare.substr(1);
  bool on = true, error = false;
  if (name.starts_with("error=")) {
    name.remove_prefix(6);
    error = true;
  } else if (name.starts_with("no-error=")) {
    name.remove_prefix(9);
    error = true;
    on = false;
  } else if (name.starts_with("no-")) {
    name.remove_prefix(3);
    on = false;
  }
  const NamedWarning* w = Find(name);
  if (w == nullptr) {
    std::vector<std::string_view> names;
    for (const NamedWarning& n : table_) {
      if (!n.error) names.push_back(n.name);
    }
    std::string text = "unknown warning '" + std::string(name) + "' in " + std::string(option);
    if (auto near = diag::Nearest(name, names)) text += "; did you mean '" + std::string(*near) + "'?";
    return text;
  }
  if (w->error) {
    return "'" + std::string(name) + "' is an error, not a warning: " + std::string(option) + " cannot change it";
  }
  (error ? asError_ : enabled_).insert_or_assign(std::string(name), on);
  return std::nullopt;
}

WarningOptions::Outcome WarningOptions::For(std::string_view name) const {
  if (const NamedWarning* w = Find(name); w != nullptr && w->error) return Outcome::kError;
  if (none_) return Outcome::kOff;
  if (auto it = enabled_.find(name); it != enabled_.end() && !it->second) return Outcome::kOff;
  bool error = werror_;
  if (auto it = asError_.find(name); it != asError_.end()) error = it->second;
  return error ? Outcome::kError : Outcome::kWarning;
}

std::string WarningOptions::Usage() {
  return "  -Wno-NAME\n"
         "    \tTurn warning NAME off (-WNAME turns it back on)\n"
         "  -Werror\n"
         "    \tTreat warnings as errors: any warning makes the status 1\n"
         "  -Werror=NAME\n"
         "    \tTreat warning NAME as an error (-Wno-error=NAME: keep it a warning under -Werror)\n"
         "  -w\n"
         "    \tTurn every warning off\n";
}

SplitArgs SplitWarningOptions(std::span<const std::string> args, std::span<const std::string_view> valued) {
  SplitArgs out;
  std::size_t i = 0;
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--" || a.size() < 2 || a[0] != '-') break;
    if (IsWarningOption(a)) {
      out.warnings.push_back(a);
      continue;
    }
    out.rest.push_back(a);
    const std::string_view bare = Bare(a);
    if (bare.find('=') == std::string_view::npos &&
        std::find(valued.begin(), valued.end(), bare) != valued.end() && i + 1 < args.size()) {
      out.rest.push_back(args[++i]);
    }
  }
  out.rest.insert(out.rest.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
  return out;
}

}  // namespace tavrel::cli
