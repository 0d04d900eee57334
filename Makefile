# The two everyday commands; CMake does the real work (see CMakePresets.json).
.PHONY: play test build sanitize-test bench clean deps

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

deps:
	@./scripts/install-deps

clean:
	rm -rf build
