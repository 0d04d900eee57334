/*
 * Gives fuzz targets their failure check, file access and scripted game runs. All file helpers and
 * game runs resolve to one temporary directory, so bytes put there by writeFile are what a later
 * playScript or readFile finds. Failed checks print to stderr and abort.
 */
#include "support.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "app/flow.h"
#include "console/console.h"
#include "console/scripted_terminal.h"
#include "soak/invariants.h"

namespace tv::fuzz {

void require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

std::string_view bytesOf(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

namespace {

struct OwnDirectory {
  OwnDirectory() {
    // mkdtemp replaces the six X's in place, so the path is taken from pattern only after the
    // call.
    std::string pattern = (std::filesystem::temp_directory_path() / "torvenkas-fuzz-XXXXXX");
    require(mkdtemp(pattern.data()) != nullptr, "a temporary directory");
    path = pattern;
  }
  ~OwnDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

}  // namespace

const std::filesystem::path& filesDirectory() {
  // Created on the first call and reused afterwards, so files left by one input remain for the
  // next.
  static const OwnDirectory directory;
  return directory.path;
}

void writeFile(std::string_view name, std::string_view bytes) {
  const std::filesystem::path path = filesDirectory() / name;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  require(file != nullptr, "the input file opens");
  require(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size(), "the input is written");
  std::fclose(file);
}

std::string readFile(std::string_view name) {
  std::string bytes;
  std::FILE* file = std::fopen((filesDirectory() / name).c_str(), "rb");
  if (file == nullptr) return bytes;
  char chunk[4096];
  for (std::size_t got = 0; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
    // Appending by count keeps zero bytes and a short last chunk intact.
    bytes.append(chunk, got);
  }
  std::fclose(file);
  return bytes;
}

void requireFinite(const GameState& state, const char* when) {
  const auto names = soak::nonFiniteNumbers(state);
  if (names.empty()) return;
  std::fprintf(stderr, "%s: %s is not finite\n", when, names.front().c_str());
  std::abort();
}

void playScript(GameState& state, Screen first, std::string_view keys) {
  ScriptedTerminal terminal(keys);
  Console console(terminal);
  Game game(console);
  game.state = state;
  game.files = filesDirectory();
  // A fixed clock keeps a replayed input from depending on the time of day.
  game.secondsSinceMidnight = [] { return 12345; };
  try {
    run(game, first);
  } catch (const ScriptEnded&) {
  } catch (const ProgramEnded&) {
  }
  // Reached after either caught exception too, so progress made before the keys ran out is kept.
  state = game.state;
}

}  // namespace tv::fuzz
