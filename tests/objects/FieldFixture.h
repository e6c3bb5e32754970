// A play field on an open headless engine in a scratch folder, with made-up texture numbers, a
// frame clock the test sets, and a fixed random seed.
#pragma once

#include "objects/PlayField.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

class FieldTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The next frame: Milliseconds of wall-clock time pass, and FrameStep() gives Step.
    void NextFrame(long double Step = 1, std::uint32_t Milliseconds = 13);
    // The deviation the next bounce will draw; the generator is left where it was.
    long double NextDeviation();

    TBubble& FlyingBall(long double X, long double Y, long double Angle);
    // A brick of Kind in cell (Row, Column), after the ten wall places; kinds 8 and 9 get their
    // eight reserve bricks.
    TBlock& AddBrick(std::uint8_t Kind, int Row, int Column);
    void LoadPaddle(); // normal form at (0, -10)
    void LoadPools();  // the capsules and creatures, three of each kind, none active

    static int MeshTexture(int Mesh);
    static float MeshWidth(int Mesh); // layout pixels

    std::unique_ptr<TPlayField> Field;
    std::filesystem::path Folder;
    std::int64_t Now = 0;
};
