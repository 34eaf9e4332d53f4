// The line arrangement of a filtering session: segments in normalised view coordinates become a
// stroke layer (plain, pencil or brush) at the size of the session's picture.
#pragma once

#include <opencv2/core.hpp>

#include <vector>

namespace davuz::imgfx {

// Transforms the segments (x1, y1, x2, y2 each, x from -1 to 1, y upwards) to pixels of a
// W x H picture and clips them to [0, W] x [0, H]; the kept points, two per segment.
std::vector<cv::Point2d> TransformAndClip(const double* segments, int segmentCount, int width,
                                          int height);

} // namespace davuz::imgfx
