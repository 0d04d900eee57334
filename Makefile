# The two everyday commands; CMake does the real work (see CMakePresets.json).
.PHONY: play test build sanitize-test bench install screenshots clean deps format format-check \
  fuzz fuzz-build soak sanitize-soak tidy libcxx-build libcxx-test web web-play web-deps \
  test-web bench-web windows windows-test windows-zip windows-native \
  bench-windows
.PHONY: game deb deb-source deb-tree

# Extra CMake settings, e.g. CMAKE_FLAGS=-DTORVENKAS_WERROR=ON; WERROR=1 (or 0) is short for
# that setting. Given, they are written into the build tree's cache even when the tree was
# configured before, so they hold whatever the tree; not given, the cache is left as it is.
CMAKE_FLAGS ?=
ifdef WERROR
  override CMAKE_FLAGS += -DTORVENKAS_WERROR=$(if $(filter 1 ON on yes YES true,$(WERROR)),ON,OFF)
endif
# $(call configure,BUILD_DIR,CMAKE_ARGUMENTS): configures a fresh tree, or again with CMAKE_FLAGS.
configure = @if [ ! -f $(1)/CMakeCache.txt ] || [ -n "$(strip $(CMAKE_FLAGS))" ]; then \
  cmake $(2) $(CMAKE_FLAGS) >/dev/null; fi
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
	@if [ ! -f build/CMakeCache.txt ]; then \
	  cmake --preset default -DBUILD_TESTING=OFF $(CMAKE_FLAGS) >/dev/null; \
	elif [ -n "$(strip $(CMAKE_FLAGS))" ]; then cmake --preset default $(CMAKE_FLAGS) >/dev/null; fi
	@cmake --build --preset default --target torvenkas

test: build
	ctest --preset default

# The same suite under AddressSanitizer and UBSan.
sanitize-test: deps
	$(call configure,build/sanitize,--preset sanitize)
	cmake --build --preset sanitize
	ctest --preset sanitize

build: deps
	@if ! grep -qx 'BUILD_TESTING:BOOL=ON' build/CMakeCache.txt 2>/dev/null || \
	  [ -n "$(strip $(CMAKE_FLAGS))" ]; then \
	  cmake --preset default -DBUILD_TESTING=ON $(CMAKE_FLAGS) >/dev/null; fi
	@cmake --build --preset default

# The fuzzers, in a clang build of their own (build/fuzz), each run for FUZZ_SECONDS.
FUZZ_SECONDS ?= 10
FUZZ_DIR := build/fuzz

fuzz: fuzz-build
	./fuzz/run $(FUZZ_DIR) $(FUZZ_SECONDS)

fuzz-build:
	@./scripts/install-deps fuzz
	$(call configure,$(FUZZ_DIR),-S fuzz -B $(FUZZ_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++)
	@cmake --build $(FUZZ_DIR)

# The monkey soak: KEYS keys from the seed SEED through every screen, checked after each.
SEED ?= 1
KEYS ?= 200000

soak: build
	./build/tests/soak/torvenkas_soak --seed $(SEED) --keys $(KEYS)

# The same under AddressSanitizer and UBSan, as CI runs it.
sanitize-soak: deps
	$(call configure,build/sanitize,--preset sanitize)
	cmake --build --preset sanitize --target torvenkas_soak
	./build/sanitize/tests/soak/torvenkas_soak --seed $(SEED) --keys $(KEYS)

bench: build
	./build/bench/torvenkas_bench

# A few keys of the Windows build under wine beside the same keys of the native binary, in
# the same run: the native ones against the raw echo, the Windows ones against an echo behind
# wine's console too (bench/console_echo.cpp), and that echo against the raw one. The
# commands' paths are whole: the bench starts each program in a directory of its own.
bench-windows: build windows
	@x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -Wall -Wextra -static \
	  -o build/windows/console_echo.exe bench/console_echo.cpp
	@./scripts/wine-run build/windows/torvenkas.exe --version >/dev/null
	@status=0; ./build/bench/torvenkas_bench --beside $(CURDIR)/scripts/wine-run \
	  $(CURDIR)/build/windows/torvenkas.exe --echo $(CURDIR)/scripts/wine-run \
	  $(CURDIR)/build/windows/console_echo.exe || status=1; ./scripts/wine-run --stop; \
	  exit $$status

format:
	@./scripts/install-deps format
	@clang-format -i $(FORMATTED)

format-check:
	@./scripts/install-deps format
	@[ -n "$(FORMATTED)" ] || { echo "format-check: no tracked sources (git ls-files found none)" >&2; exit 1; }
	@clang-format --dry-run --Werror $(FORMATTED) && echo "format-check: every tracked .cpp and .h as .clang-format lays it out"

# The binary and its man page, under $(DESTDIR)$(PREFIX), for systems without dpkg.
PREFIX ?= /usr/local
install: game
	DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)" --strip

# The Debian package from debian/, as Debian builds it (dpkg-buildpackage, dh with CMake), in
# a copy of the tree's files (build/debian/torvenkas-<version>/) so that neither build/ nor the
# sources gain anything of its build; the binary package is left as
# build/torvenkas_<version>_<arch>.deb, the source package (deb-source) in build/debian/.
# scripts/check-deb checks and tries both. The unit tests run in the package's build, with its
# flags (DEB_BUILD_OPTIONS=nocheck leaves them out); as many jobs as cores, at most 4.
DEB_BUILD_OPTIONS ?= parallel=$(shell n=$$(nproc); [ "$$n" -gt 4 ] && n=4; echo $$n)
DEB_TOP := build/debian
DEB_TREE = $(DEB_TOP)/torvenkas-$(shell sed -n '1s/.*(\(.*\)).*/\1/p' debian/changelog)
# The tracked files as they stand in the work tree, and new ones not yet ignored.
deb-tree:
	@./scripts/install-deps deb
	@rm -rf $(DEB_TREE) && mkdir -p $(DEB_TREE)
	@git ls-files -z --cached --others --exclude-standard | \
	  xargs -0 sh -c 'for f; do [ -f "$$f" ] && printf "%s\0" "$$f"; done' sh | \
	  tar -c --null -T - | tar -x -C $(DEB_TREE)

deb: deb-tree
	@rm -f build/torvenkas_*.deb
	cd $(DEB_TREE) && DEB_BUILD_OPTIONS="$(DEB_BUILD_OPTIONS)" dpkg-buildpackage -us -uc -b
	@mv $(DEB_TOP)/torvenkas_*.deb build/
	@ls build/torvenkas_*.deb

deb-source: deb-tree
	cd $(DEB_TREE) && dpkg-buildpackage -us -uc -S
	@ls $(DEB_TOP)/torvenkas_*.dsc

# The README's pictures, from the real binary (needs ansilove; installs it when missing).
screenshots: build
	@./scripts/install-deps screenshots
	./scripts/make-screenshots

# What building and testing everything needs.
deps:
	@./scripts/install-deps test

# clang-tidy (.clang-tidy) on every source of the game, its tests, the soak and the bench that
# the default build compiles (its compile database, configured afresh so that new files
# count, with the tests that make game leaves out), in parallel; and on the page's sources
# and the fuzzers', which that build leaves out: the page's with Emscripten's own flags
# (`em++ --cflags`, less the -mllvm options only its own compiler takes), the fuzzers' as
# their build includes them; and on the Windows build's own sources, as mingw-w64 compiles
# them. Any finding fails. The compiler's own warnings are the
# builds' to report (-Wno-error: a tree configured with warnings as errors stays quiet here).
TIDY_JOBS ?= 6
TIDY_WEB_SOURCES := src/web_main.cpp $(wildcard src/console/terminal/web/*.cpp)
TIDY_FUZZ_SOURCES := $(wildcard fuzz/*.cpp)
# The Windows build's own sources, read as mingw-w64 compiles them (its headers, its target).
TIDY_WINDOWS_SOURCES := src/windows_main.cpp $(wildcard src/console/platform/windows_*.cpp \
  src/console/terminal/windows/*.cpp tests/support/*_windows*.cpp tests/*/*/*_windows_test.cpp) \
  bench/console_echo.cpp
TIDY_MINGW_CXX := /usr/lib/gcc/x86_64-w64-mingw32/12-posix/include/c++
TIDY_WINDOWS_FLAGS := --target=x86_64-w64-mingw32 -std=c++20 -Isrc -Itests \
  -DTORVENKAS_VERSION=\"tidy\" -isystem $(TIDY_MINGW_CXX) \
  -isystem $(TIDY_MINGW_CXX)/x86_64-w64-mingw32 -isystem /usr/x86_64-w64-mingw32/include
tidy: deps
	@./scripts/install-deps tidy
	@cmake --preset default -DBUILD_TESTING=ON $(CMAKE_FLAGS) >/dev/null
	@python3 -c 'import json; [print(e["file"]) for e in json.load(open("build/compile_commands.json"))]' \
	  | grep -E '/(src|tests|bench)/' >build/tidy-files
	@web_flags=$$(em++ --cflags | sed 's/-mllvm [^ ]*//g'); \
	  { xargs -P $(TIDY_JOBS) -n 4 clang-tidy -p build --quiet \
	    --extra-arg=-Wno-error <build/tidy-files >build/tidy.log 2>&1; echo $$? >build/tidy-status; } & \
	  { clang-tidy --quiet $(TIDY_WEB_SOURCES) -- $$web_flags -std=c++20 -fexceptions -Isrc \
	    >build/tidy-web.log 2>&1; echo $$? >build/tidy-web-status; } & \
	  { clang-tidy --quiet $(TIDY_FUZZ_SOURCES) -- -std=c++20 -Isrc -Ifuzz -Itests \
	    >build/tidy-fuzz.log 2>&1; echo $$? >build/tidy-fuzz-status; } & \
	  { echo $(TIDY_WINDOWS_SOURCES) | xargs -n 1 -P 4 sh -c 'clang-tidy --quiet "$$0" -- $(TIDY_WINDOWS_FLAGS)' \
	    >build/tidy-windows.log 2>&1; echo $$? >build/tidy-windows-status; } & \
	  wait; cat build/tidy.log build/tidy-web.log build/tidy-fuzz.log build/tidy-windows.log | \
	    grep -v ' warnings* generated\.$$'; \
	  ! grep -qvx 0 build/tidy-status build/tidy-web-status build/tidy-fuzz-status build/tidy-windows-status

# The same sources with clang and libc++ (build/libcxx), GoogleTest built from its sources.
libcxx-build: deps
	@./scripts/install-deps libcxx
	$(call configure,build/libcxx,--preset libcxx)
	@cmake --build --preset libcxx

libcxx-test: libcxx-build
	ctest --preset libcxx

# The Windows console program, cross-built with mingw-w64: build/windows/torvenkas.exe.
windows:
	@./scripts/install-deps windows
	$(call configure,build/windows,--preset windows)
	@cmake --build --preset windows --target torvenkas

# The Windows build with its tests (build/windows), run under wine (scripts/wine-run): the
# unit tests through CTest, then the real program in tmux beside the native one, and the soak
# beside the native soak's counts; the wine server is ended afterwards, also on a failure.
WINDOWS_SOAK_KEYS ?= 20000
windows-test: windows-native
	@./scripts/install-deps windows
	@if ! grep -qx 'BUILD_TESTING:BOOL=ON' build/windows/CMakeCache.txt 2>/dev/null || \
	  [ -n "$(strip $(CMAKE_FLAGS))" ]; then \
	  cmake --preset windows -DBUILD_TESTING=ON $(CMAKE_FLAGS) >/dev/null; fi
	@cmake --build --preset windows
	@status=0; \
	  ctest --preset windows || { echo "windows-test: the failed tests once more (a test program"\
	    "under wine has been seen, once in some thousands, to end at its start with no output)"; \
	    ctest --preset windows --rerun-failed; } || status=1; \
	  TORVENKAS_WINDOWS_BINARY=$(CURDIR)/build/windows/torvenkas.exe \
	    TORVENKAS_BINARY=$(CURDIR)/build/torvenkas python3 -m unittest discover -v \
	    -s tests/e2e -p 'test_windows_*.py' || status=1; \
	  ./scripts/windows-soak $(SEED) $(WINDOWS_SOAK_KEYS) || status=1; \
	  ./scripts/wine-run --stop; exit $$status

# The native game and soak that the tests under wine are held against.
windows-native: deps
	@if ! grep -qx 'BUILD_TESTING:BOOL=ON' build/CMakeCache.txt 2>/dev/null || \
	  [ -n "$(strip $(CMAKE_FLAGS))" ]; then \
	  cmake --preset default -DBUILD_TESTING=ON $(CMAKE_FLAGS) >/dev/null; fi
	@cmake --build --preset default --target torvenkas torvenkas_soak

# What a Windows player downloads: the program, stripped (and importing only Windows' own
# DLLs), its README (Finnish and English) and the licence, as text with CRLF line ends and a
# UTF-8 byte order mark, so that every Notepad shows them.
WINDOWS_VERSION = $(shell sed -n 's/^project.torvenkas VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
WINDOWS_ZIP = build/windows/torvenkas-windows-$(WINDOWS_VERSION).zip
windows-zip: windows
	@rm -rf build/windows/zip $(WINDOWS_ZIP) && mkdir -p build/windows/zip
	@x86_64-w64-mingw32-strip -o build/windows/zip/torvenkas.exe build/windows/torvenkas.exe
	@./scripts/check-windows-imports build/windows/zip/torvenkas.exe
	@for f in packaging/windows/README.txt:README.txt LICENSE:LICENSE.txt; do \
	  { printf '\357\273\277'; sed -e 's/@VERSION@/$(WINDOWS_VERSION)/' -e 's/$$/\r/' "$${f%%:*}"; } \
	    >build/windows/zip/$${f#*:}; done
	@cd build/windows/zip && zip -q -X ../$(notdir $(WINDOWS_ZIP)) torvenkas.exe README.txt LICENSE.txt
	@ls -l $(WINDOWS_ZIP)

# The game in a web page (build/web/): Emscripten builds the game in build/web-cmake, npm
# brings xterm.js and fflate (and, for the tests, puppeteer-core) as pinned in
# web/package-lock.json.
# Emscripten 3.1.6's optimizer needs Debian's Node.js modules.
WEB_DIR := build/web
WEB_CMAKE_DIR := build/web-cmake
WEB_PORT ?= 8080
# The page's own files, as they are copied beside the game.
WEB_PAGE_FILES := web/index.html web/page.css web/page.js web/storage.js web/a11y.js web/fit.js \
  web/keys.js web/touch.js web/offline.js web/manifest.webmanifest
WEB_FONT := /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf
web: export NODE_PATH := /usr/share/nodejs

web: web-deps web/node_modules/.package-lock.json
	@if [ ! -f $(WEB_CMAKE_DIR)/CMakeCache.txt ] || [ -n "$(strip $(CMAKE_FLAGS))" ]; then \
	  emcmake cmake -S . -B $(WEB_CMAKE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel $(CMAKE_FLAGS) \
	  >/dev/null; fi
	@cmake --build $(WEB_CMAKE_DIR) -j6
	@mkdir -p $(WEB_DIR)/xterm $(WEB_DIR)/fonts $(WEB_DIR)/fflate
	@cp $(WEB_PAGE_FILES) $(WEB_CMAKE_DIR)/torvenkas.js \
	  $(WEB_CMAKE_DIR)/torvenkas.wasm $(WEB_DIR)/
	@rm -f $(WEB_DIR)/xterm/xterm.js
	@# xterm.js's ES module build, under a .js name that every host serves as JavaScript.
	@cp web/node_modules/@xterm/xterm/lib/xterm.mjs $(WEB_DIR)/xterm/xterm.esm.js
	@cp web/node_modules/@xterm/xterm/css/xterm.css web/node_modules/@xterm/xterm/LICENSE \
	  $(WEB_DIR)/xterm/
	@cp web/node_modules/fflate/umd/index.js $(WEB_DIR)/fflate/fflate.js
	@cp web/node_modules/fflate/LICENSE $(WEB_DIR)/fflate/
	@rm -f $(WEB_DIR)/fonts/DejaVuSansMono.ttf
	@cp /usr/share/doc/fonts-dejavu-core/copyright $(WEB_DIR)/fonts/LICENSE
	@cp web/copyright $(WEB_DIR)/copyright
	@# Last, once every file is in place: the cut font, the icons, the offline list, .br/.gz.
	@./scripts/web-finish $(WEB_DIR) $(WEB_FONT)
	@echo "$(WEB_DIR)/: open index.html through a web server (make web-play)"

web/node_modules/.package-lock.json: web/package-lock.json
	cd web && npm ci --no-audit --no-fund --loglevel=error

web-deps:
	@./scripts/install-deps web

web-play: web
	@echo "Torvenkas: http://127.0.0.1:$(WEB_PORT)/ (Ctrl+C stops the server)"
	@node web/serve.mjs $(WEB_DIR) $(WEB_PORT)

# The page in headless Chromium (the system's), driven by puppeteer-core.
test-web: web
	node --test tests/web/

bench-web: web
	node bench/web/bench.mjs $(WEB_DIR)

# A wine server left running would serve a new prefix made where the old one was.
clean:
	@./scripts/wine-run --stop
	rm -rf build
