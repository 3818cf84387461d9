#pragma once

// A delivered notification: its content as the request gave it, and whether
// it came from the push service or was scheduled on the device.

#include <memory>
#include <string>
#include <utility>

#include "foundation/NSDictionary.h"
#include "foundation/NSObject.h"

struct UNNotificationContent {
    std::string title;
    std::string body;
    std::string categoryIdentifier;
    std::shared_ptr<NSDictionary> userInfo;
};

class UNNotification final : public NSObject {
public:
    UNNotification(UNNotificationContent content, bool remote) : content_(std::move(content)), remote_(remote) {}

    [[nodiscard]] const UNNotificationContent& content() const { return content_; }
    [[nodiscard]] bool isRemote() const { return remote_; }

private:
    const UNNotificationContent content_;
    const bool remote_;
};
