# Everyday commands; CMake does the building.
BUILD_DIR ?= build
SANITIZE_BUILD_DIR ?= build-sanitize
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local
PACKAGE_BUILD_DIR ?= $(BUILD_DIR)/package

.PHONY: all deps deps-play deps-package deps-package-check build build-game play test format install \
	package package-check screenshots bench bench-table build-sanitize test-sanitize ci clean

all: build

# What playing needs; `deps` adds what the tests and the developer tools need.
deps-play:
	@./scripts/install-deps.sh play

deps:
	@./scripts/install-deps.sh all

deps-package:
	@./scripts/install-deps.sh package

deps-package-check:
	@./scripts/install-deps.sh package-check

# The game, its data and what an install adds (the manual page, the
# changelog), nothing else: a player's first start waits for no test.
build-game: deps-play
	@cmake -S . -B $(BUILD_DIR) -DZENTHRA_BUILD_TESTS=OFF -DZENTHRA_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target zenthra zenthra_documents

# Everything: the game, its tools, the tests and the benchmark.
build: deps
	@cmake -S . -B $(BUILD_DIR) -DZENTHRA_BUILD_TESTS=ON -DZENTHRA_BUILD_BENCH=ON $(CMAKE_FLAGS)
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# Without a display there is nothing to build for, and that is said first.
# ARGS go to the game: ARGS="--record run.rec", "--play run.rec", "--timedemo run.rec".
play:
	@./scripts/play.sh --check-display
	@$(MAKE) --no-print-directory build-game
	@./scripts/play.sh $(BUILD_DIR) $(ARGS)

# The style is checked first: a file off the recorded format fails the run.
test: build
	@./scripts/check-format.sh
	@./scripts/run-tests.sh $(BUILD_DIR)

# Rewrites every C++ file in the style of .clang-format.
format:
	@./scripts/check-format.sh --fix

# DESTDIR, when set, stages the files under it, as packagers expect. The
# prefix is configured too, for the paths the manual page names.
install: CMAKE_FLAGS += -DCMAKE_INSTALL_PREFIX=$(PREFIX)
install: build-game
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# The Debian package build/zenthra_VERSION_amd64.deb, in Debian's layout for
# games and with Debian's compiler flags, all hardening on, from a build
# folder of its own.
DEB_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
package: deps-package
	@cmake -S . -B $(PACKAGE_BUILD_DIR) -DZENTHRA_DEBIAN_LAYOUT=ON -DCMAKE_INSTALL_PREFIX=/usr \
	  -DZENTHRA_BUILD_TESTS=OFF -DZENTHRA_BUILD_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS="$$($(DEB_FLAGS) CXXFLAGS) $$($(DEB_FLAGS) CPPFLAGS)" \
	  -DCMAKE_C_FLAGS="$$($(DEB_FLAGS) CFLAGS) $$($(DEB_FLAGS) CPPFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$($(DEB_FLAGS) LDFLAGS)" \
	  -DZENTHRA_PACKAGE_OUTPUT_DIR=$(abspath $(BUILD_DIR)) $(CMAKE_FLAGS)
	@cmake --build $(PACKAGE_BUILD_DIR) -j $(JOBS)
	@cd $(PACKAGE_BUILD_DIR) && cpack

# Installs the package with apt as a player would, checks it with lintian,
# plays it under a virtual display and removes it again (needs root or sudo).
package-check: deps-package-check package
	@./scripts/package-check.sh $(BUILD_DIR)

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
