// SPDX-License-Identifier: GPL-3.0-or-later
// A reading handed on in the page's address: its program, its hand-over record and its
// question in the fragment (#programme=LUMERA1&tirage=...&question=...), percent-encoded, so
// that nothing of it is ever sent to a server.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "console/lines.h"

namespace zorvan {

struct SharedReading {
  std::string program;  // LUMERA1 (a cast) or LUMERA2 (a construction)
  HandoverRecord record;
  std::string question;  // UTF-8; empty for a construction
};

// The fragment, without its '#'.
std::string ShareFragment(const SharedReading& reading);

// Why a fragment is no shared reading, in French, for the page to say.
struct ShareRefusal {
  std::string reason;
};

// The reading a fragment (without its '#') holds, or why it holds none: any other name, a name
// twice, a bad escape, text that is not UTF-8, a program that is no reading, a record that is
// not one the suite makes (six line codes, its digits those of its codes, its counts whole and
// within their bounds), a question the casting would not take.
std::variant<SharedReading, ShareRefusal> ReadShareFragment(std::string_view fragment);

}  // namespace zorvan
