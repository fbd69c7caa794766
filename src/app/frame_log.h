#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace runway {

// How long each frame took, one line per frame, to find the frames a player
// sees stutter: a scene's first frames, a picture drawn for the first time.
// Tab-separated, after one header line:
//
//   frame  start_ms  work_ms  update_ms  draw_ms  drawn  scene
//
// start_ms is when the frame began, from the first frame (the next frame's
// start_ms less this one's is how long the player saw it); work_ms runs from
// then to the end of drawing, without the wait for the next frame; update_ms
// is the game's step (a scene load and the start steps of the scene it brings
// are in the frame that asked for it); draw_ms is building, drawing and
// presenting the picture (with vsync the present waits for the display, so it
// counts that wait too); drawn is 1 when the frame drew a new picture, 0 when
// nothing visible changed; scene is the scene shown after the frame.
class FrameLog {
 public:
  // False with a reason when the file cannot be written; without a call, or
  // after a failed one, the log does nothing.
  bool open(const std::filesystem::path& file, std::string& error);
  bool active() const { return out_.is_open(); }

  void begin();    // the frame starts (before input is read)
  void updated();  // the game's step is done
  void drawn(const std::string& scene, bool drew);  // presented: the line is written

 private:
  using Clock = std::chrono::steady_clock;
  std::ofstream out_;
  std::filesystem::path file_;
  Clock::time_point first_{}, start_{}, updated_{};
  long long frame_ = 0;
};

}  // namespace runway
