#pragma once
// The market model as data: the rungs of the sales ladder, section by section, in the order
// they are tested. A rung is a test on one value and the points it adds when the test holds.
// Every test is strict. Every bound is a whole number (the advertising amounts are whole
// multiples of 5000), so a bound compares the same as a float or as a double.

#include <array>

namespace tv::ladder {

enum class Test { Below, Between, Above, Exactly };

struct Range {
  Test test;
  double lower;
  double upper;
};

constexpr Range below(double upper) { return {Test::Below, 0, upper}; }
constexpr Range between(double lower, double upper) { return {Test::Between, lower, upper}; }
constexpr Range above(double lower) { return {Test::Above, lower, 0}; }
constexpr Range exactly(double value) { return {Test::Exactly, value, value}; }

constexpr bool holds(Range range, double value) {
  switch (range.test) {
    case Test::Below: return value < range.upper;
    case Test::Between: return value > range.lower && value < range.upper;
    case Test::Above: return value > range.lower;
    case Test::Exactly: return value == range.lower;
  }
  return false;
}

struct Rung {
  Range range;
  int points;
};

// clang-format off
// On `pages`.
inline constexpr std::array<Rung, 27> kPagesRungs{{
    {below(50), -5},
    {between(49, 70), +5},
    {between(69, 100), +6},
    {between(99, 120), +7},
    {between(119, 140), +8},
    {between(139, 160), +9},
    {between(159, 180), +10},
    {between(179, 200), +11},
    {between(199, 220), +12},
    {between(219, 240), +13},
    {between(239, 260), +14},
    {between(259, 280), +15},
    {between(279, 300), +16},
    {between(299, 320), +17},
    {between(319, 340), +18},
    {between(339, 360), +19},
    {between(359, 380), +20},
    {between(379, 400), +21},
    {between(399, 420), +22},
    {between(419, 440), +23},
    {between(439, 460), +24},
    {between(459, 480), +25},
    {between(479, 500), +26},
    {between(499, 521), +27},
    {between(520, 540), +28},
    {between(539, 560), +29},
    {between(559, 571), +30},
}};

// On `characters`, and again on `locations`. The second run of 15 to 34 adds to the first.
inline constexpr std::array<Rung, 38> kCharacterRungs{{
    {below(5), -5},
    {between(4, 10), +1},
    {between(9, 15), +2},
    {between(14, 20), +3},
    {between(19, 25), +4},
    {between(24, 30), +5},
    {between(29, 35), +6},
    {between(14, 20), +7},
    {between(19, 25), +8},
    {between(24, 30), +9},
    {between(29, 35), +10},
    {between(34, 40), +11},
    {between(39, 45), +12},
    {between(44, 50), +13},
    {between(49, 55), +14},
    {between(54, 60), +15},
    {between(59, 65), +10},
    {between(64, 70), +11},
    {between(69, 75), +12},
    {between(74, 80), +13},
    {between(79, 85), +14},
    {between(84, 90), +15},
    {between(89, 100), +16},
    {between(99, 105), +17},
    {between(104, 110), +18},
    {between(109, 115), +19},
    {between(114, 120), +20},
    {between(119, 125), +21},
    {between(124, 130), +22},
    {between(129, 135), +23},
    {between(134, 140), +24},
    {between(139, 145), +25},
    {between(144, 150), +26},
    {between(149, 155), +27},
    {between(154, 161), +28},
    {between(160, 165), +29},
    {between(164, 170), +30},
    {between(169, 175), +31},
}};

// On `pictures`; 30 to 49 pictures meet no rung.
inline constexpr std::array<Rung, 29> kPictureRungs{{
    {below(10), -5},
    {between(9, 20), -4},
    {between(19, 30), -2},
    {between(49, 70), +7},
    {between(69, 100), +8},
    {between(99, 120), +9},
    {between(119, 140), +10},
    {between(139, 160), +11},
    {between(159, 180), +12},
    {between(179, 200), +13},
    {between(199, 220), +14},
    {between(219, 240), +15},
    {between(239, 260), +16},
    {between(259, 280), +17},
    {between(279, 300), +18},
    {between(299, 320), +19},
    {between(319, 340), +20},
    {between(339, 360), +21},
    {between(359, 380), +22},
    {between(379, 400), +23},
    {between(399, 420), +24},
    {between(419, 440), +25},
    {between(439, 460), +26},
    {between(459, 480), +27},
    {between(479, 500), +28},
    {between(499, 521), +29},
    {between(520, 540), +30},
    {between(539, 560), +31},
    {between(559, 581), +32},
}};

// The price groups, tested in this order on `price`; they do not overlap, and a price of
// exactly 500 meets none of them.
inline constexpr int kPriceGroupCount = 12;
inline constexpr std::array<Range, kPriceGroupCount> kPriceGroups{
    above(500),            // G1
    between(450, 500),     // G2
    between(400, 451),     // G3
    between(350, 401),     // G4
    between(300, 351),     // G5
    between(250, 301),     // G6
    between(160, 251),     // G7
    between(100, 161),     // G8
    between(50, 101),      // G9
    between(20, 51),       // G10
    between(10, 21),       // G11
    below(11),             // G12
};

// The score rungs of the price groups: each tests the running `salesScore`, and each group
// adds its own column's points. A 0 holds and adds nothing.
struct ScoreRung {
  Range score;
  std::array<int, kPriceGroupCount> groupPoints;
};

inline constexpr std::array<ScoreRung, 15> kScoreRungs{{
    //                    G1   G2   G3   G4   G5   G6   G7   G8   G9  G10  G11  G12
    {below(10),         { -7,  -5,  -4,  -3,  -4,  -3,  -3,  +1,  +1,  +2,  +5,  +7}},
    {between(9, 15),    { -6,  -5,  -3,  -2,  -3,  -2,  -2,  +1,  +2,  +3,  +6,  +9}},
    {between(14, 20),   { -5,  -3,  -2,  -1,  -2,  -1,  -1,  +1,  +3,  +3,  +7, +10}},
    {between(19, 25),   { -4,  -2,  -1,  +2,  -1,   0,   0,  +4,  +4,  +4,  +8, +12}},
    {between(24, 40),   {  0,  +1,  +2,  +3,  +3,  +4,  +1,  +5,  +5,  +8,  +9, +14}},
    {between(39, 50),   {  0,  +2,  +3,  +4,  +4,  +5,  +1,  +7,  +7,  +9, +10, +14}},
    {between(49, 60),   { +1,  +3,  +4,  +5,  +5,  +6,  +7,  +8,  +8, +10, +11, +15}},
    {between(59, 70),   { +2,  +4,  +5,  +6,  +6,  +7,  +7,  +9,  +9, +10, +13, +17}},
    {between(69, 80),   { +3,  +5,  +6,  +7,  +7,  +8,  +7, +10, +12, +11, +15, +18}},
    {between(79, 90),   { +4,  +6,  +7,  +8,  +8,  +9,  +9, +11, +13, +11, +17, +19}},
    {between(89, 100),  { +5,  +7,  +8,  +9,  +9, +10, +10, +12, +14, +12, +20, +20}},
    {between(99, 120),  { +6,  +8,  +9, +10, +10, +11, +11, +13, +15, +14, +22, +21}},
    {between(119, 130), { +7,  +9, +10, +11, +11, +12, +12, +14, +16, +16, +25, +22}},
    {between(129, 140), { +8, +10, +11, +12, +12, +13, +13, +15, +17, +17, +26, +24}},
    {between(139, 150), { +9, +11, +12, +13, +13, +14, +15, +16, +18, +20, +27, +26}},
}};

// On `advertising`: a small spend up to 5000, then only the exact amounts count.
inline constexpr std::array<Rung, 20> kAdvertisingRungs{{
    {between(0, 5001), +5},
    {exactly(10000), +10},
    {exactly(15000), +20},
    {exactly(20000), +25},
    {exactly(25000), +30},
    {exactly(30000), +35},
    {exactly(35000), +40},
    {exactly(40000), +45},
    {exactly(45000), +50},
    {exactly(50000), +55},
    {exactly(55000), +60},
    {exactly(60000), +65},
    {exactly(65000), +60},
    {exactly(70000), +15},
    {exactly(75000), +20},
    {exactly(80000), +25},
    {exactly(85000), +30},
    {exactly(90000), +35},
    {exactly(95000), +40},
    {exactly(100000), +50},
}};
// clang-format on

}  // namespace tv::ladder
