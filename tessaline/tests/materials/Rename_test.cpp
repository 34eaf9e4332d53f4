// The palette file rename dialog: file names with their kept extensions, refused names, the
// overwrite question, colour files that keep their file name, and colours in use.
#include "../ui/MainWindowFixture.h"

#include "documents/QW_UTIL_materials.h"
#include "materials/COL_MAIN.h"
#include "materials/MaterialsState.h"
#include "materials/PartsReNameForm.h"

#include <kx3d/kx3d.h>
#include <qtforms/PictureBox.h>
#include <qtforms/RunModal.h>
#include <tlos/msgbox.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace tessaline;
using tessaline::testing::LoadedMainWindow;

namespace {

class Rename : public LoadedMainWindow {
protected:
    void Touch(const QString& name, const QByteArray& bytes = "x") {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Renames `from` by typing `typed` and OK; the boxes are answered `answer`.
    void Run(int16_t kind, const QString& from, const QString& typed, int32_t answer = platform::IDNO) {
        boxes.clear();
        platform::ScopedMessageBoxResponder respond([&](const platform::MessageBoxRequest& r) {
            // The catalogue has no database in the test's data folder and says so.
            if (r.text.rfind("索引データベース", 0) == 0)
                return platform::IDOK;
            boxes.push_back(r);
            return answer;
        });
        PartsReNameForm& f = PartsReNameForm::Instance();
        f.InitDialog(kind, dir.path() + u'/', from);
        f.FileName(1).setText(typed);
        f.OKButton->click();
        stayed = PartsReNameForm::InstanceIfLoaded() != nullptr;
        if (PartsReNameForm* left = PartsReNameForm::InstanceIfLoaded())
            left->CancelButton->click();
    }
    QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }
    QTemporaryDir dir;
    std::vector<platform::MessageBoxRequest> boxes;
    bool stayed = false;
};

// Where the red of a picture lands in the shown picture area.
QRect RedIn(const QImage& shown) {
    QRect r;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                r |= QRect(x, y, 1, 1);
        }
    return r;
}

TEST_F(Rename, APictureIsCentredAcrossItsShortSideOnly) {
    struct Row {
        QSize file;
        QRect shown; // in the 98-pixel picture area
    };
    const Row rows[] = {
        {{60, 30}, {0, 34, 60, 30}},  // wide: at the left edge, centred in height
        {{30, 60}, {34, 0, 30, 60}},  // tall: at the top, centred in width
        {{40, 40}, {29, 0, 40, 40}},  // square: as a tall one
        {{196, 98}, {0, 24, 98, 49}}, // wide and too big: scaled to the area's width
    };
    for (const Row& row : rows) {
        QImage red(row.file, QImage::Format_RGB32);
        red.fill(Qt::red);
        const QString name = QStringLiteral("絵%1x%2.bmp").arg(row.file.width()).arg(row.file.height());
        ASSERT_TRUE(red.save(dir.filePath(name), "BMP"));
        PartsReNameForm& f = PartsReNameForm::Instance();
        f.InitDialog(2, dir.path() + u'/', name);
        ASSERT_EQ(f.fileImage->size(), QSize(98, 98));
        const QRect at = RedIn(f.fileImage->grab().toImage());
        EXPECT_NEAR(at.left(), row.shown.left(), 1) << name.toStdString();
        EXPECT_NEAR(at.top(), row.shown.top(), 1) << name.toStdString();
        EXPECT_NEAR(at.width(), row.shown.width(), 1) << name.toStdString();
        EXPECT_NEAR(at.height(), row.shown.height(), 1) << name.toStdString();
        f.CancelButton->click();
    }
}

// A read-only file cannot be renamed: its new name is locked on the button face, OK is off,
// Cancel is the default and the notice shows; a writable one offers its whole name for typing
// on the window's background. The picture area's corner lies 8 pixels in.
TEST_F(Rename, AReadOnlyFileIsLockedAndAWritableOneOffersItsName) {
    struct Row {
        const char* what;
        bool readOnly;
    } rows[] = {{"writable", false}, {"read-only", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const QString name = QStringLiteral("%1.ktb").arg(QString::fromLatin1(row.what));
        Touch(name);
        if (row.readOnly) {
            ASSERT_TRUE(QFile::setPermissions(dir.filePath(name), QFile::ReadOwner));
        }
        PartsReNameForm& f = PartsReNameForm::Instance();
        f.InitDialog(2, dir.path() + u'/', name);
        f.show();
        QApplication::processEvents();
        QLineEdit& field = f.FileName(1);
        EXPECT_EQ(field.isReadOnly(), row.readOnly);
        EXPECT_EQ(f.OKButton->isEnabled(), !row.readOnly);
        EXPECT_EQ(f.CancelButton->isDefault(), row.readOnly);
        EXPECT_EQ(f.ReadOnlyLabel->isVisible(), row.readOnly);
        EXPECT_EQ(field.hasSelectedText(), !row.readOnly);
        // The field's own colour, away from its text and frame.
        const QColor shown = field.grab().toImage().pixelColor(field.width() - 4, field.height() / 2);
        const QColor face = f.palette().color(QPalette::Button);
        const QColor window = f.palette().color(QPalette::Base);
        ASSERT_NE(face, window);
        EXPECT_EQ(shown, row.readOnly ? face : window);
        EXPECT_EQ(f.fileImage->mapTo(&f, QPoint(0, 0)), QPoint(8, 8));
        f.CancelButton->click();
        QFile::setPermissions(dir.filePath(name), QFile::ReadOwner | QFile::WriteOwner);
    }
}

// A colour in use shows its sample in the middle of the picture area, not in its corner.
TEST_F(Rename, AColourInUseShowsItsSampleInTheMiddleOfThePictureArea) {
    PartsReNameForm& f = PartsReNameForm::Instance();
    f.InitUsedColDialog(1, 0);
    f.show();
    QApplication::processEvents();
    EXPECT_FALSE(f.fileImage->isVisible());
    ASSERT_TRUE(f.PreviewPicture->isVisible());
    EXPECT_EQ(f.PreviewPicture->size(), QSize(68, 68));
    EXPECT_EQ(f.PreviewPicture->mapTo(&f, QPoint(34, 34)), QPoint(8 + 49, 8 + 49));
    f.CancelButton->click();
}

// A colour in use is named in the model: a new name is a change the quit and the save ask
// about, and a name that differs only in case renames nothing and leaves the model as it was.
TEST_F(Rename, AColourInUseRenamedMarksTheModelChanged) {
    Materials().PalSelFile = -1; // the palette's item gives the colour 0
    KxColorInfo c{};
    char held[KX_TEXT_CAPACITY] = {};
    Kxi_GetColor(0, &c, held);
    const QString old = QString::fromUtf8(held);
    const struct {
        QString typed, name;
        bool changed;
    } cases[] = {{QStringLiteral("Sand"), QStringLiteral("Sand"), true},
                 {old.toUpper() == old ? old.toLower() : old.toUpper(), old, false}};
    for (const auto& t : cases) {
        SCOPED_TRACE(t.typed.toStdString());
        ASSERT_EQ(Kxi_SetColor(0, &c, old.toUtf8().constData()), 0);
        MarkUnmodified();
        PartsReNameForm& f = PartsReNameForm::Instance();
        f.InitUsedColDialog(1, 0);
        f.FileName(1).setText(t.typed);
        f.OKButton->click();
        EXPECT_EQ(PartsReNameForm::InstanceIfLoaded(), nullptr);
        char name[KX_TEXT_CAPACITY] = {};
        Kxi_GetColor(0, &c, name);
        EXPECT_EQ(QString::fromUtf8(name), t.name);
        EXPECT_EQ(Shell().EditFlag, t.changed ? 1 : 0);
    }
}

TEST_F(Rename, FileNamesKeepTheirExtensionAndBadNamesAreRefused) {
    struct Case {
        const char* from;
        const char* typed;
        const char* result; // nullptr: refused, the dialog stays
    } cases[] = {
        {"Oak.ktb", "Birch", "Birch.ktb"},
        {"Oak.ktb", "Birch.bmp", "Birch.bmp.ktb"},
        {"Oak.KTB", "Birch", "Birch.ktb"},
        {"oak.ktb", "OAK.ktb", "oak.ktb"}, // only the case: nothing renamed
        {"Oak.ktb", "CON", nullptr},
        {"Oak.ktb", "con.ktb", nullptr},
        {"Oak.ktb", "COM1.ktb", nullptr},
        {"Oak.ktb", "LPT9", nullptr},
        {"Oak.ktb", "a/b", nullptr},
        {"Oak.ktb", "a\\b", nullptr},
        {"Oak.ktb", "x:y", nullptr},
        {"Oak.ktb", "", nullptr}, // no name before the extension
        {"Oak.ktb", "COM10.ktb", "COM10.ktb"},
        {"Oak.ktb", "CONSOLE", "CONSOLE.ktb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.typed);
        for (const QString& f : Files())
            QFile::remove(dir.filePath(f));
        Touch(QString::fromLatin1(c.from));
        Run(2, QString::fromLatin1(c.from), QString::fromLatin1(c.typed));
        if (c.result) {
            EXPECT_EQ(Files(), QStringList{QString::fromLatin1(c.result)});
            EXPECT_FALSE(stayed);
            EXPECT_TRUE(boxes.empty());
        } else {
            EXPECT_EQ(Files(), QStringList{QString::fromLatin1(c.from)});
            EXPECT_TRUE(stayed);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, "指定のファイル名は使用できません。別の名前を指定してください。");
        }
    }
}

TEST_F(Rename, AnExistingNameIsAskedAboutAndReplacedInOneStep) {
    Touch(QStringLiteral("Oak.ktb"), "oak");
    Touch(QStringLiteral("Birch.ktb"), "birch");
    Run(2, QStringLiteral("Oak.ktb"), QStringLiteral("Birch"), platform::IDNO);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "確認");
    EXPECT_EQ(boxes[0].text, "「Birch.ktb」は、既に存在します。\n上書きしますか。");
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("Birch.ktb"), QStringLiteral("Oak.ktb")}));
    Run(2, QStringLiteral("Oak.ktb"), QStringLiteral("Birch"), platform::IDYES);
    EXPECT_EQ(Files(), QStringList{QStringLiteral("Birch.ktb")});
    QFile f(dir.filePath(QStringLiteral("Birch.ktb")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("oak"));
}

TEST_F(Rename, ColourFilesKeepTheirFileNameAndColoursInUseTakeTheName) {
    // A colour file: the picture and a record behind it.
    QImage sample(8, 8, QImage::Format_RGB32);
    sample.fill(Qt::gray);
    const QString path = dir.filePath(QStringLiteral("beige.qwc"));
    ASSERT_TRUE(sample.save(path, "BMP"));
    KxColorInfo c{};
    c.diffuse[0] = 0.9f;
    c.opacity = 1;
    int32_t w = 0, h = 0, bits = 0, length = 0;
    Kxi_GetBmpSize(QFile::encodeName(path).constData(), &w, &h, &bits, &length);
    ASSERT_EQ(Kxi_SaveColorFile(QFile::encodeName(path).constData(), length, &c, "Beige 1.5"), 0);
    Run(1, QStringLiteral("beige.qwc"), QStringLiteral("Sand"));
    EXPECT_EQ(Files(), QStringList{QStringLiteral("beige.qwc")});
    KxColorInfo read{};
    QString name;
    intptr_t block = -1;
    QW_UTIL::LoadColorFromImageFile(path, read, name, block);
    EXPECT_EQ(name, QStringLiteral("Sand.5")) << "what follows the dot counts as the extension";
    EXPECT_FLOAT_EQ(read.diffuse[0], 0.9f);
}

// Writing a colour material file goes through a bitmap copy of it: a picture of the same name
// beside it is the user's and stays as it was, and the copy does not stay behind.
TEST_F(Rename, AColourMaterialSaveKeepsAPictureOfItsName) {
    QImage sample(8, 8, QImage::Format_RGB32);
    sample.fill(Qt::gray);
    ASSERT_TRUE(sample.save(dir.filePath(QStringLiteral("oak.ktm")), "BMP"));
    Touch(QStringLiteral("oak.bmp"), "the user's own picture");
    QW_UTIL::SaveColorMaterialFile(dir.filePath(QStringLiteral("oak.ktm")), QStringLiteral("Oak"),
                                   0, KxColorInfo{});
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("oak.bmp"), QStringLiteral("oak.ktm")}));
    QFile own(dir.filePath(QStringLiteral("oak.bmp")));
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), QByteArray("the user's own picture"));
}

} // namespace
