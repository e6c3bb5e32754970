// Flat pictures on screen: a textured square mesh placed in layout pixels (800 x 600, y down),
// and a menu button of two such pictures whose upper layer fades in under the pointer.
#pragma once

#include <cstdint>
#include <string>

void SetMeshScreenLocation(int Mesh, float X, float Y);
void SetMeshScreenSize(int Mesh, float Width, float Height);

class TMeshSprite {
  public:
    static TMeshSprite Create(const std::string& FileName, float Width, float Height, float X,
                              float Y, std::int32_t Priority, bool Centered);
    static TMeshSprite CreateFromPack(const std::string& PackFileName, std::uint16_t Index,
                                      std::int32_t TextureNumber, float Width, float Height,
                                      float X, float Y, std::int32_t Priority, bool Centered);
    static TMeshSprite CreateEmpty(std::int32_t Priority);

    void Destroy(); // the mesh, and the texture this sprite made for itself
    void Show() const;
    void Hide() const;
    void SetAlpha(float Alpha) const;
    float GetX() const; // layout x of the picture's centre
    float GetY() const;

    int Mesh = 0;
    int Texture = 0; // 0 when the sprite made none; shared textures stay their owner's
};

class TMeshButton {
  public:
    static TMeshButton Create(const std::string& PackFileName, std::uint16_t HoverIndex,
                              std::uint16_t BaseIndex, std::int32_t HoverNumber,
                              std::int32_t BaseNumber, float Width, float Height, float X, float Y,
                              std::int32_t Priority, bool Centered);

    void Show();
    void Hide();
    void SetMargins(float NewMarginX, float NewMarginY);
    void FadeIn() { FadeDirection = 1; }
    void FadeOut() { FadeDirection = -1; }
    void UpdateFade();                                   // one frame of the hover fade
    bool Contains(std::int32_t X, std::int32_t Y) const; // strictly inside the hit rectangle

    TMeshSprite HoverLayer;
    TMeshSprite BaseLayer;
    float HoverAlpha = 0;
    std::int32_t FadeDirection = -1;
    bool Visible = false;
    float Left = 0, Top = 0, Width = 0, Height = 0;
    float MarginX = 0, MarginY = 0;
};
