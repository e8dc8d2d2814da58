#pragma once
// How widely the bot's shots scatter, as it learns from watching them land: for each weapon and
// way of shooting (zoomed or not, crouched or not, a follow-up shot soon after the last or a
// rested one, moving or still), the angles between where the crosshair was and where each bullet
// ended. Bullets spread evenly over a disc of some angular radius r land on average at a squared
// angle of r*r/2 from its centre, so r is estimated as the root of twice the mean squared angle,
// starting from a prior guess that the first shots quickly overrule.
#include <map>
#include <tuple>

class BotSpreadEstimate {
public:
    struct Way {
        const void* weapon = nullptr;
        bool zoomed = false;
        bool crouched = false;
        bool followUp = false; // soon after the last shot (the cone has not settled)
        bool moving = false;
    };

    float priorSpread = 1.5f; // degrees: the guess for a rested shot standing, before any is seen
    float priorWeight = 2.0f; // the guess counts as this many shots
    int remembered = 16;      // the latest shots of each way that count

    void Add(const Way& way, float errorDegrees);
    // The estimated cone radius (degrees) for shooting that way.
    float Spread(const Way& way) const;
    // Shots seen for that way.
    int Seen(const Way& way) const;

private:
    using Key = std::tuple<const void*, bool, bool, bool, bool>;
    struct Tally {
        float sumSquares = 0.0f;
        float weight = 0.0f;
        int shots = 0;
    };
    static Key KeyOf(const Way& way) { return {way.weapon, way.zoomed, way.crouched, way.followUp, way.moving}; }
    float Prior(const Way& way) const;
    std::map<Key, Tally> tallies_;
};
