// CRenderDoc: the single result document (the picture Rendrix shows, saves, prints and mails, its
// display size and the marks behind the save question) and CInfo, the record in which one render
// job's values travel between the command line, the settings dialog, the frame and the controller.
#pragma once

#include "CDib.h"

#include "sceneconv/sceneconv.h"

#include <string>
#include <vector>

namespace rendrix {

class CInfo {
public:
    CInfo() { Reset(); }
    // Every member to its reset value.
    void Reset();

    int selectedView;
    int pictureWidth, pictureHeight;
    int antiAliasType, sampling, raycast;
    float minGain;
    int textureBase;
    float textureAmbient, textureSpecular;
    int textureShininess;
    int perspectiveWidth, perspectiveHeight;
    int unit;
    int resolution; // dots per inch
    int order;
    std::string modelPath, modelFileName;
    std::vector<uint8_t> workingCopy; // the pixel bits before a colour correction dialog
    std::vector<uint8_t> undoCopy;    // the other undo state; empty: no undo
    int undoDirection;                // 1 undo available, 0 redo available
    int antiAliasEps1, antiAliasEps2, antiAliasEps3, antiAliasFlag;
    float spotLightRadius, spotLightSampling;
    int backgroundLookup;
    int passThrough1, passThrough2;
    CameraRecord* viewList; // the controller's camera records
    int viewCount;
    int further1, further2;
    int roofValue; // 2 shown, 1 semi-transparent, 0 hidden
    std::string shownParts;
    std::string secondText;
    int multiView, testFlag;
    // A raw picture the document may hold in place of the bitmap, which the view then draws and
    // prints: its information header with colour table, its 24-bit bits, the reduced copy of
    // the bits printed when the view does not print as it is, and that copy's reduction level.
    int rawPicture; // 1: the raw picture stands in place of the bitmap
    std::vector<uint8_t> rawHeader;
    std::vector<uint8_t> rawBits;
    std::vector<uint8_t> rawPrintBits;
    int rawReduction;
};

class CRenderDoc {
public:
    CRenderDoc() = default;

    std::pair<int, int> GetDisplaySize() const { return {displayWidth_, displayHeight_}; }
    void SetDisplaySize(int width, int height) {
        displayWidth_ = width;
        displayHeight_ = height;
    }
    // 1 when the file was read into the bitmap.
    int ReadPicture(const std::string& path);
    bool HasPicture() const { return bitmap.Header() != nullptr; }
    // The document's title: the model's file name.
    std::string Title() const;

    CInfo info;
    int modified = 0; // 2: the picture has not been saved since it arrived or was corrected
    int loaded = 0;
    CDib bitmap;
    std::string lastPicturePath;

private:
    int displayWidth_ = 0;
    int displayHeight_ = 0;
};

} // namespace rendrix
