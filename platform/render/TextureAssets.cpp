/*
 * Looks textures up by name in one process-wide map, which Register fills directly and Get fills
 * on first use from the streaming-assets folder. Get stores failures as null entries, so a file
 * that appears later is seen only after Clear or a Register under that name.
 */
#include "platform/render/TextureAssets.h"

#include <filesystem>
#include <map>

#include "platform/app/App.h"
#include "platform/core/Log.h"

namespace platform {

namespace {
// Allocated once and not destroyed at exit, so this map releases no textures during static
// teardown.
std::map<std::string, std::shared_ptr<Texture>, std::less<>>& Cache() {
    static auto* cache = new std::map<std::string, std::shared_ptr<Texture>, std::less<>>();
    return *cache;
}

bool SafeName(const std::string& name) {
    return !name.empty() && name.front() != '/' && name.find("..") == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}
} // namespace

void TextureAssets::Register(const std::string& name, std::shared_ptr<Texture> texture) { Cache()[name] = std::move(texture); }

std::shared_ptr<Texture> TextureAssets::Get(const std::string& name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<Texture> found;
    if (!SafeName(name)) {
        Log::Warning("texture name refused: \"" + name + "\"");
    } else {
        std::filesystem::path dir = App::StreamingAssetsDir();
        std::string why = "not found";
        // The bare name is tried first; the first regular file ends the search, even when it fails
        // to load.
        for (const char* ext : {"", ".png", ".jpg", ".jpeg"}) {
            std::filesystem::path p = dir / (name + ext);
            std::error_code ec;
            if (!std::filesystem::is_regular_file(p, ec)) continue;
            found = Texture::Load(p.string(), &why);
            break;
        }
        if (!found) Log::Warning("texture \"" + name + "\": " + why + " (in " + dir.string() + ")");
    }
    cache[name] = found; // a miss is remembered too, so it is reported once
    return found;
}

void TextureAssets::Clear() { Cache().clear(); }

} // namespace platform
