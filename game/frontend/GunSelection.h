#pragma once
// The weapon shop: steps through the guns with the arrows or a thumbnail, shows each gun's model,
// stats card, name and price, buys a locked gun with the saved currency, and takes an
// owned gun into the mission as the saved "Gun" (shop index + 2). Gun i is owned when "Gun<i+1>"
// holds 1; the first gun is always owned.
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

class GunSelection : public platform::Component {
    BL_COMPONENT(GunSelection)
public:
    using ObjectRef = platform::Ref<platform::Object>;

    static platform::Ref<GunSelection> instance;
    // The gun on display for every rule; survives scene loads while `vehicleindex` restarts.
    static inline int activeObjectIdx = 0;

    std::vector<ObjectRef> GunList;        // gun models, in shop order
    std::vector<ObjectRef> Specifications; // stats card of each gun
    std::vector<ObjectRef> nameOfGuns;     // name label of each gun
    std::vector<int> GunsPrice;
    platform::Ref<platform::ui::Text> GunPrice;        // "$" + price of the gun on display
    platform::Ref<platform::ui::Text> totalEarningTxt; // "$ " + the saved currency
    ObjectRef price, Lock, BuyButton, playButton, leftButton, rightButton, insuficientCash;
    platform::Ref<platform::AudioSource> source;
    bool isLocked = false;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    void NextVehicle();
    void PreviousVehicle();
    void SelectGun(int id);
    void ShowDialogs();
    void Play();
    void Wait();
    void NobtnOnWatchVideo();
    void watchVideo();
    void Bact_To_MainMenu();

    // "Gun" followed by i + 1: the ownership key of shop index i.
    static std::string OwnershipKey(int index);
    // Once per run, before the first shop is built: the gun on display becomes the saved "Gun"
    // (shop index + 2) when that gun is owned.
    static void RestoreChosenGun();
    int vehicleIndex() const { return vehicleindex; }

private:
    int ActiveObjectIdxField() const { return activeObjectIdx; }
    void SetActiveObjectIdxField(int v) { activeObjectIdx = v; }
    void ShowGun(int index);
    void ShowPrice(int index);
    void ShowCurrency();
    void ShowLockState();

    int vehicleindex = 0;
};
