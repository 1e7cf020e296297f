// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/random.h"
#include "tests/console/fake_device.h"

namespace zorvan {
namespace {

// Reads a fake device's clock back through Console, then follows the generator's 24-bit state
// through draws and reseeding, on RandomSource alone and through Console.
TEST(ClockTest, DateAndTimeTextsAndTheTimerToTheTick) {
  FakeDevice device;
  Console console(device, {});
  device.clock = {2024, 3, 7, 13 * 3600 + 5 * 60 + 9.99};
  EXPECT_EQ(console.DateText(), "03-07-2024");
  EXPECT_EQ(console.TimeText(), "13:05:09");
  float timer = console.TimerSeconds();
  // The timer falls back to the last whole tick, by less than 1/18.2 s: 47109.99 s is 857401.8
  // ticks, so tick 857401, about 47109.945 s.
  EXPECT_LE(timer, 47109.99f);
  EXPECT_GT(timer, 47109.99f - 1 / 18.2f);
  device.clock.seconds = 10 / 18.2;  // exactly ten ticks
  EXPECT_FLOAT_EQ(console.TimerSeconds(), static_cast<float>(10 / 18.2));
  device.clock = {2000, 12, 31, 0};
  EXPECT_EQ(console.TimeText(), "00:00:00");
  EXPECT_EQ(console.DateText(), "12-31-2000");
}

TEST(RandomTest, TheSequenceFromItsStartAndAfterReseeding) {
  RandomSource random;
  EXPECT_EQ(random.state(), 327680u);
  std::uint32_t x = 327680;
  for (int i = 0; i < 5; ++i) {
    // The ull factors keep the product in 64 bits. The first step takes 327680 to 11837123, a draw
    // of about 0.7055.
    x = static_cast<std::uint32_t>((x * 16598013ull + 12820163ull) % (1u << 24));
    float r = random.Next();
    EXPECT_EQ(r, static_cast<float>(x) / (1 << 24));
    EXPECT_GE(r, 0.0f);
    EXPECT_LT(r, 1.0f);
  }
  // 1.0 is 0x3FF0000000000000: m = 0x3FF00000, m ^ (m >> 16) = 0x3FF03FF0, low 16 bits 0x3FF0.
  const std::uint32_t low = random.state() & 0xFF;
  random.Seed(1.0);
  // Seeding replaces bits 8 to 23 only; the low byte carries over from earlier draws, so the seed
  // alone does not fix the sequence.
  EXPECT_EQ(random.state(), (0x3FF0u << 8) | low);
  // Seeding twice with the same value from the same low byte gives the same sequence.
  RandomSource a, b;
  a.Seed(47109.5);
  b.Seed(47109.5);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(a.Next(), b.Next());
}

TEST(RandomTest, RandomNumberIgnoresItsArgument) {
  FakeDevice device;
  Console one(device, {}), two(device, {});
  one.SeedRandom(12.5);
  two.SeedRandom(12.5);
  EXPECT_EQ(one.RandomNumber(3), two.RandomNumber(59));
}

}  // namespace
}  // namespace zorvan
