/*
 * Reads a network from its tokens by recursive descent, looking at the next token and, in one
 * case, two further. File loops over the nodes and NodeBody reads one node with its lists. A token
 * that does not fit throws SyntaxError, which Parse catches and returns as a diagnostic, so one
 * parse reports at most one error and returns no partial network. Whether names and numbers make
 * sense is not checked here.
 */
#include "network/parser.hpp"

#include <array>
#include <charconv>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

#include "diag/suggest.hpp"
#include "util/utf8.hpp"

namespace tavrel::network {
namespace {

constexpr std::string_view kNode = "node", kReceive = "receive", kSend = "send";

// The token found, as the error names it.
std::string Found(const Token& t) {
  if (t.kind == TokenKind::kEnd) return "end of input";
  const util::Decoded d = util::DecodeRune(t.text);
  // Only a lone character outside printable ASCII is described by its code, since quoting it could
  // show nothing readable. A bad token such as "3x" is longer than its first character and is
  // quoted.
  if (t.kind == TokenKind::kBad && d.length == t.text.size() && (d.rune < 0x20 || d.rune >= 0x7F)) {
    char text[64];
    // U+FFFD stands for a failed decode unless the file really holds that character, whose UTF-8
    // form is these three bytes.
    if (d.rune == 0xFFFD && t.text != "\xEF\xBF\xBD") {
      std::snprintf(text, sizeof text, "the byte 0x%02X, which is not UTF-8", static_cast<unsigned char>(t.text[0]));
    } else {
      std::snprintf(text, sizeof text, "the character U+%04X", static_cast<unsigned>(d.rune));
    }
    return text;
  }
  return Quoted(t.text);
}

struct SyntaxError {
  diag::Diagnostic d;
};

class Parser {
 public:
  explicit Parser(std::span<const Token> tokens) : tokens_(tokens) {}

  Network File() {
    Network net;
    while (Peek().kind != TokenKind::kEnd) {
      Word(kNode, "'node' or end of input", {kNode});
      net.nodes.push_back(NodeBody());
    }
    return net;
  }

 private:
  const Token& Peek() const { return tokens_[next_]; }
  // The last token is returned but never passed, so Peek stays within the span however often Take
  // is called. This needs at least one token.
  const Token& Take() { return tokens_[next_ < tokens_.size() - 1 ? next_++ : next_]; }
  bool IsWord(std::string_view word) const { return Peek().kind == TokenKind::kName && Peek().text == word; }
  // `node NAME NUMBER` ahead: the next node's head, where a list ends
  // without its '}'.
  bool NextNodeFollows() const {
    return next_ + 2 < tokens_.size() && tokens_[next_ + 1].kind == TokenKind::kName &&
           tokens_[next_ + 2].kind == TokenKind::kNumber;
  }

  [[noreturn]] void Fail(std::string_view expected, std::span<const std::string_view> words = {}) const {
    const Token& t = Peek();
    std::string text = "expected " + std::string(expected) + ", found " + Found(t);
    if (t.kind == TokenKind::kName) {
      if (auto near = diag::Nearest(t.text, words)) text += "; did you mean " + Quoted(*near) + "?";
    }
    throw SyntaxError{{diag::Severity::kError, t.at, std::move(text), {}}};
  }

  void Word(std::string_view word, std::string_view expected, std::initializer_list<std::string_view> words) {
    if (!IsWord(word)) Fail(expected, std::span(words.begin(), words.size()));
    Take();
  }

  Node NodeBody() {
    Node node;
    if (Peek().kind != TokenKind::kName) Fail("a node name");
    node.name = std::string(Peek().text);
    node.nameAt = Take().at;
    if (Peek().kind != TokenKind::kNumber) Fail("a node number (0 to 15)");
    const Token& number = Take();
    node.numberAt = number.at;
    node.numberText = std::string(number.text);
    auto [end, fault] = std::from_chars(number.text.data(), number.text.data() + number.text.size(), node.number);
    // On overflow from_chars leaves the number at its initial 0, which would pass as a valid node
    // number; the maximum is refused by the range check instead.
    if (fault != std::errc()) node.number = std::numeric_limits<int64_t>::max();
    if (Peek().kind != TokenKind::kOpen) Fail("'{'");
    Take();
    constexpr std::array<std::string_view, 2> kLists = {kReceive, kSend};
    while (Peek().kind != TokenKind::kClose) {
      std::vector<MessageRef>* list = IsWord(kReceive) ? &node.receives : IsWord(kSend) ? &node.sends : nullptr;
      if (list == nullptr) Fail("'receive', 'send' or '}'", kLists);
      Take();
      while (Peek().kind == TokenKind::kName && !IsWord(kReceive) && !IsWord(kSend)) {
        // A message may itself be called "node", so the word alone does not end the list. Followed
        // by a name and a number it must be a new node's head, because no list can hold a number.
        if (IsWord(kNode) && NextNodeFollows()) {
          throw SyntaxError{{diag::Severity::kError, Peek().at,
                             "expected a message name, 'receive', 'send' or '}', found 'node'; is the '}' of node " +
                                 Quoted(node.name) + " missing?",
                             {}}};
        }
        list->push_back({std::string(Peek().text), Peek().at});
        Take();
      }
      // Without this check the outer loop would still fail on the token, but its error would not
      // mention that a message name could stand here.
      if (Peek().kind != TokenKind::kClose && !IsWord(kReceive) && !IsWord(kSend)) {
        Fail("a message name, 'receive', 'send' or '}'");
      }
    }
    Take();
    return node;
  }

  std::span<const Token> tokens_;
  std::size_t next_ = 0;
};

}  // namespace

std::variant<Network, diag::Diagnostic> Parse(std::span<const Token> tokens) {
  try {
    return Parser(tokens).File();
  } catch (SyntaxError& e) {
    return std::move(e.d);
  }
}

}  // namespace tavrel::network
