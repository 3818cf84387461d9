#include "uikit/UIBackgroundFetchResult.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<UIBackgroundFetchResult, std::string_view>, 3> names{{
    {UIBackgroundFetchResult::newData, "new-data"},
    {UIBackgroundFetchResult::noData, "no-data"},
    {UIBackgroundFetchResult::failed, "failed"},
}};

}  // namespace

std::string_view nameOf(UIBackgroundFetchResult result) {
    return names.at(static_cast<std::size_t>(result)).second;
}

std::optional<UIBackgroundFetchResult> backgroundFetchResultNamed(std::string_view name) {
    for (const auto& [result, resultName] : names) {
        if (resultName == name) {
            return result;
        }
    }
    return std::nullopt;
}
