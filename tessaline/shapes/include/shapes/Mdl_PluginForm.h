// "プラグイン選択": the plug-ins registered under "PLUGIN", the choice of one for a new plug-in
// shape, and the run again of a plug-in shape's plug-in with the parameters kept with it.
#pragma once

#include <qtforms/Form.h>

#include <QString>

#include <cstdint>
#include <vector>

class QListWidget;
class QPushButton;

namespace tessaline {

struct PluginEntry {
    QString subkey;
    int32_t id = 0;
    QString name, exePath, iconPath;
};

class Mdl_PluginForm : public Form, public DefaultInstance<Mdl_PluginForm> {
public:
    Mdl_PluginForm();

    QListWidget* PluginNameList = nullptr;
    QPushButton* OKCmd = nullptr;
    QPushButton* CancelCmd = nullptr;

    // Reads the list once it has entries; true when it is loaded and not empty.
    static bool Mdl_LoadPluginInfo();
    // The environment's start: the next use reads the list from the registry again.
    static void MarkPluginInfoNotLoaded();
    void Mdl_SetPluginList();
    // True when a plug-in of that ID is registered; name and exe become the registered ones.
    static bool Mdl_CheckPluginExist(int32_t id, QString& name, QString& exe);
    // Lets the user choose a plug-in: 1 after OK, 0 otherwise (and with no plug-in at all).
    static int16_t PluginSelect(QString& exePath, QString& scriptFile, int32_t& id,
                                QString& name, QString& commandLine);
    // Runs the selected plug-in shape's plug-in again on the parameters kept with it.
    static void PluginShowPanel();

    // The list as read; cleared for a new read (tests).
    static const std::vector<PluginEntry>& Entries();
    static void ForgetPluginInfo();

    void OKCmd_Click();
    void CancelCmd_Click();

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_Unload(int16_t& Cancel) override;

private:
    int16_t result_ = 0;
};

} // namespace tessaline
