/*
 * Fills an agent's voice clips by role: each role's list is looked up once, then either spread
 * over numbered clip fields or stored whole.
 */
#include "game/ai/VoiceLines.h"

#include "game/ai/AI.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/VoiceBank.h"

namespace voicelines {

namespace {

// The voice's spoken lines; the synthesiser's call and pop stand in where none are installed.
std::vector<AI::Clip> Lines(std::string_view voice, std::string_view role) {
    if (auto spoken = platform::VoiceBank::Lines(voice, role); !spoken.empty()) return spoken;
    const char* sound = role == "alert" ? "DetectionBeep" : "DialogPop";
    // The clip is listed twice so that roles read by position, such as stayFx1 and stayFx2, get it
    // in both places.
    if (auto clip = platform::SoundBank::Find(sound)) return {clip, clip};
    return {};
}

// Past the end gives null: a voice with one "stay" line sets stayFx1 and leaves stayFx2 null.
AI::Clip Nth(const std::vector<AI::Clip>& lines, std::size_t i) { return i < lines.size() ? lines[i] : nullptr; }

}  // namespace

void Assign(AI& ai, std::string_view voice) {
    const auto stay = Lines(voice, "stay"), follow = Lines(voice, "follow"), moveTo = Lines(voice, "move_to"),
               joke = Lines(voice, "joke");
    ai.stayFx1 = Nth(stay, 0);
    ai.stayFx2 = Nth(stay, 1);
    ai.followFx1 = Nth(follow, 0);
    ai.followFx2 = Nth(follow, 1);
    ai.moveToFx1 = Nth(moveTo, 0);
    ai.moveToFx2 = Nth(moveTo, 1);
    ai.jokeFx = Nth(joke, 0);
    ai.jokeFx2 = Nth(joke, 1);
    ai.tauntSnds = Lines(voice, "taunt");
    ai.alertSnds = Lines(voice, "alert");
}

}  // namespace voicelines
