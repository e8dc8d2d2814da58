/*
 * Runs the bot through campaign levels in sequence and turns each run into a one-line report and a
 * share of the exit code. PlayAll calls PlayLevel for each entry, which picks the environment and
 * mission, loads the scene, and then alternates the bot's thinking with the caller's frame step
 * until an outcome, a scene change, the timeout or the end of the run. The picture of the mission
 * comes from BotSenses' static readers, and the findings land in a BotLevelResult that Line() puts
 * into words. Environment and mission must be chosen before the scene is loaded.
 */
#include "content/bot/BotSession.h"

#include "content/GameContent.h"
#include "content/bot/BotSenses.h"
#include "content/bot/PlaythroughBot.h"
#include "game/frontend/LevelSelection.h"
#include "kit/player/PlayerAvatar.h"
#include "platform/input/InputState.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ostream>

namespace {

std::string Point(glm::vec3 p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
    return text;
}

std::string Seconds(double s, int decimals = 1) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f s", decimals, s);
    return text;
}

// Takes its values by copy, so sorting leaves the caller's order alone. An even count averages the
// middle pair: 8, 1, 4, 2 sorts to 1, 2, 4, 8 and gives 3. With no values it returns 0, which the
// summary prints when no level was won.
double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

}  // namespace

std::string BotLevelResult::KillsOfTarget() const { return std::to_string(kills) + "/" + std::to_string(killTarget); }

std::string BotLevelResult::Line() const {
    std::string line = "bot: campaign " + std::to_string(level.campaign) + " level " + std::to_string(level.level) + " " +
                       environment + ": ";
    // A refused level has no run behind it, so its other fields still hold their defaults and must
    // not be printed.
    if (!refused.empty()) return line + "cannot start: " + refused;
    if (won()) {
        // Health is cut to a whole number, not rounded: 0.6 prints as 0.
        return line + (escaped && state != MissionState::Won ? "Won (escaped) in " : "Won in ") + Seconds(gameSeconds) +
               " of game time (wall " + Seconds(wallSeconds, 2) + "), kills " + KillsOfTarget() + ", health " +
               std::to_string(static_cast<int>(health)) + (targetReached() ? "" : "; short of the kill target");
    }
    if (leftMission)
        line += "left the mission (" + std::string(MissionStateName(state)) + ")";
    else if (timedOut)
        line += "not won in time (" + std::string(MissionStateName(state)) + ")";
    else
        line += std::string(MissionStateName(state));
    line += " after " + Seconds(gameSeconds) + " of game time (wall " + Seconds(wallSeconds) + "), kills " +
            KillsOfTarget() + " (" + std::to_string(killsLeft) + " still needed), health " +
            std::to_string(static_cast<int>(health)) + "; last " + activity;
    if (position) line += " at " + Point(*position);
    line += stuckAt ? "; stuck at " + Point(*stuckAt) : "; never stuck";
    return line;
}

// The match is exact, capitals included: "desert" is turned down. An empty return means the name
// is accepted.
std::string BotSession::CheckEnvironment(const std::string& name) {
    for (const char* known : kEnvironments)
        if (name == known) return {};
    return "environment \"" + name + "\" is not Desert, City, Arabic or Ship";
}

void BotSession::ChooseEnvironment(const std::string& name) { content::ChooseEnvironment(name); }

std::vector<BotLevel> BotSession::CampaignLevels(int campaign) {
    std::vector<BotLevel> levels;
    // BoundOf counts campaigns from 0 while BotLevel counts from 1, hence the minus one. The bound
    // is itself a level: a bound of 9 lists ten levels, 0 to 9.
    if (campaign < 1 || campaign > 4) return levels;
    for (int l = 0; l <= LevelSelection::BoundOf(campaign - 1); ++l) levels.push_back({campaign, l});
    return levels;
}

BotLevelResult BotSession::PlayLevel(BotLevel level, const BotSettings& settings, const StepFrame& stepFrame) {
    const std::string& environment = settings.environment;
    BotLevelResult result;
    result.level = level;
    result.environment = environment;
    const auto wallStart = std::chrono::steady_clock::now();
    if (std::string why = CheckEnvironment(environment); !why.empty()) {
        result.refused = why;
        return result;
    }
    ChooseEnvironment(environment);
    if (std::string why = content::ChooseMission(level.campaign, level.level); !why.empty()) {
        result.refused = why;
        return result;
    }
    // As the level selection leaves it: the game runs, nothing of the last level is held.
    platform::InputState::Main().Clear();
    platform::Time::SetTimeScale(1.0f);
    platform::Engine::Get().LoadScene(content::MissionSceneIndex());
    if (!stepFrame()) {
        result.refused = "the run ended before the mission loaded";
        return result;
    }
    // Both clocks start after the first frame. The timeout runs on unscaled time, so a frozen game
    // still reaches it, while the reported game time is scaled.
    const double loadedAt = platform::Time::unscaledTime();
    const double gameStart = platform::Time::time();
    // Mixing campaign and level into the seed gives a level the same bot seed whether it is played
    // alone or within a longer list. Campaign 2 level 3 mixes in 2 shifted up 32 bits, and 3.
    PlaythroughBot bot(settings.seed ^ (static_cast<unsigned long long>(level.campaign) << 32) ^
                       static_cast<unsigned long long>(level.level));
    platform::Engine& engine = platform::Engine::Get();
    const std::string missionScene = engine.activeScene().name();
    bool running = true;
    std::string traced;
    while (running && BotSenses::State() == MissionState::Playing && !BotSenses::Escaped() &&
           engine.activeScene().name() == missionScene &&
           platform::Time::unscaledTime() - loadedAt < settings.timeoutSeconds) {
        // Thinking comes before the step, so what the bot decides is in place for the frame about
        // to run.
        if (!settings.handsOff) bot.Think();
        if (settings.trace && bot.activity() != traced) {
            traced = bot.activity();
            *settings.trace << "bot: " << Seconds(platform::Time::time() - gameStart) << " "
                            << (bot.lastPosition() ? Point(*bot.lastPosition()) : std::string("(no player)")) << " "
                            << traced << "\n";
        }
        running = stepFrame();
    }
    bot.LetGo();
    result.state = BotSenses::State();
    result.escaped = BotSenses::Escaped();
    result.leftMission = engine.activeScene().name() != missionScene;
    // Found by elimination, so it is also true when stepFrame ended the run early; the note added
    // to the activity below tells the two apart.
    result.timedOut = result.state == MissionState::Playing && !result.escaped && !result.leftMission;
    result.gameSeconds = platform::Time::time() - gameStart;
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    result.kills = BotSenses::CountedKills();
    result.killTarget = BotSenses::KillTarget();
    result.killsLeft = BotSenses::KillsLeft();
    // Without a player the health stays at its default of 0.
    if (const PlayerAvatar* player = BotSenses::Player()) result.health = player->hitPoints;
    result.activity = bot.activity();
    result.position = bot.lastPosition();
    result.stuckAt = bot.stuckAt();
    if (!running && result.timedOut) result.activity += " (the run was ended)";
    return result;
}

int BotSession::PlayAll(const std::vector<BotLevel>& levels, const BotSettings& settings, const StepFrame& stepFrame,
                        std::ostream& out) {
    const std::string& environment = settings.environment;
    std::vector<double> wall, game;
    std::vector<std::string> lost;
    for (const BotLevel& level : levels) {
        const BotLevelResult r = PlayLevel(level, settings, stepFrame);
        out << r.Line() << "\n";
        // Flushed per level, so finished results are out while a long later level still plays.
        out.flush();
        // A win short of the kill target proves nothing about the level.
        if (r.won() && r.targetReached()) {
            wall.push_back(r.wallSeconds);
            game.push_back(r.gameSeconds);
        } else {
            lost.push_back(std::to_string(level.campaign) + ":" + std::to_string(level.level));
        }
    }
    if (levels.size() > 1) {
        const bool oneCampaign = std::all_of(levels.begin(), levels.end(),
                                             [&](const BotLevel& l) { return l.campaign == levels.front().campaign; });
        out << "bot: ";
        if (oneCampaign) out << "campaign " << levels.front().campaign << " ";
        out << environment << ": " << wall.size() << " of " << levels.size() << " levels won";
        if (!lost.empty()) {
            out << "; not won:";
            for (const std::string& l : lost) out << " " << l;
        }
        out << "; median per won level " << Seconds(Median(game)) << " of game time, wall " << Seconds(Median(wall), 3)
            << "\n";
    }
    // A win short of the kill target counts as lost here too, and an empty list returns 0.
    return lost.empty() ? 0 : 1;
}
