#pragma once

// What the bridge asks of its delegate: where to load the JavaScript bundle
// from. The one required method of the role.

#include <memory>

#include "foundation/NSObject.h"
#include "foundation/NSURL.h"

class JSBridge;

class JSBridgeDelegate : public virtual NSObjectProtocol {
public:
    static constexpr SEL bundleURLForBridgeSelector = "bundleURLForBridge:";

    virtual std::shared_ptr<NSURL> bundleURLForBridge(const std::shared_ptr<JSBridge>& bridge) = 0;

    template <class Self>
    static bool implements(SEL selector) {
        return selector == bundleURLForBridgeSelector;
    }
};
