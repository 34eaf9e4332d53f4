/*
 * Lets the user pick a colour or texture from folders on disk and turns the choice into an index
 * in the application's colour array. On opening, the application's folder tabs become categories;
 * a combo box selects one, and a picture list shows its files. Browsing changes nothing in the
 * colour array: the lookup, and the adding of an absent entry, happen in the saving pass of
 * DoDataExchange. The combo row indexes m_categories and the picture row indexes that category's
 * items, so these orders must stay in step.
 */
#include "polyplug/color_dialog.h"

#include "polyplug/app.h"
#include "polyplug/color.h"
#include "polyplug/ddx.h"

#include <tlos/name_order.h>
#include <tlos/paths.h>

#include <QComboBox>

#include <algorithm>
#include <filesystem>

namespace polyplug {

using classlib::ControlKind;

// The numbers 1030 and 1045 are the ones the methods below look up, so they must change together.
// Control 1045 is a plain custom control here and is used as a CTitledPicsWnd through
// SubclassItem.
classlib::DialogTemplate mdColorDialog::Template() {
    const int S = classlib::IDC_STATIC;
    return {IDD,
            QStringLiteral("色・模様"),
            QStringLiteral("ＭＳ Ｐゴシック"),
            9,
            QSize(220, 180),
            {
                {S, ControlKind::Static, QStringLiteral("種類(&K):"), QRect(6, 8, 36, 8)},
                {1030, ControlKind::DropDownList, QString(), QRect(46, 6, 168, 120)},
                {S, ControlKind::Static, QStringLiteral("色・模様(&C):"), QRect(6, 24, 60, 8)},
                {1045, ControlKind::Custom, QString(), QRect(6, 34, 208, 120)},
                {classlib::IDOK, ControlKind::DefPushButton, QStringLiteral("OK"),
                 QRect(52, 160, 50, 14)},
                {classlib::IDCANCEL, ControlKind::PushButton, QStringLiteral("キャンセル"),
                 QRect(118, 160, 50, 14)},
            }};
}

mdColorDialog::mdColorDialog(QWidget* parent) : mdDataDialog(Template(), parent) {}

namespace {
// The file on disk, whatever the letter case of its name there (colour and texture files made on
// Windows often end in ".QWC" or ".BMP").
std::string Joined(const std::string& folder, const std::string& rest) {
    // Callers join names with backslashes, so the separators are unified before the lookup: folder
    // "a" with "b\c.qwc" becomes "a/b/c.qwc". An empty folder adds no leading slash, which would
    // make the path absolute.
    std::string path = folder.empty() ? rest : folder + "/" + rest;
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return platform::ResolveCase(path);
}
} // namespace

// Searches the array first and adds an entry only when nothing is found, so a repeated choice can
// reuse its index. Returns -1 without an application.
int mdColorDialog::IndexOfItem(const Item& item) const {
    CPolyplugApp* app = CPolyplugApp::GetApp();
    if (!app)
        return -1;
    mdColorArray& colors = app->GetColorArray();
    switch (item.kind) {
    case ItemKind::ColorFile: {
        std::string name = item.name;
        ColorMaterial material;
        ReadColorFile(Joined(m_colorFolder, item.subFolder + "\\" + item.name + ".qwc"), name,
                      material);
        // Colour files are matched by the material read from them, whereas the two texture cases
        // below match by file path.
        const int found = colors.FindMaterial(material);
        return found >= 0 ? found : colors.AddMaterial(material, name);
    }
    case ItemKind::Bitmap: {
        // The path is relative to the texture folder and keeps its backslash. The search and the
        // adding must use the same spelling, or the entry would not be found again.
        const std::string file = item.subFolder + "\\" + item.name + ".bmp";
        const int found = colors.FindTexture(file);
        return found >= 0 ? found : colors.AddBitmap(file, item.name);
    }
    case ItemKind::TextureFile: {
        const std::string file = item.subFolder + "\\" + item.name + ".ktb";
        const int found = colors.FindTexture(file);
        return found >= 0 ? found : colors.AddTextureFile(file, item.name);
    }
    }
    return -1;
}

// Adds one picture for each item, even when no image can be read, because DoDataExchange uses the
// picture row as an index into the items.
void mdColorDialog::FillPictures() {
    CTitledPicsWnd* pictures = SubclassItem<CTitledPicsWnd>(*this, 1045);
    pictures->RemoveAll();
    if (m_category < 0 || m_category >= static_cast<int>(m_categories.size()))
        return;
    const CPolyplugApp* app = CPolyplugApp::GetApp();
    const std::string textures = app ? app->m_textureFolder : std::string();
    for (const Item& item : m_categories[static_cast<std::size_t>(m_category)].items) {
        // Colour files begin with their sample bitmap; texture files have no picture here.
        std::string path;
        if (item.kind == ItemKind::ColorFile)
            path = Joined(m_colorFolder, item.subFolder + "\\" + item.name + ".qwc");
        else if (item.kind == ItemKind::Bitmap)
            path = Joined(textures, item.subFolder + "\\" + item.name + ".bmp");
        QImage picture;
        if (!path.empty())
            if (const auto dib = ReadDibFile(path))
                picture = DibToBitmap(*dib, 48, 48);
        // The grey square stands in for texture files, for files that cannot be opened and for
        // bitmaps DibToBitmap refuses.
        if (picture.isNull()) {
            picture = QImage(48, 48, QImage::Format_RGB32);
            picture.fill(QColor(0xC0, 0xC0, 0xC0));
        }
        pictures->AddPicture(picture, QString::fromStdString(item.name));
    }
}

namespace {
// The names (without the extension) of a folder's files that end in one of the extensions,
// compared without case, in name order.
std::vector<std::pair<std::string, std::string>> FilesOf(const std::string& folder,
                                                         std::initializer_list<const char*> exts) {
    namespace fs = std::filesystem;
    std::vector<std::pair<std::string, std::string>> out; // (name, lower-case extension)
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty range instead of an
    // exception, so its category still appears, without items.
    for (const auto& e : fs::directory_iterator(fs::path(folder), ec)) {
        if (!e.is_regular_file(ec))
            continue;
        std::string ext = e.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        for (const char* wanted : exts)
            if (ext == wanted)
                out.emplace_back(e.path().stem().string(), ext);
    }
    // The sort key puts the extension back, so "a.bmp" and "a.ktb" are ordered by their whole
    // names.
    platform::SortFolderEntries(out, [](const auto& f) { return f.first + f.second; });
    return out;
}
} // namespace

// Appends without clearing, so OnInitDialog calls it only while the list is empty. Colour tabs
// come before texture tabs: with three colour tabs, the first texture tab is category 3.
void mdColorDialog::BuildCategories() {
    CPolyplugApp* app = CPolyplugApp::GetApp();
    if (!app)
        return;
    // A colour folder set beforehand wins over the application's; the texture folder is taken from
    // the application.
    if (m_colorFolder.empty())
        m_colorFolder = app->m_colorFolder;
    app->BuildColorFolderTabs();
    app->BuildTextureFolderTabs();
    for (const auto& [folder, tab] : app->m_colorTabs) {
        Category c{tab, {}};
        for (const auto& file : FilesOf(Joined(m_colorFolder, folder), {".qwc"}))
            c.items.push_back({ItemKind::ColorFile, folder, file.first});
        m_categories.push_back(std::move(c));
    }
    for (const auto& [folder, tab] : app->m_textureTabs) {
        Category c{tab, {}};
        for (const auto& file : FilesOf(Joined(app->m_textureFolder, folder), {".bmp", ".ktb"}))
            c.items.push_back({file.second == ".bmp" ? ItemKind::Bitmap : ItemKind::TextureFile,
                               folder, file.first});
        m_categories.push_back(std::move(c));
    }
}

bool mdColorDialog::OnInitDialog() {
    if (m_categories.empty())
        BuildCategories();
    if (auto* combo = ItemAs<QComboBox>(1030)) {
        combo->clear();
        for (const Category& c : m_categories)
            combo->addItem(QString::fromStdString(c.title));
        // The row is set before the signal is connected, so it does not trigger a fill of its own.
        combo->setCurrentIndex(m_category);
        connect(combo, &QComboBox::currentIndexChanged, this, [this](int index) {
            m_category = index;
            FillPictures();
        });
    }
    // The pictures must exist before the base class runs: its loading exchange selects row m_item
    // only if that row is below the picture count.
    FillPictures();
    return mdDataDialog::OnInitDialog();
}

void mdColorDialog::DoDataExchange(CDataExchange& dx) {
    CTitledPicsWnd* pictures = SubclassItem<CTitledPicsWnd>(*this, 1045);
    if (!dx.m_bSaveAndValidate) {
        if (m_item >= 0 && m_item < pictures->count())
            pictures->setCurrentRow(m_item);
        return;
    }
    // Without a selected picture the row is -1, and m_colorIndex then keeps its earlier value.
    m_item = pictures->currentRow();
    if (m_category < 0 || m_category >= static_cast<int>(m_categories.size()))
        return;
    const auto& items = m_categories[static_cast<std::size_t>(m_category)].items;
    if (m_item >= 0 && m_item < static_cast<int>(items.size()))
        m_colorIndex = IndexOfItem(items[static_cast<std::size_t>(m_item)]);
}

void mdColorDialog::OnOK() {
    // The base class goes first because its saving exchange reads the selected row, which
    // RemoveAll would discard.
    mdDataDialog::OnOK();
    SubclassItem<CTitledPicsWnd>(*this, 1045)->RemoveAll();
}

void mdColorDialog::OnCancel() {
    mdDataDialog::OnCancel();
    // Only the pictures are dropped; m_categories stays, so opening the same dialog object again
    // need not read the folders.
    SubclassItem<CTitledPicsWnd>(*this, 1045)->RemoveAll();
}

} // namespace polyplug
