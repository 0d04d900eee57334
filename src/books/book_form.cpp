#include "books/book_form.h"

namespace tv {

Screen showBookForm(Game&) { return Screen::Company; }

}  // namespace tv
