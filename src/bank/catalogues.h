#pragma once
// What the bank sells: four printing presses and four authors. A stored name is exactly
// what the game state receives and what the "already owned" check compares, trailing
// blanks included; the catalogue line is what the player reads.

#include <array>
#include <string_view>

#include "console/text/cp437.h"

namespace tv {

struct PressOffer {
  float number;  // what the player types to choose it
  std::string_view storedName;
  float price;  // latia
  float bookCapacity;
  float pageCapacity;
  float pictureCapacity;
  std::string_view catalogueLine;
};

struct AuthorOffer {
  std::string_view choice;  // what the player types to choose them
  std::string_view storedName;
  float price;  // latia
  float fame;
  std::string_view catalogueLine;
};

// clang-format off
inline constexpr std::array<PressOffer, 4> kPresses{{
  {1, "Filips acg22 "_cp, 7000000, 100000, 570, 580,
      "1.) Filips acg22    hinta:  7000000 latia. kirjojenpainatuskapasiteetti = 100000"_cp},
  {2, "Filips bbs16 "_cp, 6000000,  75000, 560, 570,
      "2.) Filips bbs16   hinta:  6000000 latia. kirjojenpainatuskapasiteetti = 75000"_cp},
  {3, "Higtech 14400"_cp, 3000000,  50000, 550, 560,
      "3.) Higtech 14400  hinta:  3000000 latia. kirjojenpainatuskapasiteetti = 50000"_cp},
  {4, "Sony I 566kb "_cp, 1000000,  30000, 540, 540,
      "4.) Sony I 566kb   hinta:  1000000 latia. kirjojenpainatuskapasiteetti = 30000"_cp},
}};

inline constexpr std::array<AuthorOffer, 4> kAuthors{{
  {"1"_cp, "Uolevi Tarmos  "_cp, 500000, 25, "1.) Uolevi Tarmos     hinta:  500000 latia."_cp},
  {"2"_cp, "Iida Loimuu    "_cp, 300000, 15, "2.) Iida Loimuu      hinta:  300000 latia."_cp},
  {"3"_cp, "Veikko Haalari "_cp, 200000, 10, "3.) Veikko Haalari   hinta:  200000 latia."_cp},
  {"4"_cp, "Eemeli K. Sarvi"_cp, 100000,  5, "4.) Eemeli K. Sarvi  hinta:  100000 latia."_cp},
}};
// clang-format on

}  // namespace tv
