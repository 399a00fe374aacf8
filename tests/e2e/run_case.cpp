/*
 * Turns stored cases into RunCase values. CaseNames walks the folders for names, and ReadCase
 * takes one, picks the transcript or the directory form, and puts the case name in front of any
 * std::invalid_argument from below. ReadTranscript cuts its text with Lines, splits the command
 * with ShellWords and fills the fields section by section, while ReadCaseDirectory fills them from
 * separate files, using AddFiles for subtrees.
 */
#include "e2e/run_case.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "support/files.hpp"

namespace tavrel::testing {

namespace {

const std::string kNoFinalLineFeed = "\\ No newline at end of file";

// The programs a transcript may run: the built ones.
const std::vector<std::string> kPrograms = {"tavrelgen", "tavrel"};

// One entry per line; an empty line is an empty entry.
std::vector<std::string> Lines(const std::string& text) {
  // A final line feed ends the last entry without opening another: "a\n\nb\n" gives "a", "" and
  // "b", and empty text gives no entries.
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      end = text.size();
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Lines count from 1, so callers add 1 to a row index.
[[noreturn]] void Fault(std::size_t line, const std::string& what) {
  throw std::invalid_argument("line " + std::to_string(line) + ": " + what);
}

// Searching backwards from position 0 can match only at the start, so the rest of s is not
// scanned.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// Every regular file below `dir`, by its name relative to `base`.
void AddFiles(const fs::path& dir, const fs::path& base, std::map<std::string, std::string>& files) {
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
    // Links are refused first, because the file and directory checks follow them to their targets.
    if (entry.is_symlink() || !(entry.is_regular_file() || entry.is_directory())) {
      throw std::invalid_argument("not a file or directory: " + entry.path().string());
    }
    if (entry.is_regular_file()) {
      files[fs::relative(entry.path(), base).string()] = ReadFile(entry.path());
    }
  }
}

}  // namespace

std::vector<std::string> ShellWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == ' ' || c == '\t') {
      if (inWord) {
        words.push_back(word);
      }
      word.clear();
      inWord = false;
      continue;
    }
    inWord = true;
    if (c == '\'') {
      const std::size_t close = line.find('\'', i + 1);
      if (close == std::string::npos) {
        throw std::invalid_argument("unclosed ' in: " + line);
      }
      word += line.substr(i + 1, close - i - 1);
      // Lands on the closing quote; the loop's own increment steps past it.
      i = close;
    } else if (c == '\\') {
      if (++i == line.size()) {
        throw std::invalid_argument("\\ at the end of: " + line);
      }
      word += line[i];
    } else if (std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80 ||
               std::string_view("@%+=:,./-_").find(c) != std::string_view::npos) {
      // Bytes from 0x80 up come here too, so UTF-8 text needs no quotes.
      word += c;
    } else {
      throw std::invalid_argument(std::string("quote the ") + c + " in: " + line);
    }
  }
  if (inWord) {
    words.push_back(word);
  }
  return words;
}

RunCase ReadTranscript(const std::string& text) {
  // Lines gives the same rows with or without a final line feed, so its absence has to be caught
  // here.
  if (text.empty() || text.back() != '\n') {
    throw std::invalid_argument("a transcript ends with a line feed");
  }
  const std::vector<std::string> rows = Lines(text);
  RunCase c;
  std::size_t i = 0;
  bool command = false;
  for (; i < rows.size() && !StartsWith(rows[i], "--- "); ++i) {
    if (StartsWith(rows[i], "$ ")) {
      std::vector<std::string> words = ShellWords(rows[i].substr(2));
      // The empty check must precede words[0]; a command already seen makes this one a second.
      if (command || words.empty() || std::find(kPrograms.begin(), kPrograms.end(), words[0]) == kPrograms.end()) {
        Fault(i + 1, "one command, of tavrelgen or tavrel, comes before the sections");
      }
      c.program = words[0];
      c.args.assign(words.begin() + 1, words.end());
      command = true;
    } else if (!rows[i].empty() && rows[i][0] != '#') {
      Fault(i + 1, "neither a comment nor the command");
    }
  }
  if (!command) {
    Fault(i + 1, "no command");
  }
  // Remember which sections were seen, since an empty body leaves the field looking untouched.
  bool status = false, in = false, out = false, err = false;
  while (i < rows.size()) {
    const std::size_t headLine = i + 1;
    // Both scans stop only at a row starting with "--- " or at the end, so dropping four
    // characters is valid.
    const std::string head = rows[i++].substr(4);
    std::vector<std::string> body;
    for (; i < rows.size() && !StartsWith(rows[i], "--- "); ++i) {
      body.push_back(rows[i]);
    }
    std::string content;
    for (const std::string& row : body) {
      content += row + "\n";
    }
    if (!body.empty() && body.back() == kNoFinalLineFeed) {
      if (body.size() == 1) {
        Fault(headLine + 1, "no line before the mark of a missing final line feed");
      }
      // Removes the mark, its line feed and the one before it: "ab", the mark and their line feeds
      // become "ab".
      content.resize(content.size() - kNoFinalLineFeed.size() - 2);
    }
    const std::size_t blank = head.find(' ');
    const std::string kind = head.substr(0, blank);
    // Only the first blank separates, so "input a b.txt" names "a b.txt".
    const std::string name = blank == std::string::npos ? "" : head.substr(blank + 1);
    const bool named = kind == "input" || kind == "output" || kind == "absent" || kind == "status";
    // True in both bad cases: a name is required but empty, or present but not allowed.
    if (named == name.empty()) {
      Fault(headLine, named ? "a name is missing" : "no name follows " + kind);
    }
    if ((kind == "status" || kind == "absent" || kind == "only") && !body.empty()) {
      Fault(headLine, kind + " takes no text");
    }
    // exchange returns the earlier flag and emplace reports whether the name was new, so repeats
    // turn this false. Inputs and outputs are separate maps, which lets one name be in both;
    // repeated absent names are accepted.
    bool fresh = true;
    if (kind == "stdin") {
      fresh = !std::exchange(in, true);
      c.input = content;
    } else if (kind == "input") {
      fresh = c.inputs.emplace(name, content).second;
    } else if (kind == "output") {
      fresh = c.outputs.emplace(name, content).second;
    } else if (kind == "absent") {
      c.absent.push_back(name);
    } else if (kind == "only") {
      fresh = !std::exchange(c.only, true);
    } else if (kind == "status") {
      if (name.find_first_not_of("0123456789") != std::string::npos) {
        Fault(headLine, "status " + name + " is not a number");
      }
      fresh = !std::exchange(status, true);
      // Kept as text and later compared as text, so "01" would not match an exit status of 1.
      c.status = name;
    } else if (kind == "stdout") {
      fresh = !std::exchange(out, true);
      c.out = content;
    } else if (kind == "stderr") {
      fresh = !std::exchange(err, true);
      c.err = content;
    } else {
      Fault(headLine, "unknown section " + kind);
    }
    if (!fresh) {
      Fault(headLine, "a second " + head);
    }
  }
  // Only the status is required; without stdout or stderr sections, those streams are expected to
  // be empty.
  if (!status) {
    throw std::invalid_argument("no status section");
  }
  return c;
}

std::vector<std::string> CaseNames(const fs::path& root) {
  std::vector<std::string> names;
  std::vector<fs::path> folders = {root};
  while (!folders.empty()) {
    const fs::path folder = folders.back();
    folders.pop_back();
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      const fs::path name = fs::relative(entry.path(), root);
      // A directory with args is not descended into, so its own subfolders are never taken for
      // cases.
      if (entry.is_directory() && fs::exists(entry.path() / "args")) {
        names.push_back(name.generic_string());
      } else if (entry.is_directory()) {
        folders.push_back(entry.path());
      } else if (entry.path().extension() == ".txt") {
        names.push_back(fs::path(name).replace_extension().generic_string());
      }
    }
  }
  // Directory iteration has no specified order; sorting makes the list repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

RunCase ReadCase(const fs::path& root, const std::string& name) {
  // The suffix is appended, not substituted, so a dot in a name survives. The transcript wins if
  // both forms exist.
  const fs::path transcript = root / (name + ".txt");
  try {
    return fs::exists(transcript) ? ReadTranscript(ReadFile(transcript)) : ReadCaseDirectory(root / name);
  } catch (const std::invalid_argument& fault) {
    throw std::invalid_argument("case " + name + ": " + fault.what());
  }
}

RunCase ReadCaseDirectory(const fs::path& dir) {
  static const std::vector<std::string> kExpectations = {"args", "stdout", "stderr", "status", "files", "absent"};
  RunCase c;
  // One argument per line, taken literally without shell quoting; an empty line is an empty
  // argument.
  c.args = Lines(ReadFile(dir / "args"));
  c.out = ReadFile(dir / "stdout");
  c.err = fs::exists(dir / "stderr") ? ReadFile(dir / "stderr") : "";
  c.status = ReadFile(dir / "status");
  if (c.status.empty() || c.status.back() != '\n') {
    throw std::invalid_argument("status ends with a line feed: " + dir.string());
  }
  c.status.pop_back();
  if (fs::is_directory(dir / "files")) {
    // Names are relative to files/, so files/h.h is the expected h.h.
    AddFiles(dir / "files", dir / "files", c.outputs);
  }
  if (fs::exists(dir / "absent")) {
    c.absent = Lines(ReadFile(dir / "absent"));
  }
  // Entries not in kExpectations are inputs. Subfolders keep their name because the base is dir:
  // sub/a stays sub/a.
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (std::find(kExpectations.begin(), kExpectations.end(), name) != kExpectations.end()) {
      continue;
    }
    if (entry.is_directory() && !entry.is_symlink()) {
      AddFiles(entry.path(), dir, c.inputs);
    } else if (entry.is_regular_file() && !entry.is_symlink()) {
      c.inputs[name] = ReadFile(entry.path());
    } else {
      throw std::invalid_argument("not a file or directory: " + entry.path().string());
    }
  }
  return c;
}

}  // namespace tavrel::testing
