/*
 * Holds the process-wide backend in a static made on first use; installing null puts in a
 * NullMediation, so Get has one to return.
 */
#include "platform/ads/Mediation.h"

#include "platform/ads/NullMediation.h"

namespace platform {

namespace {
std::unique_ptr<MediationBackend>& Slot() {
    static std::unique_ptr<MediationBackend> backend = std::make_unique<NullMediation>();
    return backend;
}
}  // namespace

MediationBackend& Mediation::Get() { return *Slot(); }

// The old backend is destroyed here, so a reference from Get must not be kept across it.
void Mediation::Install(std::unique_ptr<MediationBackend> backend) {
    Slot() = backend ? std::move(backend) : std::make_unique<NullMediation>();
}

void Mediation::Reset() { Slot() = std::make_unique<NullMediation>(); }

}  // namespace platform
