/*
 * The base versions do nothing and never call the completion handler, so a delegate that inherits
 * them unchanged leaves the centre's result empty or zero.
 */
#include "usernotifications/UNUserNotificationCenterDelegate.h"

void UNUserNotificationCenterDelegate::userNotificationCenterWillPresentNotificationWithCompletionHandler(
    const std::shared_ptr<UNUserNotificationCenter>&, const std::shared_ptr<UNNotification>&,
    const PresentationCompletionHandler&) {}

void UNUserNotificationCenterDelegate::userNotificationCenterDidReceiveNotificationResponseWithCompletionHandler(
    const std::shared_ptr<UNUserNotificationCenter>&, const std::shared_ptr<UNNotificationResponse>&,
    const ResponseCompletionHandler&) {}

void UNUserNotificationCenterDelegate::userNotificationCenterOpenSettingsForNotification(
    const std::shared_ptr<UNUserNotificationCenter>&, const std::shared_ptr<UNNotification>&) {}
