#include "sales/printed_book_report.h"

namespace tv {

Screen showPrintedBookReport(Game&) { return Screen::Company; }

}  // namespace tv
