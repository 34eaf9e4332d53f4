// What the main program writes as text into the registry and its hand-off files, read back as
// the raw stored text: digits and rounding of numbers, flags, separators and code page.
#include "DocsFixture.h"

#include "documents/MainWindow_outside.h"
#include "documents/MainWindow_wizards.h"
#include "output/QW_PRINT_cad.h"
#include "parts/MainWindow_parts.h"
#include "shapes/MDL_MAIN.h"
#include "shapes/ShapesState.h"
#include "ui/CurrentSelection.h"
#include "view/MainWindow_wheel.h"

#include <tlos/acp.h>
#include <tlos/registry.h>

#include <functional>

using namespace tessaline;
using namespace tessaline::testing_docs;

namespace {

constexpr const char* kProductKey = "Software\\Vardello\\3D Tessalux\\";

// The value as it lies in the user's registry: its type and its bytes.
struct Stored {
    platform::DWORD type = platform::REG_NONE;
    std::string bytes;
};

Stored Raw(const char* subkey, const char* name) {
    Stored s;
    platform::RegKey key =
        platform::RegKey::Open(platform::HKEY_CURRENT_USER, std::string(kProductKey) + subkey);
    if (!key.ok())
        return s;
    platform::DWORD size = 0;
    if (platform::RegQueryValueEx(key.get(), name, nullptr, &s.type, nullptr, &size) !=
        platform::ERROR_SUCCESS)
        return s;
    s.bytes.resize(size);
    platform::RegQueryValueEx(key.get(), name, nullptr, &s.type,
                              reinterpret_cast<platform::BYTE*>(s.bytes.data()), &size);
    s.bytes = std::string(s.bytes.c_str()); // a string's size counts its NUL
    return s;
}

class StoredText : public Documents {};

struct TextRow {
    const char* writer;
    const char* subkey;
    const char* name;
    const char* expected; // as the registry must hold it, REG_SZ
};

void ExpectTexts(const std::vector<TextRow>& rows) {
    for (const TextRow& r : rows) {
        const Stored s = Raw(r.subkey, r.name);
        EXPECT_EQ(s.type, platform::REG_SZ) << r.writer << ": " << r.name;
        EXPECT_EQ(s.bytes, r.expected) << r.writer << ": " << r.name;
    }
}

// Single-precision lengths and positions keep seven significant digits, written without
// trailing zeros and with the run time's capital exponent; integer texts keep their sign.
TEST_F(StoredText, RegistryNumbersKeepTheirDigits) {
    struct Case {
        std::function<void()> write;
        std::vector<TextRow> rows;
    };
    const Case cases[] = {
        {[] {
             SetBasePosition({1234.567f, -0.5f, 2700.0f});
             SetBaseSides({{1, -1, 1}});
             MDL_MAIN::SaveAllocateBase();
         },
         {{"placement base", "Environment", "BasePlaneX", "1234.567"},
          {"placement base", "Environment", "BasePlaneY", "-0.5"},
          {"placement base", "Environment", "BasePlaneZ", "2700"},
          {"placement base", "Environment", "BaseDir0", "1"},
          {"placement base", "Environment", "BaseDir1", "-1"},
          {"placement base", "Environment", "BaseDir2", "1"}}},
        {[] {
             Kxi_SetUnit(0);
             Shapes().ModelDefaultHeight = 1000;
             Shapes().WallDefaultHeight = 2700;
             Shapes().WallDefaultThickness = 123.4567f;
             Shapes().FloorDefaultHeight = 150;
             MDL_MAIN::SaveCreateSettings();
         },
         {{"creation defaults", "Environment", "ModelDefaultHeight", "1"},
          {"creation defaults", "Environment", "WallDefaultHeight", "2.7"},
          {"creation defaults", "Environment", "WallDefaultThickness", "0.1234567"},
          {"creation defaults", "Environment", "FloorDefaultHeight", "0.15"}}},
        {[] {
             Kxi_SetUnit(0);
             Shapes().WallDefaultThickness = 123.4567f;
             Shapes().WallDefaultHeight = 2700;
             Shapes().FloorDefaultHeight = 150;
             Kxi_SetGridInterval(1234.567f);
             MainWindow::Mai_CheckHouseParameter();
         },
         {{"house defaults", "Environment", "WallDefaultThickness", "0.1234567"},
          {"house defaults", "Environment", "WallDefaultHeight", "2.7"},
          {"house defaults", "Environment", "FloorDefaultHeight", "0.15"},
          {"house defaults", "Environment", "GridInterval", "1234.567"}}},
        {[] {
             Kxi_SetUnit(0);
             Kxi_SetGridInterval(1.0e10f);
             MainWindow::Mai_CheckHouseParameter();
         },
         {{"house defaults", "Environment", "GridInterval", "1E+10"}}},
        {[] {
             QW_PRINT::CAD2DSettings s;
             QW_PRINT::InitCAD2DSettings(s);
             s.DXF = 1;
             s.ScaleValue = 0.3333333f;
             QW_PRINT::SaveCAD2DSettings(s);
         },
         {{"CAD export", "Environment", "CAD2DScaleValue", "0.3333333"}}},
        {[] { MainWindow::SetWheelZoomRate(1.23456789); },
         {{"wheel rate", "Environment", "WheelZoomRate", "1.23456789"}}},
    };
    for (const Case& c : cases) {
        c.write();
        ExpectTexts(c.rows);
    }
}

// The view list handed to the renderers: numbers as decimal text, a single with its seven
// digits, Japanese names in the system code page.
TEST_F(StoredText, ViewListHandOffText) {
    const QString list = File(QStringLiteral("KxR_pref.ini"));
    // Looking down 30 degrees with a square 90-degree view: the correction is tan 30 degrees.
    const KxVec3 target{0, 0, 0};
    ASSERT_EQ(Kxi_SetView2(0, 0, 30.0f, 0.0f, &target, 90.0f, 0.0f, 5000.0f, nullptr), 0);
    ASSERT_TRUE(MainWindow::Render_WriteViews(list));
    ASSERT_TRUE(MainWindow::Render_WriteAoriParams(list, 400, 400));
    const QByteArray bytes = ReadAll(list);
    const std::string name = acp::Encode("1現在の視点");
    EXPECT_TRUE(bytes.contains(QByteArray::fromStdString("filename=" + name + "\r\n")))
        << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("index=0\r\n"));
    EXPECT_TRUE(bytes.contains("AoriParam=0.5773503\r\n")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("[RenderView]\r\nnumber=1\r\n")) << bytes.toStdString();
}

// The renderer's preference file: the option values as decimal text, the ceiling switch only
// while the parts' draw types are in use.
TEST_F(StoredText, RendererPreferenceFileText) {
    struct Case {
        int32_t type, option, check;
        int32_t drawTypes;
        const char* expected; // the whole file
    };
    const Case cases[] = {
        {1, 12, -1, 0, "[OptionalDialog]\r\ntype=1\r\noption=12\r\ncheck=-1\r\n"},
        {0, 0, 1, 1,
         "[OptionalDialog]\r\ntype=0\r\noption=0\r\ncheck=1\r\n[DispOption]\r\nShowCeil=0\r\n"},
    };
    for (const Case& c : cases) {
        const QString ini = File(QStringLiteral("Qelv_pref.ini"));
        QFile::remove(ini);
        Kxi_SetPartsDrawTypeEnabled(c.drawTypes);
        clsExRender ex;
        ex.OptType = c.type;
        ex.OptOption = c.option;
        ex.OptCheck = c.check;
        ASSERT_TRUE(ex.SaveOption(ini));
        EXPECT_EQ(ReadAll(ini).toStdString(), c.expected) << c.type << "," << c.option;
    }
    Kxi_SetPartsDrawTypeEnabled(0);
}

} // namespace
