/*
 * Records 2D shapes, images and text into an ImGui draw list, using a private ImGui context as
 * geometry builder and font atlas. Init loads the fonts and bakes them into one texture;
 * BeginFrame opens a frame, the drawing calls append to its list, and EndFrame finalises the data
 * that DrawData hands to a renderer. Drawing calls outside a frame are ignored. Text passes from
 * styled runs through Impl::Layout, shared by measuring and drawing, while images pass through
 * FillPolygon, which cuts the unit square to the filled part.
 */
#include "platform/render/Painter2D.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <fstream>

#include <imgui.h>

#include "platform/render/RichText.h"

namespace platform {

namespace {

constexpr float Pi = 3.14159265358979f;

ImU32 ToIm(Color c) { return c.ToRgba8(); }
ImVec2 V(glm::vec2 p) { return {p.x, p.y}; }

// Basic Latin, Latin-1, Latin Extended-A and the general punctuation block (dashes, quotes, ellipsis).
const ImWchar glyphRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2010, 0x205E, 0x20AC, 0x20AC, 0};

// Opens at the end so tellg gives the size. Empty files and those over 64 MiB are refused; a
// failed tellg of -1 converts to a huge size and is refused as well.
bool ReadFile(const std::string& path, std::vector<char>& out) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    auto size = static_cast<std::size_t>(in.tellg());
    if (size == 0 || size > (64u << 20)) return false;
    out.resize(size);
    in.seekg(0);
    in.read(out.data(), static_cast<std::streamsize>(size));
    return static_cast<bool>(in);
}

// A stretch of blanks or of non-blanks from one run. The text is a view into that run's string, so
// the runs must outlive the layout.
struct Piece {
    std::size_t run;
    std::string_view text;
    bool space, newline;
    float width;
};

struct TextLine {
    std::vector<Piece> pieces;
    float width = 0, height = 0, ascent = 0;
};

} // namespace

struct Painter2D::Impl {
    ImGuiContext* ctx = nullptr;
    std::vector<float> sizes;
    // By face: 0 regular, 1 bold, 2 italic, 3 bold italic; one font per baked size each.
    std::vector<ImFont*> faces[4];
    ImDrawList* list = nullptr;
    ImDrawData* data = nullptr;

    // ImGui works on one current context at a time, so this has to come before calls that depend
    // on it.
    void Use() const { ImGui::SetCurrentContext(ctx); }

    // Returns the smallest baked font that is at least the wanted size, which relies on sizes
    // being sorted ascending. With 18, 36 and 72 baked, size 20 gets the 36 font scaled down, and
    // size 100 gets the 72 font scaled up.
    ImFont* Pick(float size, bool wantBold, bool wantItalic = false) const {
        const auto& set = faces[(wantBold ? 1 : 0) + (wantItalic ? 2 : 0)];
        for (std::size_t i = 0; i < sizes.size(); ++i)
            if (sizes[i] >= size) return set[i];
        return set.back();
    }
    float Scale(const ImFont* f, float size) const { return size / f->FontSize; }

    float Width(const ImFont* f, float size, std::string_view s) const {
        return f->CalcTextSizeA(size, FLT_MAX, 0, s.data(), s.data() + s.size()).x;
    }

    // Breaks runs into pieces and fills lines greedily, wrapping only between pieces. The result
    // has at least one line, even for no runs.
    std::vector<TextLine> Layout(const std::vector<TextRun>& runs, const TextStyle& style, float wrapWidth) const {
        std::vector<TextLine> lines(1);
        // Drops trailing blanks so they count neither in the measured width nor in centre and
        // right alignment.
        auto finish = [&](TextLine& l) {
            while (!l.pieces.empty() && l.pieces.back().space) {
                l.width -= l.pieces.back().width;
                l.pieces.pop_back();
            }
        };
        // The largest run on a line sets its height and baseline, so mixed sizes fit together.
        auto grow = [&](TextLine& l, std::size_t run) {
            const TextRun& r = runs[run];
            ImFont* f = Pick(r.size, r.bold, r.italic);
            l.height = std::max(l.height, r.size * style.lineSpacing);
            l.ascent = std::max(l.ascent, f->Ascent * Scale(f, r.size));
        };
        for (std::size_t ri = 0; ri < runs.size(); ++ri) {
            const TextRun& r = runs[ri];
            ImFont* f = Pick(r.size, r.bold, r.italic);
            std::string_view s = r.text;
            std::size_t i = 0;
            while (i < s.size()) {
                if (s[i] == '\n') {
                    TextLine& l = lines.back();
                    // Growing before the break gives a blank line the height of the run that holds
                    // its newline.
                    grow(l, ri);
                    finish(l);
                    lines.emplace_back();
                    ++i;
                    continue;
                }
                bool space = s[i] == ' ' || s[i] == '\t';
                std::size_t j = i;
                while (j < s.size() && s[j] != '\n' && ((s[j] == ' ' || s[j] == '\t') == space)) ++j;
                Piece p{ri, s.substr(i, j - i), space, false, Width(f, r.size, s.substr(i, j - i))};
                TextLine* l = &lines.back();
                // With a wrap width of 100, a 30-wide word after 80 of content would reach 110 and
                // moves to a new line. A word wider than the limit is not split; on an empty line
                // it is placed there and overflows.
                if (!space && style.wrap && wrapWidth > 0 && l->width + p.width > wrapWidth && !l->pieces.empty()) {
                    finish(*l);
                    lines.emplace_back();
                    // emplace_back may reallocate the vector, so the line pointer is fetched
                    // again.
                    l = &lines.back();
                }
                if (!(space && l->pieces.empty() && lines.size() > 1 && style.wrap)) { // no leading blanks after a wrap
                    l->pieces.push_back(p);
                    l->width += p.width;
                }
                grow(*l, ri);
                i = j;
            }
        }
        finish(lines.back());
        // Lines that no piece or newline touched, such as the one after a final newline, take
        // their height from the style.
        for (TextLine& l : lines) {
            if (l.height == 0) {
                ImFont* f = Pick(style.size, style.bold);
                l.height = style.size * style.lineSpacing;
                l.ascent = f->Ascent * Scale(f, style.size);
            }
        }
        return lines;
    }
};

Painter2D::Painter2D() : impl(std::make_unique<Impl>()) {}

Painter2D::~Painter2D() {
    if (impl->ctx) ImGui::DestroyContext(impl->ctx);
}

bool Painter2D::Initialised() const { return impl->ctx != nullptr; }

// Returns false when the regular font can't be read, yet the painter is usable with the built-in
// font. Once a context exists, further calls return true and ignore their arguments.
bool Painter2D::Init(const FontOptions& fonts, std::string* error) {
    if (impl->ctx) return true;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    impl->ctx = ImGui::CreateContext();
    impl->Use();
    ImGuiIO& io = ImGui::GetIO();
    // Null names stop ImGui from writing its settings and log files.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.Fonts->Flags |= ImFontAtlasFlags_NoMouseCursors;

    bool ok = true;
    // The order must match the index Pick computes: 1 for bold plus 2 for italic.
    const std::string* paths[4] = {&fonts.regularPath, &fonts.boldPath, &fonts.italicPath, &fonts.boldItalicPath};
    std::vector<char> bytes[4];
    bool have[4];
    for (int i = 0; i < 4; ++i) have[i] = ReadFile(*paths[i], bytes[i]);
    bool haveRegular = have[0];
    if (!haveRegular) {
        ok = false;
        if (error) *error = "cannot read font " + fonts.regularPath + "; using the built-in font";
    }
    impl->sizes = fonts.bakedSizes.empty() ? std::vector<float>{18} : fonts.bakedSizes;
    std::sort(impl->sizes.begin(), impl->sizes.end());
    auto add = [&](const std::vector<char>& bytes, bool have, float size) -> ImFont* {
        if (!have) {
            ImFontConfig cfg;
            cfg.SizePixels = size;
            return io.Fonts->AddFontDefault(&cfg);
        }
        // The atlas frees font data with its own allocator.
        void* copy = ImGui::MemAlloc(bytes.size());
        std::memcpy(copy, bytes.data(), bytes.size());
        ImFontConfig cfg;
        cfg.OversampleH = 2;
        cfg.OversampleV = 1;
        return io.Fonts->AddFontFromMemoryTTF(copy, static_cast<int>(bytes.size()), size, &cfg, glyphRanges);
    };
    // A missing face falls back to the regular one.
    for (float s : impl->sizes) impl->faces[0].push_back(add(bytes[0], haveRegular, s));
    // Runs after the regular face is filled, because a missing face reuses those font pointers
    // rather than baking the glyphs again.
    for (int face = 1; face < 4; ++face)
        for (std::size_t i = 0; i < impl->sizes.size(); ++i)
            impl->faces[face].push_back(have[face] ? add(bytes[face], true, impl->sizes[i]) : impl->faces[0][i]);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    auto img = Image::FromRgba8(w, h, std::span<const std::uint8_t>(pixels, static_cast<std::size_t>(w) * h * 4));
    fontTexture = std::make_shared<Texture>(img ? std::move(*img) : Image(1, 1), TextureFilter::Linear, TextureWrap::Clamp);
    // The texture id is the Texture's address, which ImGui carries into the draw commands. The
    // atlas pixels are released only after the texture has been built from them.
    io.Fonts->SetTexID(const_cast<Texture*>(fontTexture.get()));
    io.Fonts->ClearTexData();
    // Restores the context that was current before, so other ImGui code in the program isn't
    // disturbed.
    ImGui::SetCurrentContext(previous ? previous : impl->ctx);
    return ok;
}

// Initialises with default fonts if needed and closes a frame left open. Sizes below 1 are raised
// to 1.
void Painter2D::BeginFrame(int width, int height) {
    if (!impl->ctx) Init();
    if (inFrame) EndFrame();
    impl->Use();
    size = {std::max(width, 1), std::max(height, 1)};
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(float(size.x), float(size.y));
    // ImGui requires a positive time step; nothing drawn here depends on its value.
    io.DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    // The foreground list can be drawn to without opening an ImGui window.
    impl->list = ImGui::GetForegroundDrawList();
    // The previous frame's draw data holds bare texture pointers, so their owners are released
    // here and not in EndFrame, leaving time for a renderer to replay it.
    frameTextures.clear();
    inFrame = true;
}

void Painter2D::EndFrame() {
    if (!inFrame) return;
    impl->Use();
    ImGui::Render();
    impl->data = ImGui::GetDrawData();
    impl->list = nullptr;
    inFrame = false;
}

const void* Painter2D::DrawData() const { return inFrame ? nullptr : impl->data; }

void Painter2D::FillRect(const Rect2D& r, Color c, float rounding) {
    if (!inFrame) return;
    impl->list->AddRectFilled({r.x, r.y}, {r.x + r.width, r.y + r.height}, ToIm(c), rounding);
}

void Painter2D::StrokeRect(const Rect2D& r, Color c, float thickness, float rounding) {
    if (!inFrame) return;
    impl->list->AddRect({r.x, r.y}, {r.x + r.width, r.y + r.height}, ToIm(c), rounding, 0, thickness);
}

void Painter2D::FillCircle(glm::vec2 centre, float radius, Color c) {
    if (!inFrame) return;
    impl->list->AddCircleFilled(V(centre), radius, ToIm(c), 0);
}

void Painter2D::StrokeCircle(glm::vec2 centre, float radius, Color c, float thickness) {
    if (!inFrame) return;
    impl->list->AddCircle(V(centre), radius, ToIm(c), 0, thickness);
}

void Painter2D::Line(glm::vec2 a, glm::vec2 b, Color c, float thickness) {
    if (!inFrame) return;
    impl->list->AddLine(V(a), V(b), ToIm(c), thickness);
}

void Painter2D::PushClip(const Rect2D& r) {
    if (!inFrame) return;
    // The final argument intersects the rectangle with the current clip, so nested clips can only
    // narrow. Each push needs a matching PopClip.
    impl->list->PushClipRect({r.x, r.y}, {r.x + r.width, r.y + r.height}, true);
}

void Painter2D::PopClip() {
    if (!inFrame) return;
    impl->list->PopClipRect();
}

namespace {

// Where a ray from c (inside or on the unit square) at angle a leaves the square.
glm::vec2 SquareExit(glm::vec2 c, float a) {
    glm::vec2 d(std::cos(a), std::sin(a));
    // Finds the nearest side the ray heads towards; directions almost parallel to a side skip it,
    // avoiding a division by zero. From (0.5, 0.5) at angle 0, t is 0.5 and the exit is (1, 0.5).
    float t = FLT_MAX;
    if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
    return glm::clamp(c + d * t, glm::vec2(0), glm::vec2(1));
}

// The filled part of the unit square (x right, y up) as a fan around its first point.
std::vector<glm::vec2> FillPolygon(const ImageStyle& s) {
    float amount = std::clamp(s.fillAmount, 0.0f, 1.0f);
    if (!s.filled) return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // An empty polygon makes DrawImage draw nothing.
    if (amount <= 0) return {};
    int o = s.fillOrigin & 3;
    switch (s.fillMethod) {
    case FillMethod::Horizontal: {
        // Odd origins fill from the far side: an amount of 0.25 with origin 1 covers x from 0.75
        // to 1.
        float x0 = (o & 1) ? 1 - amount : 0, x1 = (o & 1) ? 1 : amount;
        return {{x0, 0}, {x1, 0}, {x1, 1}, {x0, 1}};
    }
    case FillMethod::Vertical: {
        float y0 = (o & 1) ? 1 - amount : 0, y1 = (o & 1) ? 1 : amount;
        return {{0, y0}, {1, y0}, {1, y1}, {0, y1}};
    }
    default: break;
    }
    glm::vec2 c;
    float span, lo;
    if (s.fillMethod == FillMethod::Radial90) {
        static const glm::vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        // Lowest angle, in degrees counter-clockwise from the right, of the quarter turn that
        // covers the square from each corner. From the top-left it runs from -90 to 0.
        static const float los[4] = {0, -90, 180, 90};
        c = corners[o], lo = los[o], span = 90;
    } else if (s.fillMethod == FillMethod::Radial180) {
        static const glm::vec2 mids[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const float los[4] = {0, -90, 180, 90};
        c = mids[o], lo = los[o], span = 180;
    } else {
        static const float starts[4] = {-90, 0, 90, 180};
        c = {0.5f, 0.5f}, span = 360;
        // Subtracting 360 cancels the span added to start below, so both directions begin at the
        // same angle.
        lo = s.clockwise ? starts[o] - 360 : starts[o];
    }
    float dir = s.clockwise ? -1.0f : 1.0f;
    float start = glm::radians(s.clockwise ? lo + span : lo);
    float sweep = glm::radians(span * amount);
    std::vector<std::pair<float, glm::vec2>> corners;
    for (glm::vec2 k : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)}) {
        // In Radial90 the pivot is itself a corner and has no direction from itself.
        if (glm::length(k - c) < 1e-6f) continue;
        float a = std::atan2(k.y - c.y, k.x - c.x);
        // Angular distance from the start in the sweep direction, brought into one full turn. For
        // Radial360 from the top, clockwise, at 0.5, the corners (1,1) and (1,0) lie at 45 and 135
        // degrees, inside the 180-degree sweep; the other two, at 225 and 315, are left out. The
        // polygon is then the right half of the square.
        float d = std::fmod(dir * (a - start), 2 * Pi);
        if (d < 0) d += 2 * Pi;
        // Corners lying on the first or last ray are skipped, since SquareExit already supplies
        // those points.
        if (d > 1e-5f && d < sweep - 1e-5f) corners.push_back({d, k});
    }
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<glm::vec2> poly{c, SquareExit(c, start)};
    for (const auto& [d, k] : corners) poly.push_back(k);
    poly.push_back(SquareExit(c, start + dir * sweep));
    return poly;
}

} // namespace

void Painter2D::DrawImage(const Rect2D& r, std::shared_ptr<Texture> texture, const ImageStyle& style) {
    if (!inFrame || style.color.a <= 0) return;
    if (!texture) texture = Texture::White();
    std::vector<glm::vec2> poly = FillPolygon(style);
    if (poly.size() < 3) return;
    glm::vec2 pivot(r.x + style.pivot.x * r.width, r.y + style.pivot.y * r.height);
    float cs = std::cos(style.rotation), sn = std::sin(style.rotation);
    ImU32 col = ToIm(style.color);
    ImDrawList* dl = impl->list;
    dl->PushTextureID(const_cast<Texture*>(texture.get()));
    const int n = static_cast<int>(poly.size());
    // The reserved counts must equal what is written below: a five-point polygon takes 5 vertices
    // and 9 indices.
    dl->PrimReserve((n - 2) * 3, n);
    // Read after PrimReserve, which may restart the vertex numbering.
    auto base = static_cast<ImDrawIdx>(dl->_VtxCurrentIdx);
    for (glm::vec2 f : poly) {
        glm::vec2 local(r.x + f.x * r.width, r.y + (1 - f.y) * r.height);
        glm::vec2 d = local - pivot;
        // Screen y points down, so the sine signs are swapped to turn counter-clockwise: at 90
        // degrees, an offset to the right becomes one upwards.
        glm::vec2 p(pivot.x + d.x * cs + d.y * sn, pivot.y - d.x * sn + d.y * cs);
        // Computed from the unrotated point, so the texture turns with the image and a partial
        // fill crops it instead of squeezing it.
        glm::vec2 uv(style.uv.x + f.x * (style.uv.z - style.uv.x), style.uv.y + (1 - f.y) * (style.uv.w - style.uv.y));
        dl->PrimWriteVtx(V(p), V(uv), col);
    }
    // Fans around the pivot, which stays correct for sweeps past a half turn, where the polygon is
    // no longer convex.
    for (int i = 1; i + 1 < n; ++i) {
        dl->PrimWriteIdx(base);
        dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
        dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
    }
    dl->PopTextureID();
    frameTextures.push_back(std::move(texture));
}

namespace {
std::vector<TextRun> RunsOf(std::string_view text, const TextStyle& style) {
    if (style.richText) {
        auto runs = RichText::Parse(text, style.size, style.color, style.bold);
        // Parse isn't given the style's italic flag, so it is applied to the finished runs.
        if (style.italic)
            for (TextRun& r : runs) r.italic = true;
        return runs;
    }
    return {{std::string(text), style.size, style.color, style.bold, style.italic}};
}
} // namespace

glm::vec2 Painter2D::MeasureText(std::string_view text, const TextStyle& style, float wrapWidth) const {
    return MeasureRuns(RunsOf(text, style), style, wrapWidth);
}

// Needs an initialised painter but no open frame; before Init the size is zero.
glm::vec2 Painter2D::MeasureRuns(const std::vector<TextRun>& runs, const TextStyle& style, float wrapWidth) const {
    if (!impl->ctx) return {0, 0};
    impl->Use();
    glm::vec2 out(0);
    for (const TextLine& l : impl->Layout(runs, style, wrapWidth)) {
        out.x = std::max(out.x, l.width);
        out.y += l.height;
    }
    return out;
}

void Painter2D::DrawText(const Rect2D& r, std::string_view text, const TextStyle& style) {
    if (!inFrame || text.empty()) return;
    DrawRuns(r, RunsOf(text, style), style);
}

void Painter2D::DrawRuns(const Rect2D& r, const std::vector<TextRun>& runs, const TextStyle& style) {
    if (!inFrame || runs.empty()) return;
    std::vector<TextLine> lines = impl->Layout(runs, style, r.width);
    float total = 0;
    for (const TextLine& l : lines) total += l.height;
    // Anchors are declared row by row, so MiddleRight, value 5, gives column 2 and row 1.
    int col = static_cast<int>(style.anchor) % 3, row = static_cast<int>(style.anchor) / 3;
    float y = r.y + (row == 0 ? 0 : row == 1 ? (r.height - total) * 0.5f : r.height - total);
    for (const TextLine& l : lines) {
        float x = r.x + (col == 0 ? 0 : col == 1 ? (r.width - l.width) * 0.5f : r.width - l.width);
        // Line box: glyphs share a baseline placed by the tallest run's ascent, centred in the spacing.
        float top = y + (l.height - l.height / std::max(style.lineSpacing, 0.01f)) * 0.5f;
        for (const Piece& p : l.pieces) {
            const TextRun& run = runs[p.run];
            ImFont* f = impl->Pick(run.size, run.bold, run.italic);
            float ascent = f->Ascent * impl->Scale(f, run.size);
            // Blanks and transparent runs aren't drawn but still advance x.
            if (!p.space && run.color.a > 0) {
                // Only the drawn position is rounded to whole pixels; x keeps its fraction, so
                // errors don't build up along the line. A run with ascent 15 on a line with ascent
                // 30 starts 15 lower to share the baseline.
                impl->list->AddText(f, run.size, {std::round(x), std::round(top + l.ascent - ascent)}, ToIm(run.color),
                                    p.text.data(), p.text.data() + p.text.size());
            }
            x += p.width;
        }
        y += l.height;
    }
}

void Painter2D::DrawTriangles(const Rect2D& r, std::shared_ptr<Texture> texture, const std::vector<glm::vec2>& tris,
                              Color color, glm::vec4 uv) {
    if (!inFrame || color.a <= 0 || tris.size() < 3) return;
    if (!texture) texture = Texture::White();
    // Drops an incomplete last triangle: 8 points become 6.
    const int n = static_cast<int>(tris.size() / 3 * 3);
    ImDrawList* dl = impl->list;
    dl->PushTextureID(const_cast<Texture*>(texture.get()));
    ImU32 col = ToIm(color);
    // 16-bit indices: write in batches that stay below the limit.
    for (int start = 0; start < n; start += 30000) {
        // 30000 is a multiple of 3, so no triangle straddles two batches; 70002 points go out as
        // 30000, 30000 and 10002.
        int count = std::min(n - start, 30000);
        dl->PrimReserve(count, count);
        for (int i = start; i < start + count; ++i) {
            glm::vec2 f = tris[static_cast<std::size_t>(i)];
            // PrimVtx writes one vertex and one index, which is why equal counts are reserved.
            dl->PrimVtx({r.x + f.x * r.width, r.y + (1 - f.y) * r.height},
                        {uv.x + f.x * (uv.z - uv.x), uv.y + (1 - f.y) * (uv.w - uv.y)}, col);
        }
    }
    dl->PopTextureID();
    frameTextures.push_back(std::move(texture));
}

} // namespace platform
