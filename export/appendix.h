// SPDX-License-Identifier: GPL-3.0-or-later
// The reading's screens as an appendix to its sheet, when asked for: every screen in its order,
// each graphics screen once, and the pages of the book they cite.
#pragma once

#include <string>
#include <vector>

#include "console/screen.h"
#include "export/book_pages.h"

namespace zorvan {

// Text screens as text in their colours, graphics screens as PNG images inside the page, with
// their text as the image's alternative and their characters beside them; a screen a page when
// printed. Ids start with id.
std::string AppendixHtml(const std::vector<Screen>& screens, const std::vector<BookPage>& pages,
                         const std::string& id);
// The appendix's style rules.
std::string AppendixStyle();

// The same in plain UTF-8: LF line ends, no other control byte; the figures and characters of
// the graphics screens written with characters.
std::string AppendixText(const std::vector<Screen>& screens, const std::vector<BookPage>& pages);

}  // namespace zorvan
