# The two everyday commands; CMake does the real work (see CMakePresets.json).
.PHONY: play test build sanitize-test bench install screenshots clean deps format format-check \
  fuzz fuzz-build soak sanitize-soak web web-play web-deps test-web bench-web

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

# The game in a web page (build/web/): Emscripten builds the game in build/web-cmake, npm
# brings xterm.js (and, for the tests, puppeteer-core) as pinned in web/package-lock.json.
# Emscripten 3.1.6's optimizer needs Debian's Node.js modules.
WEB_DIR := build/web
WEB_CMAKE_DIR := build/web-cmake
WEB_PORT ?= 8080
WEB_FONT := /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf
web: export NODE_PATH := /usr/share/nodejs

web: web-deps web/node_modules/.package-lock.json
	@[ -f $(WEB_CMAKE_DIR)/CMakeCache.txt ] || \
	  emcmake cmake -S . -B $(WEB_CMAKE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(WEB_CMAKE_DIR) -j6
	@mkdir -p $(WEB_DIR)/xterm $(WEB_DIR)/fonts
	@cp web/index.html web/page.js web/page.css $(WEB_CMAKE_DIR)/torvenkas.js \
	  $(WEB_CMAKE_DIR)/torvenkas.wasm $(WEB_DIR)/
	@cp web/node_modules/@xterm/xterm/lib/xterm.js web/node_modules/@xterm/xterm/css/xterm.css \
	  web/node_modules/@xterm/xterm/LICENSE $(WEB_DIR)/xterm/
	@cp $(WEB_FONT) $(WEB_DIR)/fonts/
	@cp /usr/share/doc/fonts-dejavu-core/copyright $(WEB_DIR)/fonts/LICENSE
	@echo "$(WEB_DIR)/: open index.html through a web server (make web-play)"

web/node_modules/.package-lock.json: web/package-lock.json
	cd web && npm ci --no-audit --no-fund --loglevel=error

web-deps:
	@./scripts/install-deps web

web-play: web
	@echo "Torvenkas: http://127.0.0.1:$(WEB_PORT)/ (Ctrl+C stops the server)"
	@python3 -m http.server --bind 127.0.0.1 --directory $(WEB_DIR) $(WEB_PORT) >/dev/null

# The page in headless Chromium (the system's), driven by puppeteer-core.
test-web: web
	node --test tests/web/

bench-web: web
	node bench/web/bench.mjs $(WEB_DIR)

clean:
	rm -rf build
