#pragma once
// The main menu controller: every panel of the front end, the home screen's handlers (play, rank
// board, player name, settings, exit, more apps, rate us), the environment picker with its locked
// environments, the way back between panels and the small carousel of pages. It seeds the currency
// of a new player, applies the saved master volume and, when the results screen asked for it
// (`SharedFlags::nextclick`, seen as `UiManager::nextclick`), opens the weapon shop straight away.
#include "game/saved/SharedFlags.h"
#include "platform/anim/AnimationController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class MMainMenu : public platform::Component {
    BL_COMPONENT(MMainMenu)
public:
    using ObjectRef = platform::Ref<platform::Object>;

    // Raised by the mission scene when it starts; nothing reads it. Kept in SharedFlags.
    static inline bool& isBackToMainMenu = SharedFlags::isBackToMainMenu;
    // True after PlayButton; false after the menu's first run and after StartButton.
    static inline bool isplaybtn = false;
    // The carousel page shown; survives scene loads while `vehicleindex` starts again at 0.
    static inline int activeObjectIdx = 0;
    static platform::Ref<MMainMenu> Instance;

    platform::Ref<platform::AnimationController> anim; // triggers "Reset" / "ResetBack"
    ObjectRef MainmenuPanel, menuPanel, missionPanel, Gunselection, gunholdpanel, GunHoldNext, EnvHold, NextBtn,
        startButton, SettingPen, ExitPanel, RankPanel, userprofilepanel;
    platform::Ref<platform::ui::InputField> inputtext;
    platform::Ref<platform::ui::Text> headertext, currency, moneytext;
    ObjectRef mapbutton;
    ObjectRef BorderimgArabic, BorderimgCity, BorderimgDesert, BorderimgShipment;
    ObjectRef LockedBtn1, LockedBtn2, LockedBtn3;
    ObjectRef LockedBTnpanel, LockedBTnpanel1;
    ObjectRef desertenv; // carries the scale tween that the other environments stop
    std::vector<ObjectRef> nextpanel;
    ObjectRef Left;
    platform::Ref<platform::AudioSource> audioSource;
    std::shared_ptr<const platform::AudioClip> nextButtonAudioClip, backButtonAudioClip;
    std::vector<std::string> missionNames;
    // The page that MoreApps opens (a store link or a web address; the URL policy vets it).
    std::string moreAppsUrl = "market://search?q=pub:Blackline";

    void OnCreate() override;
    void OnStart() override;

    void PlayButton();
    void rankbtn();
    void userprofilebtn();
    void userprofileCrossbtn();
    void BackButton();
    void StartButton();
    void LoadNewGame();
    void EnableExitPanel();
    void YesExitButton();
    void NoExitButton();
    void EnableSettingPanel();
    void GunShop();
    void HomeMainmenu();
    void BackButtonLevel();
    void firstlevelbtn();
    void MoreApps();
    void RateUs();
    void NextVehicle();
    void PreviousVehicle();
    void ArabicEnv();
    void ShipmentEnv();
    void CityEnv();
    void DesertEnv();
    void LockedBtnPress1();
    void LockedBtnPress2();
    void LockedBtnPress3();

    // The click sounds on `audioSource`, also used by the settings panel.
    void ForwardClick();
    void BackClick();

    int vehicleIndex() const { return vehicleindex; }
    int missionIndexValue() const { return missionIndex; }

private:
    std::string NextClipName() const;
    void SetNextClipName(std::string name);
    std::string BackClipName() const;
    void SetBackClipName(std::string name);
    bool IsPlayBtnField() const { return isplaybtn; }
    void SetIsPlayBtnField(bool v) { isplaybtn = v; }
    int ActiveObjectIdxField() const { return activeObjectIdx; }
    void SetActiveObjectIdxField(int v) { activeObjectIdx = v; }

    // One environment chosen: its key and "DefaultEnv" 1, the other three 0, its frame shown.
    void ChooseEnvironment(std::string_view key, const ObjectRef& frame, bool stopDesertTween, bool hideLockedBtn1);
    void PressLocked(const ObjectRef& shown, const ObjectRef& notice, const ObjectRef& otherNotice);
    void ShowPage();
    void ShowCurrency();

    int missionIndex = 0;
    int vehicleindex = 0;
};
