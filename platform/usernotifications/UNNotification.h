#pragma once

// A delivered notification and its content as the request gave it. Of the
// content the stand-in keeps the payload, the one part that is read.

#include <memory>
#include <utility>

#include "foundation/NSObject.h"

class NSDictionary;

struct UNNotificationContent {
    std::shared_ptr<NSDictionary> userInfo;
};

class UNNotification final : public NSObject {
public:
    explicit UNNotification(UNNotificationContent content) : content_(std::move(content)) {}

    [[nodiscard]] const UNNotificationContent& content() const { return content_; }

private:
    const UNNotificationContent content_;
};
