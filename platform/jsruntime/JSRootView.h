#pragma once

// The runtime's root view for one registered component. It holds the bridge
// that renders into it.

#include <memory>
#include <string>
#include <string_view>

#include "jsruntime/JSBridge.h"
#include "uikit/UIView.h"

class NSDictionary;

class JSRootView final : public UIView {
public:
    JSRootView(const std::shared_ptr<JSBridge>& bridge, std::string_view moduleName,
               const std::shared_ptr<NSDictionary>& initialProperties)
        : bridge_(bridge), moduleName_(moduleName), initialProperties_(initialProperties) {}

    // Yields none while the root-view fault is injected.
    static std::shared_ptr<JSRootView> initWithBridgeModuleNameInitialProperties(
        const std::shared_ptr<JSBridge>& bridge, std::string_view moduleName,
        const std::shared_ptr<NSDictionary>& initialProperties);

    [[nodiscard]] const std::shared_ptr<JSBridge>& bridge() const { return bridge_; }
    [[nodiscard]] const std::string& moduleName() const { return moduleName_; }
    [[nodiscard]] const std::shared_ptr<NSDictionary>& initialProperties() const { return initialProperties_; }

private:
    const std::shared_ptr<JSBridge> bridge_;
    const std::string moduleName_;
    const std::shared_ptr<NSDictionary> initialProperties_;
};
