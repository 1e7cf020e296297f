// SPDX-License-Identifier: GPL-3.0-or-later
// The last screen of a headless run's trace, read back into a Screen, to be rendered as the
// window should show it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "console/screen.h"

namespace zorvan {

struct TraceScreen {
  Screen screen;       // mode, cells and cursor; the plane of pixels is not in the trace
  std::string pixels;  // the digest of the graphics plane, in the graphics mode
};

// The last screen event of the trace at path; nothing, with *error saying why, if it has none
// or it cannot be read.
std::optional<TraceScreen> LastTraceScreen(const std::filesystem::path& path, std::string* error);

}  // namespace zorvan
