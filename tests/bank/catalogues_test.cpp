#include "bank/catalogues.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tv {
namespace {

// The presses row by row: the number typed, the name stored (trailing blank included), the
// price and the three capacities the press gives the form.
TEST(Catalogues, ThePressesRowByRow) {
  struct Row {
    float number;
    std::string_view storedName;
    float price;
    float book;
    float page;
    float picture;
  };
  constexpr Row kRows[] = {
      {1, "Filips acg22 ", 7000000, 100000, 570, 580},
      {2, "Filips bbs16 ", 6000000, 75000, 560, 570},
      {3, "Higtech 14400", 3000000, 50000, 550, 560},
      {4, "Sony I 566kb ", 1000000, 30000, 540, 540},
  };
  ASSERT_EQ(kPresses.size(), std::size(kRows));
  for (std::size_t i = 0; i < kPresses.size(); ++i) {
    const PressOffer& press = kPresses[i];
    const Row& row = kRows[i];
    SCOPED_TRACE(std::string(row.storedName));
    EXPECT_EQ(press.number, row.number);
    EXPECT_EQ(press.storedName, row.storedName);
    EXPECT_EQ(press.price, row.price);
    EXPECT_EQ(press.bookCapacity, row.book);
    EXPECT_EQ(press.pageCapacity, row.page);
    EXPECT_EQ(press.pictureCapacity, row.picture);
  }
}

// The authors row by row: the choice typed, the name stored to 15 characters, the price and
// the fame every later book starts from.
TEST(Catalogues, TheAuthorsRowByRow) {
  struct Row {
    std::string_view choice;
    std::string_view storedName;
    float price;
    float fame;
  };
  constexpr Row kRows[] = {
      {"1", "Uolevi Tarmos  ", 500000, 25},
      {"2", "Iida Loimuu    ", 300000, 15},
      {"3", "Veikko Haalari ", 200000, 10},
      {"4", "Eemeli K. Sarvi", 100000, 5},
  };
  ASSERT_EQ(kAuthors.size(), std::size(kRows));
  for (std::size_t i = 0; i < kAuthors.size(); ++i) {
    const AuthorOffer& author = kAuthors[i];
    const Row& row = kRows[i];
    SCOPED_TRACE(std::string(row.storedName));
    EXPECT_EQ(author.choice, row.choice);
    EXPECT_EQ(author.storedName, row.storedName);
    EXPECT_EQ(author.storedName.size(), 15u);
    EXPECT_EQ(author.price, row.price);
    EXPECT_EQ(author.fame, row.fame);
  }
}

// The lines the player reads, as the screens print them (the press lines wrap to column 1).
TEST(Catalogues, TheLinesThePlayerReads) {
  constexpr std::string_view kPressLines[] = {
      "1.) Filips acg22    hinta:  7000000 latia. kirjojenpainatuskapasiteetti = 100000",
      "2.) Filips bbs16   hinta:  6000000 latia. kirjojenpainatuskapasiteetti = 75000",
      "3.) Higtech 14400  hinta:  3000000 latia. kirjojenpainatuskapasiteetti = 50000",
      "4.) Sony I 566kb   hinta:  1000000 latia. kirjojenpainatuskapasiteetti = 30000",
  };
  constexpr std::string_view kAuthorLines[] = {
      "1.) Uolevi Tarmos     hinta:  500000 latia.",
      "2.) Iida Loimuu      hinta:  300000 latia.",
      "3.) Veikko Haalari   hinta:  200000 latia.",
      "4.) Eemeli K. Sarvi  hinta:  100000 latia.",
  };
  for (std::size_t i = 0; i < kPresses.size(); ++i) {
    EXPECT_EQ(kPresses[i].catalogueLine, kPressLines[i]);
  }
  for (std::size_t i = 0; i < kAuthors.size(); ++i) {
    EXPECT_EQ(kAuthors[i].catalogueLine, kAuthorLines[i]);
  }
}

TEST(Catalogues, EachLineShowsTheStoredName) {
  for (const PressOffer& press : kPresses) {
    const std::string start =
        std::to_string(int(press.number)) + ".) " + std::string(press.storedName);
    EXPECT_EQ(press.catalogueLine.substr(0, start.size()), start);
  }
  for (const AuthorOffer& author : kAuthors) {
    EXPECT_EQ(author.storedName.size(), 15u);
    const std::string start = std::string(author.choice) + ".) " + std::string(author.storedName);
    EXPECT_EQ(author.catalogueLine.substr(0, start.size()), start);
  }
}

}  // namespace
}  // namespace tv
