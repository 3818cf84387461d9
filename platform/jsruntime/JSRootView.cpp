/*
 * Yields none while the root-view fault is injected. Otherwise it traces the module name and
 * whether a bridge was given, and builds the view, even with no bridge.
 */
#include "jsruntime/JSRootView.h"

#include "foundation/PlatformFault.h"
#include "foundation/Trace.h"

std::shared_ptr<JSRootView> JSRootView::initWithBridgeModuleNameInitialProperties(
    const std::shared_ptr<JSBridge>& bridge, std::string_view moduleName,
    const std::shared_ptr<NSDictionary>& initialProperties) {
    if (PlatformFaults::active(PlatformFault::rootView)) {
        Trace::line("jsruntime", "root view none (fault)");
        return nullptr;
    }
    Trace::line("jsruntime", "root view " + std::string(moduleName) + " bridge=" + (bridge ? "yes" : "none"));
    return std::make_shared<JSRootView>(bridge, moduleName, initialProperties);
}
