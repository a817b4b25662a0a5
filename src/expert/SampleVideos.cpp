/*
 * Builds the five sample videos in a fixed order. Only the title, the expert, the play count and
 * the price are filled; the picture, the times and the rest stay empty for each screen to set.
 */
#include "expert/SampleVideos.h"

std::vector<TRVideo> sampleVideos() {
  struct Sample {
    const char* title;
    const char* expert;
    const char* count;
    const char* price;
  };
  const Sample samples[] = {
      {"如何帮孩子度过入园焦虑", "周慧敏", "1001", "100"}, {"三岁看老：习惯养成的关键期", "周慧敏", "1001", "200"},
      {"幼儿挑食怎么办", "陈立新", "1002", "300"},         {"和孩子一起读绘本", "林雅琪", "1003", "1000"},
      {"小小情绪管理师", "王建国", "1004", "400"},
  };
  std::vector<TRVideo> videos;
  for (const Sample& s : samples) {
    TRVideo video;
    video.videoName = s.title;
    video.name = s.expert;
    video.playCount = s.count;
    // The price is kept as the bare number string, such as "100"; the screens wrap it for display.
    video.playPrice = s.price;
    videos.push_back(std::move(video));
  }
  return videos;
}
