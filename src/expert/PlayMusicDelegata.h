#pragma once
// What the story player bar tells the screen that lists its stories: it stepped to
// another story, at `index` in the list it was given.

class PlayMusicDelegata {
 public:
  virtual ~PlayMusicDelegata() = default;
  virtual void startMusic(int index) = 0;
};
