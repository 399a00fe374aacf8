#include "tavrel/receive.hpp"

#include <string>
#include <unordered_map>

#include "diag/suggest.hpp"
#include "driver/receive.hpp"

namespace tavrel::cli {
namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && Blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::vector<diag::Diagnostic> CheckReceive(std::string_view receive, const ast::Tavrel& schema) {
  std::unordered_map<std::string_view, const ast::Message*> byName;
  std::vector<std::string_view> names;
  for (const ast::Message& m : schema.Messages) {
    byName.emplace(m.Name, &m);
    names.push_back(m.Name);
  }
  std::vector<diag::Diagnostic> errors;
  auto error = [&](std::string text) { errors.push_back({diag::Severity::kError, std::nullopt, std::move(text), {}}); };
  for (const std::string& name : driver::SplitReceive(receive)) {
    if (byName.count(name)) continue;
    const std::string shown = "'" + name + "'";
    if (name.empty()) {
      error("-receive holds an empty name (two commas in a row, or a comma at its start or end)");
      continue;
    }
    const std::string_view trimmed = Trim(name);
    if (trimmed != name && byName.count(trimmed)) {
      error("-receive name " + shown + " has blanks around it, which tavrelgen keeps: remove them");
      continue;
    }
    std::string text = "-receive names " + shown + ", which is no message";
    diag::Diagnostic d{diag::Severity::kError, std::nullopt, "", {}};
    if (auto near = diag::Nearest(trimmed, names)) {
      text += "; did you mean '" + std::string(*near) + "'?";
      d.notes.push_back({diag::Severity::kNote, byName.at(*near)->NameAt, "'" + std::string(*near) + "' is defined here", {}});
    }
    d.text = std::move(text);
    errors.push_back(std::move(d));
  }
  return errors;
}

}  // namespace tavrel::cli
