// The window's first place on a desktop, and the place kept between runs.
#include "state/WindowPlace.h"

#include "kit/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

struct FirstPlaceCase {
    const char* Desktop;
    TWindowPlace Usable, Expected;
};

// The largest whole multiple of 800 x 600 within 90 % of the usable area, centred on it.
const FirstPlaceCase FirstPlaces[] = {
    {"1280 x 1024", {0, 0, 1280, 1024}, {240, 212, 800, 600}},
    {"1920 x 1080 with a panel", {0, 32, 1920, 1048}, {560, 256, 800, 600}},
    {"2560 x 1440", {0, 0, 2560, 1440}, {480, 120, 1600, 1200}},
    {"3840 x 2160 with a panel", {0, 0, 3840, 2112}, {720, 156, 2400, 1800}},
    {"a small screen still gets 800 x 600", {0, 0, 800, 600}, {0, 0, 800, 600}},
};

TEST(WindowPlace, TheFirstWindowIsTheLargestWholeMultipleThatFitsComfortably) {
    for (const FirstPlaceCase& Case : FirstPlaces) {
        EXPECT_EQ(FirstWindowPlace(Case.Usable), Case.Expected) << Case.Desktop;
    }
}

TEST(WindowPlace, AKeptPlaceComesBackWhileItFitsTheDesktop) {
    GameFolder folder(GameFolder::NoGameData);
    const TWindowPlace desktop{0, 0, 1920, 1080};
    EXPECT_FALSE(LoadWindowPlace(desktop).has_value());
    ASSERT_TRUE(SaveWindowPlace({100, 80, 1000, 750}));
    EXPECT_EQ(folder.Read("data/window.dat"), "100 80 1000 750\n");
    EXPECT_EQ(LoadWindowPlace(desktop), (TWindowPlace{100, 80, 1000, 750}));
    // Left on a display that has gone: centred on this one. Too large for it, or torn: not kept.
    ASSERT_TRUE(SaveWindowPlace({3000, 80, 1000, 750}));
    EXPECT_EQ(LoadWindowPlace(desktop), (TWindowPlace{460, 165, 1000, 750}));
    ASSERT_TRUE(SaveWindowPlace({0, 0, 2400, 1800}));
    EXPECT_FALSE(LoadWindowPlace(desktop).has_value());
    folder.Write("data/window.dat", "100 80 1000");
    EXPECT_FALSE(LoadWindowPlace(desktop).has_value());
}

} // namespace
