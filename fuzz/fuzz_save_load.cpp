// Any bytes as the save file of slot 1, loaded as the load screen does; the loaded game saved
// and loaded again; then played a little: the statistics, a book printed and its report, the
// bank's accounts, a save to slot 2 and its load. A failed load leaves the game as it was; a
// loaded game has every number finite; what is saved loads back as it was (each number within
// the seven digits the format shows, each text whole or without the spaces around it, exactly
// from the second save on), every field in its place; and nothing the game then does with it
// is undefined.

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <variant>

#include "records/save_slots.h"
#include "support.h"

using namespace tv;

namespace {

constexpr std::string_view kPlay =
    "i{enter}{esc}"                                 // statistics
    "u{enter}{right}Kirja{enter}{up}{enter}k"       // a book printed
    "x{esc}{esc}{esc}"                              // its report, and whatever follows it
    "p{enter}1{enter}x2{enter}1{enter}exit{enter}"  // the accounts, a repayment
    "t{enter}2{enter}Koe{enter}l{enter}2{enter}x"   // saved to slot 2 and loaded from it
    "u{enter}{pgup}{down}{pgup}{up}{up}{enter}k";   // the next book

std::array<float, 14> numbersOf(const SaveRecord& r) {
  return std::array{r.money,
                    r.debt,
                    r.year,
                    r.yearProfit,
                    r.authorFame,
                    r.debtPaid,
                    r.totalProfit,
                    r.booksSold,
                    r.totalBooksSold,
                    r.pressBookCapacity,
                    r.pressPictureCapacity,
                    r.pressPageCapacity,
                    r.bigProfitCount,
                    r.promotionStage};
}

bool sameSavedFields(const SaveRecord& a, const SaveRecord& b) {
  return numbersOf(a) == numbersOf(b) && a.authorName == b.authorName;
}

std::string withoutSurroundingSpaces(std::string text) {
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// As the first save gives a loaded record back: its numbers as the format shows them.
bool nearlySameSavedFields(const SaveRecord& a, const SaveRecord& b) {
  const auto first = numbersOf(a);
  const auto second = numbersOf(b);
  for (std::size_t i = 0; i < first.size(); ++i) {
    const double allowed = std::max(std::fabs(double(first[i])) * 6e-7,
                                    double(std::numeric_limits<float>::denorm_min()));
    if (std::fabs(double(first[i]) - double(second[i])) > allowed) return false;
  }
  return b.authorName == a.authorName || b.authorName == withoutSurroundingSpaces(a.authorName);
}

// The state saved to slot 2 and loaded back into a fresh game. Nothing when the save would
// be larger than the reader takes (names near the limits, from a file edited by hand): it is
// refused, the slot as it was.
std::optional<SaveRecord> savedAndLoaded(const GameState& state) {
  GameState saving = state;
  const std::string before = fuzz::readFile("save002.sav");
  const auto error = saveGame(saving, fuzz::filesDirectory(), 2, "Kierros");
  if (error == FileError::TooLarge) {
    fuzz::require(fuzz::readFile("save002.sav") == before && saving.slotName2 == state.slotName2,
                  "a refused save changes nothing");
    return std::nullopt;
  }
  fuzz::require(!error, "the game saves");
  GameState loaded = startupState();
  fuzz::require(!loadGame(loaded, fuzz::filesDirectory(), 2), "the saved game loads");
  return saveRecordOf(loaded);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::writeFile("save001.sav", fuzz::bytesOf(data, size));
  GameState state = startupState();
  const SaveRecord before = saveRecordOf(state);
  if (loadGame(state, fuzz::filesDirectory(), 1)) {
    fuzz::require(sameSavedFields(saveRecordOf(state), before), "a failed load changes nothing");
    return 0;
  }
  fuzz::requireFinite(state, "after the load");
  if (const std::optional<SaveRecord> once = savedAndLoaded(state)) {
    fuzz::require(nearlySameSavedFields(saveRecordOf(state), *once),
                  "a loaded game saves as it was");
    GameState onceLoaded = startupState();
    applySaveRecord(onceLoaded, *once);
    const std::optional<SaveRecord> twice = savedAndLoaded(onceLoaded);
    fuzz::require(twice && sameSavedFields(*twice, *once),
                  "a game saved and loaded saves exactly as it was");
  }
  fuzz::playScript(state, Screen::Company, kPlay);
  fuzz::requireFinite(state, "after playing the loaded game");
  return 0;
}
