// A bad capsule must be told from its good counterpart without colour: in grey, the body
// around the lens has a different pattern of light and dark, not only a different shade.
#include <art/BonusArt.h>
#include <art/Canvas.h>
#include <cairo.h>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

using namespace datagen;

namespace {

constexpr double CapsuleWidth = 46, CapsuleHeight = 44;

// Luminance (0 ... 255) of the capsule's body: the opaque pixels outside the lens and its ring.
std::vector<double> BodyLuminance(int kind) {
    Canvas canvas(CapsuleWidth, CapsuleHeight);
    DrawBonus(canvas.Cr(), CapsuleWidth, CapsuleHeight, kind);
    cairo_surface_t* s = canvas.Surface();
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const double lensRadius = (CapsuleHeight * 0.33 + 2) * PixelsPerLayoutPixel;
    std::vector<double> body;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
        for (int x = 0; x < w; ++x) {
            if (std::hypot(x + 0.5 - w / 2.0, y + 0.5 - h / 2.0) < lensRadius)
                continue;
            const std::uint32_t p = row[x];
            if (p >> 24 != 0xff)
                continue;
            body.push_back(0.299 * (p >> 16 & 0xff) + 0.587 * (p >> 8 & 0xff) + 0.114 * (p & 0xff));
        }
    }
    return body;
}

// How far two grey pictures differ once their overall brightness is set aside: the root mean
// square of their difference less its mean.
double ShapeDifference(const std::vector<double>& a, const std::vector<double>& b) {
    double mean = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        mean += a[i] - b[i];
    mean /= static_cast<double>(a.size());
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        sum += (a[i] - b[i] - mean) * (a[i] - b[i] - mean);
    return std::sqrt(sum / static_cast<double>(a.size()));
}

struct Pair {
    int bad, good;
};

// Each bad bonus beside the good one it mirrors: life lost / extra life, less / more time,
// small / wide paddle, slow / fast balls.
constexpr Pair Pairs[] = {{3, 1}, {4, 2}, {9, 6}, {10, 7}};

} // namespace

TEST(CapsuleSign, EveryBadCapsuleIsTheOneMarkedBad) {
    for (int kind = 1; kind <= 12; ++kind) {
        bool paired = false;
        for (const Pair& pair : Pairs)
            paired = paired || pair.bad == kind;
        EXPECT_EQ(BonusIsGood(kind), !paired) << "kind " << kind;
    }
}

TEST(CapsuleSign, BadCapsulesDifferFromTheirGoodCounterpartsInGrey) {
    for (const Pair& pair : Pairs) {
        const std::vector<double> bad = BodyLuminance(pair.bad);
        const std::vector<double> good = BodyLuminance(pair.good);
        ASSERT_EQ(bad.size(), good.size()) << "kinds " << pair.bad << " and " << pair.good;
        ASSERT_FALSE(bad.empty());
        EXPECT_GT(ShapeDifference(bad, good), 20.0) << "kinds " << pair.bad << " and " << pair.good;
    }
}
