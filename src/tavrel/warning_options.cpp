/*
 * Turns the -W and -w options into an ordered list of settings and later replays that list against
 * the warnings a command found. Read checks the name in an option and appends a setting. Apply
 * then runs through the settings for a warning, drops it, raises it to an error or leaves it
 * alone. The options therefore have to be parsed before Apply is called, and their order on the
 * command line decides the result.
 */
#include "tavrel/warning_options.hpp"

#include <algorithm>

#include "diag/suggest.hpp"
#include "tavrel/warning_kinds.hpp"

namespace tavrel::cli {
namespace {

// The warnings' and groups' names, for suggestions.
std::vector<std::string_view> Names() {
  std::vector<std::string_view> names;
  for (const WarningKind& k : WarningKinds()) {
    names.push_back(k.name);
    // A group comes back with each of its warnings, so it is added just the first time.
    if (std::find(names.begin(), names.end(), k.group) == names.end()) names.push_back(k.group);
  }
  return names;
}

bool Known(std::string_view name) {
  const std::vector<std::string_view> names = Names();
  return std::find(names.begin(), names.end(), name) != names.end();
}

const WarningKind* Named(std::string_view name) {
  for (const WarningKind& k : WarningKinds()) {
    if (k.name == name) return &k;
  }
  return nullptr;
}

}  // namespace

std::vector<util::Flag> WarningOptions::Flags() {
  // The flags hold pointers into this object, so it must stay at its address until the command
  // line is parsed.
  return {
      {"W",
       "A warning's `NAME`, or a group's: -Wno-NAME leaves it out, -Werror=NAME makes it an error, -Wno-error=NAME "
       "keeps it a warning under -Werror, which makes every warning an error; 'tavrel help warnings' lists them",
       [this](std::string_view option) { return Read(option); }, true},
      {"w", "Leave out every warning", &none_},
  };
}

// `option` is what follows "-W".
std::optional<std::string> WarningOptions::Read(std::string_view option) {
  Setting s{"", Setting::kOn};
  std::string_view name = option;
  if (option == "error") {
    s.what = Setting::kError;
    name = {};
  } else if (option.starts_with("error=")) {
    s.what = Setting::kError;
    name = option.substr(6);
  } else if (option.starts_with("no-error=")) {
    // Tested before plain "no-", which would otherwise read "no-error=c-compile" as leaving out a
    // warning called "error=c-compile".
    s.what = Setting::kNoError;
    name = option.substr(9);
  } else if (option.starts_with("no-")) {
    s.what = Setting::kOff;
    name = option.substr(3);
  }
  if (s.what != Setting::kError || !name.empty()) {
    if (!Known(name)) {
      // What precedes the name, for the suggestion: "no-error=c-compil" is 17 letters, less 8 for
      // the name, which leaves "no-error=".
      const std::string shown(option.substr(0, option.size() - name.size()));
      std::string text = "unknown warning option '-W" + std::string(option) + "'";
      const std::vector<std::string_view> names = Names();
      if (auto near = diag::Nearest(name, names)) return text + "; did you mean '-W" + shown + std::string(*near) + "'?";
      return text + "; 'tavrel help warnings' lists the warnings";
    }
  }
  s.target = std::string(name);
  settings_.push_back(std::move(s));
  return std::nullopt;
}

void WarningOptions::Apply(std::vector<diag::Diagnostic>& found) const {
  std::erase_if(found, [&](diag::Diagnostic& d) {
    // Errors, and warnings without a name, pass through unchanged.
    if (d.severity != diag::Severity::kWarning || d.warning.empty()) return false;
    if (none_) return true;
    const WarningKind* kind = Named(d.warning);
    bool on = true, error = false, everyError = false;
    bool noError = false;  // -Wno-error= for it, after any -Werror= for it
    for (const Setting& s : settings_) {
      const bool mine = s.target.empty() || (kind != nullptr && (s.target == kind->name || s.target == kind->group));
      if (!mine) continue;
      switch (s.what) {
        case Setting::kOn:
          on = true;
          break;
        case Setting::kOff:
          on = false;
          break;
        case Setting::kError:  // leaves a warning left out so: -Wno-NAME wins
          if (s.target.empty()) {
            everyError = true;
          } else {
            error = true;
            noError = false;
          }
          break;
        case Setting::kNoError:
          error = false;
          noError = true;
          break;
      }
    }
    if (!on) return true;
    // With -Werror and -Wno-error=c-compile, in either order, a warning of that group stays a
    // warning, as noError outweighs everyError; a later -Werror=c-compile clears noError and makes
    // it an error.
    if (error || (everyError && !noError)) d.severity = diag::Severity::kError;
    return false;
  });
}

}  // namespace tavrel::cli
