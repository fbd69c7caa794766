/*
 * Measures each frame with a steady clock and writes one line of times for it to a text file. Each
 * frame needs the calls begin, updated and drawn in that order, because the line is made of the
 * differences between the stamps they leave.
 */
#include "app/frame_log.h"

#include <iomanip>

#include "platform/core/log.h"

namespace runway {
namespace {
double ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
}  // namespace

bool FrameLog::open(const std::filesystem::path& file, std::string& error) {
  out_.open(file, std::ios::trunc);
  if (!out_) {
    error = "cannot write the frame log " + file.string() + " (does its folder exist?)";
    return false;
  }
  file_ = file;
  out_ << "frame\tstart_ms\twork_ms\tupdate_ms\tdraw_ms\tdrawn\tscene\n" << std::fixed << std::setprecision(3);
  return true;
}

void FrameLog::begin() {
  if (!active()) return;
  // Both stamps start out equal, so a frame that does not reach updated() shows 0 as its update
  // time and not a negative one.
  start_ = updated_ = Clock::now();
  if (frame_ == 0) first_ = start_;
}

void FrameLog::updated() {
  if (active()) updated_ = Clock::now();
}

void FrameLog::drawn(const std::string& scene, bool drew) {
  if (!active()) return;
  const Clock::time_point end = Clock::now();
  out_ << frame_++ << '\t' << ms(start_ - first_) << '\t' << ms(end - start_) << '\t' << ms(updated_ - start_) << '\t'
       << ms(end - updated_) << '\t' << (drew ? 1 : 0) << '\t' << scene << '\n';
  if (!out_) {
    // A full disk must not end the game: the log stops, once and said.
    engine::log("Frame log " + file_.string() + ": writing failed; frame times are no longer logged.");
    out_.close();
  }
}

}  // namespace runway
