// The one game object: the play field with the player's counters, and what the rules of play
// add to it: the play screen's own pictures, the three banners and the phase of the level.
#pragma once

#include "display/MeshSprite.h"
#include "gameplay/Banner.h"
#include "objects/OneBased.h"
#include "objects/PlayField.h"

#include <cstdint>

// What a play frame tells the scene, which decides the screen that follows.
enum class TPlayOutcome : std::uint8_t {
    Playing,
    NextLevel, // the level is done and another follows
    Retry,     // the time ran out: the same level again, the life already taken
    GameEnded, // the game-over picture has stood its three seconds
};

class TGame : public TPlayField {
  public:
    static constexpr long double GameOverSeconds = 3.0L;
    static long double TimeLimit(int Level); // the level clock's seconds at the level's start

    void LoadResources();   // once, at the first new game
    void ReloadResources(); // after every later engine start; the game goes on as it was
    void ResetGame();       // score 0, three lives, before level 1
    // Every new game starts from the same play field, whatever the game before left in it (the
    // paddle's explosions, the creatures' timers, a ball's effect): as LoadResources made it,
    // with the engine objects kept. Its random draws are the new game's.
    void NewGame();
    void ClearLevel(); // the bricks go, the game music stops

    void StartLevel(); // the next level: its bricks, the paddle and ball 1, its clock, its banner
    void BuildBlocks();
    void ResetPaddle(); // the paddle at its entry point, ball 1 on it

    // One frame of play. MouseClick is the frame's click (1 left, 2 right, 0 none).
    TPlayOutcome Update(std::uint8_t MouseClick);

    void ShowPlayfield() const; // every live thing of the play screen
    void HidePlayfield() const; // all of it, live or not

    TMeshSprite Backdrop;
    TOneBased<int, 3> BackTex;
    std::uint8_t BackdropLook = 1; // 1 ... 3: which of BackTex the level shows
    TOneBased<int, 3> PanelTex;
    TMeshSprite PauseSprite;
    TMeshSprite TopBar;
    std::uint8_t Theme = 1; // 1 ... 3: the top bar, the walls and the fixed bricks
    bool ResourcesLoaded = false;

    TBanner Intro, TimeOver, Complete;
    bool IntroActive = false, TimeOverActive = false, CompleteActive = false;
    bool PaddleEntering = false;
    long double GameOverDelay = 0;
    bool GameOverDecodedAhead = false; // asked for once a game, when the game can end

  private:
    void MakePauseSprite();
    void MakeBackdrop();
    void MakeTopBar();
    void LoadActorTextures();
    void LoadWallTextures();
    void LoadBallTextures();
    TBlock& AppendBlock(std::uint8_t Kind, long double X, long double Y);
    void AppendGridBlock(std::uint8_t Kind, int Row, int Column);
    void PutBallOnPaddle(TBubble& Ball) const;
    TPlayOutcome GameOverFrame();
    TPlayOutcome TimeOverEnded();
    TPlayOutcome CompleteEnded();
    void EnterFrame();
    void PlayFrame(std::uint8_t MouseClick);
    void LoseLife();
    void EndGame(); // the game-over picture; play stands still for its three seconds
    void DecodeGameOverAhead();
    bool LevelLeftToClear() const;
    void CommonStep();
};

extern TGame Game;
