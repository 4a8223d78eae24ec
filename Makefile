# Everyday commands; CMake does the building.
BUILD_DIR ?= build
SANITIZE_BUILD_DIR ?= build-sanitize
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local

.PHONY: all deps deps-play build build-game play test format install screenshots bench bench-table \
	build-sanitize test-sanitize ci clean

all: build

# What playing needs; `deps` adds what the tests and the developer tools need.
deps-play:
	@./scripts/install-deps.sh play

deps:
	@./scripts/install-deps.sh all

# The game and its data, nothing else: a player's first start waits for no test.
build-game: deps-play
	@cmake -S . -B $(BUILD_DIR) -DZENTHRA_BUILD_TESTS=OFF -DZENTHRA_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target zenthra

# Everything: the game, its tools, the tests and the benchmark.
build: deps
	@cmake -S . -B $(BUILD_DIR) -DZENTHRA_BUILD_TESTS=ON -DZENTHRA_BUILD_BENCH=ON $(CMAKE_FLAGS)
	@cmake --build $(BUILD_DIR) -j $(JOBS)

play: build-game
	@./scripts/play.sh $(BUILD_DIR)

# The style is checked first: a file off the recorded format fails the run.
test: build
	@./scripts/check-format.sh
	@./scripts/run-tests.sh $(BUILD_DIR)

# Rewrites every C++ file in the style of .clang-format.
format:
	@./scripts/check-format.sh --fix

# DESTDIR, when set, stages the files under it, as packagers expect.
install: build-game
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# Redraws the README's pictures in docs/screenshots from the current game.
screenshots: build
	@./scripts/screenshots.sh $(BUILD_DIR)

# Not part of `test`: timings need a quiet machine, see README "Performance".
bench: build
	@./scripts/bench.sh $(BUILD_DIR) $(BENCH_ARGS)

bench-table: build
	@./scripts/bench-table.sh $(BUILD_DIR)

# The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer,
# in a build folder of their own.
build-sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD_DIR) -DZENTHRA_SANITIZE=ON -DZENTHRA_BUILD_TESTS=ON -DZENTHRA_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	@cmake --build $(SANITIZE_BUILD_DIR) -j $(JOBS)

test-sanitize: build-sanitize
	@./scripts/run-tests.sh $(SANITIZE_BUILD_DIR)

# What CI runs inside a fresh image of the machine: every phase, timed.
ci:
	@./scripts/ci-phases.sh

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_BUILD_DIR)
