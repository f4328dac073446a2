# Two commands for a newcomer:  make run   and   make test
# Both install what is missing (Debian packages, as root) and build first.

BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
BENCH_BUILD?= build-bench
JOBS       ?= $(shell nproc)
FUZZ_SECONDS ?= 60
CMAKE_FLAGS ?=
WINDOWS_BUILD ?= build-windows
# What `make run` builds: the two programs, not the tests or benchmarks.
RUN_TARGETS := velmora velmora-cli

.PHONY: all deps build build-asan run test bench fuzz clean windows test-windows windows-package

all: build

deps:
	@./tools/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_WEB_JOBS=$(JOBS) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# Core, generator and player tests again under AddressSanitizer and UBSan (no Qt).
build-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON -DVELMORA_BUILD_UI=OFF -DVELMORA_WEB=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)

run: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target $(RUN_TARGETS)
	@./tools/run-editor.sh $(BUILD)

test: build build-asan
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	@cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BENCH=ON >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS)
	@./tools/run-benchmarks.sh $(BENCH_BUILD)

fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_FUZZ=ON -DVELMORA_BUILD_UI=OFF -DVELMORA_WEB=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@./tools/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Windows, cross-built from Debian (see README): Qt and Graphviz for Windows
# are built once into a cache outside the clone, the tests run under Wine.
windows:
	@BUILD=$(BUILD) WINDOWS_BUILD=$(WINDOWS_BUILD) JOBS=$(JOBS) ./tools/windows.sh build

test-windows: windows
	@WINDOWS_BUILD=$(WINDOWS_BUILD) JOBS=$(JOBS) ./tools/windows.sh test

windows-package: windows
	@WINDOWS_BUILD=$(WINDOWS_BUILD) JOBS=$(JOBS) ./tools/windows.sh package

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(BENCH_BUILD) $(WINDOWS_BUILD) dist
