#pragma once

// The device's probes read the application the way platform modules do:
// through the shared application's delegate and its `window`.

#include <string>

class UIApplication;

std::string inspectViewChain(const UIApplication& application);
std::string probeOrientations(UIApplication& application);
