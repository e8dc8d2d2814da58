/*
 * Decides how a mission ends and drives its HUD, panels and scene changes. Outcomes pass through
 * Decide, where the first one wins and is published; the matching panel then opens, at once for a
 * time-out and after a delay for a win or a death. What must outlive the scene (level, unlocks,
 * score, supplies) is kept in Prefs under keys found through the campaign flags, so a restart or a
 * next level sets the stored level if needed and loads "Mission1" again. The time scale is what
 * freezes the game behind a panel, so the ways out set it back to 1.
 */
#include "game/mission/UiManager.h"

#include "game/mission/CustomAnalytics.h"
#include "game/mission/HudText.h"
#include "game/mission/MissionEvents.h"
#include "game/mission/ObjectiveHandler.h"
#include "game/mission/TypingStyle.h"
#include "game/saved/SavedKeys.h"
#include "game/saved/SavedProgress.h"
#include "game/saved/SharedFlags.h"
#include "kit/KitEvents.h"
#include "kit/player/PlayerAvatar.h"
#include "kit/weapons/Firearm.h"
#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneEvents.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"

#include <array>

using platform::Prefs;

namespace {

// An unassigned reference is skipped, so the callers below can switch panels without testing each
// one.
void SetActive(const platform::Ref<platform::Object>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetActive(const std::vector<platform::Ref<platform::Object>>& objects, bool active) {
    for (const auto& object : objects) SetActive(object, active);
}

void DeactivateNpcs() {
    for (platform::Object* npc : platform::FindObjectsWithTag("NPC")) npc->SetActive(false);
}

std::string StoredText(std::string_view key) { return std::to_string(Prefs::GetInt(key)); }

// The level key of every set campaign flag, in flag order.
template <class F>
void ForEachChosenCampaign(F&& f) {
    // The callback returns false to end the walk. If two flags are set it runs for both in index
    // order, so a callback that assigns LevelIndex leaves the level of the later campaign.
    for (int campaign = 0; campaign < SavedProgress::kCampaignCount; ++campaign)
        if (SharedFlags::CampaignFlag(campaign))
            if (!f(campaign, SavedProgress::KeysOfCampaign(campaign))) return;
}

void LoadScene(std::string_view name) { platform::Engine::Get().LoadScene(name); }

}  // namespace

platform::Ref<UiManager> UiManager::instance;

BL_DEFINE_COMPONENT(UiManager, platform::Component)

void UiManager::Describe(platform::Describer<UiManager>& d) {
    d.Field("LevelIndex", &UiManager::LevelIndex);
    d.Field("Pause", &UiManager::Pause);
    d.Field("PausePannel", &UiManager::PausePannel);
    d.Field("CompletePannel", &UiManager::CompletePannel);
    d.Field("FailPannel", &UiManager::FailPannel);
    d.Field("Timerbar", &UiManager::Timerbar);
    d.Field("enemybar", &UiManager::enemybar);
    d.Field("HealthBar", &UiManager::HealthBar);
    d.Field("PlayerControl", &UiManager::PlayerControl);
    d.Field("selectionPanel", &UiManager::selectionPanel);
    d.Field("MapPlayer", &UiManager::MapPlayer);
    d.Field("Map", &UiManager::Map);
    d.Field("Messages", &UiManager::Messages);
    d.Field("TutorialText", &UiManager::TutorialText);
    d.Field("Kill", &UiManager::Kill);
    d.Field("TotalKill", &UiManager::TotalKill);
    d.Field("ZoomBtn", &UiManager::ZoomBtn);
    d.Field("EnemyGun", &UiManager::EnemyGun);
    d.Field("headshottext", &UiManager::headshottext);
    d.Field("hitText", &UiManager::hitText);
    d.Field("ScoreText", &UiManager::ScoreText);
    d.Field("arracontrols", &UiManager::arracontrols);
    d.Field("parenttutorial", &UiManager::parenttutorial);
    d.Field("myGerNde", &UiManager::myGerNde);
    d.Field("Player", &UiManager::Player);
    d.Field("SuccessCount", &UiManager::SuccessCount);
    d.Field("MissionCount", &UiManager::MissionCount);
    d.Field("TotalLevelScoreCount", &UiManager::TotalLevelScoreCount);
    d.Field("Bodytext", &UiManager::Bodytext);
    d.Field("Headtext", &UiManager::Headtext);
    d.Field("MissionScore", &UiManager::MissionScore);
    d.Field("TotalLevelScore", &UiManager::TotalLevelScore);
    d.Field("ReseThealth", &UiManager::ReseThealth);
    d.Field("BombText", &UiManager::BombText);
    d.Field("myResetHealth", &UiManager::myResetHealth);
    d.Property("nextclick", &UiManager::NextClick, &UiManager::SetNextClick);
    d.Property("HeadShotLevel", &UiManager::HeadShots, &UiManager::SetHeadShots);
    d.Property("killlevelwise", &UiManager::KillsThisMission, &UiManager::SetKillsThisMission);
    d.Property("resethealt", &UiManager::MedicalKits, &UiManager::SetMedicalKits);
    d.Property("bombint", &UiManager::Grenades, &UiManager::SetGrenades);
    d.Property("BombAmoo", &UiManager::GrenadesSeeded, &UiManager::SetGrenadesSeeded);
    // No setter is given, so the outcome can be read by name but not changed past the guard in
    // Decide.
    d.Property<std::string>("missionState", &UiManager::MissionStateText, nullptr);
    // The strings passed to Invoke further down ("text_off", "SuccessPannelOnDelay",
    // "OnFailDelay") match names registered here; keep the two in step when renaming.
    d.Op("HeadShotScore", &UiManager::HeadShotScore);
    d.Op("BodyShotScore", &UiManager::BodyShotScore);
    d.Op("SuccessPannel", &UiManager::SuccessPannel);
    d.Op("SuccessPannelOnDelay", &UiManager::SuccessPannelOnDelay);
    d.Op("OnFail", &UiManager::OnFail);
    d.Op("OnFailDelay", &UiManager::OnFailDelay);
    d.Op("OnTimesUp", &UiManager::OnTimesUp);
    d.Op("MissionEscaped", &UiManager::MissionEscaped);
    d.Op("PauseButton", &UiManager::PauseButton);
    d.Op("ResumeButton", &UiManager::ResumeButton);
    d.Op("HomeButton", &UiManager::HomeButton);
    d.Op("RestartButton", &UiManager::RestartButton);
    d.Op("SelctionPanel", &UiManager::SelctionPanel);
    d.Op("crossbutton", &UiManager::crossbutton);
    d.Op("ResetHealth", &UiManager::ResetHealth);
    d.Op("NextLevelButton", &UiManager::NextLevelButton);
    d.Op("ProceedYes", &UiManager::ProceedYes);
    d.Op("ProceedNo", &UiManager::ProceedNo);
    d.Op("ShowUi", &UiManager::ShowUi);
    d.Op("ClearUi", &UiManager::ClearUi);
    d.Op("text_off", &UiManager::text_off);
    d.Op("ResetPosition", &UiManager::ResetPosition);
}

// An index outside 0 to 3 falls back to the first name, so -1 and 4 both give "Restart_1stMissoin"
// instead of reading past the array.
const char* UiManager::CampaignRestartName(int index) {
    static constexpr std::array<const char*, 4> names{
        "Restart_1stMissoin", "Restart_2ndMissoin", "Restart_3rdMissoin", "Restart_4rthMissoin"};
    return names[static_cast<std::size_t>(index < 0 || index > 3 ? 0 : index)];
}

// Reports Playing when no manager exists, so callers need no null test of their own.
MissionState UiManager::State() {
    const UiManager* ui = instance.get();
    return ui ? ui->missionState : MissionState::Playing;
}

// Later outcomes are dropped without an event: a death after a win changes nothing. The state is
// stored before the event goes out, so a handler that calls back into Decide finds the mission
// already decided.
void UiManager::Decide(MissionState outcome) {
    if (missionState != MissionState::Playing) return;
    missionState = outcome;
    platform::SceneEvents::Publish(MissionResultEvent{missionState, LevelIndex});
}

// The one way back to Playing within a mission, and just from a time-out; a win or a death stays
// final. The failure panel and the time scale are not touched, so the caller has to deal with
// them.
void UiManager::ResumeAfterExtraTime() {
    if (missionState != MissionState::FailedByTime) return;
    missionState = MissionState::Playing;
    platform::SceneEvents::Publish(MissionResultEvent{missionState, LevelIndex});
}

void UiManager::OnCreate() {
    instance = this;
    missionState = MissionState::Playing;
    // The newest manager takes over `instance`, and the test in the handler keeps an older one
    // that is still alive from reacting to the same death.
    platform::SceneEvents::Subscribe<DeathEvent>(*this, [this](const DeathEvent& death) {
        if (death.victimIsPlayer && instance.get() == this) OnFail();
    });
    HeadShotLevel = 0;
    killlevelwise = 0;
    nextclick = false;
    // Hands out two grenades and two medical kits while the koibhi key reads 0, then sets it to 1
    // so that later missions start with what is left. This must run before the reads of
    // MediaKitsReset and bombshomb below, or the first mission would start with the old counts.
    if (Prefs::GetInt(SavedKeys::koibhi) == 0) {
        bombint = 2;
        BombAmoo = true;
        resethealt = 2;
        Prefs::SetInt(SavedKeys::bombshomb, 2);
        Prefs::SetInt(SavedKeys::MediaKitsReset, 2);
        Prefs::SetInt(SavedKeys::koibhi, 1);
    }
    // Once ResetHealth has set ResetBool, the stored kit count is no longer copied into this
    // field.
    if (Prefs::GetInt(SavedKeys::ResetBool) == 0) myResetHealth = Prefs::GetInt(SavedKeys::MediaKitsReset);
    if (myGerNde) {
        if (Firearm* grenades = myGerNde->GetComponentInChildren<Firearm>(true))
            grenades->ammo = Prefs::GetInt(SavedKeys::bombshomb);
        else
            platform::Log::Error("UiManager: the grenade weapon has no Firearm");
    }
    // The shot scores belong to one mission. Without this reset the success panel would add the
    // previous mission's points to the total.
    Prefs::SetInt(SavedKeys::Body, 0);
    Prefs::SetInt(SavedKeys::Head, 0);
    SetActive(parenttutorial, true);
    // Set during creation so that LevelIndex is already valid for code that runs in later steps,
    // and for the events published by Decide.
    ForEachChosenCampaign([&](int, CampaignKeys keys) {
        LevelIndex = Prefs::GetInt(keys.level);
        return true;
    });
    platform::App::SetTargetFrameRate(30);
}

void UiManager::OnStart() {
    ForEachChosenCampaign([&](int, CampaignKeys keys) {
        LevelIndex = Prefs::GetInt(keys.level);
        std::string briefing;
        // The level comes from Prefs and may not fit the scene's list. With 60 messages, levels 0
        // to 59 have a briefing; level 60 logs the error and an empty text is typed.
        if (LevelIndex >= 0 && static_cast<std::size_t>(LevelIndex) < Messages.size())
            briefing = Messages[static_cast<std::size_t>(LevelIndex)];
        else
            platform::Log::Error("UiManager: no briefing in Messages for level " + std::to_string(LevelIndex));
        // The typewriter starts its routine on itself, so the typing outlives this panel's steps.
        if (TypingStyle* typing = TutorialText ? TutorialText->GetComponent<TypingStyle>() : nullptr)
            typing->Typer(briefing, 1.0f);
        else
            platform::Log::Error("UiManager: TutorialText has no briefing typewriter");
        return true;
    });
}

void UiManager::OnUpdate() {
    // The counts are read from Prefs every frame, so a change stored by any other code shows up
    // without a notification.
    HudText::Show(ReseThealth, StoredText(SavedKeys::MediaKitsReset));
    HudText::Show(BombText, StoredText(SavedKeys::bombshomb));
    // The order matches EnemyGun: entry 0 goes with M4, 1 with MP5 and 2 with AK47. Each key has
    // its own number to match, and a shorter list just ends the loop early. Guns are switched on
    // here but never off.
    const struct { std::string_view key; int value; } guns[] = {
        {SavedKeys::M4, 3}, {SavedKeys::MP5, 4}, {SavedKeys::AK47, 5}};
    for (std::size_t i = 0; i < 3 && i < EnemyGun.size(); ++i)
        if (Prefs::GetInt(guns[i].key) == guns[i].value) SetActive(EnemyGun[i], true);
}

void UiManager::OnDestroy() {
    // A manager created later may already have replaced this one; clearing unconditionally would
    // drop the new instance.
    if (instance.get() == this) instance.reset();
}

void UiManager::HeadShotScore() {
    // Points gather in Prefs during the mission and are summed when the success panel opens.
    SavedProgress::AddToInt(SavedKeys::Head, 100);
    Invoke("text_off", 2.5f);
}

void UiManager::BodyShotScore() {
    SavedProgress::AddToInt(SavedKeys::Body, 100);
    Invoke("text_off", 2.5f);
}

void UiManager::SuccessPannel() {
    Decide(MissionState::Won);
    // The game keeps running until the delayed step freezes it, with the outcome already fixed by
    // Decide.
    Invoke("SuccessPannelOnDelay", 3.0f);
}

void UiManager::SuccessPannelOnDelay() {
    platform::Time::SetTimeScale(0.0f);
    ForEachChosenCampaign([&](int, CampaignKeys keys) {
        const int unlockedLevel = Prefs::GetInt(keys.unlocked);
        // Only winning the newest unlocked level opens another: with 7 unlocked, winning 7 stores
        // 8, while replaying 3 changes nothing. The last step is from 59 to 60. Since the unlocked
        // number then differs from the level played, a second run of this method does not unlock
        // twice.
        if (unlockedLevel == Prefs::GetInt(keys.level) && unlockedLevel <= 59) {
            CustomAnalytics::logLevelCompleted("Success", StoredText(SavedKeys::Level));
            Prefs::SetInt(keys.unlocked, unlockedLevel + 1);
        }
        return true;
    });
    const int body = Prefs::GetInt(SavedKeys::Body);
    const int head = Prefs::GetInt(SavedKeys::Head);
    HudText::Show(Bodytext, std::to_string(body));
    HudText::Show(Headtext, std::to_string(head));
    MissionCount = platform::Random::Range(500, 1500);
    HudText::Show(MissionScore, std::to_string(MissionCount));
    // Added in 64 bits, so the sum cannot overflow before Saturate brings it back to int. Body
    // 300, head 200 and a mission reward of 900 show a total of 1400.
    TotalLevelScoreCount = SavedProgress::Saturate(int64_t{body} + head + MissionCount);
    HudText::Show(TotalLevelScore, std::to_string(TotalLevelScoreCount));
    // Just the mission reward is added to the earnings, 900 in that example; the shot scores count
    // towards the displayed total alone.
    SuccessCount = SavedProgress::AddToInt(SavedKeys::TotalEarning, MissionCount);
    SetActive(CompletePannel, true);
    SetActive(PlayerControl, false);
}

// Records the win without scheduling the success panel. A SuccessPannel call that follows finds
// the state decided and adds just the panel.
void UiManager::MissionEscaped() { Decide(MissionState::Won); }

void UiManager::OnFail() {
    // A won mission stays won: a death after it would freeze the game behind the failure panel.
    if (missionState == MissionState::Won) return;
    Decide(MissionState::FailedByDeath);
    // A win reached during this delay is ignored by Decide, so the failure stands.
    Invoke("OnFailDelay", 3.0f);
}

void UiManager::OnFailDelay() {
    SetActive(PlayerControl, false);
    platform::Time::SetTimeScale(0.0f);
    SetActive(FailPannel, true);
    CustomAnalytics::logLevelFailed("Fail", StoredText(SavedKeys::Level));
}

// Opens the panel and freezes the game in the same call, with no delayed step. The state is
// decided first, so ResumeAfterExtraTime can recognise a time-out.
void UiManager::OnTimesUp() {
    Decide(MissionState::FailedByTime);
    SetActive(FailPannel, true);
    SetActive(PlayerControl, false);
    platform::Time::SetTimeScale(0.0f);
}

// Tests the whole hierarchy, so a panel that is switched on beneath a hidden parent does not count
// as shown. An unassigned panel counts as not shown.
bool UiManager::ResultsShown() const {
    return (CompletePannel && CompletePannel->activeInHierarchy()) || (FailPannel && FailPannel->activeInHierarchy());
}

void UiManager::PauseButton() {
    // Under a results panel a pause could only set the finished game running again on resume.
    if (ResultsShown()) return;
    // The weapon list closes under the pause, so that resuming never runs the game with it open.
    if (selectionPanel && selectionPanel->activeSelf()) {
        SetActive(selectionPanel, false);
        SetActive(arracontrols, true);
    }
    SetActive(MapPlayer, false);
    SetActive(Map, false);
    SetActive(PlayerControl, false);
    SetActive(PausePannel, true);
    platform::Time::SetTimeScale(0.0f);
}

// Restores the time scale alone; the pause panel and the HUD parts hidden by PauseButton are left
// as they are.
void UiManager::ResumeButton() {
    CustomAnalytics::logLevelStarted("resumebtn", StoredText(SavedKeys::Level));
    platform::Time::SetTimeScale(1.0f);
}

void UiManager::HomeButton() {
    // The NPCs go off before time runs again, so that none acts in the frames left before the
    // scene changes.
    DeactivateNpcs();
    platform::Time::SetTimeScale(1.0f);
    LoadScene("MainMenu");
}

void UiManager::RestartButton() {
    ObjectiveHandler* objectives = ObjectiveHandler::instance.get();
    ForEachChosenCampaign([&](int campaign, CampaignKeys keys) {
        const int level = Prefs::GetInt(keys.level);
        // The stored level is not raised, so the same level is played again; the tracker's copy is
        // brought into line with it.
        if (objectives) objectives->currentLevel = level;
        CustomAnalytics::logLevelStarted(CampaignRestartName(campaign), std::to_string(level));
        return true;
    });
    // The scale is not tied to this scene's objects, so leaving it at 0 would start the reloaded
    // mission frozen.
    platform::Time::SetTimeScale(1.0f);
    if (objectives) SetActive(objectives->npcParent, false);
    DeactivateNpcs();
    LoadScene("Mission1");
    SetActive(FailPannel, false);
}

void UiManager::SelctionPanel() {
    SetActive(selectionPanel, true);
    platform::Time::SetTimeScale(0.0f);
    SetActive(arracontrols, false);
}

// Undoes the three changes made by SelctionPanel; a change to one of the two methods needs its
// counterpart in the other.
void UiManager::crossbutton() {
    SetActive(selectionPanel, false);
    SetActive(arracontrols, true);
    platform::Time::SetTimeScale(1.0f);
}

void UiManager::ResetHealth() {
    const int kits = Prefs::GetInt(SavedKeys::MediaKitsReset);
    // With no kit left, health stays unchanged and ResetBool is set, which OnCreate checks on the
    // next load.
    if (kits < 1) {
        Prefs::SetInt(SavedKeys::ResetBool, 1);
        return;
    }
    resethealt = kits - 1;
    if (PlayerAvatar* avatar = Player ? Player->GetComponentInChildren<PlayerAvatar>(true) : nullptr)
        avatar->SetHitPoints(kHealthAfterMedicalKit);
    else
        platform::Log::Error("UiManager: the player has no PlayerAvatar");
    Prefs::SetInt(SavedKeys::MediaKitsReset, resethealt);
}

void UiManager::NextLevelButton() {
    platform::Time::SetTimeScale(1.0f);
    ProceedYes();
    // Logged after ProceedYes, so the Level key is read as it stands after the step to the next
    // level.
    CustomAnalytics::logLevelStarted("CompleteNextBtn", StoredText(SavedKeys::Level));
}

void UiManager::ProceedYes() {
    ObjectiveHandler* objectives = ObjectiveHandler::instance.get();
    bool toMenu = false;
    ForEachChosenCampaign([&](int, CampaignKeys keys) {
        // Tested before the level is raised, so the end of the campaign leaves the stored level
        // alone: at currentLevel 58 it still goes up by one, at 59 the walk stops and the menu
        // opens. Without a tracker there is no upper limit here.
        if (objectives && objectives->currentLevel > 58) {
            toMenu = true;
            return false;
        }
        SavedProgress::AddToInt(keys.level, 1);
        return true;
    });
    if (toMenu) {
        LoadScene("MainMenu");
        return;
    }
    // Repeated here because ProceedYes can also be called by name, without NextLevelButton
    // restoring the time scale first.
    platform::Time::SetTimeScale(1.0f);
    SetActive(CompletePannel, false);
    LoadScene("Mission1");
}

// Leaves the stored level as it is; an unlock already made by SuccessPannelOnDelay stays.
void UiManager::ProceedNo() {
    nextclick = true;
    LoadScene("MainMenu");
    CustomAnalytics::logLevelStarted("Success", "ModeChange");
}

void UiManager::ShowUi() {
    for (const ObjectRef* o : {&ZoomBtn, &Timerbar, &enemybar, &Pause, &PlayerControl, &Map, &HealthBar})
        SetActive(*o, true);
}

// Hides more than ShowUi brings back: the complete, failure and pause panels stay closed until
// their own methods open them.
void UiManager::ClearUi() {
    for (const ObjectRef* o : {&ZoomBtn, &CompletePannel, &FailPannel, &Timerbar, &enemybar, &PausePannel,
                               &Pause, &Map, &PlayerControl, &HealthBar})
        SetActive(*o, false);
}

// Runs 2.5 seconds after a scored hit. It just hides the two texts; the score methods do not show
// them.
void UiManager::text_off() {
    SetActive(hitText, false);
    SetActive(ScoreText, false);
}
