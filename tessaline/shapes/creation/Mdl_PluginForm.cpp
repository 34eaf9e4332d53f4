#include "shapes/Mdl_PluginForm.h"

#include "shell/KxRegistClass.h"
#include "parts/CurrentSelection.h"
#include "shapes/ShapesState.h"
#include "shell/QW_PROC.h"
#include "ui/QW_UICTL_layers.h"
#include "ui/QW_UICTL_modes.h"
#include "view/MainWindow_mouse.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_twips.h>
#include <tlos/msgbox.h>

#include <QFile>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace tessaline {

struct PluginListValues {
    std::vector<PluginEntry> entries;
    bool loaded = false;
};

namespace {
using rt::Twips;
using PluginList = PluginListValues;
PluginList& List() {
    return Made(Shapes().PluginList);
}
constexpr int kText = 1024;
QString Text(int32_t key, const char* name) {
    QString text;
    if (Kxi_RegCheckValue(key, name) == 0)
        EngineRegistry::GetValueText(key, name, text);
    return text;
}
} // namespace

Mdl_PluginForm::Mdl_PluginForm() : Form(QStringLiteral("Mdl_PluginForm")) {}

void Mdl_PluginForm::CreateControls() {
    setWindowTitle(QStringLiteral("プラグイン選択"));
    setFixedSize(3015 / rt::TwipsPerPixel, 1935 / rt::TwipsPerPixel);
    PluginNameList = new QListWidget(this);
    PluginNameList->setObjectName(QStringLiteral("PluginNameList"));
    PluginNameList->setGeometry(Twips(120, 120, 2745, 1320));
    auto button = [this](QPushButton*& b, const char* name, const char* caption, int left,
                         void (Mdl_PluginForm::*handler)()) {
        b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(Twips(left, 1560, 1320, 300));
        rt::Connect(b, &QPushButton::clicked, this,
                    QStringLiteral("Mdl_PluginForm.%1_Click").arg(QLatin1String(name)),
                    [this, handler] { (this->*handler)(); });
    };
    button(OKCmd, "OKCmd", "OK", 150, &Mdl_PluginForm::OKCmd_Click);
    button(CancelCmd, "CancelCmd", "キャンセル", 1560, &Mdl_PluginForm::CancelCmd_Click);
    SetDefaultButton(OKCmd);
    SetCancelButton(CancelCmd);
}

void Mdl_PluginForm::MarkPluginInfoNotLoaded() {
    List().loaded = false;
}

bool Mdl_PluginForm::Mdl_LoadPluginInfo() {
    PluginList& list = List();
    if (list.loaded)
        return !list.entries.empty();
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("PLUGIN");
    if (!key)
        return false;
    if (Kxi_RegCheckValue(key, "PluginNum") != 0)
        Kxi_RegSetValueLong(key, "PluginNum", 0);
    int32_t count = 0;
    Kxi_RegGetValueLong(key, "PluginNum", &count);
    list.entries.clear();
    // A count above the subkeys that exist takes the subkeys there are.
    for (int32_t i = 0; i < count; ++i) {
        char name[kText] = {};
        if (Kxi_RegEnumKeyString(key, i, name) != 0)
            break;
        PluginEntry e;
        e.subkey = QString::fromUtf8(name);
        const int32_t sub = Kxi_RegOpenKey(("PLUGIN\\" + e.subkey).toUtf8().constData());
        if (!sub)
            continue;
        Kxi_RegGetValueLong(sub, "PluginID", &e.id);
        e.exePath = Text(sub, "ExePath");
        e.iconPath = Text(sub, "IconPath");
        e.name = Text(sub, "PluginName");
        Kxi_RegCloseKey(sub);
        list.entries.push_back(e);
    }
    Kxi_RegCloseKey(key);
    list.loaded = !list.entries.empty();
    return list.loaded;
}

const std::vector<PluginEntry>& Mdl_PluginForm::Entries() {
    return List().entries;
}

void Mdl_PluginForm::ForgetPluginInfo() {
    List() = {};
}

void Mdl_PluginForm::Mdl_SetPluginList() {
    PluginNameList->clear();
    for (const PluginEntry& e : List().entries)
        PluginNameList->addItem(e.name);
    if (PluginNameList->count() > 0)
        PluginNameList->setCurrentRow(0);
}

bool Mdl_PluginForm::Mdl_CheckPluginExist(int32_t id, QString& name, QString& exe) {
    for (const PluginEntry& e : List().entries) {
        if (e.id != id)
            continue;
        name = e.name;
        exe = e.exePath;
        return true;
    }
    return false;
}

void Mdl_PluginForm::Form_Load() {
    result_ = 0;
    Mdl_LoadPluginInfo();
    Mdl_SetPluginList();
}

void Mdl_PluginForm::Form_Unload(int16_t&) {
    QW_UICTL::UnlockLayerControls();
}

void Mdl_PluginForm::OKCmd_Click() {
    result_ = 1;
    hide();
    done(1);
}

void Mdl_PluginForm::CancelCmd_Click() {
    result_ = 0;
    hide();
    done(0);
}

int16_t Mdl_PluginForm::PluginSelect(QString& exePath, QString& scriptFile, int32_t& id,
                                     QString& name, QString& commandLine) {
    Mdl_PluginForm& f = Instance();
    f.ShowModal();
    int16_t result = f.result_;
    const auto& entries = List().entries;
    if (!entries.empty()) {
        const int i = std::clamp(f.PluginNameList->currentRow(), 0, int(entries.size()) - 1);
        const PluginEntry& e = entries[size_t(i)];
        exePath = e.exePath;
        scriptFile = QStringLiteral("~QWPLG.QWS");
        id = e.id;
        name = e.name;
        commandLine = QW_PROC::PlugInCommandLine(e.exePath, QW_PROC::PlugInParameterPath());
    } else {
        // Nothing to run.
        result = 0;
    }
    f.UnloadWithMode(vbFormCode, false);
    return result;
}

void Mdl_PluginForm::PluginShowPanel() {
    Mdl_LoadPluginInfo();
    for (const QString& path : {QW_PROC::PlugInScriptPath(), QW_PROC::PlugInParameterPath(),
                                QW_PROC::PlugInOptionPath()})
        if (QFile::exists(path))
            QFile::remove(path);
    const auto& s = CurrentSelection();
    int32_t id = 0;
    char name[kText] = {}, exe[kText] = {};
    Kxi_GetPlugin(s.ShapeModel, s.ShapeNumber, &id, name, exe,
                  QFile::encodeName(QW_PROC::PlugInParameterPath()).constData());
    QString pluginName = QString::fromUtf8(name), exePath = QString::fromUtf8(exe);
    if (!Mdl_CheckPluginExist(id, pluginName, exePath)) {
        rt::MsgBox(QStringLiteral(
                       "このパーツを作成したプラグインがインストールされていないため、編集は行えません。"),
                   platform::MB_OK);
        return;
    }
    QW_PROC::RunAndWait(exePath, QW_PROC::PlugInCommandLine(exePath, QW_PROC::PlugInParameterPath()));
    QW_UICTL::SetCommandMode(CommandMode::ShapeSelected);
    SetOpenShapeDialog(-1);
    SetShapeDialogKind(-1);
    QW_MAIN::RefreshAllViews();
}

} // namespace tessaline

template <>
void tessaline::StateDeleter<tessaline::PluginListValues>::operator()(
    tessaline::PluginListValues* p) const {
    delete p;
}
