#include "tavrel/warning_options.hpp"

#include <algorithm>

#include "diag/suggest.hpp"
#include "tavrel/warning_kinds.hpp"

namespace tavrel::cli {

WarningOptions::WarningOptions() {
  for (const WarningKind& k : WarningKinds()) table_.push_back({k.name, k.group});
}

// The warnings' and groups' names, for suggestions.
std::vector<std::string_view> WarningOptions::Names() const {
  std::vector<std::string_view> names;
  for (const WarningName& k : table_) {
    names.push_back(k.name);
    if (std::find(names.begin(), names.end(), k.group) == names.end()) names.push_back(k.group);
  }
  return names;
}

const WarningName* WarningOptions::Named(std::string_view name) const {
  for (const WarningName& k : table_) {
    if (k.name == name) return &k;
  }
  return nullptr;
}

std::vector<util::Flag> WarningOptions::Flags() {
  help_ = "A warning's `NAME`, or a group's: -Wno-NAME leaves it out, -Werror=NAME makes it an error, -Wno-error=NAME "
          "keeps it a warning under -Werror, which makes every warning an error; " +
          std::string(listedBy_) + " lists them";
  return {
      {"W", help_, [this](std::string_view option) { return Read(option); }, true},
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
    s.what = Setting::kNoError;
    name = option.substr(9);
  } else if (option.starts_with("no-")) {
    s.what = Setting::kOff;
    name = option.substr(3);
  }
  if (s.what != Setting::kError || !name.empty()) {
    const std::vector<std::string_view> known = Names();
    if (std::find(known.begin(), known.end(), name) == known.end()) {
      const std::string shown(option.substr(0, option.size() - name.size()));
      std::string text = "unknown warning option '-W" + std::string(option) + "'";
      const std::vector<std::string_view> names = Names();
      if (auto near = diag::Nearest(name, names)) return text + "; did you mean '-W" + shown + std::string(*near) + "'?";
      return text + "; " + std::string(listedBy_) + " lists the warnings";
    }
  }
  s.target = std::string(name);
  settings_.push_back(std::move(s));
  return std::nullopt;
}

void WarningOptions::Apply(std::vector<diag::Diagnostic>& found) const {
  std::erase_if(found, [&](diag::Diagnostic& d) {
    if (d.severity != diag::Severity::kWarning || d.warning.empty()) return false;
    std::optional<diag::Severity> severity = For(d.warning);
    if (!severity) return true;
    d.severity = *severity;
    return false;
  });
}

std::optional<diag::Severity> WarningOptions::For(std::string_view warning) const {
  if (none_) return std::nullopt;
  const WarningName* kind = Named(warning);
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
  if (!on) return std::nullopt;
  return error || (everyError && !noError) ? diag::Severity::kError : diag::Severity::kWarning;
}

}  // namespace tavrel::cli
