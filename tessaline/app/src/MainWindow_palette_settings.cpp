// The palette settings read once at load; the quit writes them back.
#include "app/MainWindow_palettes.h"
#include "app/StartupState.h"
#include "materials/MaterialsState.h"
#include "materials/Pal_TexForm.h"
#include "materials/qw_main/navi.h"
#include "shell/KxRegistClass.h"
#include "shell/UserStore.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/QW_UTIL_reg.h"

#include <controls/CMB3DCR3.h>
#include <kx3d/kx3d.h>
#include <specpane/specpane.h>
#include <qtforms/MenuItem.h>

#include <QFile>

#include <string>

namespace tessaline::MainWindow {

namespace {
int16_t ReadLong(int32_t key, const char* name, int32_t def) {
    int32_t v = def;
    QW_UTIL::GetRegLong(key, QString::fromLatin1(name), v, def);
    return static_cast<int16_t>(v);
}
} // namespace

namespace {
// The list is read item by item, as it was written: an item is a quoted text, or text up to a
// comma or the end of the line. True when nothing follows the first item.
bool HoldsAtMostOneItem(const QByteArray& data) {
    qsizetype i = 0;
    const qsizetype n = data.size();
    auto skipBlanks = [&] {
        while (i < n && (data[i] == ' ' || data[i] == '\t'))
            ++i;
    };
    skipBlanks();
    if (i < n && data[i] == '"') {
        const qsizetype close = data.indexOf('"', i + 1);
        i = close < 0 ? n : close + 1;
    } else {
        while (i < n && data[i] != ',' && data[i] != '\n' && data[i] != '\r')
            ++i;
    }
    skipBlanks();
    if (i < n && data[i] == ',')
        return false;
    while (i < n && (data[i] == '\r' || data[i] == '\n' || data[i] == ' ' || data[i] == '\t'))
        ++i;
    return i >= n;
}
} // namespace

// A result list that holds nothing after its title found nothing, so it goes at start. Whatever
// goes wrong reading it, the file is left as it is.
void DeleteListFileIfNoHits(const QString& path) {
    constexpr qint64 kLongestSingleItem = 64 * 1024;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray head = f.read(kLongestSingleItem + 1);
    const bool single = f.error() == QFileDevice::NoError && head.size() <= kLongestSingleItem &&
                        HoldsAtMostOneItem(head);
    f.close();
    if (single)
        f.remove();
}

void DeleteFileIfExists(const QString& path) {
    if (QFile::exists(path))
        QFile::remove(path);
}

void InitPaletteSettings() {
    const QString data = KxRegist().DataDir();
    for (const char* library : {"PARTS", "TEXTURE"})
        DeleteListFileIfNoHits(UserCopyOf(data + QString::fromLatin1(library) + QStringLiteral("/SEARCH.DAT")));
    for (const char* library : {"PARTS", "TEXTURE"})
        DeleteFileIfExists(
            UserCopyOf(data + QString::fromLatin1(library) + QStringLiteral("/SEARCH_DC.DAT")));
    VDSPECPANED_SetInstallFolder(KxRegist().InstallDir().toUtf8().constData());

    Kxi_RegSetDefaultRoot(1);
    int32_t key = Kxi_RegOpenKey("Environment");
    int16_t place = ReadLong(key, "PalettePosition", 1);
    QW_MAIN::RecordPalettePlace(place > 1 ? 0 : place);
    Kxi_RegCloseKey(key);

    key = Kxi_RegOpenKey("Palette");
    ReadLong(key, "DefaultPaletteType", 1);
    for (int d = 1; d <= 3; ++d) {
        ReadLong(key, ("DefaultPalettePos" + std::to_string(d)).c_str(), 0);
        if (d == 1)
            Startup().PaletteColCfg = ReadLong(key, "DefaultPaletteColCfg0", 2);
        else if (d == 2)
            Startup().PaletteTexCfg = {2, 0, 3, 2}; // the stored paste defaults are not read back
        else
            Startup().PaletteMdlCfg = ReadLong(key, "DefaultPaletteMdlCfg0", 0);
    }
    Kxi_RegCloseKey(key);

    if (auto* w = MainWindowForm::InstanceIfLoaded(); w && w->ShellControls &&
                                                     Controls().CmbColObject)
        Controls().CmbColObject->SetListIndex(Startup().PaletteColCfg);
    Pal_TexForm::PaletteRegGet();
    Pal_TexForm::InitForm();
    const auto& paste = Startup().PaletteTexCfg;
    Pal_TexForm::SetPasteEntries(paste[0], paste[1], paste[2], paste[3]);

    Startup().PalWideCellSize = {102, 64};
    Startup().PalCellSize = {64, 64};
    Startup().PalLargeCellSize = {140, 90};
}

} // namespace tessaline::MainWindow
