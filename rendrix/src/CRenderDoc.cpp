#include "CRenderDoc.h"

#include <QFile>

namespace rendrix {

void CInfo::Reset() {
    selectedView = 0;
    pictureWidth = pictureHeight = 0;
    antiAliasType = sampling = raycast = 0;
    minGain = 0;
    textureBase = 0;
    textureAmbient = textureSpecular = 0.5f;
    textureShininess = 64;
    perspectiveWidth = perspectiveHeight = 0;
    unit = 0;
    resolution = 72;
    order = 0;
    modelPath.clear();
    modelFileName.clear();
    workingCopy.clear();
    undoCopy.clear();
    undoDirection = 1;
    antiAliasEps1 = antiAliasEps2 = antiAliasEps3 = antiAliasFlag = 0;
    spotLightRadius = spotLightSampling = 0;
    backgroundLookup = 0;
    passThrough1 = passThrough2 = 0;
    viewList = nullptr;
    viewCount = 0;
    further1 = further2 = 0;
    roofValue = 2;
    shownParts.clear();
    secondText.clear();
    multiView = testFlag = 0;
    rawPicture = 0;
    rawHeader.clear();
    rawBits.clear();
    rawPrintBits.clear();
    rawReduction = 0;
}

int CRenderDoc::ReadPicture(const std::string& path) {
    if (path.empty())
        return 0;
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    if (!bitmap.Read(file)) {
        bitmap.Empty();
        return 0;
    }
    lastPicturePath = path;
    return 1;
}

std::string CRenderDoc::Title() const {
    return info.modelFileName;
}

} // namespace rendrix
