/*
 * Runs the external curtain wizard and places the model it makes in the drawing. A menu click
 * writes the selected window's measures to a hand-off folder, remembers the window and the level,
 * and starts the program as a job on a thread. The wizard answers with an ini file naming a model,
 * which is loaded and set on the remembered window within one undo record. The notice and the end
 * of the run lead to the same placement, and whichever comes first removes the ini file, so the
 * curtain is placed once.
 */
#include "documents/CurtainWizard.h"

#include "channel/CommandForm_nwid.h"
#include "documents/DocumentsState.h"
#include "documents/MainWindow_outside.h"
#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/MainWindow_parts.h"
#include "parts/PRT_ALOC.h"
#include "parts/PartsState.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindow_menus.h"
#include "shell/QW_PROC.h"
#include "shell/QW_WIZ.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_modes.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/units.h"

#include <drapewiz/drapewiz.h>
#include <kx3d/kx3d.h>
#include <msglayer/window_ref.h>
#include <qtforms/MenuItem.h>
#include <tlos/msgbox.h>
#include <tlos/process.h>
#include <tlos/profile.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <cmath>

namespace tessaline::MainWindow {

namespace {

// The main window's address for the wizard's notice: the message layer hands it to this
// object on the window's thread.
class CurtainNotice : public QObject {
public:
    // Window messages with another number are also reported as handled; the rest of the events go
    // to QObject.
    bool event(QEvent* e) override {
        if (e->type() != platform::WindowMessageEvent::EventType())
            return QObject::event(e);
        auto* m = static_cast<platform::WindowMessageEvent*>(e);
        if (m->msg == platform::RegisterWindowMessage(QString::fromLatin1(drapewiz::kFinishedMessage)))
            PlaceCurtainFromWizard();
        return true;
    }
};

} // namespace

struct CurtainWizardValues {
    // Receives the notice; the application owns it, so it goes before the message layer does.
    QPointer<CurtainNotice> target;
    platform::MessageWindow* window = nullptr; // a child of the target; its token goes by "-H"
    int32_t windowPart = -1; // the part the curtain is made for; -1 a plain start
    int32_t parent = 0;      // where the curtain goes when there is no window
};

namespace {
CurtainWizardValues& S() {
    return Made(Docs().CurtainWizard);
}

std::string Native(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString UpInfoPath() {
    return QDir(CurtainHandOffFolder()).filePath(QString::fromLatin1(drapewiz::kUpInfoFile));
}

// The window may be deleted while the wizard runs, so its number is checked again before use.
// Numbers of 0 and below are no window here.
bool PartExists(int32_t part) {
    return part > 0 && Kxi_GetPartsDisp(part, nullptr) >= 0;
}

// The box is unscaled, so the three measures multiply by the part's scale: x from -50 to 50 with a
// scale of 2 gives a width of 200. The absolute value keeps a mirrored part, with a negative
// scale, positive.
struct WindowFrame {
    KxVec3 pos{}, rot{}, size{1, 1, 1};
    KxVec3 lo{}, hi{};    // own box, unscaled
    float sill = 0;       // the window's bottom above its level's floor
    double Width() const { return std::fabs((hi.x - lo.x) * size.x); }
    double Depth() const { return std::fabs((hi.y - lo.y) * size.y); }
    double Height() const { return std::fabs((hi.z - lo.z) * size.z); }
};

// One failed engine query makes the whole reading fail, and f may then be partly filled. A flat
// window with no depth passes, but one without width or height doesn't.
bool ReadWindow(int32_t part, WindowFrame& f) {
    KxVec3 placedLo{};
    if (Kxi_GetPartsOffset(part, &f.pos, &f.rot, &f.size) < 0 ||
        Kxi_GetPartsBoundary(part, 2, &f.lo) < 0 || Kxi_GetPartsBoundary(part, 3, &f.hi) < 0 ||
        Kxi_GetPartsBoundary(part, 0, &placedLo) < 0)
        return false;
    // Taken from the placed box, not the part's own one; a bottom below 0, say -30, counts as a
    // sill of 0.
    f.sill = std::max(0.0f, placedLo.z);
    return f.Width() > 0 && f.Height() > 0;
}

// Rounds to tenths and always writes one decimal: 1234.56 becomes "1234.6" and 900 becomes
// "900.0".
QString Number(double v) {
    return QString::number(std::nearbyint(v * 10) / 10, 'f', 1);
}

// The wizard takes the window's sizes in millimetres; the engine gives them in the display unit.
std::string Millimetres(double length) {
    float v = static_cast<float>(length);
    return Number(QW_MAIN::FromDisplayUnit(v)).toStdString();
}

} // namespace

// The model is saved before the ini file names it. The writes stop at the first failure and leave
// the earlier entries in place, so the result has to be checked: the menu click turns false into a
// start without a window.
bool WriteRoomInfo(int32_t part) {
    WindowFrame f;
    if (!ReadWindow(part, f))
        return false;
    const QDir folder(CurtainHandOffFolder());
    const QString model = folder.filePath(QStringLiteral("window.k3d"));
    if (Kxi_SaveFile(part, Native(model).c_str(), "", 0, 3) < 0)
        return false;
    const std::string ini = Native(folder.filePath(QString::fromLatin1(drapewiz::kRoomInfoFile)));
    const char* section = drapewiz::kRoomInfoSection;
    return platform::IniWriteString(ini, section, drapewiz::kRoomInfoPath, Native(model)) &&
           platform::IniWriteString(ini, section, drapewiz::kRoomInfoHeight,
                                    Millimetres(f.Height())) &&
           platform::IniWriteString(ini, section, drapewiz::kRoomInfoWidth,
                                    Millimetres(f.Width())) &&
           platform::IniWriteString(ini, section, drapewiz::kRoomInfoDepth,
                                    Millimetres(f.Depth())) &&
           platform::IniWriteString(ini, section, drapewiz::kRoomInfoSillHeight,
                                    Millimetres(f.sill));
}

namespace {

// The wizard builds the curtain round a window centred on x, with its face at y 0 and its
// bottom at the sill above the floor at z 0: that point of the window, turned with it.
void PlaceOnWindow(int32_t curtain, const WindowFrame& f) {
    // Scaled before it is turned, since the box is in the part's own unscaled axes. With x from
    // -50 to 150 and a scale of 2 the centre lies at 100 / 2 * 2 = 100.
    KxVec3 at{(f.lo.x + f.hi.x) / 2 * f.size.x, f.lo.y * f.size.y, f.lo.z * f.size.z};
    Kxi_GetRotatedVector(&f.rot, &at);
    // Turned like the window, so for a tilted window the way down to the floor follows the
    // window's own upright and not the drawing's z.
    KxVec3 drop{0, 0, -f.sill};
    Kxi_GetRotatedVector(&f.rot, &drop);
    const KxVec3 pos{f.pos.x + at.x + drop.x, f.pos.y + at.y + drop.y, f.pos.z + at.z + drop.z};
    KxVec3 p{}, r{}, s{1, 1, 1};
    // Read only for the scale, which the curtain keeps; its position and rotation are replaced by
    // the window's.
    Kxi_GetPartsOffset(curtain, &p, &r, &s);
    Kxi_SetPartsOffset(curtain, &pos, &f.rot, &s);
}

} // namespace

QString CurtainHandOffFolder() {
    return QDir(Shell().TempWorkDir).filePath(QStringLiteral("~QWCRT"));
}

// Tells only that the engine knows a path for the wizard; the menu click also checks that the file
// is there. On false, program is left as it was.
bool CurtainWizardProgram(QString& program) {
    int32_t count = 0;
    Kxi_GetWizardFirstNum(&count);
    char exe[KX_TEXT_CAPACITY] = {};
    if (Kxi_GetWizardExePathforName(kCurtainWizardName, exe) < 0 || exe[0] == '\0')
        return false;
    program = QFile::decodeName(exe);
    return true;
}

void BuildCurtainWizardMenu() {
    QString program;
    // Offered whenever the wizard is installed: the wizard menu switch is kept for the settings
    // alone and hides nothing.
    const bool offered = CurtainWizardProgram(program);
    for (const char* name : {"SeparatorWizard", "CurtainWizardMenu"}) {
        if (!HasMenu(QString::fromLatin1(name)))
            continue;
        auto& item = Menu(QString::fromLatin1(name));
        item.SetVisible(offered);
        item.SetEnabled(offered);
    }
}

void CurtainWizardMenu_Click() {
    // The hand-off folder and the remembered window serve one run at a time, so a click during a
    // run does nothing.
    if (HandOff().Running)
        return;
    QString program;
    if (!CurtainWizardProgram(program) || !QW_PROC::FileExists(program)) {
        platform::ShowMessageBox("カーテンウィザードがインストールされていないため、起動できません。",
                                 platform::MB_OK | platform::MB_ICONEXCLAMATION, "Tessalux");
        return;
    }
    auto& s = S();
    const QString folder = CurtainHandOffFolder();
    QDir().mkpath(folder);
    // An answer left from an earlier run would otherwise be placed as the result of this one.
    for (const char* name : {drapewiz::kRoomInfoFile, drapewiz::kUpInfoFile})
        QFile::remove(QDir(folder).filePath(QString::fromLatin1(name)));
    const auto& sel = CurrentSelection();
    s.parent = sel.LevelPart >= 0 ? sel.LevelPart : 0;
    // Remembered only when the room file was written in full, so "-M" says "1" exactly when there
    // is a window described for the wizard to read.
    s.windowPart = sel.SelectedPart > 0 && WriteRoomInfo(sel.SelectedPart) ? sel.SelectedPart : -1;
    // Made at the first run and used again by later ones. The QPointer turns null if the target is
    // destroyed, and then both are made anew.
    if (!s.target) {
        s.target = new CurtainNotice;
        s.target->setParent(qApp);
        s.window = new platform::MessageWindow(s.target, QStringLiteral("TessalineCurtainNotice"),
                                               QString());
    }
    // The wizard's libraries and its storage folders lie in the suite's common data.
    const QString data = QDir(KxRegist().DataDir()).filePath(QStringLiteral("drapewiz"));
    const std::string line = platform::BuildCommandLine(
        {Native(program), "-C", Native(data), "-M", s.windowPart > 0 ? "1" : "0", "-I",
         Native(folder), "-H", std::to_string(s.window->Ref().Token())});
    RunJobOnThread(kJobCurtainWizard, QString::fromUtf8(kCurtainWizardName),
                   QString::fromStdString(line));
}

// Returns true only when a curtain was placed. Without an answer file it leaves the drawing and
// the undo record alone.
bool PlaceCurtainFromWizard() {
    const QString up = UpInfoPath();
    if (!QFileInfo::exists(up))
        return false;
    const std::string ini = Native(up);
    const QString model = QFile::decodeName(
        platform::IniGetString(ini, drapewiz::kUpInfoSection, drapewiz::kUpInfoPath).c_str());
    const QString name = QString::fromStdString(
        platform::IniGetString(ini, drapewiz::kUpInfoSection, drapewiz::kUpInfoName));
    // Taken once: the notice and the end of the run both ask.
    QFile::remove(up);
    // The answer file is already gone here, so a missing model isn't tried a second time.
    if (model.isEmpty() || !QFileInfo::exists(model))
        return false;
    auto& s = S();
    WindowFrame frame;
    // The window is measured afresh because it may have been moved or resized since the wizard
    // started. If it is gone or can't be read, the curtain goes to the level remembered at the
    // click, with no placement on a window.
    const bool onWindow = PartExists(s.windowPart) && ReadWindow(s.windowPart, frame);
    const int32_t parent = onWindow ? Kxi_GetParentPartsIndex(s.windowPart) : s.parent;
    Undo().BeginRecording(21, QStringLiteral("カーテン配置"),
                          QStringLiteral("カーテン配置:PlaceCurtainFromWizard"));
    int32_t w = 0, h = 0, bits = 0, offset = 0;
    // The load starts at the offset read from the bitmap; when the query fails, it starts at the
    // beginning of the file.
    if (Kxi_GetBmpSize(Native(model).c_str(), &w, &h, &bits, &offset) != 0)
        offset = 0;
    const int32_t part =
        Kxi_LoadFile(parent >= 0 ? parent : 0, Native(model).c_str(), nullptr, offset, nullptr);
    if (part < 0) {
        // Recording began before the load, so a failed load has to cancel it or the record would
        // stay open.
        Undo().CancelRecording();
        QW_UICTL::SetStatusMessage(QStringLiteral("カーテンを読み込めませんでした"));
        QW_MAIN::RedrawAllViews();
        return false;
    }
    CommandForm::SetupNWID(part, 1);
    if (!name.isEmpty())
        Kxi_SetPartsName(part, name.toUtf8().constData());
    if (onWindow)
        PlaceOnWindow(part, frame);
    PRT_ALOC::ClearSelection();
    const auto& sel = CurrentSelection();
    SelectPart(part);
    Kxi_SelectParts(part);
    QW_MAIN::SetPartHandles(part);
    MarkModified();
    Undo().EndRecording();
    QW_UICTL::UpdateUndoMenus();
    if (Parts().TreeWindowOpen != 0)
        LEV_PRT::MarkCurrentLevelNodes(sel.LevelPart, sel.SelectedPart);
    QW_MAIN::RedrawAllViews();
    return true;
}

void CurtainWizardFinished() {
    PlaceCurtainFromWizard();
    // Cleared only after the placement, which still reads it to find the window.
    S().windowPart = -1;
    // Read after the placement, which selects the new curtain, so the mode fits the selection as
    // it now stands.
    const int32_t selected = CurrentSelection().SelectedPart;
    QW_UICTL::SetCommandMode(selected > 0 ? CommandMode::PartSelected : CommandMode::Select);
}

} // namespace tessaline::MainWindow

// Deleting needs the complete type, and CurtainWizardValues is defined in this file.
template <>
void tessaline::StateDeleter<tessaline::MainWindow::CurtainWizardValues>::operator()(
    tessaline::MainWindow::CurtainWizardValues* p) const {
    delete p;
}
