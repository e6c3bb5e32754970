#include "ScoreScript.h"
#include "gameplay/Game.h"
#include "kit/ScratchFolder.h"
#include "menus/ScoreRoutes.h"
#include "platform/KeyCodes.h"
#include "records/RecordInputMenu.h"
#include "records/ScoreTable.h"
#include "session/HeadlessGame.h"
#include "state/ScreenState.h"
#include "state/StoredFiles.h"

#include <gtest/gtest.h>

namespace {

std::string NameAt(const std::string& records, int rank) {
    const std::string entry = records.substr(static_cast<std::size_t>(rank - 1) * 16, 16);
    return entry.substr(1, static_cast<std::uint8_t>(entry[0]));
}

// Shift types capitals, an eleventh letter is dropped, Backspace takes the last one back;
// digits and the space bar type nothing. OK keeps the record at its place and the country
// for the options too, so closing the options later does not bring the old one back.
TEST(NameEntry, TypedRecordIsSavedAtItsPlaceWithItsCountry) {
    GameFolder folder;
    std::vector<TStep> steps{Check([] {
                                 Game.SetScore(9500);
                                 ASSERT_TRUE(OpenNameEntry());
                                 EXPECT_EQ(NewRecordRank, 2);
                                 EXPECT_EQ(Screen.AppState, StateNameTyping);
                             }),
                             Hold(key::LeftShift), Tap(key::A), Release(key::LeftShift)};
    for (int letter : {key::B, key::C, key::D, key::E, key::F, key::G, key::H, key::I, key::J,
                       key::K, key::Digit1, key::Space}) {
        steps.push_back(Tap(letter));
    }
    for (TStep step : {Check([] { EXPECT_EQ(RecordInputMenu.Name.Text(), "Abcdefghij"); }),
                       Tap(key::Backspace), Check([] {
                           EXPECT_EQ(RecordInputMenu.Name.Text(), "Abcdefghi");
                           EXPECT_TRUE(Printed("Your score is 9500"));
                       }),
                       // Shift pressed in the same frame as the letter still types a capital.
                       Tap(key::Enter), TapTogether(key::LeftShift, key::N),
                       Check([] { EXPECT_EQ(RecordInputMenu.Country.Text(), "N"); }),
                       Tap(key::Backspace), Tap(key::F), Tap(key::R), Check([] {
                           EXPECT_EQ(Screen.AppState, StateCountryTyping);
                           EXPECT_EQ(RecordInputMenu.Country.Text(), "fr");
                       }),
                       Tap(key::Enter), Check([] {
                           EXPECT_EQ(Screen.AppState, StateNameEntry);
                           EXPECT_EQ(RecordInputMenu.Selected, 3);
                       }),
                       Tap(key::Enter), Check([] {
                           EXPECT_EQ(Screen.AppState, StateSendScore);
                           EXPECT_EQ(Records[1].Score, 9500);
                           EXPECT_EQ(Records[2].Score, 9000);
                           EXPECT_EQ(Settings.Country.Text(), "fr");
                           EXPECT_EQ(EditedSettings.Country.Text(), "fr");
                       }),
                       // No on the send question, back to the menu, and No on "Exit The Game?",
                       // which closes and saves the options' copy.
                       Tap(key::Escape), Tap(key::Escape), Tap(key::Escape), Tap(key::Right),
                       Tap(key::Enter), Check([] {
                           EXPECT_EQ(Screen.AppState, StateMainMenu);
                           EXPECT_EQ(Settings.Country.Text(), "fr");
                       })}) {
        steps.push_back(step);
    }
    PlayScript(steps);
    const std::string records = folder.Read("data/records.dat");
    EXPECT_EQ(NameAt(records, 2), "Abcdefghi");
    EXPECT_EQ(NameAt(records, 3), "Anonymous1");
    EXPECT_EQ(folder.Read("data/settings.dat").substr(3, 3), "\x02"
                                                             "fr");
}

// Escape and Enter on OK in the same frame: only the first answer acts.
TEST(NameEntry, TakesOneAnswerAFrame) {
    GameFolder folder;
    PlayScript({Check([] {
                    Game.SetScore(9500);
                    ASSERT_TRUE(OpenNameEntry());
                    RecordInputMenu.Selected = 3;
                    Screen.AppState = StateNameEntry;
                }),
                TapTogether(key::Escape, key::Enter), Frames(2), Check([] {
                    EXPECT_EQ(Screen.AppState, StateMainMenu);
                    EXPECT_EQ(Records[1].Score, 9000) << "nothing was saved";
                    EXPECT_EQ(Game.GetScore(), 0);
                })});
}

TEST(NameEntry, AScoreThatBeatsNoEntryOpensNothing) {
    GameFolder folder;
    PlayScript({Check([] {
        Game.SetScore(1000);
        EXPECT_FALSE(OpenNameEntry());
        EXPECT_EQ(Screen.AppState, StateMainMenu);
    })});
}

} // namespace
