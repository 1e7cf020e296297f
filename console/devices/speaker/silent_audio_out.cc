// SPDX-License-Identifier: GPL-3.0-or-later
// The speaker's audio where the suite is built without SDL2: no device opens, so the music is
// silent and keeps its time.
#include "console/console_error.h"
#include "console/devices/speaker/audio_out.h"

namespace zorvan {

std::unique_ptr<AudioOut> AudioOut::Open(std::string* error) {
  *error = MessageInLanguage(ConsoleErrorCode::kNoSoundWithoutSdl, {});
  return nullptr;
}

}  // namespace zorvan
