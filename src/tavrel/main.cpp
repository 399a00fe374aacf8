// tavrel: the companion program of tavrelgen (see commands.hpp).
#include <string>
#include <vector>

#include "io/fdsink.hpp"
#include "tavrel/commands.hpp"

int main(int argc, char** argv) {
  tavrel::io::FdSink out(1, "/dev/stdout", false);
  tavrel::io::FdSink err(2, "/dev/stderr", false);
  tavrel::cli::Io io{out, err};
  int status = tavrel::cli::Main(std::vector<std::string>(argv, argv + argc), io);
  err.Flush();
  if (!out.Flush() && status == 0) status = 1;  // a lost write is a failed run
  return status;
}
