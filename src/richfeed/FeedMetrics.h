#pragma once
// The feed's measures, in points, and its one rounding rule: every height the feed
// stores or lays out is cut to whole points (a picture's side included), so that a row's
// height and the frames of its views always agree.

#include <cmath>

namespace feedmetrics {

inline float wholePoints(double points) { return static_cast<float>(std::floor(points + 1e-6)); }

// A post's text starts 65 points from the left and leaves 15 on the right; the likes
// line starts at 50 and leaves 20.
inline constexpr double kTextInset = 80;
inline constexpr double kFavourInset = 70;
// The fixed part of the reply area, and the gap after each reply line.
inline constexpr float kReplyAreaBase = 90;
inline constexpr float kReplyGap = 5;
// Pictures: three to a row, 10 points apart, each a quarter of the screen less 10.
inline constexpr int kPicturesPerRow = 3;
inline constexpr float kPictureGap = 10;
inline float pictureSide(double screenWidth) { return wholePoints(screenWidth * 0.25 - 10); }
// A collapsed reply list shows this many replies.
inline constexpr std::size_t kCollapsedReplies = 2;

}  // namespace feedmetrics
