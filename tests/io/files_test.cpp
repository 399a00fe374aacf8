// Output files and input files, in process.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "io/fdsink.hpp"
#include "io/inputs.hpp"
#include "io/outputs.hpp"
#include "io/writebehind.hpp"
#include "support/files.hpp"
#include "util/failure.hpp"

using namespace std::string_literals;

namespace tavrel::io {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::WriteFile;

// Runs each test inside a fresh directory, so relative paths are short.
class InTempDir : public ::testing::Test {
 protected:
  // The working directory belongs to the whole process, so the old one is remembered here and
  // restored in TearDown. The relative names in these tests all resolve inside dir_.
  void SetUp() override {
    previous_ = fs::current_path();
    fs::current_path(dir_.path());
  }
  // Leaving the directory here comes before dir_ is destroyed with the fixture, so the process is
  // never left standing in a removed directory.
  void TearDown() override { fs::current_path(previous_); }

  // The text of the Failure `action` throws, or "" when it throws none.
  template <class F>
  static std::string FailureOf(F action) {
    // Only util::Failure becomes text. Any other exception passes through and fails the test, so
    // "" means that the action ran to its end.
    try {
      action();
    } catch (const util::Failure& failure) {
      return failure.what();
    }
    return "";
  }

  testing::TempDir dir_;
  fs::path previous_;
};

using OutputFiles = InTempDir;

TEST_F(OutputFiles, SameFileSharesOneHandleInOrder) {
  FdSink out(::open("stdout.txt", O_RDWR | O_CREAT | O_TRUNC, 0666), "/dev/stdout", true);
  Outputs outputs(out);
  fs::create_directory("d");
  // A link's target is resolved from the directory holding the link, so "../a.c" inside d is the
  // a.c of the test directory. It dangles until the first Open creates that file.
  fs::create_symlink("../a.c", "d/link.c");
  util::Sink& first = outputs.Open("a.c");
  util::Sink& second = outputs.Open("./a.c");
  util::Sink& third = outputs.Open("d/link.c");
  util::Sink& other = outputs.Open("b.c");
  util::Sink& console = outputs.Open("stdout.txt");  // the file standard output writes to
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(&first, &third);
  EXPECT_NE(&first, &other);
  EXPECT_EQ(&console, &out);

  // The three pieces for a.c go in through three names with a write to b.c between them. Separate
  // handles would each start at offset 0 and overwrite one another instead of giving
  // "header;source;go".
  first.Write("header;");
  other.Write("B");
  second.Write("source;");
  third.Write("go");
  console.Write("notes");
  EXPECT_EQ(FailureOf([&] { outputs.Close(); }), "");
  // The console sink is `out` itself, which the test closes separately, before stdout.txt is read
  // back.
  out.Close();
  EXPECT_EQ(ReadFile("a.c"), "header;source;go");
  EXPECT_EQ(ReadFile("b.c"), "B");
  EXPECT_EQ(ReadFile("stdout.txt"), "notes");
}

TEST_F(OutputFiles, OpenTruncatesAndCreatesWithMode0666) {
  WriteFile("old.c", "old text");
  FdSink out(::open("/dev/null", O_WRONLY), "/dev/stdout", true);
  // The umask is fixed so that the expected mode does not depend on the caller's: 0666 without the
  // bits of 022 is 0644. It is process-wide too, hence the restore below.
  mode_t mask = ::umask(022);
  {
    Outputs outputs(out);
    // Nothing is written to either file, so the emptied old.c and the new new.c come from Open
    // alone.
    outputs.Open("old.c");
    outputs.Open("new.c");
  }
  ::umask(mask);
  EXPECT_EQ(ReadFile("old.c"), "");
  struct stat st {};
  ASSERT_EQ(::stat("new.c", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(OutputFiles, OpenAndWriteFailuresNameThePathAndReason) {
  FdSink out(::open("/dev/null", O_WRONLY), "/dev/stdout", true);
  WriteFile("plain", "");
  struct Case {
    std::string path;
    std::string failure;
  };
  // Each row fails for its own reason: a parent that does not exist, a parent that is a regular
  // file, a directory as the target, and an empty name. The check after the loop shows that a
  // missing parent is not created.
  const std::vector<Case> table = {
      {"missing/x.c", "open missing/x.c: no such file or directory"},
      {"plain/x.c", "open plain/x.c: not a directory"},
      {".", "open .: is a directory"},
      {"", "open : no such file or directory"},
  };
  for (const Case& c : table) {
    Outputs outputs(out);
    EXPECT_EQ(FailureOf([&] { outputs.Open(c.path); }), c.failure);
  }
  EXPECT_FALSE(fs::exists("missing"));

  Outputs outputs(out);
  util::Sink& good = outputs.Open("good.c");
  // /dev/full can be opened, but writes to it fail with "no space left on device". The failure
  // therefore belongs to writing, and it surfaces at Close, while good.c must still receive its
  // text.
  util::Sink& full = outputs.Open("/dev/full");
  good.Write("kept");
  full.Write("lost");
  EXPECT_EQ(FailureOf([&] { outputs.Close(); }), "write /dev/full: no space left on device");
  EXPECT_EQ(ReadFile("good.c"), "kept");
}

TEST(FdSinkOrder, LargeAndSmallWritesKeepTheirOrder) {
  testing::TempDir dir;
  fs::path path = dir / "big";
  std::string expected;
  {
    FdSink sink(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666), path.string(), true);
    // The sizes sit just below, at and above 64 KiB, with tiny pieces between them, so buffered
    // text has to go out before a large piece that follows it. Each piece has its own letter,
    // which makes a swap change the result.
    const std::vector<std::size_t> sizes = {3, 70000, 1, 65535, 65536, 2, 200000, 7};
    char letter = 'a';
    for (std::size_t size : sizes) {
      std::string piece(size, letter++);
      sink.Write(piece);
      expected += piece;
    }
    sink.Close();
    EXPECT_EQ(sink.error(), 0);
  }
  EXPECT_TRUE(ReadFile(path) == expected);
}

// Pieces of every size the generators and the notes hand a sink: short
// lines, blocks of about 64 KiB, and texts larger than a sink's buffer,
// which go straight through.
std::vector<std::string> Pieces(char first) {
  // Beyond the 64 KiB sizes these reach 1 MiB, one byte more than that, and 4 MiB. One pass over
  // the 16 pieces is 7992573 bytes.
  const std::vector<std::size_t> sizes = {3,       70000, 1,  65535, 65536, 2,      200000, 7,
                                          1 << 20, 5,     17, 999999, 1048577, 300000, 11, 4 << 20};
  std::vector<std::string> pieces;
  char letter = first;
  for (std::size_t size : sizes) {
    pieces.emplace_back(size, letter);
    // The letters wrap after z, so a list starting at 'n' runs to 'z' and goes on with 'a', 'b',
    // 'c'. Neighbouring pieces always differ.
    letter = static_cast<char>(letter == 'z' ? 'a' : letter + 1);
  }
  return pieces;
}

// Two files written behind by one thread, their pieces alternating: each
// gets exactly its own bytes in order, as written in place.
TEST(FdSinkOrder, WrittenBehindEachFileGetsItsBytesInOrder) {
  testing::TempDir dir;
  const fs::path a = dir / "a", b = dir / "b";
  const std::vector<std::string> piecesA = Pieces('a'), piecesB = Pieces('n');
  std::string expectedA, expectedB;
  {
    // Declared before the sinks, which hold a pointer to it, so it is destroyed after them.
    WriteBehind behind;
    FdSink sinkA(::open(a.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666), a.string(), true, &behind);
    FdSink sinkB(::open(b.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666), b.string(), true, &behind);
    for (int round = 0; round < 3; ++round) {
      for (std::size_t i = 0; i < piecesA.size(); ++i) {
        sinkA.Write(piecesA[i]);
        expectedA += piecesA[i];
        // b takes its pieces from the last to the first, so a's 3 bytes are paired with b's 4 MiB.
        // Both lists have the same length, which keeps the index in range.
        sinkB.Write(piecesB[piecesB.size() - 1 - i]);
        expectedB += piecesB[piecesB.size() - 1 - i];
      }
    }
    sinkA.Close();
    sinkB.Close();
    EXPECT_EQ(sinkA.error(), 0);
    EXPECT_EQ(sinkB.error(), 0);
  }
  EXPECT_TRUE(ReadFile(a) == expectedA) << "a differs from what was written";
  EXPECT_TRUE(ReadFile(b) == expectedB) << "b differs from what was written";
}

// A failure found by the writing thread is the sink's first failure, as in
// place: the run reports it at the close, the other file keeps its text.
TEST_F(OutputFiles, WrittenBehindFailureIsReportedAtTheClose) {
  FdSink out(::open("/dev/null", O_WRONLY), "/dev/stdout", true);
  Outputs outputs(out);
  util::Sink& good = outputs.Open("good.c");
  util::Sink& full = outputs.Open("/dev/full");
  std::string expected;
  for (const std::string& piece : Pieces('a')) {
    // The failing file is written first in each round, so good.c's pieces keep arriving after the
    // failure. These writes stand outside FailureOf: a Write that threw would fail the test.
    full.Write(piece);
    good.Write(piece);
    expected += piece;
  }
  EXPECT_EQ(FailureOf([&] { outputs.Close(); }), "write /dev/full: no space left on device");
  EXPECT_TRUE(ReadFile("good.c") == expected) << "good.c lost text";
}

// Outputs that go away before their close (a failed parse) leave what was
// queued written and nothing queued behind a closed descriptor.
TEST_F(OutputFiles, WrittenBehindQueuedBlocksLandBeforeTheFilesClose) {
  FdSink out(::open("/dev/null", O_WRONLY), "/dev/stdout", true);
  const std::string block(3 << 20, 'x');
  std::string all;
  {
    Outputs outputs(out);
    util::Sink& sink = outputs.Open("big.c");
    const auto write = [&](const std::string& piece) {
      sink.Write(piece);
      all += piece;
    };
    // These 1000 bytes are still buffered when the 3 MiB block arrives and must reach the file
    // before it.
    write(std::string(1000, 'y'));
    write(block);  // larger than the buffer: straight through, after the rest
    for (int i = 0; i < 40; ++i) write(std::string(100000, 'z'));
  }
  // What was handed on before the outputs went away is there, in order;
  // what was still buffered is not.
  const std::string text = ReadFile("big.c");
  // The lower bound is the first two writes, 1000 + 3145728 = 3146728 bytes, out of 7146728 in
  // all. The strict upper bound needs some of the last pieces to be still buffered when the
  // outputs go away, so it depends on these sizes and on the sink's buffer size.
  EXPECT_GE(text.size(), 1000 + block.size());
  EXPECT_LT(text.size(), all.size());
  EXPECT_TRUE(all.compare(0, text.size(), text) == 0) << "big.c is not a prefix of what was written";
}

using InputFiles = InTempDir;

TEST_F(InputFiles, JoinedInOrderWithNothingBetween) {
  WriteFile("a.tavrel", "struct A {\n  x int8 # no line feed");
  // The s suffix keeps the leading zero byte; as a plain C string this text would end there and be
  // empty. It is 4 bytes long.
  WriteFile("b.tavrel", "\0\xff}\n"s);
  WriteFile("empty.tavrel", "");
  // An input named twice, here as b.tavrel and ./b.tavrel, is read twice. a.tavrel ends without a
  // line feed and none is added, so the next file's bytes continue its last line.
  EXPECT_EQ(ReadInputs({"b.tavrel", "empty.tavrel", "a.tavrel", "./b.tavrel"}),
            "\0\xff}\nstruct A {\n  x int8 # no line feed\0\xff}\n"s);
  EXPECT_EQ(ReadInputs({}), "");
  JoinedInputs joined = ReadJoinedInputs({"b.tavrel", "empty.tavrel", "a.tavrel", "./b.tavrel"});
  // There is one size per path, in order, with 0 for the empty file. They add up to the 42 bytes
  // of the joined text.
  EXPECT_EQ(joined.sizes, (std::vector<std::size_t>{4, 0, 34, 4}));
  EXPECT_EQ(joined.text, ReadInputs({"b.tavrel", "empty.tavrel", "a.tavrel", "./b.tavrel"}));
}

TEST_F(InputFiles, FailuresNameThePathAndReason) {
  WriteFile("a.tavrel", "struct");
  fs::create_directory("dir");
  struct Case {
    std::vector<std::string> paths;
    std::string failure;
  };
  // The first bad path in the given order is the one reported, as the first two rows show by
  // swapping theirs. A directory can be opened for reading, so it fails at the read, unlike an
  // output, which fails at the open.
  const std::vector<Case> table = {
      {{"a.tavrel", "missing.tavrel", "dir"}, "open missing.tavrel: no such file or directory"},
      {{"a.tavrel", "dir", "missing.tavrel"}, "read dir: is a directory"},
      {{"a.tavrel/x"}, "open a.tavrel/x: not a directory"},
      {{""}, "open : no such file or directory"},
  };
  for (const Case& c : table) {
    EXPECT_EQ(FailureOf([&] { ReadInputs(c.paths); }), c.failure);
  }
}

TEST_F(InputFiles, UnreadableFileIsRefused) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "running as root: file permissions do not prevent reading";
  }
  WriteFile("secret.tavrel", "struct");
  fs::permissions("secret.tavrel", fs::perms::none);
  EXPECT_EQ(FailureOf([] { ReadInputs({"secret.tavrel"}); }), "open secret.tavrel: permission denied");
}

using InputOutputIdentity = InTempDir;

TEST_F(InputOutputIdentity, FirstOutputThatIsAnInputFails) {
  WriteFile("a.tavrel", "A");
  WriteFile("b.tavrel", "B");
  // A hard link has no target to follow: only the identity of the file itself shows that hard.c is
  // b.tavrel.
  fs::create_hard_link("b.tavrel", "hard.c");
  fs::create_symlink("a.tavrel", "soft.c");
  struct Case {
    std::vector<std::string> outputs;
    std::string failure;
  };
  // The order of the outputs decides which one is named, and outputs that do not exist yet are
  // passed over. The last row leaves the directory and comes back in by its own name, so comparing
  // path texts would miss it.
  const std::vector<Case> table = {
      {{"x.c", "y.h", "z.go"}, ""},
      {{"x.c", "./a.tavrel"}, "output file ./a.tavrel is also an input file"},
      {{"soft.c", "hard.c"}, "output file soft.c is also an input file"},
      {{"missing/x.c", "hard.c", "a.tavrel"}, "output file hard.c is also an input file"},
      {{"missing/x.c", "../" + dir_.path().filename().string() + "/b.tavrel"},
       "output file ../" + dir_.path().filename().string() + "/b.tavrel is also an input file"},
  };
  for (const Case& c : table) {
    // missing.tavrel does not exist, and this check does not fail over it.
    EXPECT_EQ(FailureOf([&] { RefuseInputsAsOutputs(c.outputs, {"missing.tavrel", "a.tavrel", "b.tavrel"}); }),
              c.failure);
  }
  // An existing file is accepted as an output as long as it is not among the inputs.
  EXPECT_EQ(FailureOf([] { RefuseInputsAsOutputs({"a.tavrel"}, {"b.tavrel"}); }), "");
  // The check must leave the files' contents alone, even for the names it refuses.
  EXPECT_EQ(ReadFile("a.tavrel"), "A");
  EXPECT_EQ(ReadFile("b.tavrel"), "B");
}

}  // namespace
}  // namespace tavrel::io
