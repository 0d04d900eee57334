#pragma once
// The new-book form's rows as the game record knows them: the cursor row (formRow) runs from
// the title row to the print row, and formRowColours holds the colour of each of those rows.
// The form, its cost step and the record's resets all take them from here.

#include <cstddef>

#include "console/colour.h"

namespace tv::form {

inline constexpr int kTitleRow = 3;   // the book's title, and the first row of the cursor
inline constexpr int kPagesRow = 4;   // the first value row, where a typed title leads
inline constexpr int kPrintRow = 11;  // "Painata kirja!!!", the last row of the cursor
inline constexpr std::size_t kRowCount = kPrintRow - kTitleRow + 1;

// The colours of the cursor's rows, kept as colour numbers in formRowColours: the cursor's
// row, the other rows up to the last value row, and the print row.
inline constexpr Colour kCursorColour = Colour::Red;
inline constexpr Colour kValueRowColour = Colour::LightGrey;
inline constexpr Colour kPrintRowColour = Colour::LightGreen;

// The cell of formRowColours that holds the colour of `row` (a row of the cursor).
constexpr std::size_t colourCell(int row) { return static_cast<std::size_t>(row - kTitleRow); }

}  // namespace tv::form
