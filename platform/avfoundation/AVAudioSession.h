#pragma once

// The process's audio session. Setting a category may be refused; the caller
// learns of it through the result and, if it asks, an error.

#include <memory>
#include <string_view>

#include "foundation/NSError.h"
#include "foundation/NSObject.h"

inline constexpr std::string_view AVAudioSessionCategoryPlayback = "AVAudioSessionCategoryPlayback";

class AVAudioSession final : public NSObject {
public:
    // Yields none while the audio-session fault is injected.
    static std::shared_ptr<AVAudioSession> sharedInstance();
    static void resetForTesting();

    bool setCategoryError(std::string_view category, std::shared_ptr<NSError>* error);
};
