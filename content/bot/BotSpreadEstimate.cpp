#include "content/bot/BotSpreadEstimate.h"

#include <algorithm>
#include <cmath>

float BotSpreadEstimate::Prior(const Way& way) const {
    // What any player expects: the sights and a crouch steady the gun, haste and steps do not.
    float spread = priorSpread;
    if (way.zoomed) spread *= 0.5f;
    if (way.crouched) spread *= 0.75f;
    if (way.followUp) spread *= 2.0f;
    if (way.moving) spread *= 2.5f;
    return spread;
}

void BotSpreadEstimate::Add(const Way& way, float errorDegrees) {
    auto [it, fresh] = tallies_.try_emplace(KeyOf(way));
    Tally& t = it->second;
    // The prior enters as priorWeight shots of its own mean square (r*r/2) and ages like them.
    if (fresh) {
        const float prior = Prior(way);
        t.sumSquares = priorWeight * prior * prior * 0.5f;
        t.weight = priorWeight;
    }
    // An exponential window: the latest `remembered` shots weigh most.
    const float keep = 1.0f - 1.0f / static_cast<float>(std::max(remembered, 1));
    t.sumSquares = t.sumSquares * keep + errorDegrees * errorDegrees;
    t.weight = t.weight * keep + 1.0f;
    t.shots += 1;
}

float BotSpreadEstimate::Spread(const Way& way) const {
    const auto it = tallies_.find(KeyOf(way));
    if (it == tallies_.end() || it->second.weight <= 0.0f) return Prior(way);
    return std::sqrt(2.0f * it->second.sumSquares / it->second.weight);
}

int BotSpreadEstimate::Seen(const Way& way) const {
    const auto it = tallies_.find(KeyOf(way));
    return it == tallies_.end() ? 0 : it->second.shots;
}
