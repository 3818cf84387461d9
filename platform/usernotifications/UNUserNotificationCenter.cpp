/*
 * Keeps one process-wide centre in a function-local slot, which resetForTesting swaps for a fresh
 * one with no delegate while holders of the old centre keep theirs. Presenting a notification or
 * delivering a response hands the weakly held delegate a completion handler that records into heap
 * state it shares with this call, sends through msgSendIfResponds, and returns what the handler
 * recorded by the time the delegate returned. Both paths write trace lines, also when no delegate
 * answers.
 */
#include "usernotifications/UNUserNotificationCenter.h"

#include <string>

#include "foundation/Class.h"
#include "foundation/OptionalMethod.h"
#include "foundation/PlatformFault.h"
#include "foundation/Trace.h"

namespace {

std::shared_ptr<UNUserNotificationCenter>& currentSlot() {
    static std::shared_ptr<UNUserNotificationCenter> center = std::make_shared<UNUserNotificationCenter>();
    return center;
}

}  // namespace

std::shared_ptr<UNUserNotificationCenter> UNUserNotificationCenter::currentNotificationCenter() {
    // The fault is checked on every call, so one injected after first use still yields none while
    // the slot keeps its centre.
    if (PlatformFaults::active(PlatformFault::notificationCenter)) {
        Trace::line("usernotifications", "notification centre none (fault)");
        return nullptr;
    }
    return currentSlot();
}

void UNUserNotificationCenter::resetForTesting() {
    currentSlot() = std::make_shared<UNUserNotificationCenter>();
}

void UNUserNotificationCenter::setDelegate(const std::shared_ptr<UNUserNotificationCenterDelegate>& delegate) {
    delegate_ = delegate;
    Trace::line("usernotifications", "delegate " + (delegate ? classNameOf(*delegate) : "none"));
}

std::vector<UNNotificationPresentationOptions> UNUserNotificationCenter::presentNotification(
    const std::shared_ptr<UNNotification>& notification) {
    // Shared with the handler so its copy stays valid if the delegate keeps the handler and calls
    // it after this method returns; such late answers are not in the returned vector.
    auto answers = std::make_shared<std::vector<UNNotificationPresentationOptions>>();
    const PresentationCompletionHandler handler([answers](UNNotificationPresentationOptions options) {
        answers->push_back(options);
        Trace::line("usernotifications", "presentation options " + std::to_string(options));
    });
    // The delegate is referred to weakly, so lock gives none once nothing else holds it.
    if (!msgSendIfResponds(
            delegate_.lock(), UNUserNotificationCenterDelegate::willPresentSelector,
            &UNUserNotificationCenterDelegate::userNotificationCenterWillPresentNotificationWithCompletionHandler,
            self(), notification, handler)) {
        Trace::line("usernotifications", "no delegate answers the presentation question");
    }
    // A delegate that answers twice gives two entries; one that never calls the handler gives an
    // empty vector.
    return *answers;
}

std::size_t UNUserNotificationCenter::deliverResponse(const std::shared_ptr<UNNotificationResponse>& response) {
    auto completions = std::make_shared<std::size_t>(0);
    const ResponseCompletionHandler handler([completions] {
        ++*completions;
        Trace::line("usernotifications", "response completed");
    });
    if (!msgSendIfResponds(delegate_.lock(), UNUserNotificationCenterDelegate::didReceiveResponseSelector,
                           &UNUserNotificationCenterDelegate::
                               userNotificationCenterDidReceiveNotificationResponseWithCompletionHandler,
                           self(), response, handler)) {
        Trace::line("usernotifications", "no delegate takes the response");
    }
    // Counts calls, so 0 means the delegate kept or dropped the handler and 2 means it called it
    // twice.
    return *completions;
}
