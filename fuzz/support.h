#pragma once
// What the fuzzers share: a check that ends the run with the input kept, a directory of
// files for the readers that open files, and the game run on a fixed script of keys.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "game/game.h"
#include "game/screen.h"

namespace tv::fuzz {

// Aborts with the message when the condition fails, so that libFuzzer keeps the input.
void require(bool condition, const char* what);

// The fuzz input as bytes.
std::string_view bytesOf(const std::uint8_t* data, std::size_t size);

// A directory of this process's own, removed when it ends.
const std::filesystem::path& filesDirectory();
void writeFile(std::string_view name, std::string_view bytes);
// The file's bytes; empty when there is none.
std::string readFile(std::string_view name);

// Every stored number of the state finite.
void requireFinite(const GameState& state, const char* when);

// Runs the flow from `first` on the keys (the scripted terminal's notation) until they are
// used up or the program ends; the game's files are in filesDirectory().
void playScript(GameState& state, Screen first, std::string_view keys);

}  // namespace tv::fuzz
