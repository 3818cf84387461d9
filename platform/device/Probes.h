#pragma once

// The device's probes read the application the way platform modules do:
// through the shared application's delegate and its `window`.

#include <memory>
#include <string>

class UIApplication;

std::string inspectViewChain(const std::shared_ptr<UIApplication>& application);
std::string probeOrientations(const std::shared_ptr<UIApplication>& application);
