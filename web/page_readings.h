// SPDX-License-Identifier: GPL-3.0-or-later
// The readings the page takes away and hands on: the sheet of the last consultation or of a
// journal entry (the same document as `zorvan --export`), the list of the journal's entries,
// the share link of a consultation, and the reading the page's address hands over.
#pragma once

#include <optional>

#include "web/share_link.h"

namespace zorvan {

// The reading in the page's address, when there is one; a fragment that holds none is said on
// the page (in French), and the page starts as ever.
std::optional<SharedReading> SharedReadingOfPage();

}  // namespace zorvan
