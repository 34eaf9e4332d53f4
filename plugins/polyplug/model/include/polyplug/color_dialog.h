// The colour and pattern choice dialog. Its categories list colour files (".qwc"), bitmaps
// (".bmp") and texture files (".ktb"): one per tab of the application's colour folder, then one
// per tab of its texture folder, unless the caller gave its own. Saving its data turns the
// picked item into a position of the application's 3D colour list, finding an equal entry or
// adding one.
#pragma once

#include "polyplug/controls.h"

#include <string>
#include <vector>

namespace polyplug {

class mdColorDialog : public mdDataDialog {
public:
    static constexpr int IDD = 186;

    enum class ItemKind { ColorFile, Bitmap, TextureFile };
    struct Item {
        ItemKind kind = ItemKind::ColorFile;
        std::string subFolder;
        std::string name; // without the extension
    };
    struct Category {
        std::string title;
        std::vector<Item> items;
    };

    explicit mdColorDialog(QWidget* parent = nullptr);

    // The folder of the colour files' sub-folders (the application's when left empty); the
    // texture folder comes from the application.
    std::string m_colorFolder;
    std::vector<Category> m_categories;
    int m_category = 0;
    // The picked item of the current category, and the colour-list position it became.
    int m_item = -1;
    int m_colorIndex = -1;

    // The colour-list position of an item: found, or added.
    int IndexOfItem(const Item& item) const;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;

private:
    static classlib::DialogTemplate Template();
    void FillPictures();
    void BuildCategories();
};

} // namespace polyplug
