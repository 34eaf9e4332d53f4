// VO3d2UZIZur: Colexport's application object. It reads "ps.ini" and the command line, keeps the
// merged values for the run, prepares the floor-plan pictures for house-design hosts, picks the
// service run or the illustration run and cleans up before the program ends.
#pragma once

#include "colexport/AccountInfo.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class QWidget;

namespace colexport {

class FloorPlanDocument;

// Host product classes (index in the host product table); -1 when no name matched.
inline constexpr int kHostUnknown = -1;

class VO3d2UZIZur {
public:
    VO3d2UZIZur();
    virtual ~VO3d2UZIZur();
    VO3d2UZIZur(const VO3d2UZIZur&) = delete;
    VO3d2UZIZur& operator=(const VO3d2UZIZur&) = delete;

    // The start routine: returns false, which ends the program.
    bool InitInstance(const std::vector<std::string>& args);

    // Floor-plan pictures and floor levels of the host's floor-plan editor.
    int CountRunningFloorPlanDocuments() const;
    void PrepareFloorPlanData(const std::string& modelPath);
    std::map<int, std::string> GetFloorPlanPictures() const { return floorPlanPictures; }
    std::map<int, double> GetFloorLevels() const { return floorLevels; }
    void DeleteFloorPlanPictures();

    // Application services of the dialogs: a page of the local help by topic (-1 to 6), the
    // login with its message on failure (none when quiet), and the caption of the dialogs.
    void ShowHelpPage(int topic) const;
    bool PostServiceRequest(const std::string& mail, const std::string& password,
                            AccountInfo& info, bool quiet) const;
    void SetSmartphoneCaption(QWidget* dialog) const;
    // The address ShowHelpPage opens.
    std::string HelpPageAddress(int topic) const;

    int localOut = 0;
    std::string hostRegistryKey, hostName, author, iconFile, title;
    int appType = 0;
    std::string previewArgument;
    double northDirection = 0;
    int hostClass = kHostUnknown;
    AccountInfo account;
    std::map<int, std::string> floorPlanPictures;
    std::map<int, double> floorLevels;

    // The application name message boxes carry: TITLE, else "COLEXPORT".
    std::string appName = "COLEXPORT";
    // The host window that owns the dialogs (0 none).
    uint32_t ownerWindow = 0;
    // The folder "ps.ini" is read from; the program's own folder unless a test sets it.
    std::string settingsFolder;
};

// The running application object, or null outside a run (tests may make one).
VO3d2UZIZur* App();

// The host class of the first product name (in ascending byte order) found in `classValue`.
int DetectHostClass(const std::string& classValue);

} // namespace colexport
