// Preferences write latency (p50, p99) and cached read cost, beside the naive store that
// rewrites a whole JSON file with fsync and rename on every write.
//   bench_prefs [--dir DIR]   (DIR defaults to a fresh folder under /tmp, removed afterwards; put it
//                              on the disk you care about)
#include "platform/prefs/PrefsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Us(Clock::duration d)
{
    return std::chrono::duration<double, std::micro>(d).count();
}

struct Figures {
    double p50, p99;
};

// Takes its own copy because it sorts, and needs at least one sample. The indexes are whole-number
// divisions: 2000 samples give slots 1000 and 1980, and 300 samples give 150 and 297.
Figures Percentiles(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v[std::min(v.size() - 1, v.size() * 99 / 100)]};
}

// The alternative: the whole key set as one JSON document, made durable on each write.
class JsonFileStore {
public:
    explicit JsonFileStore(std::string path) : path(std::move(path)) {}
    void SetInt(const std::string& key, int value)
    {
        values[key] = value;
        std::string doc = "{";
        for (const auto& [k, v] : values) {
            // The document starts as a lone brace, so a length above 1 means a pair is already in
            // it and a comma is due.
            if (doc.size() > 1) doc += ',';
            doc += '"' + k + "\":" + std::to_string(v);
        }
        doc += "}\n";
        // The new text goes to a sibling file and is synced before the rename replaces the old
        // one, so a reader of the real path finds a whole document and not a half-written one.
        // Being in the same folder keeps the rename within one file system.
        std::string tmp = path + ".tmp";
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // A short write counts as a failure too, and it ends the run, since timings of incomplete
        // writes would mean nothing.
        if (fd < 0 || ::write(fd, doc.data(), doc.size()) != ssize_t(doc.size()) || ::fsync(fd) != 0) {
            std::perror("json store");
            std::exit(1);
        }
        ::close(fd);
        std::rename(tmp.c_str(), path.c_str());
    }

private:
    std::string path;
    std::map<std::string, int> values;
};

}  // namespace

int main(int argc, char** argv)
{
    std::filesystem::path dir;
    for (int i = 1; i < argc; ++i) {
        // An empty folder name is refused because an empty path is what later selects the
        // temporary folder.
        if (!std::strcmp(argv[i], "--dir") && i + 1 < argc && argv[i + 1][0] != '\0') {
            dir = argv[++i];
        } else {
            std::fprintf(stderr, "usage: bench_prefs [--dir DIR]\n");
            return 2;
        }
    }
    // Settled before the path is filled in, because the clean-up at the end depends on it.
    const bool ownFolder = dir.empty();
    if (!ownFolder) {
        std::filesystem::create_directories(dir);
    } else {
        // mkdtemp replaces the X's in place, so this must be a writable array.
        char tmpl[] = "/tmp/blackline-bench-prefs-XXXXXX";
        if (!mkdtemp(tmpl)) return 1;
        dir = tmpl;
    }
    // About the size of the game's key set.
    std::vector<std::string> keys;
    for (int i = 0; i < 60; ++i) keys.push_back("Key" + std::to_string(i));

    constexpr int kWrites = 2000;
    constexpr int kJsonWrites = 300;
    constexpr int kReads = 2'000'000;

    platform::PrefsStore store;
    store.Open((dir / "prefs.db").string());
    // Every key exists before the clock starts, so the timed writes update keys and do not add
    // them.
    for (const auto& k : keys) store.SetInt(k, 0);
    std::vector<double> storeUs;
    for (int i = 0; i < kWrites; ++i) {
        auto t0 = Clock::now();
        // The index wraps over the 60 keys, so 2000 writes touch each one 33 or 34 times.
        store.SetInt(keys[size_t(i) % keys.size()], i);
        storeUs.push_back(Us(Clock::now() - t0));
    }

    // Volatile makes each sum count as a visible effect, so the compiler cannot drop the reads
    // being timed.
    volatile int64_t sink = 0;
    auto r0 = Clock::now();
    for (int i = 0; i < kReads; ++i) sink = sink + store.GetInt(keys[size_t(i) % keys.size()]);
    // Total microseconds become nanoseconds per read: 40,000 us over 2,000,000 reads is 20 ns.
    // Loop and key lookup overhead is included.
    double readNs = Us(Clock::now() - r0) * 1000.0 / kReads;
    store.Close();

    JsonFileStore json((dir / "prefs.json").string());
    // Filling the map first makes each timed write serialise all 60 pairs.
    for (const auto& k : keys) json.SetInt(k, 0);
    std::vector<double> jsonUs;
    for (int i = 0; i < kJsonWrites; ++i) {
        auto t0 = Clock::now();
        json.SetInt(keys[size_t(i) % keys.size()], i);
        jsonUs.push_back(Us(Clock::now() - t0));
    }

    Figures s = Percentiles(storeUs), j = Percentiles(jsonUs);
    std::printf("folder: %s (%zu keys)\n", dir.c_str(), keys.size());
    std::printf("prefs write (SQLite WAL, %d writes):      p50 %8.1f us   p99 %8.1f us\n", kWrites, s.p50, s.p99);
    std::printf("json rewrite + fsync + rename (%d writes): p50 %8.1f us   p99 %8.1f us\n", kJsonWrites, j.p50, j.p99);
    std::printf("ratio json/prefs:                          p50 %8.1fx     p99 %8.1fx\n", j.p50 / s.p50, j.p99 / s.p99);
    std::printf("cached read (GetInt):                      %8.1f ns\n", readNs);
    // Only the folder made here is deleted; one given with --dir keeps its files.
    if (ownFolder) std::filesystem::remove_all(dir);
    return 0;
}
