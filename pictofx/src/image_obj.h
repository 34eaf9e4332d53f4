// ImageObj: an image of the handle API, a float BGR colour plane and a float alpha plane, and the
// two process-wide handle tables.
#pragma once

#include "obj_table.h"

#include <opencv2/core.hpp>

namespace davuz::imgfx {

struct ImageObj {
    cv::Mat colour; // CV_32FC3, nominally 0..1
    cv::Mat alpha;  // CV_32FC1, same size
    int32_t width = 0;
    int32_t height = 0;
    uint32_t user = 0;
};

class ParametricFilter;

ObjTable<ImageObj>& ImageTable();
ObjTable<ParametricFilter>& EffectTable();

} // namespace davuz::imgfx
