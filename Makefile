# The two everyday commands; CMake does the real work (see CMakePresets.json).
.PHONY: play test build sanitize-test bench install screenshots clean deps format format-check \
  fuzz fuzz-build soak sanitize-soak

PLAY_DIR := build/play
# Extra CMake settings for a fresh configure, e.g. CMAKE_FLAGS=-DTORVENKAS_WERROR=ON (CI).
CMAKE_FLAGS ?=
FORMATTED := $(shell git ls-files '*.cpp' '*.h' 2>/dev/null)

play: build
	@mkdir -p $(PLAY_DIR)
	@cd $(PLAY_DIR) && ../torvenkas

test: build
	ctest --preset default

# The same suite under AddressSanitizer and UBSan.
sanitize-test: deps
	@[ -f build/sanitize/CMakeCache.txt ] || cmake --preset sanitize $(CMAKE_FLAGS) >/dev/null
	cmake --build --preset sanitize
	ctest --preset sanitize

build: deps
	@[ -f build/CMakeCache.txt ] || cmake --preset default $(CMAKE_FLAGS) >/dev/null
	@cmake --build --preset default

# The fuzzers, in a clang build of their own (build/fuzz), each run for FUZZ_SECONDS.
FUZZ_SECONDS ?= 10
FUZZ_DIR := build/fuzz

fuzz: fuzz-build
	./fuzz/run $(FUZZ_DIR) $(FUZZ_SECONDS)

fuzz-build: deps
	@[ -f $(FUZZ_DIR)/CMakeCache.txt ] || \
	  cmake -S fuzz -B $(FUZZ_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build $(FUZZ_DIR)

# The monkey soak: KEYS keys from the seed SEED through every screen, checked after each.
SEED ?= 1
KEYS ?= 200000

soak: build
	./build/tests/soak/torvenkas_soak --seed $(SEED) --keys $(KEYS)

# The same under AddressSanitizer and UBSan, as CI runs it.
sanitize-soak: deps
	@[ -f build/sanitize/CMakeCache.txt ] || cmake --preset sanitize $(CMAKE_FLAGS) >/dev/null
	cmake --build --preset sanitize --target torvenkas_soak
	./build/sanitize/tests/soak/torvenkas_soak --seed $(SEED) --keys $(KEYS)

bench: build
	./build/bench/torvenkas_bench

format:
	clang-format -i $(FORMATTED)

format-check: deps
	clang-format --dry-run --Werror $(FORMATTED)

# The binary and its man page, under $(DESTDIR)$(PREFIX).
PREFIX ?= /usr/local
install: build
	DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)" --strip

# The README's pictures, from the real binary (needs ansilove; installs it when missing).
screenshots: build
	@./scripts/install-deps screenshots
	./scripts/make-screenshots

deps:
	@./scripts/install-deps

clean:
	rm -rf build
