#pragma once
// Ad identifiers the SDK keeps: the promoted count of the last configuration document and the app
// name and bundle identifier stored by ZephroAds::setConfig.
#include <string>

class AdIDs {
public:
    static inline int NativePopupCount = 0;
    static inline std::string AppName;
    static inline std::string AppBundleID;
};
