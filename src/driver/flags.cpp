#include "driver/flags.hpp"

#include <algorithm>
#include <array>

#include "util/quote.hpp"

namespace tavrel::driver {
namespace {

struct OptionDef {
  std::string_view name;
  std::string_view defaultValue;
  std::string_view help;
  std::string Options::*text;  // null for the switch
  bool Options::*flag;         // null for text options
};

// In order of registration.
const std::array<OptionDef, 5> kOptions{{
    {"cout", "stdout", "A filname where to store the C code.", &Options::cout, nullptr},
    {"hout", "stdout", "A filname where to store the C interface code (.h file).", &Options::hout, nullptr},
    {"goout", "", "A filname where to store the go code (.go file).", &Options::goout, nullptr},
    {"receive", "", "Comma separated list of signals to receive", &Options::receive, nullptr},
    {"version", "false", "Print version and exit", nullptr, &Options::version},
}};

const OptionDef* Find(std::string_view name) {
  for (const OptionDef& def : kOptions) {
    if (def.name == name) {
      return &def;
    }
  }
  return nullptr;
}

// The truth values Go's strconv.ParseBool accepts.
std::optional<bool> ParseBool(std::string_view text) {
  for (std::string_view yes : {"1", "t", "T", "true", "TRUE", "True"}) {
    if (text == yes) {
      return true;
    }
  }
  for (std::string_view no : {"0", "f", "F", "false", "FALSE", "False"}) {
    if (text == no) {
      return false;
    }
  }
  return std::nullopt;
}

// Reads the arguments one option at a time, the way Go's FlagSet.parseOne
// does, so that messages and the point where reading stops agree with it.
class Reader {
 public:
  explicit Reader(const std::vector<std::string>& args)
      : program_(args.empty() ? std::string() : args[0]), args_(args), next_(args.empty() ? 0 : 1) {}

  FlagResult Run() {
    while (result_.exitStatus == std::nullopt && ReadOne()) {
    }
    if (result_.exitStatus == std::nullopt) {
      result_.options.inputs.assign(args_.begin() + static_cast<std::ptrdiff_t>(next_), args_.end());
    }
    return std::move(result_);
  }

 private:
  // False when the options end here (or reading failed).
  bool ReadOne() {
    if (next_ == args_.size()) {
      return false;
    }
    std::string_view arg = args_[next_];
    if (arg.size() < 2 || arg[0] != '-') {
      return false;
    }
    std::size_t dashes = 1;
    if (arg[1] == '-') {
      dashes = 2;
      if (arg.size() == 2) {  // "--" ends the options and is dropped
        ++next_;
        return false;
      }
    }
    std::string_view name = arg.substr(dashes);
    if (name.empty() || name[0] == '-' || name[0] == '=') {
      return Fail("bad flag syntax: " + std::string(arg));
    }
    ++next_;

    std::optional<std::string_view> value;
    if (std::size_t eq = name.find('=', 1); eq != std::string_view::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }

    const OptionDef* def = Find(name);
    if (def == nullptr) {
      if (name == "help" || name == "h") {
        result_.diagnostics = Usage(program_);
        result_.exitStatus = 0;
        return false;
      }
      return Fail("flag provided but not defined: -" + std::string(name));
    }

    if (def->flag != nullptr) {
      std::optional<bool> truth = value ? ParseBool(*value) : true;
      if (!truth) {
        return Fail("invalid boolean value " + util::Quote(*value) + " for -" + std::string(name) +
                    ": parse error");
      }
      result_.options.*(def->flag) = *truth;
      return true;
    }

    if (!value) {
      if (next_ == args_.size()) {
        return Fail("flag needs an argument: -" + std::string(name));
      }
      value = args_[next_++];  // taken even when it starts with a dash
    }
    result_.options.*(def->text) = std::string(*value);
    return true;
  }

  bool Fail(const std::string& message) {
    result_.diagnostics = message + "\n" + Usage(program_);
    result_.exitStatus = 2;
    return false;
  }

  std::string program_;
  const std::vector<std::string>& args_;
  std::size_t next_;
  FlagResult result_;
};

}  // namespace

FlagResult ParseFlags(const std::vector<std::string>& args) { return Reader(args).Run(); }

std::string Usage(std::string_view program) {
  std::array<const OptionDef*, kOptions.size()> sorted;
  std::transform(kOptions.begin(), kOptions.end(), sorted.begin(), [](const OptionDef& d) { return &d; });
  std::sort(sorted.begin(), sorted.end(), [](const OptionDef* a, const OptionDef* b) { return a->name < b->name; });

  std::string text = "Usage of " + std::string(program) + ":\n";
  for (const OptionDef* def : sorted) {
    std::string entry = "  -" + std::string(def->name);
    if (def->text != nullptr) {
      entry += " string";
    }
    // A one-letter switch would keep its help on the same line.
    entry += entry.size() <= 4 ? "\t" : "\n    \t";
    entry += def->help;
    if (def->text != nullptr && !def->defaultValue.empty()) {
      entry += " (default " + util::Quote(def->defaultValue) + ")";
    }
    text += entry + "\n";
  }
  return text;
}

}  // namespace tavrel::driver
