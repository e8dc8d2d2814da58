/*
 * Turns the UI draw list into Painter2D calls, and draws the touch controls in a separate pass.
 * For each item the image goes first, then the text, then the caret if that text belongs to the
 * focused input field. The caret is placed by measuring the same styled runs that the text is
 * drawn from, so run building, style and measuring must stay in step.
 */
#include "platform/render/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/input/TouchControls.h"
#include "platform/render/Painter2D.h"
#include "platform/render/TextureAssets.h"
#include "platform/scene/Object.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiTree.h"

namespace platform {

namespace {

Color ToColor(glm::vec4 c) { return {c.r, c.g, c.b, c.a}; }

// Run-time pictures (downloaded icons) become textures once per picture.
std::shared_ptr<Texture> PixelsTexture(const std::shared_ptr<const ui::SpritePixels>& px) {
    struct Entry {
        std::weak_ptr<const ui::SpritePixels> source;
        std::shared_ptr<Texture> texture;
    };
    // Keyed by address but holding only a weak reference, so the cache does not keep a picture's
    // source alive. Its texture stays until a prune, which runs once there are more than 64
    // entries and drops just those whose source is gone.
    static auto* cache = new std::unordered_map<const ui::SpritePixels*, Entry>();
    if (cache->size() > 64) std::erase_if(*cache, [](const auto& e) { return e.second.source.expired(); });
    auto it = cache->find(px.get());
    // A new picture can be allocated at a freed one's address; the expiry check stops it from
    // getting the old picture's texture.
    if (it != cache->end() && !it->second.source.expired()) return it->second.texture;
    auto img = Image::FromRgba8(px->width, px->height, px->rgba);
    auto tex = std::make_shared<Texture>(img ? std::move(*img) : Image(1, 1, Color::White()), TextureFilter::Linear,
                                         TextureWrap::Clamp);
    (*cache)[px.get()] = {px, tex};
    return tex;
}

std::shared_ptr<Texture> Resolve(const ui::Sprite* s) {
    if (!s || s->empty()) return nullptr;
    if (s->pixels) return PixelsTexture(s->pixels);
    return TextureAssets::Get(s->texture);
}

Rect2D ToRect(const ui::UiRect& r) { return {r.x, r.y, r.width, r.height}; }

void DrawImage(Painter2D& p, const ui::UiDrawItem& item) {
    const ui::Image& img = *item.image;
    std::shared_ptr<Texture> tex = Resolve(item.sprite);
    Rect2D r = ToRect(item.screenRect);
    glm::vec4 uv(0, 0, 1, 1);
    glm::vec2 texSize = tex ? glm::vec2(tex->Width(), tex->Height()) : glm::vec2(0);
    if (tex && item.sprite && !item.sprite->region.IsDegenerate()) {
        const ui::UiRect& g = item.sprite->region;
        // The region is in texture pixels: x 32 and width 16 in a 64-pixel-wide texture give u
        // from 0.5 to 0.75. Divide before texSize becomes the region's size, which the aspect fit
        // below needs.
        uv = {g.x / texSize.x, g.y / texSize.y, (g.x + g.width) / texSize.x, (g.y + g.height) / texSize.y};
        texSize = g.size();
    }
    // Shrinks the longer side and centres the result. A square picture in a 200x100 rectangle
    // becomes 100 wide and moves right by 50.
    if (img.preserveAspect && tex && texSize.x > 0 && texSize.y > 0 && r.width > 0 && r.height > 0) {
        float aspect = texSize.x / texSize.y;
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f, r.width = w;
        } else {
            float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f, r.height = h;
        }
    }
    p.DrawTriangles(r, tex, img.FillTriangles(), ToColor(item.color), uv);
}

TextStyle StyleOf(const ui::Text& t, float scale) {
    TextStyle s;
    s.size = std::max(1.0f, t.fontSize * scale);
    // Cast by number, so both enums must list their anchors in the same order; DrawCaret also
    // relies on three columns per row.
    s.anchor = static_cast<TextAnchor>(static_cast<int>(t.alignment));
    s.wrap = t.wrap;
    s.lineSpacing = t.lineSpacing;
    s.bold = t.fontStyle == ui::FontStyle::Bold || t.fontStyle == ui::FontStyle::BoldAndItalic;
    s.italic = t.fontStyle == ui::FontStyle::Italic || t.fontStyle == ui::FontStyle::BoldAndItalic;
    return s;
}

// With limited set, only the length of limitTo counts: runs are cut after that many bytes of text.
// The separate flag lets an empty prefix mean no runs, as for a caret at the start, instead of the
// whole text.
std::vector<TextRun> RunsOf(const ui::UiDrawItem& item, std::string_view limitTo = {}, bool limited = false) {
    const ui::Text& t = *item.text;
    // The button state tint multiplies the text's own colours.
    glm::vec4 tint(1);
    // Recovers the tint by division: a text channel of 0.5 drawn at 0.25 gives 0.5, which then
    // scales each run's colour. A zero channel would divide by zero, so it keeps a tint of 1.
    for (int i = 0; i < 4; ++i)
        if (t.color[i] > 0) tint[i] = item.color[i] / t.color[i];
    std::vector<TextRun> out;
    std::size_t budget = limited ? limitTo.size() : std::string::npos;
    for (const ui::TextRun& r : t.runs()) {
        if (budget == 0) break;
        TextRun run;
        run.text = r.text.substr(0, std::min(budget, r.text.size()));
        if (limited) budget -= run.text.size();
        run.size = std::max(1.0f, r.style.size * item.scaleFactor);
        run.color = ToColor(r.style.color * tint);
        run.bold = r.style.bold;
        run.italic = r.style.italic;
        out.push_back(std::move(run));
    }
    return out;
}

// Byte offset of the caret (a count of characters) in UTF-8 text.
std::size_t CaretByte(const std::string& s, int chars) {
    std::size_t i = 0;
    for (int c = 0; c < chars && i < s.size(); ++c) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

void DrawCaret(Painter2D& p, const ui::UiDrawItem& item, const ui::InputField& field) {
    if (std::fmod(Time::unscaledTime(), 1.0f) >= 0.5f) return; // blinks twice a second
    const ui::Text& t = *item.text;
    TextStyle style = StyleOf(t, item.scaleFactor);
    style.wrap = false;
    Rect2D r = ToRect(item.screenRect);
    auto all = RunsOf(item);
    std::string plain = t.plainText();
    auto before = RunsOf(item, std::string_view(plain).substr(0, CaretByte(plain, field.caretPosition())), true);
    glm::vec2 full = p.MeasureRuns(all, style), head = p.MeasureRuns(before, style);
    // Anchors count row by row, so 5 means column 2, row 1: right-aligned and vertically centred.
    // In a 200-wide rectangle, centred text 80 wide starts at 60, and a 30-wide prefix puts the
    // caret at 90.
    int col = static_cast<int>(style.anchor) % 3, row = static_cast<int>(style.anchor) / 3;
    // Keeps the caret at least one font size tall, even when the measured text is shorter.
    float h = std::max(full.y, style.size);
    float x = r.x + (col == 0 ? 0 : col == 1 ? (r.width - full.x) * 0.5f : r.width - full.x) + head.x;
    float y = r.y + (row == 0 ? 0 : row == 1 ? (r.height - h) * 0.5f : r.height - h);
    p.Line({x + 1, y}, {x + 1, y + h}, ToColor(item.color), std::max(1.0f, item.scaleFactor * 1.5f));
}

} // namespace

void UiPainter::Draw(Painter2D& p) {
    std::vector<ui::UiDrawItem> items;
    ui::UiTree::BuildDrawList(items);
    const ui::InputField* focused = ui::UiEvents::Main().focused();
    for (const ui::UiDrawItem& item : items) {
        if (item.image) DrawImage(p, item);
        if (!item.text) continue;
        p.DrawRuns(ToRect(item.screenRect), RunsOf(item), StyleOf(*item.text, item.scaleFactor));
        if (focused && focused->textComponent.get() == item.text) DrawCaret(p, item, *focused);
    }
}

void UiPainter::DrawTouchControls(const TouchControls& touch, Painter2D& painter, glm::vec2 screen) {
    if (!touch.enabled) return;
    const Color ring(1, 1, 1, 0.35f), fill(1, 1, 1, 0.12f), pressed(1, 1, 1, 0.4f);
    glm::vec2 c = touch.ToPixels(touch.stickCentre, screen);
    // Radii are fractions of the screen height, so circles stay round at any aspect ratio: 0.1 on
    // a 1080-pixel-high screen is 108 pixels.
    float r = touch.stickRadius * screen.y;
    painter.FillCircle(c, r, fill);
    painter.StrokeCircle(c, r, ring, 2);
    painter.FillCircle(touch.StickKnob().value_or(c), r * 0.4f, pressed);
    for (const TouchButton& b : touch.buttons) {
        glm::vec2 p = touch.ToPixels(b.centre, screen);
        float br = b.radius * screen.y;
        painter.FillCircle(p, br, touch.HeldActions().count(b.action) ? pressed : fill);
        painter.StrokeCircle(p, br, ring, 2);
        TextStyle t;
        t.size = std::max(10.0f, br * 0.55f);
        t.anchor = TextAnchor::MiddleCenter;
        t.wrap = false;
        t.color = Color(1, 1, 1, 0.85f);
        painter.DrawText({p.x - br, p.y - br, 2 * br, 2 * br}, b.label, t);
    }
}

} // namespace platform
