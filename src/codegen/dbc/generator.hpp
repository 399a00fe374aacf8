#pragma once
// The DBC generator: the network as bus analysers read it. One BO_ per
// message (for a sourced one, one per node number that sends it: the
// sending nodes of a network file, or else all sixteen), one SG_
// per scalar on the wire in the C layout (Intel byte order, the host order
// of a little-endian target), VAL_ tables of enum fields, the CAN FD frame
// format of every message, and the nodes of the node map.
//
// A File is laid out and checked before a byte is written: what a DBC
// file cannot hold (names that are no DBC names, identifiers beyond 29
// bits, ...) is found first, as diagnostics placed on the offending text
// of the input, and nothing is written when any is an error.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "codegen/generator.hpp"
#include "wire/nodemap.hpp"
#include "wire/scalars.hpp"
#include "util/sink.hpp"

namespace tavrel::codegen::dbc {

struct Options {
  wire::NodeMap nodes;             // from -node; may be empty
  std::vector<std::string> sources;  // the definition files, named in a comment
};

// Some tools keep only this many characters of a name.
inline constexpr std::size_t kLongName = 32;

class File {
 public:
  File(const ast::Tavrel& schema, Options options);

  // Errors (what the file cannot hold) and warnings (names longer than
  // kLongName), each at the name, identifier or enumerator value it is
  // about; those about -node names have no place and come first; the rest
  // in input order.
  const std::vector<diag::Diagnostic>& findings() const { return findings_; }
  bool refused() const;
  // Writes the file; an internal fault when refused().
  void Write(util::Sink& out) const;

 private:
  // One BO_ of the file: a message, or one source node's copy of a sourced one.
  struct Frame {
    std::size_t message;
    uint32_t id;  // on the bus
    int source;   // the node number of a sourced message's copy, or -1
    std::optional<std::size_t> sender;  // the node sending a copy, when the nodes declare it
    bool extended() const;
    uint32_t dbcId() const;
  };

  void Check();
  void CheckMessage(std::size_t index, const std::unordered_map<std::string_view, const ast::Message*>& sourced);
  void CheckSignals(const ast::Message& m);
  std::string Receivers(std::size_t message) const;
  std::string Comment(const Frame& f) const;

  const ast::Tavrel& schema_;
  Options options_;
  std::vector<Frame> frames_;
  std::vector<std::vector<wire::Scalar>> scalars_;  // per message
  std::vector<diag::Diagnostic> findings_;
  // What was reported once and is met again (a struct member in every
  // message that holds the struct, an enum in every field of it).
  std::unordered_set<const void*> reported_;
};

// The File's findings; the file written to `out` unless one is an error.
Generator<Options> Generate;

}  // namespace tavrel::codegen::dbc
