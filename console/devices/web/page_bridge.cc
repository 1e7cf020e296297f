// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/web/page_bridge.h"

#include <emscripten.h>

#include <string>
#include <utility>

// The calls into the page's script, which keeps its state in Module.zorvanPage. Their bodies
// are JavaScript, kept as written.
// clang-format off

EM_JS(void, zorvan_page_draw, (const std::uint8_t* rgba, int typing),
      { Module.zorvanPage.draw(HEAPU8.subarray(rgba, rgba + 640 * 350 * 4), typing != 0); });

// The next input's text in UTF-8 bytes (without the closing zero), or -1 when none waits.
EM_JS(int, zorvan_page_input_size, (), {
  const input = Module.zorvanPage.peekInput();
  return input ? lengthBytesUTF8(input.text) : -1;
});

// Takes the next input: its text into size bytes at text (zero-closed), its modifiers.
EM_JS(int, zorvan_page_take_input, (char* text, int size, unsigned* modifiers), {
  const input = Module.zorvanPage.takeInput();
  if (!input) return 0;
  stringToUTF8(input.text, text, size);
  HEAPU32[modifiers >> 2] = input.modifiers || 0;
  return input.kind == 'text' ? 2 : 1;
});

// The async calls suspend the C++ caller until the script's promise settles, while the browser
// goes on running events; the plain EM_JS calls return without letting it run.
EM_ASYNC_JS(void, zorvan_page_wait, (double milliseconds),
            { await Module.zorvanPage.wait(milliseconds); });

EM_JS(double, zorvan_page_milliseconds, (), { return performance.now(); });

EM_JS(int, zorvan_page_option, (const char* name),
      { return Module.zorvanPage.option(UTF8ToString(name)) ? 1 : 0; });

EM_JS(void, zorvan_page_sound_append, (double freq_hz, double seconds),
      { Module.zorvanPage.sound.append(freq_hz, seconds); });

EM_JS(void, zorvan_page_sound_clear, (), { Module.zorvanPage.sound.clear(); });

EM_JS(int, zorvan_page_sound_playing, (), { return Module.zorvanPage.sound.playing() ? 1 : 0; });

// Returns 0 and leaves fault untouched when the script gives no text; otherwise writes at most
// size bytes there, closing zero included, and returns 1. The buffer must outlive the suspended
// call.
EM_ASYNC_JS(int, zorvan_page_keep_files, (char* fault, int size), {
  const text = await Module.zorvanPage.keepFiles();
  if (!text) return 0;
  stringToUTF8(text, fault, size);
  return 1;
});

// An array of strings crosses as one text with a newline between items, split again here, so an
// item must not hold a newline itself.
EM_JS(void, zorvan_page_screen_words, (const char* rows),
      { Module.zorvanPage.screenWords(UTF8ToString(rows).split('\n')); });

EM_JS(void, zorvan_page_program_started, (const char* name),
      { Module.zorvanPage.programStarted(UTF8ToString(name)); });

// Sets a property instead of calling the page, which sees the new value when it next reads it.
EM_JS(void, zorvan_page_awaiting_key, (int awaiting),
      { Module.zorvanPage.awaitingKey = awaiting != 0; });

EM_JS(int, zorvan_page_folder_may_hold, (const char* names),
      { return Module.zorvanPage.folderMayHold(UTF8ToString(names).split('\n')) ? 1 : 0; });

EM_ASYNC_JS(void, zorvan_page_wait_for_files, (), { await Module.zorvanPage.filesReady(); });

EM_JS(void, zorvan_page_suite_ended, (), { Module.zorvanPage.suiteEnded(); });

EM_JS(void, zorvan_page_console_error, (const char* message),
      { Module.zorvanPage.consoleError(UTF8ToString(message)); });
// clang-format on

namespace zorvan {

// rgba must point to 640 * 350 * 4 = 896000 readable bytes; the script gets a view of the
// program's memory, not a copy.
void PageDraw(const std::uint8_t* rgba, bool typing) { zorvan_page_draw(rgba, typing ? 1 : 0); }

// Measures the waiting input, then takes it. Both calls are synchronous, so no browser event runs
// between them. A size of 0 is still an input, with an empty text; only a negative size means that
// none waits.
std::optional<PageInput> PageTakeInput() {
  const int size = zorvan_page_input_size();
  if (size < 0) return std::nullopt;
  // Room for the whole text and its closing zero: a paste or a phone's word comes whole.
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  unsigned modifiers = 0;
  // The script answers 0 for nothing taken, 1 for a key press and 2 for typed text.
  const int kind = zorvan_page_take_input(text.data(), static_cast<int>(text.size()), &modifiers);
  if (kind == 0) return std::nullopt;
  // Drops the closing zero from the string's length: "é" is 2 bytes, read into a buffer of 3 and
  // cut back to 2.
  text.resize(std::char_traits<char>::length(text.c_str()));
  PageInput input;
  input.kind = kind == 2 ? PageInput::Kind::kText : PageInput::Kind::kKeyPress;
  input.text = std::move(text);
  input.modifiers = modifiers;
  return input;
}

// The page's state can change during this call, so input and sound must be asked for again after
// it.
void PageWait(double milliseconds) { zorvan_page_wait(milliseconds); }

double PageMilliseconds() { return zorvan_page_milliseconds(); }

// Asked of the page at each call and not remembered here, so a caller that asks again sees a
// changed switch.
bool PageWantsSteadyBlink() { return zorvan_page_option("steady-blink") != 0; }

bool PageWantsSilence() { return zorvan_page_option("silence") != 0; }

void PageSoundAppend(double freq_hz, double seconds) { zorvan_page_sound_append(freq_hz, seconds); }

void PageSoundClear() { zorvan_page_sound_clear(); }

bool PageSoundPlaying() { return zorvan_page_sound_playing() != 0; }

std::string PageKeepFiles() {
  char fault[256];
  // The buffer is read only after a nonzero answer, since nothing has filled it otherwise. A
  // longer message is cut to fit, at most 255 bytes and the closing zero.
  if (zorvan_page_keep_files(fault, sizeof fault) == 0) return {};
  return fault;
}

void PageScreenWords(const std::vector<std::string>& rows) {
  std::string joined;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The separator goes by position, not by whether joined is empty, so blank rows keep their
    // place: an empty row and then "A" give "\nA", which splits back into two rows.
    if (i > 0) joined += '\n';
    joined += rows[i];
  }
  zorvan_page_screen_words(joined.c_str());
}

void PageProgramStarted(const std::string& name) { zorvan_page_program_started(name.c_str()); }

void PageAwaitingKey(bool awaiting) { zorvan_page_awaiting_key(awaiting ? 1 : 0); }

bool PageFolderMayHold(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : "\n") + name;
  return zorvan_page_folder_may_hold(joined.c_str()) != 0;
}

// Suspends the program until the page's filesReady settles; WebDevice::Trace calls it before each
// program after the first.
void PageWaitForFiles() { zorvan_page_wait_for_files(); }

void PageSuiteEnded() { zorvan_page_suite_ended(); }

void PageConsoleError(const std::string& message) { zorvan_page_console_error(message.c_str()); }

}  // namespace zorvan
