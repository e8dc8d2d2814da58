#pragma once
// Fills text widgets with the privacy-policy text: the streaming-assets file named by the "GameId"
// value followed by "UserContent.txt", enciphered like the ad documents. Read and deciphered once
// per run; later screens copy the kept text. In the first scene it is read only while consent is
// pending.
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

class Privacy_PolicyUIText : public platform::Component {
    BL_COMPONENT(Privacy_PolicyUIText)
public:
    std::vector<platform::Ref<platform::ui::Text>> privacyUI;
    std::string filePath;
    static inline std::string result;
    static inline bool check = false;

    void OnStart() override;

    void PrivacyEnd();
    void OnPrivacyClick();

private:
    void LoadText();
    platform::Routine FetchText(std::string location);
    void Show(const std::string& cipherText);
    void CopyResult();
};
