# The two everyday commands; CMake does the real work (see CMakePresets.json).
.PHONY: play test build sanitize-test bench install screenshots clean deps

PLAY_DIR := build/play

play: build
	@mkdir -p $(PLAY_DIR)
	@cd $(PLAY_DIR) && ../torvenkas

test: build
	ctest --preset default

# The same suite under AddressSanitizer and UBSan.
sanitize-test: deps
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize
	ctest --preset sanitize

build: deps
	@[ -f build/default/CMakeCache.txt ] || cmake --preset default >/dev/null
	@cmake --build --preset default

bench: build
	./build/default/bench/torvenkas_bench

# The binary and its man page, under $(DESTDIR)$(PREFIX).
PREFIX ?= /usr/local
install: build
	DESTDIR="$(DESTDIR)" cmake --install build/default --prefix "$(PREFIX)" --strip

# The README's pictures, from the real binary (needs ansilove; installs it when missing).
screenshots: build
	@./scripts/install-deps screenshots
	./scripts/make-screenshots

deps:
	@./scripts/install-deps

clean:
	rm -rf build
