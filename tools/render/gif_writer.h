// Writes the stage, tick after tick, as an animated GIF that loops forever.
#pragma once

#include <memory>
#include <string>

#include "tools/common/output_file.h"
#include "tools/render/grey_frame.h"

namespace noctiva {

struct GifSink;

// One colour table of the 256 greys, index = level, so the pictures' greys are
// kept exactly and nothing is dithered. Each frame after the first carries only
// the rectangle that changed since the one before.
class GifWriter {
 public:
  GifWriter();
  ~GifWriter();

  // Starts FILE for frames of width x height, each shown for `delay` hundredths
  // of a second. Returns an empty string on success, otherwise one line.
  std::string Open(const std::string& path, int width, int height, int delay);
  // Adds a frame of the size given to Open.
  std::string Add(const GreyFrame& frame);
  // Ends the file and gives it its name.
  std::string Finish();

 private:
  std::string Failed();

  OutputFile out_;
  std::unique_ptr<GifSink> sink_;
  int delay_ = 0;
  GreyFrame previous_;
};

}  // namespace noctiva
