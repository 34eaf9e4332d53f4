#include "shell/QW_REG.h"

#include "shell/AppHooks.h"
#include "shell/QW_UTIL_reg.h"
#include "shell/QW_WIZ.h"
#include "shell/ShellState.h"
#include "shell/globals.h"

#include <kx3d/kx3d.h>


namespace tessaline::QW_REG {

namespace {
constexpr const char* kKey = "ExchangeInfo";

int32_t OpenExchange() {
    Kxi_RegSetDefaultRoot(1);
    return Kxi_RegOpenKey(kKey);
}

QString Text(int32_t key, const char* name) {
    return QW_UTIL::GetRegString(key, QString::fromLatin1(name), QString(), false);
}

int32_t Long(int32_t key, const char* name) {
    int32_t v = 0;
    QW_UTIL::GetRegLong(key, QString::fromLatin1(name), v, 0);
    return v;
}
} // namespace

QString ReadExchangeInfo() {
    const int32_t key = OpenExchange();
    if (!key)
        return {};
    ExchangeInfo e;
    e.FileName = Text(key, "3DFileName");
    e.Option = Text(key, "3DOption");
    e.PreserveFileName = Text(key, "PreserveFileName");
    // Only a stored 1 keeps the program off the work menu; the load checks the item otherwise.
    e.HideWorkMenu = Long(key, "HideWorkMenu") == 1 ? 1 : 0;
    e.WizardEditMode = Long(key, "WizardEditMode");
    e.EditFlag = Long(key, "3DEditFlg");
    if (e.EditFlag == 2)
        e.EditFlag = 1;
    // What the other program hands over is the document's change mark from here on.
    Shell().EditFlag = static_cast<int16_t>(e.EditFlag);
    e.WizardID = Long(key, "WizardID");
    Kxi_RegCloseKey(key);
    Shell().Exchange = e;
    return e.Option.isEmpty() ? e.FileName : e.Option + u' ' + e.FileName;
}

void ReadWizardExchangeInfo() {
    const int32_t key = OpenExchange();
    if (!key)
        return;
    ExchangeInfo& e = Shell().Exchange;
    if (e.WizardID > 0) {
        e.WizardName = Text(key, "WizardName");
        e.WizardExeName = Text(key, "WizardExeName");
        e.ScriptFileName = Text(key, "ScriptFileName");
        e.ParamFileName = Text(key, "ParamFileName");
        e.WizardOption = Text(key, "WizardOption");
        // Both values are made when missing before the re-edit position is looked up.
        int32_t target = -1;
        QW_UTIL::GetRegLong(key, QStringLiteral("TargetParts"), target, -1);
        const int32_t current = Long(key, "CurrentParts");
        e.ReEditPart = Hooks().GetWizardPartsIndex(target);
        e.CurrentParts = current;
        if (e.WizardExeName.isEmpty() || e.WizardName.isEmpty())
            QW_WIZ::GetWizardInfoById(e.WizardID, e.WizardName, e.WizardExeName);
    }
    Kxi_RegCloseKey(key);
}

void WriteExchangeInfo(int32_t& mode) {
    const int32_t key = OpenExchange();
    if (!key)
        return;
    // A clear empties the registry only: what this run was handed (the wizard edit mode, the
    // wizard's id and files) stays with the program until it reads the values again.
    ExchangeInfo cleared;
    cleared.HideWorkMenu = Shell().Exchange.HideWorkMenu;
    const ExchangeInfo& e = mode == 0 ? cleared : Shell().Exchange;
    auto text = [&](const char* name, const QString& v) {
        Kxi_RegSetValueString(key, name, v.toUtf8().constData());
    };
    text("3DFileName", e.FileName);
    text("3DOption", e.Option);
    text("PreserveFileName", e.PreserveFileName);
    QW_UTIL::SetRegLong(key, QStringLiteral("HideWorkMenu"), e.HideWorkMenu);
    QW_UTIL::SetRegLong(key, QStringLiteral("WizardEditMode"), e.WizardEditMode);
    QW_UTIL::SetRegLong(key, QStringLiteral("3DEditFlg"), e.EditFlag);
    QW_UTIL::SetRegLong(key, QStringLiteral("WizardID"), e.WizardID);
    text("WizardName", e.WizardName);
    text("WizardExeName", e.WizardExeName);
    text("ScriptFileName", e.ScriptFileName);
    text("ParamFileName", e.ParamFileName);
    text("WizardOption", e.WizardOption);
    QW_UTIL::SetRegLong(key, QStringLiteral("TargetParts"), 0);
    QW_UTIL::SetRegLong(key, QStringLiteral("CurrentParts"), e.CurrentParts);
    Kxi_RegCloseKey(key);
}

} // namespace tessaline::QW_REG
