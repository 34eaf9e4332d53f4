// The sample floor-plan picker. The condition page searches a folder tree whose folder names
// carry the kind of house and its conditions, chosen with image buttons; the attribute page
// filters the sample list "Sample.csv" by up to 23 combo boxes that "SampleCombo.ini" defines.
// The matching files show as thumbnails; a click shows a file's comment, Open (or a double
// click) ends the dialog with its path.
#pragma once

#include "dlgkit/CFileItem.h"

#include <classlib/TemplateDialog.h>

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace dlgkit {

class CCustomCombo;
class CImageButtonEx;
class CThumbnailView;
class mdFolderCondition;

struct SAMPLELSFILE {
    QString path;
    std::array<int32_t, 23> numbers{};
};

struct ComboDefinition {
    int index = 0; // the section's place in the file: combo box 1077 + index, sample field index + 1
    int x = 0, y = 0, width = 0, height = 0;
    QStringList items;
    bool enabled = true;
    std::array<QString, 3> pictures; // Default, Down, Disabled (full paths, empty when not given)
};

// "Sample.csv": lines of exactly 24 fields, ";" comments and empty lines skipped, text in the
// system code page. Paths become sampleFolder + "/" + field 0.
std::vector<SAMPLELSFILE> LoadSampleList(const QString& csvPath, const QString& sampleFolder);
// "SampleCombo.ini": at most 23 combo sections, each keeping its place even when it makes no
// combo box (no "Items="); picture names get bitmapFolder in front.
std::vector<ComboDefinition> LoadComboSettings(const QString& iniPath, const QString& bitmapFolder);
// Leading blanks, an optional sign and the leading digits; 0 without digits.
int32_t ReadNumber(const QString& text);
bool MatchesFilter(const std::array<int32_t, 23>& filter, const SAMPLELSFILE& record);
// File kind by the path's last three characters: 1 "k3d", 2 "zrd", 3 "d3u", else 0.
int SampleFileKind(const QString& path);
// Adds the model files of `folder` and of the sub-folders that the level conditions accept
// (four levels deep), skipping a file whose title is already listed; returns the count added.
int SearchFolder(const QString& folder, int level, const std::vector<mdFolderCondition>& conditions,
                 CFileItemList& items);
int FilterSampleList(const std::vector<SAMPLELSFILE>& list, const std::array<int32_t, 23>& filter,
                     CFileItemList& items);

class CSampleVidiviDlg : public classlib::TemplateDialog {
public:
    static constexpr int IDD = 137;
    CSampleVidiviDlg();
    ~CSampleVidiviDlg() override;

    void SetRegistryKey(const QString& key);

    QString m_InitialFolder;
    QString m_ChosenPath;

    // What the dialog shows now, for its owner and tests.
    int Page() const { return page_; }
    int FoundCount() const { return found_; }
    const QStringList& Paths() const { return paths_; }
    CThumbnailView* View() const { return view_; }
    CImageButtonEx* Button(int id) const;
    CCustomCombo* Combo(int index) const; // 0 … 22, null when not created
    QString Condition(int level) const;
    QString SampleFolder() const { return sampleFolder_; }

    // The handlers, as the dialog runs them.
    void OnButton(int id);
    void OnComboChange(int index);
    void RefreshList();
    void UpdateSelectionInfo();

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void paintEvent(QPaintEvent* e) override;

private:
    void LayoutButtons();
    void LoadSettings();
    void SaveSettings();
    void ApplySettings();
    void PressType(int type);
    void PressCondition(int group, int value);
    void SetPage(int page);
    void RedrawButtons();
    void CreateCombos(const std::vector<ComboDefinition>& defs);

    QString productKey_, settingsKey_, tempFolder_, searchRoot_, sampleFolder_;
    QStringList paths_;
    CFileItemList items_;
    CThumbnailView* view_ = nullptr;
    std::map<int, CImageButtonEx*> buttons_;
    std::vector<mdFolderCondition> conditions_;
    int32_t houseType_ = 0, houseArea_ = 0, houseFamily_ = 0, houseDirection_ = 0, flatSize_ = 0;
    bool redraw_ = true, refresh_ = true;
    int page_ = 0;
    int found_ = 0;
    std::array<CCustomCombo*, 23> combos_{};
    std::vector<SAMPLELSFILE> samples_;
    std::array<int32_t, 23> filter_{};
};

} // namespace dlgkit
