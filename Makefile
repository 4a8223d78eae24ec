# Everyday commands; CMake does the building.
BUILD_DIR ?= build
SANITIZE_BUILD_DIR ?= build-sanitize
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local

.PHONY: all deps build play test install screenshots bench bench-table test-sanitize clean

all: build

deps:
	@./scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)
	@cmake --build $(BUILD_DIR) -j $(JOBS)

play: build
	@./scripts/play.sh $(BUILD_DIR)

test: build
	@./scripts/run-tests.sh $(BUILD_DIR)

# DESTDIR, when set, stages the files under it, as packagers expect.
install: build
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
test-sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD_DIR) -DZENTHRA_SANITIZE=ON -DZENTHRA_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	@cmake --build $(SANITIZE_BUILD_DIR) -j $(JOBS)
	@./scripts/run-tests.sh $(SANITIZE_BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_BUILD_DIR)
