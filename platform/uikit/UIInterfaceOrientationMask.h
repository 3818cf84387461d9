/*
 * Each single orientation is one bit, and the combined masks are their ORs: Landscape is 8|16 =
 * 24, AllButUpsideDown adds Portrait for 2|8|16 = 26, and All adds PortraitUpsideDown as well for
 * 30.
 */
#pragma once

// The bit mask of allowed interface orientations, with the platform's values.

#include <cstdint>

using UIInterfaceOrientationMask = std::uint64_t;

inline constexpr UIInterfaceOrientationMask UIInterfaceOrientationMaskPortrait = 2;
inline constexpr UIInterfaceOrientationMask UIInterfaceOrientationMaskPortraitUpsideDown = 4;
inline constexpr UIInterfaceOrientationMask UIInterfaceOrientationMaskLandscapeRight = 8;
inline constexpr UIInterfaceOrientationMask UIInterfaceOrientationMaskLandscapeLeft = 16;
inline constexpr UIInterfaceOrientationMask UIInterfaceOrientationMaskLandscape = 24;
inline constexpr UIInterfaceOrientationMask UIInterfaceOrientationMaskAllButUpsideDown = 26;
inline constexpr UIInterfaceOrientationMask UIInterfaceOrientationMaskAll = 30;
