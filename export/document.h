// SPDX-License-Identifier: GPL-3.0-or-later
// A reading laid out as a document: the consultation at the top, every screen of the reading
// in its order, the pages of the book it cites at the end.
#pragma once

#include <string>
#include <vector>

#include "console/screen.h"
#include "export/book_pages.h"
#include "export/consultation.h"

namespace zorvan {

struct ReadingDocument {
  Consultation consultation;
  std::vector<Screen> screens;
  std::vector<BookPage> pages;
};

// One self-contained HTML page: text screens as text in their colours, graphics screens as PNG
// images inside the page with their text beside them; a screen a page when printed on A4.
std::string HtmlDocument(const ReadingDocument& document);

// The same as plain UTF-8 text, lines ended by LF and no other control byte; the figures and
// the characters of the graphics screens written with characters.
std::string TextDocument(const ReadingDocument& document);

// The lines of the consultation's heading, shared by both forms (UTF-8).
std::vector<std::string> HeadingLines(const Consultation& consultation);

}  // namespace zorvan
