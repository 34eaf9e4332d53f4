/*
 * Derives the paths of an upload job from one root by plain string concatenation, without creating
 * or checking any folder.
 */
#include "colexport/UploadJob.h"

namespace colexport {

void UploadJob::SetPathsBelow(const std::string& root) {
    tempRoot = root;
    const std::string data = root + "/colexportData";
    packagePath = data + "/300_iphonetemp/house.rmc";
    thumbnailBmpPath = data + "/thumbnail.bmp";
    thumbnailTempPath = data + "/thumbnailpngtemp.bmp";
    thumbnailPngPath = data + "/thumbnail.png";
    archivePath = data + "/300_iphonetemp.zip";
}

} // namespace colexport
