/*
 * Turns rectangles in layout pixels into engine meshes and keeps the mesh and texture handles
 * together. The factories create a mesh, then Build gives it texture, size, place, priority and
 * blend mode through the two free functions, which do the unit conversion. A button stacks two
 * such sprites on the same rectangle and changes only the upper one's alpha, a step for each
 * UpdateFade call. Handles are plain integers with no destructor behind them, so a sprite's mesh
 * and texture last until Destroy is called.
 */
#include "display/MeshSprite.h"

#include "display/AssetNames.h"
#include "display/TexturePack.h"
#include "engine/Coordinates.h"
#include "engine/dll3impact.h"

namespace {

// Source alpha over inverse source alpha.
constexpr int BlendSourceAlpha = 5;
constexpr int BlendInverseSourceAlpha = 6;
// The sprite mesh is 1.6 world units on a side at scale 1: a scale of 1 / 1.6 per world unit.
constexpr float ScalePerWorldUnit = 0.625f;

TMeshSprite Build(int texture, float width, float height, float x, float y, std::int32_t priority,
                  bool centered, int mesh) {
    TMeshSprite sprite;
    sprite.Mesh = mesh;
    sprite.Texture = texture;
    iMeshTextureSet(sprite.Mesh, sprite.Texture);
    SetMeshScreenSize(sprite.Mesh, width, height);
    if (centered) {
        SetMeshScreenLocation(sprite.Mesh, x, y);
    } else {
        // The mesh is placed by its centre, so a top-left corner is moved by half the size: x 100
        // with width 50 gives centre 125.
        SetMeshScreenLocation(sprite.Mesh, x + width / 2, y + height / 2);
    }
    iMeshRenderPrioritySet(sprite.Mesh, priority);
    iMeshRenderModeSet(sprite.Mesh, BlendSourceAlpha, BlendInverseSourceAlpha, 0, -1);
    return sprite;
}

} // namespace

// Layout (400, 300) becomes world (0, 0), and the top-left corner (0, 0) becomes (-50, 37.5). The
// depth is 1 for each mesh placed here, so overlap is left to the render priority.
void SetMeshScreenLocation(int Mesh, float X, float Y) {
    iMeshLocationSet(Mesh, Vec3(coords::WorldXFromLayout(X), coords::WorldYFromLayout(Y), 1));
}

void SetMeshScreenSize(int Mesh, float Width, float Height) {
    // A width of 80 layout pixels is 10 world units, so the scale is 6.25, and 6.25 times the
    // mesh's side of 1.6 gives the 10 units back.
    iMeshScaleSet(Mesh, coords::WorldLengthFromLayout(Width) * ScalePerWorldUnit,
                  coords::WorldLengthFromLayout(Height) * ScalePerWorldUnit, 1);
}

TMeshSprite TMeshSprite::Create(const std::string& FileName, float Width, float Height, float X,
                                float Y, std::int32_t Priority, bool Centered) {
    const int mesh = iMeshCreate(asset::SpriteMesh);
    return Build(iTextureCreate(FileName.c_str()), Width, Height, X, Y, Priority, Centered, mesh);
}

TMeshSprite TMeshSprite::CreateFromPack(const std::string& PackFileName, std::uint16_t Index,
                                        std::int32_t TextureNumber, float Width, float Height,
                                        float X, float Y, std::int32_t Priority, bool Centered) {
    const int mesh = iMeshCreate(asset::SpriteMesh);
    return Build(LoadPackTexture(PackFileName, Index, TextureNumber), Width, Height, X, Y, Priority,
                 Centered, mesh);
}

// Has no texture, size or place yet; the caller sets these through Mesh. Texture stays 0, so
// Destroy leaves alone a texture the caller puts on the mesh.
TMeshSprite TMeshSprite::CreateEmpty(std::int32_t Priority) {
    TMeshSprite sprite;
    sprite.Mesh = iMeshCreate(asset::SpriteMesh);
    iMeshRenderPrioritySet(sprite.Mesh, Priority);
    iMeshRenderModeSet(sprite.Mesh, BlendSourceAlpha, BlendInverseSourceAlpha, 0, -1);
    return sprite;
}

// Copies of a sprite share its handles, so only one of them may be destroyed. Clearing Texture
// keeps a later call on this object from destroying the texture again.
void TMeshSprite::Destroy() {
    iMeshDestroy(Mesh);
    if (Texture != 0) {
        iTextureDestroy(Texture);
    }
    Mesh = 0;
    Texture = 0;
}

void TMeshSprite::Show() const {
    iMeshShow(Mesh);
}
void TMeshSprite::Hide() const {
    iMeshHide(Mesh);
}
void TMeshSprite::SetAlpha(float Alpha) const {
    iMeshAlphaSet(Mesh, Alpha);
}
float TMeshSprite::GetX() const {
    return coords::LayoutXFromWorld(iMeshLocation(Mesh).x);
}
float TMeshSprite::GetY() const {
    return coords::LayoutYFromWorld(iMeshLocation(Mesh).y);
}

TMeshButton TMeshButton::Create(const std::string& PackFileName, std::uint16_t HoverIndex,
                                std::uint16_t BaseIndex, std::int32_t HoverNumber,
                                std::int32_t BaseNumber, float Width, float Height, float X,
                                float Y, std::int32_t Priority, bool Centered) {
    TMeshButton button;
    button.BaseLayer = TMeshSprite::CreateFromPack(PackFileName, BaseIndex, BaseNumber, Width,
                                                   Height, X, Y, Priority, Centered);
    // One priority above the base layer, so a button takes up two priority values.
    button.HoverLayer = TMeshSprite::CreateFromPack(PackFileName, HoverIndex, HoverNumber, Width,
                                                    Height, X, Y, Priority + 1, Centered);
    button.FadeDirection = -1;
    button.HoverAlpha = 0;
    button.BaseLayer.SetAlpha(0.9f);
    button.Visible = false;
    button.Left = X;
    button.Top = Y;
    button.Width = Width;
    button.Height = Height;
    // HoverAlpha is 0 and the direction is down, so this step clamps back to 0 and serves to pass
    // that alpha to the hover mesh.
    button.UpdateFade();
    return button;
}

void TMeshButton::Show() {
    BaseLayer.Show();
    HoverLayer.Show();
    Visible = true;
}

void TMeshButton::Hide() {
    BaseLayer.Hide();
    HoverLayer.Hide();
    Visible = false;
}

void TMeshButton::SetMargins(float NewMarginX, float NewMarginY) {
    MarginX = NewMarginX;
    MarginY = NewMarginY;
}

// Moves 0.05 a call, so a full fade takes 20 calls: the 19th reaches about 0.95 and the 20th is
// cut to 0.99. A direction other than 1 fades out.
void TMeshButton::UpdateFade() {
    HoverAlpha = FadeDirection == 1 ? HoverAlpha + 0.05f : HoverAlpha - 0.05f;
    if (HoverAlpha < 0) {
        HoverAlpha = 0;
    }
    if (HoverAlpha > 0.99f) {
        HoverAlpha = 0.99f;
    }
    HoverLayer.SetAlpha(HoverAlpha);
}

// Margins shrink the rectangle on both sides: Left 100, Width 50 and MarginX 5 accept x from 106
// to 144. Visible is not looked at here.
bool TMeshButton::Contains(std::int32_t X, std::int32_t Y) const {
    const auto x = static_cast<float>(X);
    const auto y = static_cast<float>(Y);
    return Left + MarginX < x && x < Left + Width - MarginX && Top + MarginY < y &&
           y < Top + Height - MarginY;
}
