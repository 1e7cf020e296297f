// SPDX-License-Identifier: GPL-3.0-or-later
// The window under Xvfb: a console error stays on its screen, in the locale's language, until
// the user has read it; every EGA pixel keeps one width at any window size; the window asks
// to be no smaller than 640x480 and carries the suite's icon.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/failure_screen.h"
#include "console/devices/window/frame_layout.h"
#include "console/render.h"
#include "tests/console/temp_dir.h"
#include "tests/window/x_display.h"
#include "tests/window/xwd_image.h"

namespace zorvan {
namespace {

using namespace std::chrono_literals;

class WindowPictureTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const char* tool : {"Xvfb", "xdotool", "xwd", "xprop"}) {
      if (!OnPath(tool)) {
        skip_reason_ =
            std::string(tool) + " is not installed (apt-get install xvfb xdotool x11-apps)";
        return;
      }
    }
    display_ = XDisplay::Start(&skip_reason_).release();
  }
  static void TearDownTestSuite() {
    delete display_;
    display_ = nullptr;
  }
  void SetUp() override {
    if (display_ == nullptr) GTEST_SKIP() << "no virtual display for the window: " << skip_reason_;
  }

  // The command in the window, silent, its standard error kept in err.txt.
  std::unique_ptr<ChildProcess> StartWindow(const std::string& binary, const std::string& program,
                                            const std::map<std::string, std::string>& locale) {
    std::map<std::string, std::string> environment = display_->Environment();
    environment["SDL_AUDIODRIVER"] = "dummy";
    for (const auto& [name, value] : locale) environment[name] = value;
    return std::make_unique<ChildProcess>(
        std::vector<std::string>{"sh", "-c", "exec \"$@\" 2>\"$0\"", (dir_.path() / "err.txt"),
                                 binary, "--console=window", "--mute",
                                 "--dir=" + dir_.path().string(), program},
        environment);
  }

  std::optional<RgbImage> Shot(unsigned long window) {
    const std::optional<std::string> dump = display_->Photograph(window);
    std::string error;
    return dump ? ReadXwd(*dump, &error) : std::nullopt;
  }

  std::string ErrorText() {
    std::ifstream file(dir_.path() / "err.txt");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  static inline XDisplay* display_ = nullptr;
  static inline std::string skip_reason_;
  TempDir dir_;
};

// The 640x350 colour indices of the frame in a window's picture, each read at the centre of the
// place it was scaled to; 255 where the colour is none of the EGA's.
std::vector<std::uint8_t> FrameOfShot(const RgbImage& shot) {
  const PixelRect place = FrameRect(shot.width, shot.height);
  std::vector<std::uint8_t> frame(kPixelWidth * kPixelHeight, 255);
  for (int y = 0; y < kPixelHeight; ++y) {
    const int sy = place.y + static_cast<int>((y + 0.5) * place.height / kPixelHeight);
    for (int x = 0; x < kPixelWidth; ++x) {
      const int sx = place.x + static_cast<int>((x + 0.5) * place.width / kPixelWidth);
      for (int index = 0; index < 16; ++index) {
        if (EgaColour(index) == shot.At(sx, sy)) frame[y * kPixelWidth + x] = index;
      }
    }
  }
  return frame;
}

TEST_F(WindowPictureTest, AConsoleErrorStaysOnTheWindowInTheLocalesLanguageUntilAKey) {
  struct Language {
    std::map<std::string, std::string> locale;
    const char* title;
    const char* prompt;
  };
  const Language languages[] = {
      {{{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", ""}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}},
       "Le Zorvan s'est arrêté sur une erreur",
       "Pressez une touche ou fermez la fenêtre pour quitter."},
      {{{"LANG", "C"}, {"LANGUAGE", ""}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}},
       "Zorvan has stopped on an error",
       "Press a key or close the window to quit."},
  };
  // The menu's ornaments cannot be read: the menu stops on a console error at its start.
  dir_.Write("HZ000.FNT", "not a memory image");
  for (const Language& language : languages) {
    auto child = StartWindow(ZORVAN_BINARY, "MELUSOR", language.locale);
    const std::optional<unsigned long> window = display_->FindWindow(child->pid(), 10s);
    ASSERT_TRUE(window) << "no window came up";
    std::string error;
    for (auto end = std::chrono::steady_clock::now() + 10s;
         error.empty() && std::chrono::steady_clock::now() < end;) {
      error = ErrorText();
      std::this_thread::sleep_for(50ms);
    }
    ASSERT_THAT(error, ::testing::StartsWith("zorvan: ")) << "nothing on the standard error";
    ASSERT_THAT(error, ::testing::HasSubstr("HZ000.FNT"));
    const std::string message = error.substr(8, error.find('\n') - 8);
    const std::vector<std::uint8_t> expected =
        RenderIndices(FailureScreen(language.title, message, language.prompt), RenderOptions{});
    bool shown = false;
    for (auto end = std::chrono::steady_clock::now() + 10s;
         !shown && std::chrono::steady_clock::now() < end;) {
      const std::optional<RgbImage> shot = Shot(*window);
      shown = shot && FrameOfShot(*shot) == expected;
      if (!shown) std::this_thread::sleep_for(100ms);
    }
    EXPECT_TRUE(shown) << language.title << ": the window never showed the error";
    // It waits for the user: still open a while later, closed by a key, with the error's status.
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(child->Running()) << "the window closed before the message was read";
    ASSERT_TRUE(display_->PressKeys(*window, {"space"}));
    EXPECT_EQ(child->Wait(10s), 2);
  }
}

// The places, in the window's pixels, where the columns of the stripes change from white to
// black or back along one row: where the brightness crosses one half, found between pixels.
std::vector<double> StripeEdges(const RgbImage& shot, const PixelRect& place) {
  const int row = place.y + static_cast<int>(175.5 * place.height / kPixelHeight);
  const int first = place.x + static_cast<int>(98.0 * place.width / kPixelWidth);
  const int last = place.x + static_cast<int>(542.0 * place.width / kPixelWidth);
  std::vector<double> edges;
  const auto bright = [&](int x) { return (shot.At(x, row) & 0xFF) / 255.0; };
  for (int x = first; x < last; ++x) {
    const double a = bright(x), b = bright(x + 1);
    if ((a >= 0.5) == (b >= 0.5)) continue;
    edges.push_back(x + 0.5 + (a - 0.5) / (a - b));
  }
  return edges;
}

TEST_F(WindowPictureTest, EveryEgaPixelKeepsOneWidthAtAnyWindowSize) {
  auto child = StartWindow(ZORVAN_PROBE, "STRIPES", {});
  const std::optional<unsigned long> window = display_->FindWindow(child->pid(), 10s);
  ASSERT_TRUE(window) << "no window came up";
  // Read before the resizing below, which writes hints of its own.
  const CommandOutput hints = RunCommand("DISPLAY=" + display_->name() + " xprop -id " +
                                         std::to_string(*window) + " WM_NORMAL_HINTS");
  EXPECT_THAT(hints.out, ::testing::HasSubstr("program specified minimum size: 640 by 480"));
  // The suite's icon, as the desktop's theme has it at 64 pixels.
  const CommandOutput icon = RunCommand("DISPLAY=" + display_->name() + " xprop -id " +
                                        std::to_string(*window) + " _NET_WM_ICON");
  EXPECT_THAT(icon.out, ::testing::HasSubstr("Icon (64 x 64)"));
  struct Size {
    int width;
    int height;
  };
  for (const Size size : {Size{960, 720}, Size{1920, 1080}}) {
    ASSERT_TRUE(display_->Resize(*window, size.width, size.height));
    const PixelRect place = FrameRect(size.width, size.height);
    const double pixel_width = static_cast<double>(place.width) / kPixelWidth;
    // 440 columns from x = 100, white and black in turn: 440 edges, the first at x = 100.
    std::vector<double> edges;
    for (auto end = std::chrono::steady_clock::now() + 10s;
         edges.size() != 440 && std::chrono::steady_clock::now() < end;) {
      const std::optional<RgbImage> shot = Shot(*window);
      if (shot && shot->width == size.width && shot->height == size.height) {
        edges = StripeEdges(*shot, place);
      }
      if (edges.size() != 440) std::this_thread::sleep_for(100ms);
    }
    ASSERT_EQ(edges.size(), 440u) << size.width << "x" << size.height;
    double widest = 0, narrowest = 1e9;
    for (std::size_t i = 1; i < edges.size(); ++i) {
      widest = std::max(widest, edges[i] - edges[i - 1]);
      narrowest = std::min(narrowest, edges[i] - edges[i - 1]);
    }
    // Nearest-neighbour scaling would make them one or two pixels (at 1.5), two or three (at
    // 2.25).
    EXPECT_NEAR(widest, pixel_width, 0.35) << size.width << "x" << size.height;
    EXPECT_NEAR(narrowest, pixel_width, 0.35) << size.width << "x" << size.height;
    EXPECT_NEAR(edges.front(), place.x + 100 * pixel_width, 0.5);
    EXPECT_NEAR(edges.back(), place.x + 539 * pixel_width, 0.5);
  }
  ASSERT_TRUE(display_->PressKeys(*window, {"space"}));
  EXPECT_EQ(child->Wait(10s), 0);
}

}  // namespace
}  // namespace zorvan
