/*
 * Counts configure calls in a process-wide counter that tests read and reset, and each call also
 * asks RemoteMessaging to put itself in front when it is enabled.
 */
#include "modules/AnalyticsClient.h"

#include "foundation/Trace.h"
#include "modules/RemoteMessaging.h"

namespace {

std::size_t& configurationCount() {
    static std::size_t count = 0;
    return count;
}

}  // namespace

void AnalyticsClient::configure() {
    ++configurationCount();
    Trace::line("analytics", "configured");
    // This runs on every configure call, not just the first.
    RemoteMessaging::standInFrontIfEnabled();
}

std::size_t AnalyticsClient::configurations() {
    return configurationCount();
}

void AnalyticsClient::resetForTesting() {
    configurationCount() = 0;
}
