#pragma once
// The cross-promotion icon: shows one of the promoted apps (ZephroAds.arlist), caches icons in the
// data folder, and with rotation on slides to another promoted app every few seconds (real time,
// so it goes on while the game is paused). Tapping opens the app's store page; the close button
// hides the icon for 11 seconds. Hidden while ads are removed or the promoted list is empty. The
// close button (the child named "Close") shows only while the icon shows a picture.
//
// It draws through the icon object's UI image, or, with a mesh filter, through the renderer's
// material (the engine has no sprite renderer). The slide moves the icon to the left by its own
// width while its first child, showing the next icon, comes in behind it.
#include "platform/http/Http.h"
#include "platform/render/Mesh.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/ui/Sprite.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>

namespace platform {
class Image;
}

class MiniADdIcon_script : public platform::Component {
    BL_COMPONENT(MiniADdIcon_script)
public:
    bool switchadicon = false;
    std::shared_ptr<platform::Mesh> quadmesh; // drawn with when the icon object has a mesh filter

    void OnStart() override;
    void OnEnable() override;
    // The engine's GUI pass: once per frame here.
    void OnUpdate() override;

    // Icon button: opens the store page of the app shown now.
    void OnMiniaddicon();
    // Close button: hides the icon; it comes back 11 seconds later.
    void OnCrossbtn();
    void OnthisObject();

    static constexpr const char* kStoreLinkPrefix = "market://details?id=";
    static constexpr float kCloseSeconds = 11.0f;
    static platform::HttpOptions IconRequestOptions();

private:
    platform::Routine GetAddPackage();
    platform::Routine Temp_atbackend_GetAddPackage();
    platform::Routine temporaryload_icon();
    platform::Routine CallManageRoutine(float seconds);
    platform::Routine CallswitchRoutine(float seconds);
    void ManageswitchController();
    void switchicontransitionmanager();
    void do_transition();
    void rearrangethings();
    void ShowIcon(platform::Image image);
    // A promoted app's icon URL: a random list item on the mobile profile, else getaddsurlpackage.
    std::string PickCandidate() const;
    bool HasSomethingToDrawWith() const;
    // The child's picture shows only while it slides in (nothing clips it at rest).
    void SetChildShown(bool shown);
    void SetCloseShown(bool shown);

    std::string url;
    std::string miniicon_url;
    std::string tempaddpackage;
    std::string switchtempaddpackage;
    std::string switchurl;
    platform::ui::Sprite tempaddsprite;
    platform::ui::Sprite switchtempaddsprite;
    bool checkurl = false;
    std::string tempurl;
    bool checkshowadd = true;
    bool isNicon = false;
    bool isTransicon = false;
    platform::Ref<platform::Object> child;
    float journeyLength = 0.0f;
    float speed = 200.0f;
    float startTime = 0.0f;
    glm::vec3 startMarker{0.0f};
    glm::vec3 endMarker{0.0f};
    bool checktransition = false;
    bool lerpiconcheck = true;
    int recursivecalls = 0;
};
