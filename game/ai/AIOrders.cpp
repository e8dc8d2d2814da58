// Orders to the agent (AI.h): the player's use command, move orders and faction changes.
#include "game/ai/AI.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

void AI::PlayLine(const Clip& a, const Clip& b) {
    const Clip& pick = platform::Random::Value() > 0.5f ? a : b;
    // If the picked clip is empty the other one plays, so a single recorded line is enough.
    const Clip& clip = pick ? pick : (a ? a : b);
    platform::AudioSource* voice = vocalFx.get();
    if (!voice || !clip) return;
    voice->clip = clip;
    voice->pitch = platform::Random::Range(0.94f, 1.0f);
    voice->spatialBlend = 1.0f;
    voice->Play();
}

void AI::CommandNPC() {
    const float now = Now();
    // Follow and stay toggle at most once per half second, but the joke counter below still sees
    // the quicker presses.
    if (factionNum == 1 && followOnUse && now > commandedTime + 0.5f) {
        orderedMove = false;
        cancelRotate = false;
        commandedTime = now;
        if (attackFinished && !turning && playerObj) StartRotate(PositionOf(*playerObj), 10.0f, 2.0f, false);
        // A joke begun at 20 s and lasting 4 s mutes the follow and stay lines until after 24 s;
        // the order itself still takes effect.
        const bool jokeQuiet = !jokeFx || now > jokePlaying + static_cast<float>(jokeFx->Length());
        if (followPlayer) {
            if ((stayFx1 || stayFx2) && jokeQuiet) PlayLine(stayFx1, stayFx2);
            // StandWatch walks back to startPosition, so the place where the order is given
            // becomes the post.
            startPosition = transform().position();
            followPlayer = false;
            platform::Log::Debug("go go follow555");
        } else {
            if ((followFx1 || followFx2) && jokeQuiet) PlayLine(followFx1, followFx2);
            followPlayer = true;
            platform::Log::Debug("follow player");
        }
    }
    if (jokeFx && factionNum == 1 && followOnUse) {
        if (jokeCount == 0) talkedTime = now;
        if (now < talkedTime + 0.5f) {
            talkedTime = now;
            ++jokeCount;
            // With jokeActivate at 3, three quick presses only count and the fourth tells the
            // joke. Each must come within 0.5 s of the one before.
            if (jokeCount <= jokeActivate) return;
            if (jokeFx2)
                PlayLine(jokeFx, jokeFx2);
            else
                PlayLine(jokeFx, nullptr);
            jokePlaying = now;
            jokeCount = 0;
        } else {
            // A late press only clears the count; the next press starts a new series.
            jokeCount = 0;
        }
    }
}

void AI::GoToPosition(glm::vec3 position, bool runToPos) {
    // Only stores the order; the watch and patrol ticks do the moving.
    startPosition = position;
    orderedMove = runToPos;
    cancelRotate = true;
}

void AI::ChangeFaction(int factionChange) {
    // Without a target a running attack loop ends on its next pass, and Look can then search under
    // the new faction.
    target.reset();
    factionNum = factionChange;
}
