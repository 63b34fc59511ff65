# Tinfish: `make run` builds and starts the game, `make test` builds and runs every test.
JOBS ?= $(shell nproc)
BUILD ?= build/release
ASAN_BUILD ?= build/asan

.PHONY: all setup build run test test-release test-asan bench format clean

all: build

setup:
	@./scripts/setup.sh

$(BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(ASAN_BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Asan

build: setup $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/tinfish $(ARGS)

test-release: setup $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: setup $(ASAN_BUILD)/CMakeCache.txt
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

test: test-release test-asan

bench: build
	$(BUILD)/tinfish --bench physics
	xvfb-run -a -s "-screen 0 1920x1080x24" $(BUILD)/tinfish --bench render --size 1280x720
	for b in $(BUILD)/bench/*_bench; do $$b; done

format:
	find src tests bench tools -name '*.cpp' -o -name '*.hpp' | xargs clang-format -i

clean:
	rm -rf build
