// SPDX-License-Identifier: GPL-3.0-or-later
// The journal as a book: `zorvan --export --entry=all` on a journal of 1,000 entries, against
// the floor of the same command writing one sheet (the start of the program, the data set, one
// reading); and the book opened by headless Chromium (the page loaded, laid out and its first
// screen painted into a screenshot), against the same for the one sheet. The medians of several
// runs, in seconds, and their ratios.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/road/bench_support.h"
#include "journal/journal_line.h"

namespace zorvan {
namespace {

constexpr int kEntries = 1000;
constexpr int kRuns = 5;

void MakeJournal(const std::filesystem::path& path, int entries) {
  std::string bytes;
  const char* kCodes[] = {"I10O01", "IO1I0O", "101010", "OOOOOO", "IIIIII", "10I010"};
  for (int i = 0; i < entries; ++i) {
    JournalEntry entry;
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, " Le %02d-%02d-%02d, 9 heures 5'", i % 28 + 1,
                  i / 28 % 12 + 1, i / 336 % 100);
    entry.stamp = stamp;
    entry.question = "Que dois-je attendre de la consultation " + std::to_string(i) + " ?";
    entry.line_codes = kCodes[i % 6];
    entry.casting_option = i % 4;
    entry.record = RecordWithEveryLine(entry.line_codes);
    bytes += EntryLine(entry) + "\r\n";
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

double MedianSeconds(const std::vector<std::string>& argv) {
  std::vector<double> seconds;
  for (int run = 0; run < kRuns; ++run) {
    const bench::Finished finished = bench::RunToEnd(argv, {});
    if (finished.status != 0) {
      std::fprintf(stderr, "failed (%d):", finished.status);
      for (const std::string& arg : argv) std::fprintf(stderr, " %s", arg.c_str());
      std::fprintf(stderr, "\n");
      std::exit(1);
    }
    seconds.push_back(finished.seconds);
  }
  return bench::Median(seconds);
}

std::vector<std::string> Chromium(const std::filesystem::path& page,
                                  const std::filesystem::path& profile) {
  std::vector<std::string> argv = {"/usr/bin/chromium",
                                   "--headless",
                                   "--disable-gpu",
                                   "--no-first-run",
                                   "--user-data-dir=" + profile.string(),
                                   "--dump-dom"};
  if (geteuid() == 0) argv.push_back("--no-sandbox");
  argv.push_back("file://" + page.string());
  return argv;
}

}  // namespace
}  // namespace zorvan

int main() {
  using namespace zorvan;
  const bench::ScratchDir folder;
  const std::filesystem::path& dir = folder.path();
  MakeJournal(dir / "carnet.dat", kEntries);
  const std::string dir_option = "--dir=" + dir.string();
  const double one = MedianSeconds(
      {ZORVAN_BINARY, dir_option, "--export=" + (dir / "one.html").string(), "--entry=-1"});
  const double book = MedianSeconds(
      {ZORVAN_BINARY, dir_option, "--export=" + (dir / "book.html").string(), "--entry=all"});
  const double text = MedianSeconds(
      {ZORVAN_BINARY, dir_option, "--export=" + (dir / "book.txt").string(), "--entry=all"});
  std::printf(
      "writing the book of %d entries: html %.3f s, text %.3f s; one sheet (floor) %.3f s"
      "; ratio %.1f\n",
      kEntries, book, text, one, book / one);
  std::printf("  book.html %.1f MB\n",
              static_cast<double>(std::filesystem::file_size(dir / "book.html")) / 1e6);
  if (!bench::OnPath("chromium")) {
    std::printf("opening in Chromium: not measured (chromium is not installed)\n");
    return 0;
  }
  const double open_one = MedianSeconds(Chromium(dir / "one.html", dir / "profile-one"));
  const double open_book = MedianSeconds(Chromium(dir / "book.html", dir / "profile-book"));
  std::printf(
      "opening in headless Chromium: the book %.3f s; one sheet (floor) %.3f s; ratio %.1f"
      "\n",
      open_book, open_one, open_book / open_one);
  return 0;
}
