/*
 * Starts a new game: it resets the record, prints the welcome and asks for the names one after
 * another. The questions form a table of hint, prompt, target field and fallback, so one loop
 * serves them all. The company menu comes next.
 */
#include "game/new_game.h"

#include <array>
#include <string_view>

#include "console/text/cp437.h"

namespace tv {

namespace {

constexpr std::array<std::string_view, 6> kWelcome{
    "                      Tervetuloa Torvenkas peliin!!!"_cp,
    ""_cp,
    "Olet saanut pankkilainaa 1000 000 latia."_cp,
    "Päätit perustaa kirjakustantamon, joka kustantaa vain seikkailu-"_cp,
    "kirjoja. Siihen kului rahaa 500 000 latia. "_cp,
    ""_cp,
};

struct NameQuestion {
  std::string_view hint;
  std::string_view prompt;
  std::string GameState::*field;
  std::string_view fallback;  // what Enter alone gives
};

// Each hint spells out its fallback in its own text, so the two must be changed together.
constexpr std::array kQuestions{
    NameQuestion{"ENTER = Vilhari "_cp, "Kustantajan nimi        : "_cp, &GameState::publisherName,
                 "Vilhari"_cp},
    NameQuestion{"ENTER = Vilhar-Kaldenbom osake-yhtiö"_cp, "Kustantamon nimi        : "_cp,
                 &GameState::companyName, "Vilhar-Kaldenbom osake-yhtiö"_cp},
    NameQuestion{"ENTER = VKOY"_cp, "Kustantamon lyhenne     : "_cp, &GameState::companyAbbrev,
                 "VKOY"_cp},
    NameQuestion{"ENTER = Helsinki"_cp, "Kustantamon paikkakunta : "_cp, &GameState::companyCity,
                 "Helsinki"_cp},
};

}  // namespace

Screen showNewGame(Game& game) {
  Console& console = game.console;
  console.setLineMode(LineMode::Rows50);
  console.setColour(Colour::LightGrey);
  console.clearScreen();
  // The earlier names survive this reset, but the loop below overwrites all four.
  resetForNewGame(game.state);
  console.locate(1, 1);
  for (const std::string_view line : kWelcome) console.printText(line, LineEnd::Yes);
  for (const NameQuestion& question : kQuestions) {
    console.printText(question.hint, LineEnd::Yes);
    // The hint has ended its line, so the current row is already the prompt's.
    console.setFocus(console.row(), 1, std::string(question.prompt) + std::string(question.hint));
    std::string answer = console.inputText(question.prompt, InputForm::Plain);
    // An empty answer to the third question, for example, stores VKOY in companyAbbrev.
    game.state.*question.field =
        answer.empty() ? std::string(question.fallback) : std::move(answer);
  }
  return Screen::Company;
}

}  // namespace tv
