# Tinfish: `make run` builds and starts the game, `make test` builds and runs every test.
JOBS ?= $(shell nproc)
BUILD ?= build/release
ASAN_BUILD ?= build/asan
# The sanitizer tree is built with clang: with the sanitizers it compiles much faster than gcc
# (the normal tree stays on the default compiler, so CI builds with both).
ASAN_CC ?= clang
ASAN_CXX ?= clang++
# CI builds treat warnings as errors, and the normal tree keeps line tables only (backtraces
# still name files and lines; full debug info costs a fifth of its compile time).
CI_OPTIONS ?= -DTINFISH_WERROR=ON
CI_RELEASE_OPTIONS ?= "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
# Ninja where it is installed (it keeps both cores busy across targets); a tree configured
# before keeps the generator it was made with.
GENERATOR = $(if $(wildcard $(1)/CMakeCache.txt),,$(if $(shell command -v ninja),-G Ninja,))
FORMAT_FILES = $(shell git ls-files '*.cpp' '*.hpp' '*.c' '*.h')

.PHONY: all setup build run test test-release test-asan bench format format-check clean

all: build

setup:
	@./scripts/setup.sh

$(BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(BUILD) $(call GENERATOR,$(BUILD)) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: setup $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/tinfish $(ARGS)

# Every test binary runs as a few CTest entries (GoogleTest shards, see
# cmake/tinfish_test.cmake); `ctest -L NAME` runs one binary's.
test-release: setup
	cmake -S . -B $(BUILD) $(call GENERATOR,$(BUILD)) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CI_OPTIONS) $(CI_RELEASE_OPTIONS)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The sanitizer tree builds the game and its tests, not the benchmarks and tools.
test-asan: setup
	cmake -S . -B $(ASAN_BUILD) $(call GENERATOR,$(ASAN_BUILD)) -DCMAKE_BUILD_TYPE=Asan \
	  -DCMAKE_C_COMPILER=$(ASAN_CC) -DCMAKE_CXX_COMPILER=$(ASAN_CXX) $(CI_OPTIONS)
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target tinfish_tests
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

test: test-release test-asan

bench: build
	$(BUILD)/tinfish --bench physics
	xvfb-run -a -s "-screen 0 1920x1080x24" $(BUILD)/tinfish --bench render --size 1280x720
	xvfb-run -a -s "-screen 0 1920x1080x24" $(BUILD)/tinfish --bench timescale --size 1280x720
	$(BUILD)/tinfish --bench timescale --headless --seconds 10
	xvfb-run -a -s "-screen 0 1920x1080x24" $(BUILD)/tinfish --bench battle --size 1280x720
	$(BUILD)/tinfish --bench battle --headless
	for b in $(BUILD)/bench/*_bench; do $$b; done

# Formats the sources in place with .clang-format; format-check only reports what would change.
format: setup
	clang-format -i $(FORMAT_FILES)

format-check: setup
	clang-format --dry-run --Werror $(FORMAT_FILES)

clean:
	rm -rf build
