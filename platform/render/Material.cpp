/*
 * Looks a shader name up in a fixed table by exact, case-sensitive match and copies that row's
 * three flags into the material.
 */
#include "platform/render/Material.h"

namespace platform {

bool Material::SetShader(std::string name) {
    struct Look {
        const char* name;
        bool lit, transparent, doubleSided;
    };
    static const Look looks[] = {
        {"Standard", true, false, false},          {"Unlit/Color", false, false, false},
        {"Unlit/Texture", false, false, false},    {"Unlit/Transparent", false, true, true},
        {"Sprites/Default", false, true, true},    {"Transparent/Diffuse", true, true, false},
    };
    // The search below compares the stored copy, because name has been moved from by then.
    shader = std::move(name);
    for (const Look& l : looks) {
        if (shader != l.name) continue;
        lit = l.lit;
        transparent = l.transparent;
        doubleSided = l.doubleSided;
        return true;
    }
    return false;
}

} // namespace platform
