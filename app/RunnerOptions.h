#pragma once
// The command line of the game executable.
#include "platform/render/DisplayOptions.h"

#include <optional>
#include <string>
#include <vector>

struct RunnerOptions {
    bool headless = false;
    std::string dataDir;                 // empty: the platform default data folder
    std::string assetsDir;               // empty: beside the executable, else the installed share folder
    unsigned long long seed = 12345;
    float frameTime = 1.0f / 30.0f;      // seconds per frame in headless runs, (0, 1]
    std::optional<double> quitAfter;     // seconds of frame time; without a script 10 by default
    std::string scene;                   // start scene by name or build index; empty: index 0
    std::string startMission;            // "CAMPAIGN:LEVEL": go straight into that level
    std::string script;                  // scenario script to run
    std::string platform = "desktop";    // "desktop" or "android"
    std::vector<std::string> installedPackages;
    std::string storeUrl;                // web address that "market:" links map to
    bool aiDebug = false;                // draw every soldier's senses from the start
    bool bot = false;                    // the playthrough bot plays --start-mission (or every level of botAll)
    int botAll = 0;                      // campaign 1..4 whose levels the bot plays in turn; 0 none
    // --environment (or --bot-env): "Desert", "City", "Arabic" or "Ship", stored as the picker does
    // before the start; empty: not given (a store without a choice plays the desert).
    std::string environment;
    double botTimeout = 900.0;           // seconds of frame time the bot gets for one level
    bool botTrace = false;               // a line each time the bot turns to something else
    // Sound output: "none" (silent), "default" (the system's default OpenAL device) or a device
    // name; empty: "default" in a window, "none" otherwise.
    std::string audio;
    std::string record;  // --record FILE: write the run's input to FILE as a replay
    std::string replay;  // --replay FILE: play a recorded run back
    bool digest = false; // print "digest <hex>" last (always with record/replay)
    bool help = false;
    bool version = false;
    platform::DisplayOptions display;    // --windowed, --fullscreen, --offscreen, --resolution, ...

    // The sound device to open once the display mode is settled: nullopt for none, "" for the
    // system default, else a device name.
    std::optional<std::string> SoundDevice() const;

    // Nullopt with `error` for an unknown flag, a missing or malformed value.
    static std::optional<RunnerOptions> Parse(const std::vector<std::string>& args, std::string& error);
    // The flags, then the scenario commands (`commandUsage`, one per line).
    static std::string Help(const std::vector<std::string>& commandUsage);
};
