# The two everyday commands; CMake does the real work (see CMakePresets.json).
.PHONY: play test build sanitize-test bench install screenshots clean deps format format-check \
  fuzz fuzz-build soak sanitize-soak
.PHONY: game deb

# Extra CMake settings for a fresh configure, e.g. CMAKE_FLAGS=-DTORVENKAS_WERROR=ON (CI).
CMAKE_FLAGS ?=
FORMATTED := $(shell git ls-files '*.cpp' '*.h' 2>/dev/null)

# The game alone, as the installed binary plays it: the player's own data directory, which no
# make target deletes. ARGS are passed on, e.g. make play ARGS="--dir .".
ARGS ?=
play: game
	@./build/torvenkas $(ARGS)

# Only the binary, and only what building it needs. build/ is configured without the tests
# the first time; the targets that need them turn them on.
game:
	@./scripts/install-deps play
	@[ -f build/CMakeCache.txt ] || cmake --preset default -DBUILD_TESTING=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build --preset default --target torvenkas

test: build
	ctest --preset default

# The same suite under AddressSanitizer and UBSan.
sanitize-test: deps
	@[ -f build/sanitize/CMakeCache.txt ] || cmake --preset sanitize $(CMAKE_FLAGS) >/dev/null
	cmake --build --preset sanitize
	ctest --preset sanitize

build: deps
	@grep -qx 'BUILD_TESTING:BOOL=ON' build/CMakeCache.txt 2>/dev/null || \
	  cmake --preset default -DBUILD_TESTING=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build --preset default

# The fuzzers, in a clang build of their own (build/fuzz), each run for FUZZ_SECONDS.
FUZZ_SECONDS ?= 10
FUZZ_DIR := build/fuzz

fuzz: fuzz-build
	./fuzz/run $(FUZZ_DIR) $(FUZZ_SECONDS)

fuzz-build:
	@./scripts/install-deps fuzz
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

# The binary and its man page, under $(DESTDIR)$(PREFIX), for systems without dpkg.
PREFIX ?= /usr/local
install: game
	DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)" --strip

# The Debian package, build/torvenkas_<version>_<arch>.deb, from a release build of its own
# with Debian's hardening flags; scripts/check-deb checks and tries it.
DEB_DIR := build/deb
DEB_FLAGS := DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
deb:
	@./scripts/install-deps deb
	@[ -f $(DEB_DIR)/CMakeCache.txt ] || \
	  CXXFLAGS="$$($(DEB_FLAGS) CXXFLAGS) $$($(DEB_FLAGS) CPPFLAGS)" LDFLAGS="$$($(DEB_FLAGS) LDFLAGS)" \
	  cmake -S . -B $(DEB_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG \
	    -DBUILD_TESTING=OFF -DTORVENKAS_DEBIAN=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(DEB_DIR)
	@rm -f $(DEB_DIR)/torvenkas_*.deb
	@cd $(DEB_DIR) && cpack -G DEB >/dev/null
	@mv $(DEB_DIR)/torvenkas_*.deb build/
	@ls build/torvenkas_*.deb

# The README's pictures, from the real binary (needs ansilove; installs it when missing).
screenshots: build
	@./scripts/install-deps screenshots
	./scripts/make-screenshots

# What building and testing everything needs.
deps:
	@./scripts/install-deps test

clean:
	rm -rf build
