// The files the game reads from its folder, and where each picture lies in its texture pack: the
// game opens these names and tools/datagen writes them. A name is relative to the game's folder,
// its folders separated by "\\" as the game opens it (the game finds a file whatever the case of
// its name, "/" and "\\" alike); the data tool writes it with "/".
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace asset {

// Texture packs.
inline constexpr const char* BackgroundPack = "data\\Background.dat";
inline constexpr const char* CursorPack = "data\\Cursor.dat";
inline constexpr const char* MainMenuPack = "data\\MainMenu.dat";
inline constexpr const char* FormsPack = "data\\Forms.dat";
inline constexpr const char* BlocksStaticPack = "data\\BlocksStatic.dat";
inline constexpr const char* BlockAnimPack = "data\\BlockAnim.dat";
inline constexpr const char* WallesPack = "data\\Walles.dat";
inline constexpr const char* ExploPack = "data\\Explo.dat";
inline constexpr const char* BitaPack = "data\\Bita.dat";
inline constexpr const char* EnemiesPack = "data\\Enemies.dat";
inline constexpr const char* BonusesPack = "data\\Bonuses.dat";
inline constexpr const char* GameBackPack = "data\\GameBack.dat";
inline constexpr const char* InterfacePack = "data\\Interface.dat";

// Pictures of their own.
inline constexpr const char* LoadingPicture = "data\\loading.jpg";
inline constexpr const char* CursorPicture = "data\\cursor.png";
inline constexpr const char* BallPicture = "data\\Bubble.png";
inline constexpr const char* ArmouredBallPicture = "data\\BubbleArmored.png";
inline constexpr const char* ParticlePicture = "data\\particle_clot.dds";
inline constexpr const char* PausePicture = "data\\Pause.png";
inline constexpr const char* GameOverPicture = "data\\GameOver.png";
inline constexpr const char* SplashPicture = "data\\splash.png";
inline constexpr std::array<const char*, 6> HelpPages{"data\\Over1.png", "data\\Over2.png",
                                                      "data\\Over3.png", "data\\Over4.png",
                                                      "data\\Over5.png", "data\\Over6.png"};

// Fonts, the one square mesh of every flat picture, and the levels.
inline constexpr const char* MenuFont = "data\\_fontw\\a_RubricaCN.wid";
inline constexpr const char* HudFont = "data\\_fontg\\Fontocide.wid";
inline constexpr const char* SpriteMesh = "data\\sprite.x";
inline constexpr const char* LevelsFile = "data\\Levels.dat";

// Music and sound effects.
inline constexpr const char* MenuMusic = "sound\\musmenu.wav";
inline constexpr const char* GameMusic = "sound\\musgame.wav";
inline constexpr const char* MenuMoveSound = "sound\\mainmenuchg.wav";
inline constexpr const char* ButtonClickSound = "sound\\btn_clk.wav";
inline constexpr const char* PaddleExplosionSound = "sound\\bita_explo.wav";
inline constexpr const char* BonusCaughtSound = "sound\\Bonus1.wav";
inline constexpr const char* BrickHitSound = "sound\\Block1.wav";
inline constexpr const char* WallHitSound = "sound\\Block10.wav";
inline constexpr const char* EnemyBoingSound = "sound\\Enemy1.wav";
inline constexpr const char* EnemySquelchSound = "sound\\Enemy2.wav";
inline constexpr const char* EnemyZapSound = "sound\\Enemy3.wav";
inline constexpr const char* EnemyHurtSound = "sound\\EnemyHit.wav";

// The desktop shortcut to the publisher's site, opened when the game ends.
inline constexpr const char* PlayShortcut = "play.url";

// The folders of a name and its file's own name: "sound" and "musmenu.wav" of
// "sound\\musmenu.wav".
constexpr std::string_view FolderOf(std::string_view name) {
    const std::size_t slash = name.rfind('\\');
    return slash == std::string_view::npos ? std::string_view() : name.substr(0, slash);
}
constexpr std::string_view FileNameOf(std::string_view name) {
    return name.substr(name.rfind('\\') + 1);
}

// The name as a path below the game's folder, folders separated by "/".
inline std::string DiskPath(std::string_view name) {
    std::string path(name);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Where the pictures lie in their packs. A button is two pictures: resting at its index and lit
// (under the pointer or selected) at the next.
constexpr int LitIndex(int button) {
    return button + 1;
}

namespace background {
inline constexpr int Orb = 0;
inline constexpr int Streaks = 1;
inline constexpr int Sparks = 2;
inline constexpr int Backdrop = 3;
} // namespace background

namespace cursor {
inline constexpr int FrameCount = 10; // the pointer's animation: frames 0 ... 9
} // namespace cursor

namespace mainmenu {
inline constexpr int NewGameButton = 0;
inline constexpr int OptionsButton = 2;
inline constexpr int HighScoresButton = 4;
inline constexpr int HelpButton = 6;
inline constexpr int MoreGamesButton = 8;
inline constexpr int ExitButton = 10;
inline constexpr int TellAFriendButton = 12;
inline constexpr int SubscribeButton = 14;
} // namespace mainmenu

namespace forms {
inline constexpr int OptionsPanel = 0;
inline constexpr int HelpPanel = 1;
inline constexpr int ScorePanel = 2;
inline constexpr int DialogPanel = 3;
inline constexpr int YesButton = 4;
inline constexpr int NoButton = 6;
inline constexpr int WindowedButton = 8;
inline constexpr int FullScreenButton = 10;
inline constexpr int OnButton = 12;
inline constexpr int OffButton = 14;
inline constexpr int PreviousButton = 16;
inline constexpr int NextButton = 18;
inline constexpr int ClearTableButton = 20;
inline constexpr int WorldScoresButton = 22;
inline constexpr int OptionsTitle = 39;
inline constexpr int HighScoresTitle = 40;
inline constexpr int HelpTitle = 41;
// The highlights of the options' rows: display, music, sound, country, boss key, and the
// country and boss-key rows once more.
inline constexpr std::array<int, 7> OptionsRowMarks{43, 44, 45, 46, 47, 52, 53};
inline constexpr int OkButton = 48;
inline constexpr int CancelButton = 50;
inline constexpr int NameEntryPanel = 54;
} // namespace forms

} // namespace asset
