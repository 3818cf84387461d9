#pragma once

// Puts every stand-in back as a new process finds it, the main bundle
// included, and applies the device's settings.

#include "script/DeviceScript.h"

void resetPlatform(const DeviceSettings& settings);
