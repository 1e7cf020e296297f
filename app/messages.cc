// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/messages.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace zorvan {
namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The language the environment asks the messages in, as gettext reads it.
std::string AskedLanguage() {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::string value = Environment(name);
    if (!value.empty()) return value;
  }
  return "";
}

bool IsPlainLocale(const char* name) {
  return name == nullptr || std::string_view(name) == "C" || std::string_view(name) == "POSIX";
}

// The folder of catalogues: beside the binary's prefix when installed (a package, a DESTDIR,
// a prefix of one's own), else the build tree's, else the one the build was configured for.
std::string CatalogueFolder() {
  std::error_code error;
  const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::filesystem::path catalogue =
      std::filesystem::path("fr") / "LC_MESSAGES" / (std::string(kTextDomain) + ".mo");
  if (!error) {
    const std::filesystem::path here = binary.parent_path();
    for (const std::filesystem::path& folder :
         {here / ZORVAN_LOCALE_FROM_BINARY, here / ".." / "locale"}) {
      if (std::filesystem::is_regular_file(folder / catalogue, error)) {
        return folder.lexically_normal().string();
      }
    }
  }
  return ZORVAN_LOCALEDIR;
}

}  // namespace

void SetUpMessages() {
  const char* locale = std::setlocale(LC_MESSAGES, "");
  // A locale that is asked for but not installed on this system (common over SSH and in
  // containers), or LANGUAGE under the plain C locale: the messages follow the language all
  // the same. Under C.UTF-8 gettext reads LANGUAGE, which names the language alone.
  const std::string asked = AskedLanguage();
  if (IsPlainLocale(locale) && !asked.empty() && asked != "C" && asked != "POSIX" &&
      std::setlocale(LC_MESSAGES, "C.UTF-8") != nullptr) {
    const std::string language = asked.substr(0, asked.find_first_of(".@"));
    setenv("LANGUAGE", language.c_str(), 1);
  }
  bindtextdomain(kTextDomain, CatalogueFolder().c_str());
  bind_textdomain_codeset(kTextDomain, "UTF-8");
  // The system's own words (strerror's) in UTF-8 like ours: with the character set of the C
  // locale they would come with a "?" for every accented letter.
  bind_textdomain_codeset("libc", "UTF-8");
}

const char* Tr(const char* english) { return dgettext(kTextDomain, english); }

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string text;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const std::size_t close = pattern.find('}', i);
    if (pattern[i] == '{' && close != std::string_view::npos && close == i + 2 &&
        pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      const std::size_t index = static_cast<std::size_t>(pattern[i + 1] - '1');
      if (index < values.size()) {
        text += values.begin()[index];
        i = close;
        continue;
      }
    }
    text += pattern[i];
  }
  return text;
}

std::string TrFill(const char* english, std::initializer_list<std::string_view> values) {
  return Fill(Tr(english), values);
}

}  // namespace zorvan
