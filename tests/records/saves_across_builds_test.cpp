// The save files the browser tests carry into and out of the page (tests/web/fixtures): the
// game as the terminal build has it reads each one and writes it again byte for byte. With
// the page loading the first and writing the second, a save moves between the terminal and
// the page either way.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "console/text/cp437.h"
#include "records/save_slots.h"
#include "support/temp_dir.h"

namespace tv {
namespace {

using testing::TempDir;

// From the build, not __FILE__: a build that maps source paths (Debian's) makes that relative.
const std::filesystem::path kFixtures =
    std::filesystem::path(TORVENKAS_TESTS_DIR) / "web" / "fixtures";

std::string bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct FixtureSlot {
  const char* folder;
  int slot;
  std::string_view title;
  float money;
  float debt;
  float year;
};

constexpr std::array kFixtureSlots = {
    // Uploaded into the page, which loads it.
    FixtureSlot{"terminal", 2, "Päätteestä"_cp, 4'321'000, 0, 1907},
    // What the page writes for a new game with 200 000 latia of its debt repaid.
    FixtureSlot{"page", 1, "Kesäpeli"_cp, 300'000, 800'000, 1900},
};

TEST(SavesAcrossBuilds, EachFixtureLoadsAndIsWrittenAgainByteForByte) {
  for (const FixtureSlot& fixture : kFixtureSlots) {
    SCOPED_TRACE(fixture.folder);
    const std::filesystem::path from = kFixtures / fixture.folder;
    GameState state = startupState();
    ASSERT_FALSE(loadGame(state, from, fixture.slot));
    readSlotTitles(from, state);
    EXPECT_EQ(state.money, fixture.money);
    EXPECT_EQ(state.debt, fixture.debt);
    EXPECT_EQ(state.year, fixture.year);
    EXPECT_EQ(fixture.slot == 1 ? state.slotName1 : state.slotName2, fixture.title);

    TempDir dir;
    ASSERT_FALSE(saveGame(state, dir.path(), fixture.slot, std::string(fixture.title)));
    const std::string stem = "save00" + std::to_string(fixture.slot);
    for (const std::string& name : {stem + ".sav", stem + ".kts"}) {
      EXPECT_EQ(dir.read(name), bytesOf(from / name)) << name;
    }
  }
}

}  // namespace
}  // namespace tv
