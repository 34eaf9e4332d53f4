// Drapewiz: started by the main program with its switches (drapewiz.h), or alone. One copy runs
// at a time; the wizard sheet is the program's one window and the program ends with it.
#include "drapewiz/AppState.h"
#include "drapewiz/DrapewizardBase.h"
#include "drapewiz/ExpDlg.h"
#include "drapewiz/PageUtils.h"
#include "drapewiz/drapewiz.h"

#include <qtforms/Application.h>
#include <qtforms/RunModal.h>
#include <tlos/named_objects.h>
#include <tlos/paths.h>
#include <tlos/registry.h>

#include <iostream>

int main(int argc, char** argv) {
    rt::Application qtApp(argc, argv);
    drapewiz::AppState& app = drapewiz::App();
    std::string error;
    if (!drapewiz::ParseCommandLine(argc, argv, app, error)) {
        std::cerr << "drapewiz: " << error << '\n';
        return 2;
    }
    // Started on its own, the wizard works on the data the suite installed with it: its window
    // parts, templates and storage folders, so its window page has windows to offer.
    if (app.dataFolder.empty()) {
        const std::string installed = platform::JoinPath(platform::ProgramDir(), "drapewiz");
        if (platform::DirExists(installed))
            app.dataFolder = installed;
    }
    // The libraries and the histories live in the data folder unless the caller says otherwise.
    for (std::string* root : {&app.appDataRoot, &app.colorRoot, &app.textureRoot})
        if (root->empty())
            *root = app.dataFolder;
    // The room of the preview is as high as the first floor's rooms of the suite's houses.
    platform::HKEY product{};
    if (platform::RegOpenKeyEx(platform::HKEY_CURRENT_USER, drapewiz::kProductKey, 0,
                               platform::KEY_READ, &product) == platform::ERROR_SUCCESS) {
        drapewiz::md3DConfig config;
        config.Load(product);
        app.defaultCeiling = config.ftoC1;
        platform::RegCloseKey(product);
    }
    platform::SingleInstanceLock lock;
    if (!lock.Acquire(drapewiz::kInstanceName))
        return 0;

    if (app.startMode == 0) {
        drapewiz::CExpDlg intro;
        if (ui::RunModal(intro) != QDialog::Accepted)
            return 0;
    }
    drapewiz::CDrapewizardBase sheet;
    drapewiz::CCrtDataList& record = sheet.record();
    drapewiz::LoadSelInfo(record);
    if (record.ceilingHeight <= 0)
        record.ceilingHeight = app.defaultCeiling;
    drapewiz::RoomInfo room{record.windowPath, record.height,     record.width,
                            record.depth,      record.sillHeight, record.ceilingHeight};
    if (!app.handOffFolder.empty() &&
        drapewiz::ReadRoomInfo(platform::JoinPath(app.handOffFolder, drapewiz::kRoomInfoFile),
                               room)) {
        record.ceilingHeight = room.ceilingHeight > 0 ? room.ceilingHeight : app.defaultCeiling;
        record.StoreWindowAll(room.path, room.height, room.width, room.depth, room.sillHeight);
    }
    record.sets[0].kindCode = record.kindCode;
    ui::RunModal(sheet);
    return 0;
}
