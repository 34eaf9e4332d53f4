#include "colexport/VO3d2UZIZur.h"

#include <qtforms/RunModal.h>

#include "colexport/Dialogs.h"
#include "colexport/FileHelpers.h"
#include "colexport/ProductSetting.h"
#include "colexport/Settings.h"
#include "colexport/mdCommandLineInfo.h"

#include <tlos/msgbox.h>
#include <tlos/paths.h>

#include <QFile>
#include <QFileInfo>

#include <map>

namespace colexport {

namespace {
VO3d2UZIZur* g_app = nullptr;
} // namespace

VO3d2UZIZur* App() {
    return g_app;
}

VO3d2UZIZur::VO3d2UZIZur() {
    g_app = this;
}

VO3d2UZIZur::~VO3d2UZIZur() {
    if (g_app == this)
        g_app = nullptr;
}

int DetectHostClass(const std::string& classValue) {
    // std::map orders the names by their bytes.
    static const std::map<std::string, int> hosts = {{"3D Casarel Designer PRO", 0},
                                                     {"3D Casarel Designer LS", 1},
                                                     {"3D Brevane PRO", 2},
                                                     {"3D Lomavere", 3},
                                                     {"3D Tessalux", 4}};
    for (const auto& [name, cls] : hosts)
        if (classValue.find(name) != std::string::npos)
            return cls;
    return kHostUnknown;
}

bool VO3d2UZIZur::InitInstance(const std::vector<std::string>& args) {
    mdCommandLineInfo info;
    const std::string folder =
        settingsFolder.empty() ? platform::ExecutableDir() : settingsFolder;
    const std::string ini = platform::JoinPath(folder, "ps.ini");
    ProductSetting product;
    if (FileExists(ini)) {
        product.Read(ini);
        info.reg = product.RegKeyIn;
        info.app = product.Name;
        info.author = product.Author;
        info.iconFile = product.IconFile;
        info.title = product.Title;
        info.type = product.AppTypeNumber();
    }
    ParseConverterCommandLine(args, info);
    localOut = info.localOut;
    hostRegistryKey = info.reg;
    hostName = info.app;
    author = info.author;
    iconFile = info.iconFile;
    title = info.title;
    appType = info.type;
    previewArgument = info.thirdArgument;
    northDirection = info.dir;
    hostClass = DetectHostClass(product.Class);
    appName = title.empty() ? "COLEXPORT" : title;
    // Boxes asked for without a caption carry the application name too.
    platform::SetProgramTitle(appName);

    const std::string& model = info.m_strFileName;
    const int layout = !model.empty() && QFileInfo::exists(QString::fromStdString(model)) ? 132 : 131;
    ownerWindow = static_cast<uint32_t>(info.windowNumber);
    // The host's window owns the boxes through its token; the dialogs stay without a Qt parent.
    QWidget* owner = nullptr;

    if (appType == 2) {
        if (LoadShowExplanation() != 0 && layout == 132) {
            CDlgExplanation explanation(owner);
            if (ui::RunModal(explanation) != QDialog::Accepted)
                return false;
            SaveShowExplanation(explanation.m_dontShowAgain ? 0 : 1);
        }
        CK3d2KMLDlg dlg(layout, owner, localOut, hostRegistryKey, hostName, author, iconFile);
        if (!args.empty())
            dlg.SetModelPath(model);
        ui::RunModal(dlg);
        if (info.deleteModel && FileExists(model))
            QFile::remove(QString::fromStdString(model));
    } else {
        if (hostClass == 0 || hostClass == 4) {
            if (CountRunningFloorPlanDocuments() > 1) {
                platform::ShowMessageBox(
                    "Casarelデザイナーあるいは、Tessaluxが複数起動しています。\r\n"
                    "他のCasarelデザイナーあるいは、Tessaluxを終了してから、実行してください。",
                    platform::MB_OK, title, ownerWindow);
                return false;
            }
            PrepareFloorPlanData(model);
        }
        CDlgRoomcastStart start(owner, model);
        ui::RunModal(start);
    }
    DeleteFloorPlanPictures();
    return false;
}

} // namespace colexport
