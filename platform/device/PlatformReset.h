#pragma once

// Puts every stand-in back as a new process finds it and applies the
// device's settings.

#include "device/DeviceScript.h"

void resetPlatform(const DeviceSettings& settings);
