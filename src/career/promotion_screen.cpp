#include "career/promotion_screen.h"

#include <array>
#include <string_view>

#include "career/promotion_rules.h"
#include "console/text/cp437.h"
#include "game/screen_parts.h"

namespace tv {

namespace {

struct Congratulation {
  int step;
  int column;
  std::string_view headline;
  std::string_view gift;  // followed by the money after the prize
};

// clang-format off
constexpr std::array<Congratulation, 3> kCongratulations{{
    {1, 1, "Onnea!!! Olet nyt Etelä-Suomen suurin kirjakustantaja!!!"_cp,
           "Kirjaliitto lahjoittaa sinulle 500 000. Rahasi on nyt "_cp},
    {2, 9, "Onnea!!! Olet nyt kohonnut ylijohtajaksi kirjakustantajakonsernissasi!!!"_cp,
           "Kirjaliitto lahjoittaa sinulle 800 000. Rahasi on nyt "_cp},
    {3, 9, "Onnea!!! Olet nyt Suomen suurin kirjakustantaja!!!"_cp,
           "Kirjaliitto lahjoittaa sinulle 1000 000. Rahasi on nyt "_cp},
}};
// clang-format on

const Congratulation* congratulationFor(const Promotion& promotion) {
  for (const Congratulation& c : kCongratulations) {
    if (c.step == promotion.step) return &c;
  }
  return nullptr;
}

void drawCongratulation(Console& console, const Congratulation& c, float money) {
  console.locate(1, c.column);
  console.printText(c.headline, LineEnd::Yes);
  console.locate(3, 1);
  console.printText(c.gift);
  console.printNumber(double(money));
  console.locate(4, 1);
  console.printText("Paina ESCiä!!!"_cp, LineEnd::Yes);
}

}  // namespace

Screen showPromotion(Game& game) {
  Console& console = game.console;
  console.clearScreen();
  const Promotion* promotion = promotionReaching(game.state.promotionStage);
  const Congratulation* congratulation = promotion ? congratulationFor(*promotion) : nullptr;
  if (congratulation == nullptr) return Screen::Company;  // no promotion behind this stage
  drawCongratulation(console, *congratulation, game.state.money);
  // Any key on the report brings this screen, so keys typed while reading the report must
  // not take it away unseen.
  console.setFocus(1, congratulation->column, console.rowsWords(1, 4));
  console.discardTypeahead();
  waitForEsc(console);
  return Screen::Company;
}

}  // namespace tv
