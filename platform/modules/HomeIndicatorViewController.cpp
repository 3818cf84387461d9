/*
 * Creates the home-indicator view controller, with auto-hiding off, or traces and returns none
 * while the viewController platform fault is active.
 */
#include "modules/HomeIndicatorViewController.h"

#include "foundation/PlatformFault.h"
#include "foundation/Trace.h"

std::shared_ptr<HomeIndicatorViewController> HomeIndicatorViewController::init() {
    if (PlatformFaults::active(PlatformFault::viewController)) {
        Trace::line("homeindicator", "view controller none (fault)");
        return nullptr;
    }
    Trace::line("homeindicator", "view controller created autoHidden=no");
    return std::make_shared<HomeIndicatorViewController>();
}
