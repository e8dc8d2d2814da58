#pragma once
// Process-wide state of the mission being played: created on first use, never destroyed and not
// reset by scene loads (so a bomb count carries over between two plays of a mission).
#include <string>

class MGameManager {
public:
    // The one instance; created on the first call.
    static MGameManager& Instance();

    int numberOfTargets = 2;            // bombs still to plant; below 1 means every target is done
    int missionNumber = 0;              // index into GameController.missionsIntros
    bool isReady = false;               // the mission is being played (no intro showing)
    std::string missionName = "Mission1"; // base of the saved-run key: missionName + "Saved"

    MGameManager(const MGameManager&) = delete;
    MGameManager& operator=(const MGameManager&) = delete;

private:
    MGameManager() = default;
};
