/*
 * Loads two versions of the definitions, compares their schemas and reports each finding under the
 * severity that its rule and the -W options give it. The old version comes from -old files or from
 * a Git revision of the same paths, and both routes end in the same load check. Each version keeps
 * its own source map, and a position means something only with the map of its version. Load
 * failures collect in one report, so a single run can show those of both sides. The exit status
 * depends on the errors left after the options are applied.
 */
#include "tavrel/compat.hpp"

#include <algorithm>
#include <optional>
#include <variant>

#include "codegen/json/string.hpp"
#include "compat/compare.hpp"
#include "diag/render.hpp"
#include "tavrel/command_line.hpp"
#include "tavrel/git_show.hpp"
#include "tavrel/loader.hpp"
#include "tavrel/warning_options.hpp"
#include "util/flagset.hpp"

namespace tavrel::cli {
namespace {

constexpr std::string_view kOrigin = "tavrel compat";

// Error rules get no row, so the table behind the -W options holds only what may be silenced or
// raised.
std::vector<WarningName> RuleWarnings() {
  std::vector<WarningName> table;
  for (const compat::Rule& r : compat::kRules) {
    if (r.severity == compat::Severity::kWarning) table.push_back({r.name, r.group});
  }
  return table;
}

// The parser accepts any format and any mix of `old` and `git`; RunCompat checks them after
// parsing.
struct CompatOptions {
  WarningOptions warnings{RuleWarnings(), "'tavrel help compat'"};
  std::vector<std::string> old;
  std::string git;
  std::string format = "text";
};

// The flags keep pointers and references into `o`, which must therefore outlive the returned set.
// Each -old appends, so the order on the command line is the order of loading.
util::FlagSet CompatFlags(CompatOptions& o) {
  std::vector<util::Flag> flags = o.warnings.Flags();
  flags.push_back({"old", "An old definition `FILE`; repeat it for several, in the order tavrelgen joins them",
                   [&o](std::string_view v) -> std::optional<std::string> {
                     o.old.emplace_back(v);
                     return std::nullopt;
                   }});
  flags.push_back({"git", "Compare with the same paths at Git revision `REF`", &o.git});
  flags.push_back({"format",
                   "Output `FORMAT`: text on standard error, or json, one object per finding on standard output",
                   &o.format});
  return util::FlagSet(
      "Usage: tavrel compat [-old FILE]... [-git REF] [-format text|json] [-Wno-NAME|-Werror|-Werror=NAME]... [-w] FILE...\n"
      "\n"
      "Compares the definition files with an older version of them, the -old files\n"
      "or the same paths at a Git revision, and reports on standard error what\n"
      "breaks the wire between old and new firmware (errors, status 1), what stays\n"
      "compatible with a warning, and what no longer compiles against the new names\n"
      "(warnings; status 0, or 1 when -Werror makes one an error).\n"
      "\n"
      "Options:\n",
      std::move(flags));
}

// The rules, by severity and group, as the usage text lists them.
std::string RulesText() {
  std::string text = "\nRules (errors cannot be left out; warnings by NAME or by group):\n";
  std::size_t width = 0;
  for (const compat::Rule& r : compat::kRules) width = std::max(width, r.name.size());
  std::string_view group;
  for (const compat::Rule& r : compat::kRules) {
    // A heading is written whenever the group changes, so the rules of a group must stand together
    // in kRules or the heading would repeat. The first rule of a group decides whether it reads as
    // errors or warnings, so a group must not mix the two.
    if (r.group != group) {
      group = r.group;
      text += r.severity == compat::Severity::kError ? "  errors:\n" : "  warnings, group " + std::string(group) + ":\n";
    }
    text += "    " + std::string(r.name) + std::string(width - r.name.size() + 2, ' ') + std::string(r.summary) + "\n";
  }
  return text;
}

// Count(1, "error") gives "1 error"; Count(0, "warning") gives "0 warnings".
std::string Count(std::size_t n, std::string_view word) {
  return std::to_string(n) + " " + std::string(word) + (n == 1 ? "" : "s");
}

// `map` must be that of the version `at` points into, since the span holds only an offset. A
// finding without a place on that side becomes a JSON null.
std::string JsonPlace(const std::optional<util::Span>& at, const diag::SourceMap& map) {
  if (!at) return "null";
  const diag::Location where = map.Locate(at->offset);
  return "{\"file\":" + codegen::json::Quoted(map.FileName(where.file)) + ",\"line\":" + std::to_string(where.line) +
         ",\"column\":" + std::to_string(where.column) + "}";
}

// A version of the definitions loaded, or its failure reported as tavrel
// check reports it, with a last line naming the version.
std::optional<Loaded> LoadVersion(Loaded loaded, const std::vector<std::string>& files, std::string_view which,
                                  std::string& report) {
  // A loaded schema decides success. Otherwise the diagnostics are rendered here, while their
  // source map still exists, because the caller gets only an empty result and the text added to
  // `report`.
  if (loaded.schema) return loaded;
  ExplainUnopenedFile(loaded.errors, files);
  for (const diag::Diagnostic& d : loaded.errors) report += diag::Render(d, loaded.map.get(), kOrigin);
  report += std::string(kOrigin) + ": error: the " + std::string(which) + " definitions do not load; nothing compared\n";
  return std::nullopt;
}

// The old definitions at a Git revision, named REF:PATH in diagnostics.
std::optional<Loaded> LoadAtRevision(const std::string& ref, const std::vector<std::string>& paths,
                                     std::string& report) {
  // The revision is checked before any path is read, so a bad one is reported once and not as a
  // failure of the first file.
  const auto checked = CheckRevision(ref);
  if (const auto* failure = std::get_if<GitFailure>(&checked)) {
    report += std::string(kOrigin) + ": error: -git " + ref + ": " + failure->text + "\n";
    return std::nullopt;
  }
  std::string text;
  std::vector<diag::SourceFile> files;
  for (const std::string& path : paths) {
    auto shown = ShowAt(ref, path);
    if (auto* failure = std::get_if<GitFailure>(&shown)) {
      report += std::string(kOrigin) + ": error: -git " + ref + ": " + failure->text + "\n";
      return std::nullopt;
    }
    const std::string& bytes = std::get<std::string>(shown);
    // Names and sizes are recorded in the order the bytes are joined, with nothing put between
    // them. Files of 100 and 50 bytes give a text of 150, the second starting at offset 100.
    files.push_back({ref + ":" + path, bytes.size()});
    text += bytes;
  }
  // The file list is left empty because these names come from Git and not from opening files, so
  // the hint about misplaced options does not apply.
  return LoadVersion(LoadText(std::move(text), std::move(files)), {}, "old", report);
}

}  // namespace

std::string CompatUsage() {
  CompatOptions defaults;
  return CompatFlags(defaults).Usage() + RulesText();
}

int RunCompat(std::span<const std::string> args, Io& io) {
  CompatOptions options;
  util::FlagOutcome flags = CompatFlags(options).Parse(args);
  // Must come before EndedByOptions, which writes the diagnostics out. It makes the text for help
  // or a mistake end with the rules, as CompatUsage does.
  if (flags.exitStatus) flags.diagnostics += RulesText();
  if (auto status = EndedByOptions(flags, kOrigin, io)) return *status;
  std::string mistake;
  if (flags.args.empty()) {
    mistake = "no input files";
  } else if (options.format != "text" && options.format != "json") {
    mistake = "-format is text or json, not '" + options.format + "'";
  } else if (options.old.empty() == options.git.empty()) {
    // The two emptiness tests are equal when neither source was given or both were; an empty `old`
    // then tells which. An empty -git value counts as not given.
    mistake = options.old.empty() ? "no old definitions: give -old FILE or -git REF"
                                  : "-old and -git both give the old definitions: choose one";
  }
  if (!mistake.empty()) {
    io.err.Write(std::string(kOrigin) + ": " + mistake + "\n" + CompatUsage());
    return 2;
  }

  std::string report;
  std::optional<Loaded> old = options.git.empty()
                                  ? LoadVersion(Load(options.old), options.old, "old", report)
                                  : LoadAtRevision(options.git, flags.args, report);
  std::optional<Loaded> neu = LoadVersion(Load(flags.args), flags.args, "new", report);
  // Tested only after both loads, so broken old definitions do not hide errors in the new ones.
  // This report is plain text on standard error even with -format json.
  if (!old || !neu) {
    io.err.Write(report);
    return 1;
  }

  const bool json = options.format == "json";
  std::size_t errors = 0, warned = 0;
  std::string out;
  for (const compat::Finding& f : compat::Compare(*old->schema, *neu->schema)) {
    const compat::Rule& rule = f.rule_row();
    std::optional<diag::Severity> severity = diag::Severity::kError;
    // Only warning rules ask the options: the answer is empty for one switched off, which drops
    // the finding, and an error for one raised by -Werror. Error rules keep their severity
    // whatever the options say.
    if (rule.severity == compat::Severity::kWarning) severity = options.warnings.For(rule.name);
    if (!severity) continue;
    const bool error = severity == diag::Severity::kError;
    (error ? errors : warned) += 1;
    if (json) {
      out += "{\"rule\":" + codegen::json::Quoted(rule.name) + ",\"severity\":\"" + (error ? "error" : "warning") +
             "\",\"message\":" + codegen::json::Quoted(f.message) + ",\"text\":" + codegen::json::Quoted(f.text) +
             ",\"new\":" + JsonPlace(f.newAt, *neu->map) + ",\"old\":" + JsonPlace(f.oldAt, *old->map) + "}\n";
      continue;
    }
    // Errors end in the rule's name; warnings in their option, as the
    // renderer writes it for a named warning.
    diag::Diagnostic d{*severity, f.newAt ? f.newAt : f.oldAt, f.text, {}};
    // Looks at the rule's own severity, not the one after the options, so a warning raised to an
    // error still shows the option that governs it.
    if (rule.severity == compat::Severity::kError) {
      d.text += " [" + std::string(rule.name) + "]";
    } else {
      d.warning = rule.name;
    }
    // The map must follow the same choice as the position in `d`: new if there is one, else old. A
    // finding placed only in the old version is already shown there, so the note below needs both
    // positions.
    report += diag::Render(d, (f.newAt ? neu : old)->map.get(), kOrigin);
    if (f.newAt && f.oldAt) report += diag::Render(diag::Note(*f.oldAt, f.oldNote), old->map.get(), kOrigin);
    if (f.causeAt) report += diag::Render(diag::Note(*f.causeAt, f.causeNote), neu->map.get(), kOrigin);
  }
  if (json) {
    io.out.Write(out);
  } else {
    // The whole conditional is appended. Findings silenced by options are not counted, so a run
    // whose only findings were silenced says "compatible"; two errors and a warning give "2
    // errors, 1 warning".
    report += errors + warned == 0 ? std::string("compatible\n") : Count(errors, "error") + ", " + Count(warned, "warning") + "\n";
    io.err.Write(report);
  }
  return errors > 0 ? 1 : 0;
}

}  // namespace tavrel::cli
