#include "avfoundation/AVAudioSession.h"

#include <string>

#include "foundation/PlatformFault.h"
#include "foundation/Trace.h"

namespace {

std::shared_ptr<AVAudioSession>& sharedSlot() {
    static std::shared_ptr<AVAudioSession> session = std::make_shared<AVAudioSession>();
    return session;
}

}  // namespace

std::shared_ptr<AVAudioSession> AVAudioSession::sharedInstance() {
    // Checked on every call, so turning the fault off gives back the same session that was there
    // before.
    if (PlatformFaults::active(PlatformFault::audioSession)) {
        Trace::line("avfoundation", "audio session none (fault)");
        return nullptr;
    }
    return sharedSlot();
}

void AVAudioSession::resetForTesting() {
    // Later calls get a fresh session; holders of the old one keep it.
    sharedSlot() = std::make_shared<AVAudioSession>();
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): the host sends it to the shared session
bool AVAudioSession::setCategoryError(std::string_view category, std::shared_ptr<NSError>* error) {
    // Worked out before the fault check so that both trace lines report it.
    const std::string errorOut = error ? "given" : "none";
    if (PlatformFaults::active(PlatformFault::audioRefuses)) {
        if (error) {
            *error = NSError::errorWithDomain("NSOSStatusErrorDomain", 561017449, "The category was refused.");
        }
        Trace::line("avfoundation", "category " + std::string(category) + " refused error-out=" + errorOut);
        // The caller learns of the refusal through this result and, if it gave one, the error.
        return false;
    }
    Trace::line("avfoundation", "category " + std::string(category) + " error-out=" + errorOut);
    return true;
}
