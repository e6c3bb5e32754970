#include "engine/DrawList.h"

#include "engine/Coordinates.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int MaxSide = 8192;
constexpr float RoundingHair = 1.0f / 256;

enum Kind : std::uint64_t { MeshKind = 1, ParticleKind = 2, GlyphKind = 3, SpriteKind = 4 };

std::uint64_t Key(Kind kind, std::uint64_t a, std::uint64_t b = 0) {
    return kind << 60 | (a & 0xffffffffffu) << 20 | (b & 0xfffffu);
}

Uint8 Byte(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

class Builder {
  public:
    Builder(Scene& scene, const Layout& layout, std::vector<Quad>& quads)
        : scene_(scene), layout_(layout), quads_(quads), area_(LayoutArea(layout)),
          worldPixels_(static_cast<float>(coords::LayoutWidth) / scene.viewWidth) {}

    void Meshes() {
        bool particlesDone = false;
        for (const Mesh* mesh : scene_.MeshOrder()) {
            if (!particlesDone && mesh->priority >= ParticlePriority) {
                Particles();
                particlesDone = true;
            }
            Add(*mesh);
        }
        if (!particlesDone)
            Particles();
    }

    void Prints() {
        const auto prints = scene_.prints.Items();
        for (std::size_t i = 0; i < prints.size(); ++i)
            Add(prints[i], i);
    }

    void Sprites() {
        for (const Sprite* sprite : scene_.SpriteOrder()) {
            Texture* texture = scene_.FindTexture(sprite->texture);
            if (!sprite->visible || !texture)
                continue;
            // A sprite is placed in cursor units but sized as a mesh of its scale is.
            const float width =
                coords::LayoutLengthFromWorld(sprite->side * std::abs(sprite->scale.x));
            const float height =
                coords::LayoutLengthFromWorld(sprite->side * std::abs(sprite->scale.y));
            AddWhole(Key(SpriteKind, sprite->handle), *texture,
                     coords::LayoutXFromCursor(sprite->location.x) - width / 2,
                     coords::LayoutYFromCursor(sprite->location.y) - height / 2, width, height,
                     SDL_Color{255, 255, 255, 255}, false);
        }
    }

  private:
    void Add(const Mesh& mesh) {
        Texture* texture = scene_.FindTexture(mesh.texture);
        const Uint8 alpha = Byte(mesh.alpha);
        if (!mesh.visible || !texture || alpha == 0)
            return;
        const float width = mesh.side * std::abs(mesh.scale.x) * worldPixels_;
        const float height = mesh.side * std::abs(mesh.scale.y) * worldPixels_;
        const SDL_Color colour{Byte(scene_.light.x), Byte(scene_.light.y), Byte(scene_.light.z),
                               alpha};
        AddWhole(Key(MeshKind, mesh.handle), *texture,
                 coords::LayoutWidth / 2 + mesh.location.x * worldPixels_ - width / 2,
                 coords::LayoutHeight / 2 - mesh.location.y * worldPixels_ - height / 2, width,
                 height, colour, false);
    }

    void Particles() {
        for (auto& [handle, system] : scene_.particles.systems) {
            if (!system.shown || !system.picture)
                continue;
            for (std::size_t i = 0; i < system.alive.size(); ++i) {
                const Particle& p = system.alive[i];
                const float t = std::min(p.age / system.lifeTime, 1.0f);
                const float fade = 1 - t;
                const auto channel = [&](float from, float to) {
                    return Byte((from + (to - from) * t) * fade);
                };
                const SDL_Color colour{channel(system.colourFrom.x, system.colourTo.x),
                                       channel(system.colourFrom.y, system.colourTo.y),
                                       channel(system.colourFrom.z, system.colourTo.z), 255};
                const float width = ParticleSide * std::abs(p.sx) * worldPixels_;
                const float height = ParticleSide * std::abs(p.sy) * worldPixels_;
                AddWhole(Key(ParticleKind, handle, i), *system.picture,
                         coords::LayoutWidth / 2 + p.x * worldPixels_ - width / 2,
                         coords::LayoutHeight / 2 - p.y * worldPixels_ - height / 2, width, height,
                         colour, true);
            }
        }
    }

    void Add(const Print& print, std::size_t index) {
        auto found = scene_.fonts.find(print.font);
        if (found == scene_.fonts.end())
            return;
        Font& font = found->second;
        const FontMetrics& m = font.metrics;
        const SDL_Color colour{Byte(print.colour.r * scene_.light.x),
                               Byte(print.colour.g * scene_.light.y),
                               Byte(print.colour.b * scene_.light.z), Byte(print.colour.a)};
        const int glyphWidth = Pixels(coords::LayoutLengthFromCursor(m.advance * print.scale.x));
        const int glyphHeight = Pixels(coords::LayoutLengthFromCursor(m.height * print.scale.y));
        // A font file's advance and height are outside input: a glyph larger than any quad is
        // left out before its atlas size overflows.
        if (colour.a == 0 || glyphWidth <= 0 || glyphHeight <= 0 || glyphWidth > MaxSide ||
            glyphHeight > MaxSide || font.atlas->Damaged())
            return;
        const SDL_Rect atlasBounds{0, 0, font.atlas->Width(), font.atlas->Height()};
        const float top = coords::LayoutYFromCursor(print.position.y) -
                          coords::LayoutLengthFromCursor(m.height * print.scale.y) / 2;
        const float step = FontAdvance(m, print.scale.x, print.spacing);
        float pen = print.position.x;
        for (std::size_t k = 0; k < print.text.size(); ++k, pen += step) {
            const int glyph = static_cast<unsigned char>(print.text[k]) - m.firstChar;
            if (glyph < 0 || glyph >= m.glyphCount)
                continue;
            const int left = CanvasX(coords::LayoutXFromCursor(pen));
            const int y = CanvasY(top);
            // Each glyph is scaled from its own cell: a banner's large letters would make a
            // copy of the whole atlas at their size, tens of megabytes on a 4K screen.
            const SDL_Rect cell{glyph % m.columns * m.cellWidth, glyph / m.columns * m.cellHeight,
                                m.cellWidth, m.cellHeight};
            SDL_Rect part;
            if (!SDL_IntersectRect(&cell, &atlasBounds, &part))
                continue;
            Push(Quad{Key(GlyphKind, index, k), font.atlas.get(), font.atlas->Handle(),
                      SDL_Rect{left, y, glyphWidth, glyphHeight}, glyphWidth, glyphHeight,
                      SDL_Rect{0, 0, glyphWidth, glyphHeight}, colour, false, part});
        }
    }

    // The whole texture over a rectangle of layout pixels. Its edges are rounded one by one,
    // so that rectangles side by side meet without a gap; the copy it is drawn from takes its
    // size from the rectangle's size alone, as large as the rounded edges can lie apart, and
    // loses its last column or row where they lie closer. Sized from the rounded edges, a
    // picture moving by fractions of a pixel (the paddle, a falling capsule) was scaled anew
    // whenever they came a pixel closer or further apart, and kept at both sizes.
    void AddWhole(std::uint64_t key, Texture& texture, float left, float top, float width,
                  float height, SDL_Color colour, bool additive) {
        const int copyWidth = PixelsUp(width), copyHeight = PixelsUp(height);
        const int x0 = CanvasX(left), y0 = CanvasY(top);
        const int w = std::min(CanvasX(left + width) - x0, copyWidth);
        const int h = std::min(CanvasY(top + height) - y0, copyHeight);
        if (w <= 0 || h <= 0 || copyWidth > MaxSide || copyHeight > MaxSide || texture.Damaged())
            return;
        Push(Quad{key, &texture, texture.Handle(), SDL_Rect{x0, y0, w, h}, copyWidth, copyHeight,
                  SDL_Rect{0, 0, w, h}, colour, additive});
    }

    // Quads show only on the layout: one parked beside it (a panel slid out of view) would
    // otherwise lie on the bars of a wide screen and have its picture decoded for nothing.
    void Push(const Quad& quad) {
        if (SDL_HasIntersection(&quad.destination, &area_))
            quads_.push_back(quad);
    }

    int Pixels(float layoutPixels) const {
        return static_cast<int>(std::lround(layoutPixels * layout_.scale));
    }
    // The most canvas pixels that rounded edges this many layout pixels apart can span: a
    // hair of rounding in the product does not make the copy a pixel larger.
    int PixelsUp(float layoutPixels) const {
        return static_cast<int>(std::ceil(layoutPixels * layout_.scale - RoundingHair));
    }
    int CanvasX(float layoutX) const { return layout_.x + Pixels(layoutX); }
    int CanvasY(float layoutY) const { return layout_.y + Pixels(layoutY); }

    Scene& scene_;
    const Layout& layout_;
    std::vector<Quad>& quads_;
    SDL_Rect area_;
    float worldPixels_; // layout pixels per world unit
};

} // namespace

Layout FitLayout(int canvasWidth, int canvasHeight) {
    const float scale = std::min(static_cast<float>(canvasWidth) / coords::LayoutWidth,
                                 static_cast<float>(canvasHeight) / coords::LayoutHeight);
    const int width = static_cast<int>(std::lround(coords::LayoutWidth * scale));
    const int height = static_cast<int>(std::lround(coords::LayoutHeight * scale));
    return Layout{(canvasWidth - width) / 2, (canvasHeight - height) / 2, scale, canvasWidth,
                  canvasHeight};
}

SDL_Rect LayoutArea(const Layout& layout) {
    return SDL_Rect{layout.x, layout.y,
                    static_cast<int>(std::lround(coords::LayoutWidth * layout.scale)),
                    static_cast<int>(std::lround(coords::LayoutHeight * layout.scale))};
}

void BuildQuads(Scene& scene, const Layout& layout, std::vector<Quad>& quads) {
    Builder builder(scene, layout, quads);
    builder.Meshes();
    builder.Prints();
    builder.Sprites();
}

} // namespace engine
