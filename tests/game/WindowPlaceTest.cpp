// The window's first place on a desktop, the place kept between runs and where it comes back.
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

// What an X11 window manager does with a new window made at a place: its frame's top-left
// corner goes there, and the client area lies inside the frame.
TWindowPlace ClientAreaOfWindowMadeAt(const TWindowPlace& place,
                                      const platform::FrameExtents& frame) {
    return {place.Left + frame.left, place.Top + frame.top, place.Width, place.Height};
}

struct FrameCase {
    const char* WindowManager;
    platform::FrameExtents Frame;
};

const FrameCase Frames[] = {
    {"openbox: a title bar and a thin border", {1, 21, 1, 5}},
    {"a thick frame", {4, 30, 4, 4}},
    {"no decorations", {0, 0, 0, 0}},
};

TEST(WindowPlace, AWindowComesBackExactlyWhereItWasLeftRunAfterRun) {
    for (const FrameCase& Case : Frames) {
        const TWindowPlace left{300, 200, 1100, 700};
        TWindowPlace client = left;
        for (int run = 1; run <= 3; ++run) {
            client = ClientAreaOfWindowMadeAt(PlaceToKeep(client, Case.Frame), Case.Frame);
            EXPECT_EQ(client, left) << Case.WindowManager << ", run " << run;
        }
    }
}

struct DisplayCase {
    const char* Where;
    TWindowPlace Kept;
    std::optional<TWindowPlace> Expected;
};

// Two displays side by side: 1920 x 1080 with a panel at the top, then 1280 x 1024.
const std::vector<TWindowPlace> TwoDisplays{{0, 32, 1920, 1048}, {1920, 0, 1280, 1024}};
const DisplayCase Displays[] = {
    {"on the first display", {100, 80, 1000, 750}, TWindowPlace{100, 80, 1000, 750}},
    {"on the second display", {2000, 100, 1000, 750}, TWindowPlace{2000, 100, 1000, 750}},
    {"in the very corner", {920, 330, 1000, 750}, TWindowPlace{920, 330, 1000, 750}},
    {"partly under the panel", {100, 10, 1000, 750}, TWindowPlace{100, 32, 1000, 750}},
    {"partly below the first display", {100, 900, 1000, 750}, TWindowPlace{100, 330, 1000, 750}},
    {"mostly beyond the second display's right edge",
     {3000, 100, 1000, 750},
     TWindowPlace{2200, 100, 1000, 750}},
    {"across both, mostly on the second",
     {1800, 100, 1000, 750},
     TWindowPlace{1920, 100, 1000, 750}},
    {"off every display", {5000, 3000, 1000, 750}, TWindowPlace{460, 181, 1000, 750}},
    {"left of every display", {-1200, 100, 1000, 750}, TWindowPlace{460, 181, 1000, 750}},
    {"too large for the display it is on", {1920, 0, 1300, 900}, std::nullopt},
};

TEST(WindowPlace, AKeptPlaceComesBackOnADisplay) {
    for (const DisplayCase& Case : Displays) {
        EXPECT_EQ(OnADisplay(Case.Kept, TwoDisplays), Case.Expected) << Case.Where;
    }
}

TEST(WindowPlace, AKeptPlaceComesBackWhileItFitsTheDesktop) {
    GameFolder folder(GameFolder::NoGameData);
    const std::vector<TWindowPlace> desktop{{0, 0, 1920, 1080}};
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
