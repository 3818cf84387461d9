/*
 * The action identifier and the notification are fixed at construction and only read afterwards;
 * the notification is shared with whoever else holds it.
 */
#pragma once

// The user's answer to a notification: the action chosen, and the notification.

#include <memory>
#include <string>
#include <utility>

#include "foundation/NSObject.h"
#include "usernotifications/UNNotification.h"

class UNNotificationResponse final : public NSObject {
public:
    // Both arguments are moved in, and a null notification is stored as given.
    UNNotificationResponse(std::string actionIdentifier, std::shared_ptr<UNNotification> notification)
        : actionIdentifier_(std::move(actionIdentifier)), notification_(std::move(notification)) {}

    [[nodiscard]] const std::string& actionIdentifier() const { return actionIdentifier_; }
    [[nodiscard]] const std::shared_ptr<UNNotification>& notification() const { return notification_; }

private:
    const std::string actionIdentifier_;
    const std::shared_ptr<UNNotification> notification_;
};
