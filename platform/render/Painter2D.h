#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Color.h"
#include "platform/render/RichText.h"
#include "platform/render/Texture.h"

namespace platform {

// Screen rectangle in pixels, origin top-left, y down.
struct Rect2D {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct TextStyle {
    float size = 14;             // pixels (1..1000)
    Color color = Color::White();
    TextAnchor anchor = TextAnchor::UpperLeft;
    bool bold = false;
    bool italic = false;
    bool wrap = true;            // break lines at the rectangle's width
    bool richText = true;        // interpret <b>, <i>, <size>, <color>
    float lineSpacing = 1.0f;    // multiplies the line height
};

// Horizontal: origin 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: pivot corner 0 bottom-left,
// 1 top-left, 2 top-right, 3 bottom-right. Radial180: 0 bottom, 1 left, 2 top, 3 right. Radial360:
// start 0 bottom, 1 right, 2 top, 3 left.
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

struct ImageStyle {
    Color color = Color::White();
    bool filled = false;         // false: the whole image, whatever fillAmount says
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;        // 0..1
    int fillOrigin = 0;          // see FillMethod
    bool clockwise = true;
    glm::vec4 uv{0, 0, 1, 1};    // u0, v0 (top-left), u1, v1 (bottom-right) of the texture
    float rotation = 0;          // radians, counter-clockwise on screen, around pivot
    glm::vec2 pivot{0.5f, 0.5f}; // fraction of the rectangle, from its top-left
};

struct FontOptions {
    std::string regularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string boldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::string italicPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf";
    std::string boldItalicPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf";
    std::vector<float> bakedSizes{18, 36, 72}; // pixel sizes rasterised; others scale the nearest larger one
};

// Immediate 2D drawing for the UI layer and on-screen controls, recorded between BeginFrame and
// EndFrame into draw lists that a renderer replays. Works without a GPU (text measuring included).
class Painter2D {
public:
    Painter2D();
    ~Painter2D();
    Painter2D(const Painter2D&) = delete;
    Painter2D& operator=(const Painter2D&) = delete;

    // Loads fonts; a missing font file falls back to a small built-in font (and sets *error).
    bool Init(const FontOptions& fonts = {}, std::string* error = nullptr);
    bool Initialised() const;

    void BeginFrame(int width, int height);
    void EndFrame();
    bool InFrame() const { return inFrame; }
    glm::ivec2 Size() const { return size; }

    void FillRect(const Rect2D& r, Color c, float rounding = 0);
    void StrokeRect(const Rect2D& r, Color c, float thickness = 1, float rounding = 0);
    void FillCircle(glm::vec2 centre, float radius, Color c);
    void StrokeCircle(glm::vec2 centre, float radius, Color c, float thickness = 1);
    void Line(glm::vec2 a, glm::vec2 b, Color c, float thickness = 1);
    void DrawImage(const Rect2D& r, std::shared_ptr<Texture> texture, const ImageStyle& style = {});
    // Triangles (three points each) in the unit square of r, (0,0) bottom-left and (1,1) top-right;
    // the same points map into the uv rectangle of the texture.
    void DrawTriangles(const Rect2D& r, std::shared_ptr<Texture> texture, const std::vector<glm::vec2>& unitTriangles,
                       Color color, glm::vec4 uv = {0, 0, 1, 1});
    void DrawText(const Rect2D& r, std::string_view text, const TextStyle& style = {});
    // Already-styled runs; style gives the anchor, wrapping and line spacing (and the size of empty lines).
    void DrawRuns(const Rect2D& r, const std::vector<TextRun>& runs, const TextStyle& style);
    glm::vec2 MeasureRuns(const std::vector<TextRun>& runs, const TextStyle& style, float wrapWidth = 0) const;
    // Size of laid-out text; wrapWidth <= 0 means no wrapping.
    glm::vec2 MeasureText(std::string_view text, const TextStyle& style, float wrapWidth = 0) const;
    void PushClip(const Rect2D& r);
    void PopClip();

    // For renderers: the recorded draw data of the last EndFrame (an ImDrawData), or null.
    const void* DrawData() const;
    const Texture* FontTexture() const { return fontTexture.get(); }

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
    std::shared_ptr<Texture> fontTexture;
    std::vector<std::shared_ptr<Texture>> frameTextures; // kept alive until the next frame
    bool inFrame = false;
    glm::ivec2 size{0};
};

} // namespace platform
