#include "shell/QW_REG.h"

#include "shell/QW_UTIL_reg.h"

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
    e.HideWorkMenu = Long(key, "HideWorkMenu");
    e.WizardEditMode = Long(key, "WizardEditMode");
    e.EditFlag = Long(key, "3DEditFlg");
    if (e.EditFlag == 2)
        e.EditFlag = 1;
    e.WizardID = Long(key, "WizardID");
    Kxi_RegCloseKey(key);
    Exchange = e;
    return e.Option.isEmpty() ? e.FileName : e.Option + u' ' + e.FileName;
}

// least form: no wizard runs yet, so its hand-off values are not read. Owner: documents/, the
// hand-off to wizards.
void ReadWizardExchangeInfo() {}

void WriteExchangeInfo(int32_t& mode) {
    if (mode == 0)
        Exchange = {};
    const int32_t key = OpenExchange();
    if (!key)
        return;
    const ExchangeInfo& e = Exchange;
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
    Kxi_RegCloseKey(key);
}

} // namespace tessaline::QW_REG
