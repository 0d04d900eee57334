// Any bytes as the save file of slot 1, loaded as the load screen does; then the loaded game
// played a little: the statistics, a book printed and its report, the bank's accounts, a
// save to slot 2 and its load. A failed load leaves the game as it was; a loaded game has
// every number finite, and nothing the game then does with it is undefined.

#include <array>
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

bool sameSavedFields(const SaveRecord& a, const SaveRecord& b) {
  const auto numbers = [](const SaveRecord& r) {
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
  };
  return numbers(a) == numbers(b) && a.authorName == b.authorName;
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
  fuzz::playScript(state, Screen::Company, kPlay);
  fuzz::requireFinite(state, "after playing the loaded game");
  return 0;
}
