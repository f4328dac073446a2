// A canvas of one colour holds only that colour until something is drawn
// into it: what it shows, what it gives to a copy and how it compares are
// those of a canvas with every pixel set.
#include <gtest/gtest.h>

#include "player/canvas.h"

namespace velmora::player {
namespace {

constexpr Rgb kRed{200, 0, 0}, kGreen{0, 200, 0}, kBlue{0, 0, 200}, kBlack{};

TEST(Canvas, OneColourAndDrawnPixelsCompareByWhatTheyShow)
{
    const Canvas plain(Size{4, 3}, kRed);
    Canvas drawn(Size{4, 3}, kBlue);
    drawn.setPixel(1, 1, kGreen);
    drawn.fill(0, 0, 4, 3, kRed);   // the whole canvas: one colour again
    EXPECT_EQ(plain, drawn);
    drawn.setPixel(2, 2, kGreen);
    EXPECT_NE(plain, drawn);
    EXPECT_EQ(drawn.pixel(2, 2), kGreen);
    EXPECT_EQ(drawn.pixel(1, 1), kRed);
    drawn.setPixel(2, 2, kRed);   // every pixel red again, each held
    EXPECT_EQ(plain, drawn);
    EXPECT_EQ(drawn, plain);
    EXPECT_NE(plain, Canvas(Size{3, 4}, kRed));
    EXPECT_EQ(plain.pixel(4, 0), kBlack);   // outside
}

TEST(Canvas, CopiesAndStretchesFromOneColourCanvases)
{
    const Canvas red(Size{2, 2}, kRed);
    const Canvas black(Size{2, 2}, kBlack);
    Canvas target(Size{4, 4}, kBlue);
    target.copyFrom(red, 1, 1, 0, 0, 2, 2, false);
    target.copyFrom(black, 0, 0, 0, 0, 2, 2, true);   // black left out
    EXPECT_EQ(target.pixel(0, 0), kBlue);
    EXPECT_EQ(target.pixel(1, 1), kRed);
    EXPECT_EQ(target.pixel(2, 2), kRed);
    EXPECT_EQ(target.pixel(3, 3), kBlue);
    // Source pixels outside the source read black.
    Canvas stretched(Size{4, 1}, kBlue);
    stretched.zoomFrom(red, 0, 0, 4, 1, 0, 0, 4, 1);
    EXPECT_EQ(stretched.pixel(1, 0), kRed);
    EXPECT_EQ(stretched.pixel(2, 0), kBlack);
}

} // namespace
} // namespace velmora::player
