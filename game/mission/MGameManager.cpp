/*
 * Keeps the mission state in a function-local static, which callers share by reference.
 */
#include "game/mission/MGameManager.h"

MGameManager& MGameManager::Instance() {
    static MGameManager instance;
    return instance;
}
