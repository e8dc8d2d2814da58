/*
 * Builds mission HUD pieces on the menu builders: plates come from Card, badges and gauges from
 * Box. A gauge hands back its fill image, and the caller moves the bar through that.
 * RestyleFlatWidgets instead walks a finished tree and recognises plain widgets by colour, so it
 * has to run after they are built and while they still carry their starting colours.
 */
#include "content/ui/HudWidgets.h"

#include "content/ui/UiBuild.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

using platform::Object;
namespace ui = platform::ui;
using namespace menuui;

namespace hudui {

namespace {

// The colour a plain uibuild::Button starts with.
constexpr glm::vec4 kPlainButton{0.2f, 0.25f, 0.3f, 0.9f};

// Compares within 0.001 a channel, so a colour that picked up rounding still matches the constant.
bool Same(glm::vec4 a, glm::vec4 b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f &&
           std::abs(a.a - b.a) < 1e-3f;
}

// The flat dark blue-grey of the plain builders' panels.
bool FlatPanel(glm::vec4 c) { return c.a > 0.5f && c.r < 0.12f && c.b > c.r + 0.005f && c.b < 0.16f; }

ui::Sprite DiscSprite() {
    static std::shared_ptr<const ui::SpritePixels> cache;
    if (!cache) {
        const int n = 48;
        auto px = std::make_shared<ui::SpritePixels>();
        px->width = px->height = n;
        px->rgba.assign(static_cast<std::size_t>(n * n * 4), 255);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Signed distance in pixels from a circle of radius 23, negative inside. Alpha is
                // 0.5 minus that, clamped, which gives a one-pixel soft rim: 22.5 from the centre
                // is opaque, 23 gets 127 and 23.5 is clear.
                const float d = std::hypot(x + 0.5f - n / 2.0f, y + 0.5f - n / 2.0f) - (n / 2.0f - 1.0f);
                px->rgba[static_cast<std::size_t>((y * n + x) * 4 + 3)] =
                    static_cast<std::uint8_t>(255.0f * std::clamp(0.5f - d, 0.0f, 1.0f));
            }
        cache = px;
    }
    return ui::Sprite::FromPixels("HudDisc", cache);
}

} // namespace

Object& Plate(Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size, glm::vec2 position,
              bool active) {
    return Card(parent, name, anchor, size, position, {0.06f, 0.07f, 0.065f, 0.82f}, active);
}

Object& Badge(Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, float size) {
    Object& o = Box(parent, name, anchor, {size, size}, position, palette::kAccent);
    o.GetComponent<ui::Image>()->sprite = DiscSprite();
    return o;
}

ui::Image& Gauge(Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size, glm::vec2 position,
                 glm::vec4 colour) {
    Object& track = Box(parent, name, anchor, size, position, {1, 1, 1, 0.12f});
    Object& fill = Box(track, "Fill", {0.5f, 0.5f}, {0, 0}, {0, 0}, colour);
    auto& image = *fill.GetComponent<ui::Image>();
    image.imageType = ui::ImageType::Filled;
    image.fillMethod = ui::FillMethod::Horizontal;
    image.fillOrigin = 0;
    image.SetFillAmount(1.0f);
    return image;
}

bool TouchControlsShown() { return platform::RenderSystem::Get().input().Touch().enabled; }

void HideDrawing(Object& control) {
    for (ui::Graphic* g : control.GetComponentsInChildren<ui::Graphic>(true)) g->SetEnabled(false);
}

void RestyleFlatWidgets(Object& root) {
    for (ui::Button* button : root.GetComponentsInChildren<ui::Button>(true)) {
        auto* image = button->object().GetComponent<ui::Image>();
        if (!image || !Same(image->color, kPlainButton)) continue;
        StyleAction(button->object(), Weight::Secondary);
        // Only shrinks: a size of 24 becomes 20, while 16 stays.
        if (Object* label = button->object().FindChild("Label"))
            if (auto* text = label->GetComponent<ui::Text>()) text->fontSize = std::min(text->fontSize, 20);
    }
    for (ui::Image* image : root.GetComponentsInChildren<ui::Image>(true)) {
        // Buttons had their turn in the loop above, and on an image with a sprite the colour is a
        // tint, not a flat panel.
        if (image->object().GetComponent<ui::Button>() || !image->sprite.empty()) continue;
        if (!FlatPanel(image->color)) continue;
        // Thin panels are raised to 0.82 opacity and denser ones keep theirs: 0.6 becomes 0.82,
        // 0.9 stays.
        image->color = {0.06f, 0.07f, 0.065f, std::max(image->color.a, 0.82f)};
        Object& line = Box(image->object(), "AccentLine", {0.5f, 1.0f}, {1, 3}, {0, 0}, palette::kAccent);
        // Anchoring to both top corners makes the line follow the panel's width; the width of 1
        // given to Box is replaced here.
        auto* rect = line.GetComponent<ui::RectTransform>();
        rect->anchorMin = {0, 1};
        rect->anchorMax = {1, 1};
        rect->sizeDelta = {0, 3};
    }
}

} // namespace hudui
