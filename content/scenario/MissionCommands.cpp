// Scenario commands of the mission: choosing and loading a level, and killing characters.
#include "content/GameContent.h"
#include "content/scenario/PlayerCommands.h"

#include "game/mission/MissionCharacters.h"
#include "kit/characters/HealthComponent.h"
#include "kit/player/PlayerAvatar.h"
#include "platform/core/ParseNumber.h"
#include "platform/scenario/ScenarioCommands.h"
#include "platform/scenario/ScenarioRun.h"
#include "platform/scenario/ScenarioTarget.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"


using platform::ScenarioArgs;
using platform::ScenarioResult;
using platform::ScenarioRun;
using R = platform::ScenarioResult;

namespace content {
namespace {

// The time scale and the scene are left alone until both numbers have parsed and ChooseMission has
// accepted them. A non-empty string from ChooseMission is its reason for refusing, and the script
// gets it back unchanged.
R Mission(ScenarioRun& run, ScenarioArgs a) {
    int campaign = 0, level = 0;
    if (a.size() != 2 || !platform::ParseNumber(a[0], campaign) || !platform::ParseNumber(a[1], level))
        return R::Unrunnable("expected: mission CAMPAIGN LEVEL");
    if (std::string why = ChooseMission(campaign, level); !why.empty()) return R::Unrunnable(why);
    // A player reaches the level selection only through the menu, whose weapon shop runs the game
    // at time scale 1 again; a script may come straight from a frozen results panel.
    platform::Time::SetTimeScale(1.0f);
    platform::Engine::Get().LoadScene(MissionSceneIndex());
    // The load takes effect at the end of this frame; the next command sees the mission.
    return run.StepFrames(1);
}

// HealthComponent is looked for first, so an object carrying both components dies through its
// health. A path that leads nowhere, or to an object with neither, is Unrunnable; a target that is
// already dead is a Fail, so a script cannot take an earlier death for its own.
R Kill(ScenarioRun&, ScenarioArgs a) {
    if (a.size() != 1) return R::Unrunnable("expected: kill PATH");
    std::string why;
    platform::Object* o = platform::ScenarioTarget::ResolveObject(a[0], why);
    if (!o) return R::Unrunnable(why);
    if (HealthComponent* health = o->GetComponent<HealthComponent>()) {
        if (health->IsDead()) return R::Fail("expected a living character at " + a[0] + ", saw it dead");
        missioncharacters::KillAsPlayer(*health);
        return R::Ok();
    }
    if (PlayerAvatar* player = o->GetComponent<PlayerAvatar>()) {
        if (player->IsDead()) return R::Fail("expected a living player at " + a[0] + ", saw it dead");
        // One point more than what is left: a player with 35 hit points is dealt 36.
        player->ApplyDamage(player->hitPoints + 1.0f);
        return R::Ok();
    }
    return R::Unrunnable("no character (HealthComponent or PlayerAvatar) at \"" + a[0] + "\"");
}

// The count is checked before anyone is hurt: with 3 enemies living, "kill-enemies 4" fails and
// kills nobody, while "kill-enemies 0" succeeds without doing anything.
R KillEnemies(ScenarioRun&, ScenarioArgs a) {
    int n = 0;
    if (a.size() != 1 || !platform::ParseNumber(a[0], n) || n < 0) return R::Unrunnable("expected: kill-enemies N");
    // The whole list is put into Refs before the first kill, because one death can set off others.
    // The loop asks each Ref again and passes over an enemy that is gone or dead by then, without
    // picking another in its place.
    std::vector<platform::Ref<HealthComponent>> living;
    for (HealthComponent* h : missioncharacters::LivingEnemies()) living.emplace_back(h);
    if (static_cast<int>(living.size()) < n)
        return R::Fail("expected at least " + std::to_string(n) + " active enemies, saw " + std::to_string(living.size()));
    for (int i = 0; i < n; ++i)
        if (HealthComponent* h = living[static_cast<std::size_t>(i)].get(); h && !h->IsDead())
            missioncharacters::KillAsPlayer(*h);
    return R::Ok();
}

}  // namespace

// Fills one table from three places: the player's commands, the mission's own and those of the
// soldiers' thinking.
void RegisterScenarioCommands(platform::ScenarioCommands& commands) {
    RegisterPlayerCommands(commands);
    commands.Register("mission", "mission CAMPAIGN LEVEL          choose campaign 1-4 and its level, load \"Mission1\"", Mission);
    commands.Register("kill", "kill PATH                       lethal damage from the player to a character", Kill);
    commands.Register("kill-enemies", "kill-enemies N                  the same to N active enemies, in hierarchy order",
                      KillEnemies);
    RegisterAiScenarioCommands(commands);
}

}  // namespace content
