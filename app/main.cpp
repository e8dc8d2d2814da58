// Blackline entry point. Until the game's scenes exist it runs a small demo scene headless.
#include "app/DemoScene.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

namespace {

void PrintHelp() {
    std::cout << "usage: blackline [--headless] [--seed N] [--frame-time S] [--quit-after SECONDS]\n"
                 "  --headless          run without a window, with a fixed frame time\n"
                 "  --seed N            seed of the random source (default 12345)\n"
                 "  --frame-time S      seconds per frame in headless runs (default 1/30)\n"
                 "  --quit-after S      stop after S seconds of frame time (default 10 headless)\n"
                 "  --help              this text\n";
}

} // namespace

int main(int argc, char** argv) {
    float frameTime = 1.0f / 30.0f;
    double quitAfter = 10.0;
    unsigned long long seed = 12345;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::cerr << "blackline: " << a << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            PrintHelp();
            return 0;
        } else if (a == "--headless") {
        } else if (a == "--seed") {
            seed = std::strtoull(next(), nullptr, 10);
        } else if (a == "--frame-time") {
            frameTime = std::strtof(next(), nullptr);
        } else if (a == "--quit-after") {
            quitAfter = std::strtod(next(), nullptr);
        } else {
            std::cerr << "blackline: unknown option " << a << " (see --help)\n";
            return 2;
        }
    }
    if (!(frameTime > 0.0f)) {
        std::cerr << "blackline: --frame-time must be positive\n";
        return 2;
    }
    platform::Random::Seed(seed);
    platform::Log::Info("Blackline: the game's scenes are not built yet; running the headless demo scene");
    platform::Engine& engine = platform::Engine::Get();
    engine.SetBuildList({{"Demo", BuildDemoScene}});
    engine.LoadSceneNow(0);
    while (platform::Time::unscaledTime() + frameTime * 0.5 < quitAfter) engine.Frame(frameTime);
    platform::Log::Info("demo finished after " + std::to_string(platform::Time::frameCount()) + " frames");
    engine.Reset();
    return 0;
}
