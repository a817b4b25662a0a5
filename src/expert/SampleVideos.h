#pragma once
// The sample on-demand videos that the film page and the favourites list, in order:
// the title, the expert's name (`name`), the play count and the price. Each screen
// gives them its own picture and the fields only it shows.

#include <vector>

#include "expert/TRVideo.h"

std::vector<TRVideo> sampleVideos();
