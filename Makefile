# Entry points: `make demo` builds the tools (nothing else) and generates the
# example network's code into out/demo/; `make test` installs what the tests
# need, builds and runs every test. `make test-sanitize` runs the suite
# again under ASan and UBSan.
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)
BUILD    ?= build
CMAKE    ?= cmake
# Debian packages the build and the tests need: GoogleTest, the Go
# toolchain to check generated Go, C compilers to check generated C (and
# clang to build with), an Arm cross compiler with its C library to build
# the example's nodes for a Cortex-M4, Ninja to check the CMake function
# with both generators, UnicodeData.txt to check the printability table,
# Vim and node to check the editor files in editors/ (node also runs the
# DBC reader candied, which the DBC test installs with npm), Chromium and
# cmark-gfm to render the HTML and Markdown catalogues, jsonschema to
# validate the JSON output, hyperfine and time for the whole-run benchmark
# (make bench-run), can-utils as the reference for bus log formats, Neovim
# as a real language client, and nlohmann/json for the language server.
TEST_PACKAGES := cmake make g++ gcc clang libgtest-dev libbenchmark-dev golang-go unicode-data \
  vim nodejs gcc-arm-none-eabi libnewlib-arm-none-eabi ninja-build hyperfine time \
  chromium cmark-gfm python3-jsonschema can-utils neovim nlohmann-json3-dev

.PHONY: all demo test test-sanitize build-clang deps bench bench-run bench-go parser-tables clean

all: demo

# A unity build halves the compile time of the tool.
demo:
	@echo "building $(BUILD)/demo/bin/tavrelgen and tavrel (log: $(BUILD)/demo/build.log)"
	@$(CMAKE) -S . -B $(BUILD)/demo -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCMAKE_UNITY_BUILD=ON >/dev/null
	@$(CMAKE) --build $(BUILD)/demo -j$(JOBS) --target tavrelgen tavrel >$(BUILD)/demo/build.log 2>&1 \
	  || { cat $(BUILD)/demo/build.log; exit 1; }
	@$(CMAKE) -DTAVRELGEN=$(BUILD)/demo/bin/tavrelgen -DTAVREL=$(BUILD)/demo/bin/tavrel -DOUT=out/demo -P examples/demo.cmake

deps:
	@missing=""; for p in $(TEST_PACKAGES); do \
	  dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  sudo=""; [ "$$(id -u)" -eq 0 ] || sudo=sudo; \
	  $$sudo apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $$sudo apt-get install -y -qq --no-install-recommends $$missing; \
	fi

# GCC, with every warning of the project's own C++ an error.
test: deps
	$(CMAKE) -S . -B $(BUILD)/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVREL_WERROR=ON >/dev/null
	$(CMAKE) --build $(BUILD)/test -j$(JOBS)
	cd $(BUILD)/test && ctest --output-on-failure -j$(JOBS)

test-sanitize: deps
	$(CMAKE) -S . -B $(BUILD)/san -DCMAKE_BUILD_TYPE=Debug -DTAVREL_SANITIZE=ON >/dev/null
	$(CMAKE) --build $(BUILD)/san -j$(JOBS)
	cd $(BUILD)/san && ctest --output-on-failure -j$(JOBS)

# The tool must also build warning-free with clang, optimised as installed.
build-clang: deps
	$(CMAKE) -S . -B $(BUILD)/clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
	  -DTAVREL_WERROR=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
	$(CMAKE) --build $(BUILD)/clang -j$(JOBS)

bench: deps
	$(CMAKE) -S . -B $(BUILD)/bench -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTAVREL_BENCH=ON >/dev/null
	$(CMAKE) --build $(BUILD)/bench -j$(JOBS)
	$(BUILD)/bench/bench/tavrel_bench

# Regenerates the parser's symbols and tables from src/parser/tavrel.grammar
# (tools/lrgen); commit them with the grammar. A test fails while they are
# stale.
parser-tables:
	$(CMAKE) -S . -B $(BUILD)/lrgen -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
	$(CMAKE) --build $(BUILD)/lrgen -j$(JOBS) --target lrgen
	$(BUILD)/lrgen/tools/lrgen/lrgen src/parser/tavrel.grammar

# Whole runs at 1,000, 10,000 and 100,000 messages against the I/O floor,
# with the table of targets (a few minutes; builds in $(BUILD)/bench-run).
bench-run: deps
	BUILD_DIR=$(BUILD)/bench-run bash bench/run.sh

# The Go codec of tavrel go: ns per frame and allocations of its frame
# functions on the example network's largest message (builds in $(BUILD)/bench-go).
bench-go: deps
	BUILD_DIR=$(BUILD)/bench-go bash bench/gocodec/run.sh

clean:
	rm -rf $(BUILD) out
