#pragma once
// The ad SDK's controller: reads the local configuration document when it first runs, then, while
// the loading window is open, asks for the account document and after it the global one, and has
// the promoted icons prefetched once a stage has finished. It is the delegate of every request.
// Kept across scenes on the SDK's object, so the loading window outlives the first scene.
#include "game/ads/VoltaroNetworkHandlerDelegate.h"
#include "platform/routine/Routine.h"

#include <string>
#include <vector>

class Zephrolocal : public VoltaroNetworkHandlerDelegate {
    BL_COMPONENT(Zephrolocal)
public:
    // Stage: 0 local document, 1 global document, 2 account document.
    static inline int xmltype = 0;
    static inline bool onetimecall = true;
    static inline bool onetimetimer = true;

    bool firstcheck = false;  // the account request is still to be sent
    bool secondcheck = false; // the outcome is still to be acted on
    bool thirdcheck = false;  // the global request is still to be sent
    float time = 0.0f;        // seconds spent in the loading window
    float scenetime = 10.0f;  // its length

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    void NetworkCallFailure(std::string message) override;
    void NetworkCallSuccess(std::string text) override;

    // Back to the state at process start (tests, and a fresh run of the headless runner).
    static void ResetStatics();

private:
    void ReadLocalDocument(const std::string& text);
    platform::Routine LoadLocalDocument(std::string location);
    void SendStageRequest();

    // Views of the SDK's statics for scenario scripts.
    int stage() const { return xmltype; }
    void SetStage(int s) { xmltype = s; }
    bool loading() const { return onetimecall; }
    bool window() const { return onetimetimer; }
    std::string ur() const;
    std::string aur() const;
    int loadcounter() const;
    bool halted() const;
    std::vector<std::string> promoted() const;
    int popupCount() const;
    std::string developer() const;

    std::string localPath_;
};
