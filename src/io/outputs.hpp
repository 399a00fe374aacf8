#pragma once
// The output files of a run. Files are created or truncated when opened;
// outputs naming one file (by device and inode, standard output included)
// share one handle, so their texts follow each other in the order of the
// run instead of overwriting each other. The files' full blocks are
// written behind the generators, by a thread of their own (standard
// output is written in place, as its reader expects).
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "io/fdsink.hpp"
#include "io/writebehind.hpp"

namespace tavrel::io {

struct FileId {
  dev_t dev;
  ino_t ino;
  bool operator==(const FileId&) const = default;
};

// Fails with "output file %v is also an input file" for the first output
// path (in the order given) that is the same file as an input path. Paths
// that do not exist match nothing.
void RefuseInputsAsOutputs(const std::vector<std::string>& outputs, const std::vector<std::string>& inputs);

class Outputs {
 public:
  // `out` is the standard output sink, shared with any file that is the
  // same as standard output.
  explicit Outputs(FdSink& out);
  // Opens PATH for reading and writing, created with 0666 and truncated.
  // Throws util::Failure "open PATH: REASON".
  util::Sink& Open(const std::string& path);

  // Flushes and closes the files, last opened first. Throws util::Failure
  // "write PATH: REASON" for the first file whose writing or closing failed.
  // Files still open when the Outputs go away are closed unflushed.
  void Close();

 private:
  struct Entry {
    std::optional<FileId> id;
    FdSink* sink;
  };
  std::vector<Entry> known_;  // standard output and every file opened
  WriteBehind behind_;        // declared before the files, which drain it as they go
  std::vector<std::unique_ptr<FdSink>> files_;  // in opening order
};

}  // namespace tavrel::io
