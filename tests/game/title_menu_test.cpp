/*
 * Checks the title menu: its drawing, the arrows, the choice by letter or Enter, and the ways out.
 * state.mainMenuChoice holds the screen row of the highlighted item, 10 to 14, so one number gives
 * both the item and its place. It lives in the state and not in the screen, which is why the
 * highlight survives a visit to another screen. showScreen gives std::nullopt while the menu waits
 * for more keys and otherwise the screen to open.
 */
#include "support/screen_test.h"

namespace tv {
namespace {

class TitleMenu : public testing::ScreenTest {
 protected:
  // The row of the highlighted item, by its colour.
  int highlightedRow() const {
    int found = 0;
    for (int r = 10; r <= 14; ++r) {
      // The result is 0 if no item is red and -1 as soon as a second one is; neither equals a row
      // from 10 to 14, so both faults fail the caller's comparison.
      if (colour(r, 31) == 4) found = found == 0 ? r : -1;
    }
    return found;
  }
};

TEST_F(TitleMenu, DrawsTitleAndItemsInCyanWithTheChoiceInRed) {
  EXPECT_EQ(showScreen(Screen::Title), std::nullopt);
  EXPECT_EQ(console.lineMode(), LineMode::Rows50);
  EXPECT_EQ(cells(8, 23, 33), "***T*O*R*V*E*N*K*A*S* *P*E*L*I***");
  EXPECT_EQ(colour(8, 23), 3);
  const char* items[] = {"Uusi peli", "Tekijät ja apua", "Säätimet", "Parhaat pisteet",
                         "uLos pelistä"};
  for (int r = 10; r <= 14; ++r) {
    EXPECT_EQ(row(r), std::string(30, ' ') + items[r - 10]) << "row " << r;
    EXPECT_EQ(colour(r, 31), r == 10 ? 4 : 3) << "row " << r;
  }
}

TEST_F(TitleMenu, ArrowsMoveTheHighlightAndWrap) {
  struct Case {
    const char* keys;
    int row;
  };
  // The choice wraps at both ends: {up} from 10 gives 14, and five times {down} goes 11, 12, 13,
  // 14 and back to 10.
  const Case cases[] = {
      {"{down}", 11},
      {"{down}{down}{down}", 13},
      {"{up}", 14},
      {"{up}{down}", 10},
      {"{down}{down}{down}{down}{down}", 10},
      {"{down}{up}{up}", 14},
  };
  for (const Case& c : cases) {
    // The state lasts through the loop, so without this each case would start where the one before
    // ended.
    state.mainMenuChoice = 10;
    type(c.keys);
    EXPECT_EQ(showScreen(Screen::Title), std::nullopt);
    EXPECT_EQ(state.mainMenuChoice, static_cast<float>(c.row)) << c.keys;
    EXPECT_EQ(highlightedRow(), c.row) << c.keys;
  }
}

TEST_F(TitleMenu, KeysThatDoNothing) {
  // Capitals are not commands here: U and T do nothing, while u and t open screens.
  type("U{left}{right}{pgup}{pgdn}xT1 {bs}");
  EXPECT_EQ(showScreen(Screen::Title), std::nullopt);
  EXPECT_EQ(state.mainMenuChoice, 10);
  EXPECT_EQ(terminal.keysLeft(), 0u);
}

TEST_F(TitleMenu, LettersChooseWithoutMovingTheHighlight) {
  struct Case {
    const char* keys;
    Screen next;
  };
  const Case cases[] = {{"u", Screen::NewGame}, {"t", Screen::Credits},
                        {"s", Screen::Options}, {"p", Screen::BestPlayerView},
                        {"l", Screen::Exit},    {"q", Screen::Exit},
                        {"{esc}", Screen::Exit}};
  for (const Case& c : cases) {
    // Row 12 is "Säätimet"; u still opens the new game from there, so a letter does not act
    // through the highlight.
    state.mainMenuChoice = 12;
    type(c.keys);
    EXPECT_EQ(showScreen(Screen::Title), c.next) << c.keys;
    EXPECT_EQ(state.mainMenuChoice, 12) << c.keys;
  }
}

TEST_F(TitleMenu, EnterChoosesTheHighlightedItem) {
  type("{enter}");
  EXPECT_EQ(showScreen(Screen::Title), Screen::NewGame);
  type("{up}{enter}");
  EXPECT_EQ(showScreen(Screen::Title), Screen::Exit);
  EXPECT_EQ(state.mainMenuChoice, 14);
}

TEST_F(TitleMenu, EveryWayOutLeavesTwentyFiveRowsAndOnlyQClears) {
  for (const char* keys : {"l", "{esc}", "{up}{enter}", "q"}) {
    state.mainMenuChoice = 10;
    type(keys);
    EXPECT_EQ(showScreen(Screen::Title), Screen::Exit) << keys;
    EXPECT_EQ(console.lineMode(), LineMode::Rows25) << keys;
    // Row 8 carries the title, so it is empty only if the screen was cleared on the way out.
    const bool cleared = row(8).empty();
    EXPECT_EQ(cleared, std::string(keys) == "q") << keys;
  }
}

TEST_F(TitleMenu, ReturningRedrawsWithTheSameItemHighlighted) {
  // One queue serves both screens: the title takes {down} and t, and the credits take {esc}. The
  // last showing gets no key and only redraws.
  type("{down}t{esc}");
  EXPECT_EQ(showScreen(Screen::Title), Screen::Credits);
  EXPECT_EQ(showScreen(Screen::Credits), Screen::Title);
  EXPECT_EQ(showScreen(Screen::Title), std::nullopt);
  EXPECT_EQ(highlightedRow(), 11);
}

}  // namespace
}  // namespace tv
