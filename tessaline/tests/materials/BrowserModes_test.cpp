// The thumbnail browser's uses: the background choice and what it hands back, the refusals of
// the image choice, the description of a texture file, and the drag of a thumbnail out of the
// non-modal model browser.
#include "../ui/MainWindowFixture.h"

#include "channel/AppState.h"
#include "materials/Bak_Image.h"
#include "materials/FileSelectForm.h"
#include "materials/MainWindow_palette_extras.h"
#include "materials/MaterialsState.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "view/MainWindow_mouse.h"
#include "view/ViewState.h"

#include <controls/FolderList.h>
#include <kx3d/kx3d.h>
#include <qtforms/CommonDialogs.h>
#include <qtforms/ManualDrag.h>
#include <qtforms/PictureBox.h>
#include <qtforms/RunModal.h>
#include <texhandle/ktb_format.h>
#include <tlos/acp.h>
#include <tlos/msgbox.h>

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace tessaline;
using tessaline::testing::LoadedMainWindow;

namespace {

void Picture(const QString& path, int w, int h, QImage::Format format) {
    QImage p(w, h, format);
    if (format == QImage::Format_Indexed8) {
        p.setColorCount(2);
        p.setColor(0, qRgb(0, 0, 0));
        p.setColor(1, qRgb(0, 200, 0));
        p.fill(1);
    } else if (format == QImage::Format_Mono) {
        p.fill(1);
    } else {
        p.fill(Qt::green);
    }
    ASSERT_TRUE(p.save(path, "BMP")) << path.toStdString();
}

// A Windows bitmap of the given depth written byte by byte (grey palette below 16 bits), so the
// depth is the one asked for whatever an image library would choose.
void RawBitmap(const QString& path, int w, int h, int bits) {
    const int colours = bits <= 8 ? 1 << bits : 0;
    const int row = ((w * bits + 31) / 32) * 4;
    const int offset = 54 + colours * 4;
    QByteArray b;
    const auto u16 = [&](int v) { b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    const auto u32 = [&](int v) { u16(v & 0xFFFF); u16((v >> 16) & 0xFFFF); };
    b.append("BM");
    u32(offset + row * h);
    u32(0);
    u32(offset);
    u32(40);
    u32(w);
    u32(h);
    u16(1);
    u16(bits);
    u32(0);
    u32(row * h);
    u32(2835);
    u32(2835);
    u32(colours);
    u32(0);
    for (int i = 0; i < colours; ++i) {
        const char v = char(colours > 1 ? i * 255 / (colours - 1) : 0);
        b.append(v).append(v).append(v).append('\0');
    }
    b.append(QByteArray(row * h, char(0x40)));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

// A texture file: a picture followed by the attribute block (texts given in UTF-8).
void Texture(const QString& path, const std::vector<std::pair<int, std::string>>& texts,
             int32_t sized, double h, double v, bool withMapping = true) {
    QImage p(8, 8, QImage::Format_RGB888);
    p.fill(Qt::gray);
    QBuffer bmp;
    bmp.open(QIODevice::WriteOnly);
    ASSERT_TRUE(p.save(&bmp, "BMP"));
    ktb::VocabularyValues values;
    for (const auto& [field, text] : texts)
        values.textsCp932[size_t(field)] = acp::Encode(text);
    if (withMapping) {
        std::memcpy(values.mapping.data() + 20, &sized, 4);
        std::memcpy(values.mapping.data() + 24, &h, 8);
        std::memcpy(values.mapping.data() + 32, &v, 8);
    }
    const std::string block = ktb::BuildVocabularyBlock(values, 1);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bmp.data());
    f.write(block.data(), qint64(block.size()));
}

// The model browser opened as a drag source on an empty folder: it stays loaded and shown.
FileSelectForm::Window* OpenDragSourceBrowser(const QTemporaryDir& dir) {
    QString folder = dir.path(), name;
    int32_t size = -1;
    if (FileSelectForm::QwmFileSelect(folder, name, size, 1, 0) != 2)
        return nullptr;
    return FileSelectForm::Window::InstanceIfLoaded();
}

int16_t IndexOf(const FileSelectForm::Window& b, const QString& name) {
    for (int16_t i = 0; i < b.FileCount(); ++i)
        if (b.Files[size_t(i)].name == name)
            return i;
    return -1;
}

struct Boxes {
    std::vector<std::string> texts;
    platform::ScopedMessageBoxResponder r{[this](const platform::MessageBoxRequest& q) {
        texts.push_back(q.text);
        return platform::IDOK;
    }};
};

class BrowserModes : public LoadedMainWindow {
protected:
    void SetUp() override {
        LoadedMainWindow::SetUp();
        back_ = KxRegist().DataDir() + QStringLiteral("back/");
        // The backgrounds folder is emptied: only ever the test's own data folder.
        ASSERT_TRUE(QDir(back_).absolutePath().startsWith(QDir::tempPath())) << back_.toStdString();
        QDir(back_).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(back_));
        Materials().LastImageFolder.clear();
    }
    void TearDown() override {
        if (!back_.isEmpty() && QDir(back_).absolutePath().startsWith(QDir::tempPath()))
            QDir(back_).removeRecursively();
        LoadedMainWindow::TearDown();
    }
    QString back_;
};

// What the background browser hands back into out-values the caller set to -5, the picture's
// name to `image`.
struct BackImageAnswer {
    int16_t type = -5, fit = -5;
    int32_t colour = -5;
    QString image;
    int result = -1;
};
BackImageAnswer SelectBackImage(const QString& image = QString()) {
    BackImageAnswer a;
    a.image = image;
    a.result = FileSelectForm::BackImageSelect(a.type, a.colour, a.image, a.fit).value_or(-1);
    return a;
}

// The background choice: a picture of 8 or 24 bits, JPEG or MBP is taken, other depths are refused
// with their bit count; the fit comes from the two boxes, and an ".mbp" is always 3.
TEST_F(BrowserModes, TheBackgroundChoiceHandsBackThePictureAndItsFit) {
    UseBuildPictures();
    RawBitmap(back_ + QStringLiteral("a8.bmp"), 16, 16, 8);
    RawBitmap(back_ + QStringLiteral("a24.bmp"), 16, 16, 24);
    RawBitmap(back_ + QStringLiteral("a32.bmp"), 16, 16, 32);
    RawBitmap(back_ + QStringLiteral("a1.bmp"), 16, 16, 1);
    QFile(back_ + QStringLiteral("room.MBP")).open(QIODevice::WriteOnly);
    Shell().SplitMode = SplitLayout::FourPanes;

    struct Case {
        const char* file;
        bool stretch, fit;
        int16_t expectedFit;
    } cases[] = {
        {"a24.bmp", false, false, 0},
        {"a24.bmp", true, false, 1},
        {"a8.bmp", false, true, 2},
        // The fit box is ticked first; ticking the stretch box then disables it, still ticked.
        {"a24.bmp", true, true, 2},
        {"room.MBP", false, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Boxes boxes;
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto& b = dynamic_cast<FileSelectForm::Window&>(d);
            EXPECT_TRUE(b.BackImageFrame->isVisibleTo(&b));
            // The program folder's title picture heads the band.
            EXPECT_TRUE(b.TitleImage->isVisibleTo(&b));
            EXPECT_EQ(b.TitleImage->pixmap().size(), QSize(240, 36));
            EXPECT_EQ(b.TitleImage->mapTo(&b, QPoint(0, 0)).x(),
                      int(std::nearbyint((b.width() - 240) / 2.0)))
                << "centred in the window";
            EXPECT_EQ(b.OKCommand->text(), QStringLiteral("OK"));
            EXPECT_TRUE(b.KeepBGSettings->isVisibleTo(&b));
            EXPECT_FALSE(b.FileComment->isVisibleTo(&b));
            for (const char* refused : {"a32.bmp", "a1.bmp"}) {
                b.Img_MouseDown(IndexOf(b, QString::fromLatin1(refused)));
                EXPECT_EQ(b.SelectedIndex, -1) << refused;
            }
            EXPECT_FALSE(b.Topmost()) << "nothing selected yet";
            b.Img_MouseDown(IndexOf(b, QString::fromLatin1(c.file)));
            EXPECT_EQ(b.SelectedIndex, IndexOf(b, QString::fromLatin1(c.file)));
            // A selection takes the browser into the topmost layer; its modal run goes on.
            EXPECT_TRUE(b.Topmost());
            EXPECT_TRUE(b.windowHandle() && (b.windowHandle()->flags() & Qt::WindowStaysOnTopHint));
            EXPECT_TRUE(b.isVisible());
            EXPECT_TRUE(b.BackImageOption(1).isChecked());
            EXPECT_TRUE(b.OKCommand->isEnabled());
            b.BackImageStrechCheck->setChecked(false);
            if (c.fit) {
                EXPECT_TRUE(b.BackImageFitCheck->isEnabled()) << "the four-pane layout allows it";
                b.BackImageFitCheck->setChecked(true);
            }
            b.BackImageStrechCheck->setChecked(c.stretch);
            if (c.stretch) {
                EXPECT_FALSE(b.BackImageFitCheck->isEnabled());
            }
            b.OKCommand->click();
            return 0;
        });
        const BackImageAnswer a = SelectBackImage();
        EXPECT_EQ(a.result, 1);
        EXPECT_EQ(a.type, 1);
        EXPECT_EQ(a.image, back_ + QString::fromLatin1(c.file));
        EXPECT_EQ(a.fit, c.expectedFit);
        EXPECT_EQ(Materials().m_isImageFitChecked, c.stretch ? -1 : 0);
        EXPECT_EQ(boxes.texts, (std::vector<std::string>{
                                   "32ビットカラーの画像は背景として使用できません。",
                                   "1ビットカラーの画像は背景として使用できません。"}));
        EXPECT_FALSE(Materials().BrowserLoaded);
    }
}

// A colour from the colour button: kind 0 with that colour, the picture and fit left as the caller
// set them; a picture deleted after it was picked gives an empty name; Cancel hands back nothing.
TEST_F(BrowserModes, AColourOrAMissingPictureOrCancel) {
    Picture(back_ + QStringLiteral("a24.bmp"), 16, 16, QImage::Format_RGB888);
    Shell().SplitMode = SplitLayout::PlanAndPerspective;
    ui::ScopedCommonDialogResponder chooser([](const ui::CommonDialogRequest& r) {
        EXPECT_EQ(r.kind, ui::CommonDialogKind::Colour);
        ui::CommonDialogReply reply;
        reply.accepted = true;
        reply.colour = 0x00FF00;
        return reply;
    });
    {
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto& b = dynamic_cast<FileSelectForm::Window&>(d);
            b.Img_MouseDown(IndexOf(b, QStringLiteral("a24.bmp")));
            EXPECT_FALSE(b.BackImageFitCheck->isEnabled()) << "never outside the four-pane layout";
            b.ColRefCmd->click();
            EXPECT_TRUE(b.BackImageOption(0).isChecked());
            EXPECT_FALSE(b.BackImageStrechCheck->isEnabled());
            EXPECT_TRUE(b.OKCommand->isEnabled()) << "one colour needs no picture";
            b.OKCommand->click();
            return 0;
        });
        const BackImageAnswer a = SelectBackImage(QStringLiteral("keep"));
        EXPECT_EQ(a.result, 1);
        EXPECT_EQ(a.type, 0);
        EXPECT_EQ(a.colour, 0x00FF00);
        EXPECT_EQ(a.image, QStringLiteral("keep"));
        EXPECT_EQ(a.fit, -5);
    }
    {
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto& b = dynamic_cast<FileSelectForm::Window&>(d);
            b.Img_MouseDown(IndexOf(b, QStringLiteral("a24.bmp")));
            QFile::remove(back_ + QStringLiteral("a24.bmp"));
            b.OKCommand->click();
            return 0;
        });
        const BackImageAnswer a = SelectBackImage(QStringLiteral("keep"));
        EXPECT_EQ(a.result, 1);
        EXPECT_EQ(a.type, 1);
        EXPECT_TRUE(a.image.isEmpty());
    }
    {
        ui::ScopedModalRunner runner([&](QDialog& d) {
            dynamic_cast<FileSelectForm::Window&>(d).CancelCommand->click();
            return 0;
        });
        const BackImageAnswer a = SelectBackImage(QStringLiteral("keep"));
        EXPECT_EQ(a.result, 0);
        EXPECT_EQ((std::array<int32_t, 3>{a.type, a.fit, a.colour}), (std::array<int32_t, 3>{-5, -5, -5}));
        EXPECT_EQ(a.image, QStringLiteral("keep"));
    }
}

// The views' background picture is selected when the choice opens, wherever it lies in the
// listing; the listing stays at its first page and the name is shown. A picture of another name
// selects nothing.
TEST_F(BrowserModes, TheCurrentBackgroundIsSelectedOnTheFirstPage) {
    for (int i = 0; i < 8; ++i)
        RawBitmap(back_ + QStringLiteral("b%1.bmp").arg(i), 16, 16, 24);
    QTemporaryDir elsewhere;
    const QString other = elsewhere.path() + QStringLiteral("/other.bmp");
    RawBitmap(other, 16, 16, 24);
    struct Case {
        const char* background;
        QString path;
        int selected; // index in the listing, -1 none
    } cases[] = {{"b1.bmp", back_ + QStringLiteral("b1.bmp"), 1},
                 {"b7.bmp", back_ + QStringLiteral("b7.bmp"), 7},
                 {"other.bmp", other, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.background);
        ASSERT_TRUE(AppState::SetBGInfo(1, 0x336699, 1, c.path));
        int top = -1, selected = -2, bar = -1;
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto& b = dynamic_cast<FileSelectForm::Window&>(d);
            top = b.TopIndex;
            bar = b.VScroll1->value();
            selected = b.SelectedIndex;
            EXPECT_EQ(b.ThumbColumns * b.ThumbRows, 6) << "six a page: b7 lies on the second";
            EXPECT_EQ(b.SelectedIndex < 0 ? QString() : b.Files[size_t(b.SelectedIndex)].name,
                      c.selected < 0 ? QString() : QString::fromLatin1(c.background));
            EXPECT_FALSE(b.OKCommand->isEnabled()) << "until a thumbnail is picked";
            b.CancelCommand->click();
            return 0;
        });
        EXPECT_EQ(SelectBackImage().result, 0);
        EXPECT_EQ(top, 0);
        EXPECT_EQ(bar, 0);
        EXPECT_EQ(selected, c.selected);
    }
}

// A JPEG picked from a folder other than the backgrounds' is shown from its converted bitmap in
// the work folder. Opened again, the choice names the picture itself: OK after only the stretch
// option was ticked keeps that picture (not none), and 次回起動時もこの設定を使用する stores a
// file that is there at the next start.
TEST_F(BrowserModes, TheShownJpegIsHandedBackAsItsOwnFile) {
    QTemporaryDir elsewhere;
    const QString photo = elsewhere.path() + QStringLiteral("/photo.jpg");
    QImage p(16, 16, QImage::Format_RGB888);
    p.fill(Qt::blue);
    ASSERT_TRUE(p.save(photo, "JPG"));
    ASSERT_TRUE(AppState::SetBGInfo(1, 0x336699, 0, photo));
    Materials().m_isImageFitChecked = 0;
    QString named;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        auto& b = dynamic_cast<FileSelectForm::Window&>(d);
        named = b.FileNameLabel->text();
        b.KeepBGSettings->setChecked(true);
        b.BackImageStrechCheck->setChecked(true);
        EXPECT_TRUE(b.OKCommand->isEnabled()) << "the picture shown is named";
        b.OKCommand->click();
        return 0;
    });
    const BackImageAnswer a = SelectBackImage();
    EXPECT_TRUE(named.endsWith(QStringLiteral("photo.jpg"))) << named.toStdString();
    EXPECT_EQ(a.result, 1);
    EXPECT_EQ(a.type, 1);
    EXPECT_EQ(a.image, photo);
    EXPECT_EQ(a.fit, 1);
    int32_t type = -1, colour = -1;
    QString stored;
    EXPECT_TRUE(Bak_Image::ReadBackgroundSettings(1, type, stored, colour));
    EXPECT_EQ(type, 1);
    EXPECT_EQ(stored, photo);

    // Another photo shown, then the first one's bitmap brought back as an undo brings it: the
    // choice names the first photo again.
    int32_t kind = 0, mode = 0;
    QString firstBitmap;
    AppState::GetBGInfo(kind, colour, mode, firstBitmap);
    const QString other = elsewhere.path() + QStringLiteral("/other.jpg");
    ASSERT_TRUE(p.save(other, "JPG"));
    ASSERT_TRUE(AppState::SetBGInfo(1, 0x336699, 0, other));
    ASSERT_TRUE(Bak_Image::SetBackground(1, 0x336699, firstBitmap, 1, false, true));
    ui::ScopedModalRunner again([&](QDialog& d) {
        auto& b = dynamic_cast<FileSelectForm::Window&>(d);
        b.BackImageStrechCheck->setChecked(false);
        b.OKCommand->click();
        return 0;
    });
    EXPECT_EQ(SelectBackImage().image, photo);
}

// A background choice asked for while one is open gives no answer, neither a choice nor a
// cancel: the background command then leaves the views' background as it is.
TEST_F(BrowserModes, ASecondBackgroundChoiceWhileOneIsOpenChangesNothing) {
    AppState::SetBGInfo(0, 0x336699, 0, QString());
    std::optional<int16_t> inner = 5;
    {
        ui::ScopedModalRunner runner([&](QDialog& d) {
            int16_t type = -5, fit = -5;
            int32_t colour = -5;
            QString image;
            inner = FileSelectForm::BackImageSelect(type, colour, image, fit);
            MainWindow::BackImageMenu_Click();
            dynamic_cast<FileSelectForm::Window&>(d).CancelCommand->click();
            return 0;
        });
        EXPECT_EQ(SelectBackImage().result, 0);
    }
    EXPECT_EQ(inner, std::nullopt);
    int32_t kind = -1, colour = -1, fit = -1;
    QString image;
    AppState::GetBGInfo(kind, colour, fit, image);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(colour, 0x336699) << "not the black of an empty answer";
}

// With the size check, a 1-bit picture is refused as black and white before its size is looked
// at, and sides that are not powers of two are named in the message; the browser stays open.
TEST_F(BrowserModes, TheImageChoiceRefusesWhatCannotBeATexture) {
    QTemporaryDir dir;
    const QString f = dir.path() + u'/';
    Picture(f + QStringLiteral("wide.bmp"), 256, 100, QImage::Format_RGB888);
    Picture(f + QStringLiteral("tall.bmp"), 100, 256, QImage::Format_RGB888);
    RawBitmap(f + QStringLiteral("mono.bmp"), 100, 100, 1);
    Picture(f + QStringLiteral("good.bmp"), 64, 32, QImage::Format_RGB888);
    Materials().LastImageFolder = dir.path();
    Boxes boxes;
    QString name;
    int32_t w = 0, h = 0, offset = 0, kind = 0;
    {
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto& b = dynamic_cast<FileSelectForm::Window&>(d);
            EXPECT_EQ(b.TopIndex, 0) << "fewer rows than half a page start at the first";
            for (const char* refused : {"wide.bmp", "tall.bmp", "mono.bmp"}) {
                b.Img_MouseDown(IndexOf(b, QString::fromLatin1(refused)));
                b.OKCommand->click();
                EXPECT_TRUE(b.isVisible()) << refused;
            }
            b.Img_MouseDown(IndexOf(b, QStringLiteral("good.bmp")));
            b.OKCommand->click();
            return 0;
        });
        EXPECT_EQ(FileSelectForm::ImgFileSelect(name, w, h, offset, kind, 0, 0, 1), 1);
    }
    EXPECT_EQ(name, f + QStringLiteral("good.bmp"));
    EXPECT_EQ((std::array<int32_t, 3>{w, h, kind}), (std::array<int32_t, 3>{64, 32, 3}));
    const std::string size = "テクスチャは縦及び横のサイズがそれぞれ\r２のべき乗のイメージでないと利用できません。";
    EXPECT_EQ(boxes.texts,
              (std::vector<std::string>{"このイメージのサイズは、256×100です。\r" + size,
                                        "このイメージのサイズは、100×256です。\r" + size,
                                        "このイメージは、白黒です。\rテクスチャはカラーでないと利用できません。"}));
}

// The description of a texture file: its attributes joined by a full-width space, then its size
// or repeat counts on a line of its own; nothing for a plain picture.
TEST_F(BrowserModes, ATextureFileIsDescribedByItsAttributesAndSize) {
    QTemporaryDir dir;
    const QString f = dir.path() + u'/';
    Texture(f + QStringLiteral("sized.ktb"), {{ktb::kTextMaker, "東洋建材"}, {ktb::kTextModelNumber, "TX-1"}},
            1, 910, 1820);
    Texture(f + QStringLiteral("bare.ktb"), {}, 0, 2, 1.5);
    Texture(f + QStringLiteral("norecord.ktb"), {{ktb::kTextName, "白木"}}, 0, 0, 0, false);
    Picture(f + QStringLiteral("plain.bmp"), 8, 8, QImage::Format_RGB888);
    auto& b = FileSelectForm::Window::Instance();
    b.Load();
    const struct {
        const char* file;
        QString text;
    } cases[] = {
        {"sized.ktb", QStringLiteral("東洋建材　TX-1\nサイズ（910×1820mm）")},
        {"bare.ktb", QStringLiteral("反復回数（2×1.5）")},
        {"norecord.ktb", QStringLiteral("白木\n反復回数（0×0）")},
        {"plain.bmp", QString()},
        {"missing.ktb", QString()},
    };
    for (const auto& c : cases) {
        b.FileComment->setPlainText(QStringLiteral("old"));
        b.ShowTextureComment(f + QString::fromLatin1(c.file));
        EXPECT_EQ(b.FileComment->toPlainText(), c.text) << c.file;
    }
    b.UnloadWithMode(vbFormCode, false);
}

// Where a cell's picture comes from: a preview ending in "mbs" beside the file before anything
// else, the picture that heads a model file, a small bitmap read directly; a file gone after the
// listing shows the error picture (black) and can no longer be chosen.
TEST_F(BrowserModes, ACellShowsThePreviewTheLeadingPictureOrTheErrorPicture) {
    const auto solid = [](const QString& path, QColor colour, const QByteArray& tail = {}) {
        QImage p(8, 8, QImage::Format_RGB888);
        p.fill(colour);
        QBuffer bmp;
        bmp.open(QIODevice::WriteOnly);
        ASSERT_TRUE(p.save(&bmp, "BMP"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bmp.data() + tail);
    };
    struct Case {
        const char* file;
        int16_t mode;
        QColor file_colour;       // the file's own picture (invalid: no picture of its own)
        QColor preview;           // the "mbs" preview beside it (invalid: none)
        bool removed;             // deleted after the listing
        QColor shown;
        bool choosable;
    } cases[] = {
        {"room.mbp", 3, QColor(), QColor(255, 0, 0), false, QColor(255, 0, 0), true},
        {"wall.bmp", 2, QColor(0, 0, 255), QColor(255, 0, 0), false, QColor(255, 0, 0), true},
        {"chair.k3d", 1, QColor(0, 0, 255), QColor(), false, QColor(0, 0, 255), true},
        {"small.bmp", 2, QColor(0, 255, 0), QColor(), false, QColor(0, 255, 0), true},
        {"gone.bmp", 2, QColor(0, 255, 0), QColor(), true, QColor(0, 0, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        if (c.file_colour.isValid())
            solid(path, c.file_colour, c.mode == 1 ? QByteArray("KX model data") : QByteArray());
        else
            QFile(path).open(QIODevice::WriteOnly);
        if (c.preview.isValid())
            solid(path.left(path.size() - 3) + QStringLiteral("mbs"), c.preview);
        auto& b = FileSelectForm::Window::Instance();
        b.Load();
        ++b.SetupDepth;
        b.filetype = c.mode;
        b.SelectMode = c.mode == 1 ? 0 : c.mode == 2 ? 1 : 2;
        b.ComboIndex = 0;
        b.SetCombo(c.mode);
        QString folder = dir.path();
        b.SetFolder(folder);
        --b.SetupDepth;
        b.Initialize_form();
        const int16_t at = IndexOf(b, QString::fromLatin1(c.file));
        ASSERT_GE(at, 0);
        if (c.removed) {
            ASSERT_TRUE(QFile::remove(path));
            b.DispImage();
        }
        const QImage shown = b.Img(at).pixmap().toImage();
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown.pixelColor(1, 1), c.shown);
        b.Img_MouseDown(at);
        EXPECT_EQ(b.SelectedIndex == at, c.choosable);
        b.UnloadWithMode(vbFormCode, false);
    }
}

// Small thumbnails page by 96: 96 files are one page, 97 two. A bitmap above 100 KB is shown by a
// reduced "~qwimg" copy in the work folder, and each drawing deletes the copies of the last one.
TEST_F(BrowserModes, PagesOfNinetySixAndTheReducedCopies) {
    QTemporaryDir dir;
    for (int i = 0; i < 96; ++i)
        Picture(dir.filePath(QStringLiteral("p%1.bmp").arg(i, 2, 10, QLatin1Char('0'))), 4, 4,
                QImage::Format_RGB888);
    auto& b = FileSelectForm::Window::Instance();
    b.Load();
    QString folder = dir.path();
    b.SetFolder(folder);
    b.SizeOption(0).setChecked(true);
    b.Initialize_form();
    EXPECT_EQ(b.ThumbColumns * b.ThumbRows, 96);
    EXPECT_EQ(b.VScroll1->maximum(), 0) << "96 files: one page";
    Picture(dir.filePath(QStringLiteral("zz_large.bmp")), 256, 256, QImage::Format_RGB888);
    b.Dir1_SelChange();
    EXPECT_EQ(b.FileCount(), 97);
    EXPECT_EQ(b.VScroll1->maximum(), 1) << "97 files: two pages";

    QDir work(Shell().TempWorkDir.isEmpty() ? QDir::tempPath() : Shell().TempWorkDir);
    const auto copies = [&] { return work.entryList({QStringLiteral("~qwimg*.BMP")}, QDir::Files); };
    // The file system's order decides the page of the large one.
    const int large = IndexOf(b, QStringLiteral("zz_large.bmp"));
    ASSERT_GE(large, 0);
    const int page = large / 96;
    b.VScroll1->setValue(page);
    b.DispImage();
    EXPECT_FALSE(b.Img(int16_t(large % 96)).isHidden());
    ASSERT_EQ(copies().size(), 1) << "the large bitmap's reduced copy";
    QFile stale(work.filePath(QStringLiteral("~qwimg999.BMP")));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    b.VScroll1->setValue(1 - page);
    EXPECT_TRUE(copies().isEmpty()) << "the next drawing deletes them";
    b.UnloadWithMode(vbFormCode, false);
}

// The browser's controls stand at their designed places in both layouts, and the window is as
// tall as the bands it shows.
TEST_F(BrowserModes, TheControlsStandAtTheirPlacesInEitherLayout) {
    QTemporaryDir dir;
    auto* b = OpenDragSourceBrowser(dir);
    ASSERT_TRUE(b);
    struct Place {
        const char* control;
        QRect files, background; // in the window's client area; empty: hidden
    };
    const Place places[] = {
        {"BackImageFrame", {}, {0, 0, 670, 149}},
        {"CommonFrame", {0, 0, 670, 425}, {0, 149, 670, 353}},
        {"Dir1", {8, 8, 209, 366}, {8, 157, 209, 345}},
        {"SizeFrame", {8, 376, 209, 42}, {}},
        {"ThumbAreaFrame", {224, 0, 445, 353}, {224, 149, 445, 353}},
        {"FileNameLabel", {224, 8, 437, 28}, {224, 157, 437, 28}},
        {"Picture1", {224, 42, 421, 307}, {224, 191, 421, 307}},
        {"VScroll1", {644, 42, 19, 307}, {644, 191, 19, 307}},
        {"FileComment", {224, 354, 439, 65}, {}},
        {"BottomFrame", {0, 425, 670, 37}, {0, 502, 670, 37}},
        {"OKCommand", {240, 429, 88, 20}, {240, 506, 88, 20}},
        {"CancelCommand", {340, 429, 88, 20}, {340, 506, 88, 20}},
        {"ClientHeightProxy", {669, 0, 1, 462}, {669, 0, 1, 539}},
    };
    for (bool background : {false, true}) {
        b->LayoutForBackImage(background);
        EXPECT_EQ(b->size(), background ? QSize(670, 539) : QSize(670, 462));
        for (const Place& p : places) {
            SCOPED_TRACE(std::string(p.control) + (background ? " (background)" : " (files)"));
            auto* w = b->findChild<QWidget*>(QString::fromLatin1(p.control));
            ASSERT_TRUE(w);
            const QRect want = background ? p.background : p.files;
            EXPECT_EQ(!w->isHidden(), !want.isEmpty());
            if (!want.isEmpty()) {
                EXPECT_EQ(QRect(w->mapTo(b, QPoint(0, 0)), w->size()), want);
            }
        }
        const QRect combo(b->Combo1->mapTo(b, QPoint(0, 0)), b->Combo1->size());
        EXPECT_EQ(combo.topLeft(), QPoint(8, background ? 506 : 429));
        EXPECT_EQ(combo.width(), 211);
    }
    b->UnloadWithMode(vbFormCode, false);
}

// The band's title picture stands centred on the window, its left edge the half of what the
// window leaves beside it, rounded to the even pixel on a tie; one wider than the window
// overhangs both sides alike. The options keep their place below it.
TEST_F(BrowserModes, TheTitlePictureIsCentredOnTheWindow) {
    QTemporaryDir program;
    ASSERT_TRUE(QDir().mkpath(program.filePath(QStringLiteral("bitmap"))));
    const auto setProgramDir = [](const QString& dir) {
        Kxi_RegSetDefaultRoot(0);
        const int32_t key = Kxi_RegOpenKey("Directories");
        Kxi_RegSetValueString(key, "ProgramDir", dir.toUtf8().constData());
        Kxi_RegCloseKey(key);
        Kxi_RegSetDefaultRoot(1);
        // Read again from the registry: the folders are kept once read.
        KxRegist().SetRegPath(KxRegist().RegPath());
    };
    const QString before = KxRegist().ProgramDir();
    setProgramDir(program.path() + u'/');
    struct Case {
        int width, left;
    } cases[] = {{240, 215}, {243, 214}, {241, 214}, {245, 212}, {671, 0}, {700, -15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        QImage title(c.width, 20, QImage::Format_RGB32);
        title.fill(Qt::blue);
        ASSERT_TRUE(title.save(program.filePath(QStringLiteral("bitmap/BackImageTitle.bmp")), "BMP"));
        QTemporaryDir dir;
        auto* b = OpenDragSourceBrowser(dir);
        ASSERT_TRUE(b);
        b->LayoutForBackImage(true);
        QApplication::sendPostedEvents();
        ASSERT_EQ(b->width(), 670);
        ASSERT_TRUE(b->TitleImage->isVisibleTo(b));
        const QRect placed(b->TitleImage->mapTo(b, QPoint(0, 0)), b->TitleImage->size());
        EXPECT_EQ(placed.left(), c.left);
        EXPECT_EQ(placed.size(), QSize(c.width, 20));
        const QRect option(b->BackImageOption(0).mapTo(b, QPoint(0, 0)),
                           b->BackImageOption(0).size());
        EXPECT_LE(placed.bottom(), option.top()) << "above the first option";
        EXPECT_GT(placed.top(), 0) << "inside the band, below its caption line";
        b->UnloadWithMode(vbFormCode, false);
    }
    setProgramDir(before);
}

// The non-modal browser goes with the minimised main window and comes back when it is restored,
// as long as it is loaded.
TEST_F(BrowserModes, TheNonModalBrowserHidesWithTheMinimisedMainWindow) {
    QTemporaryDir dir;
    QString folder = dir.path(), name;
    int32_t size = -1;
    ASSERT_EQ(FileSelectForm::QwmFileSelect(folder, name, size, 1, 1), 2);
    auto* b = FileSelectForm::Window::InstanceIfLoaded();
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->isVisible());
    MainWindowForm::Instance().setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(b->isVisible());
    MainWindowForm::Instance().setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(FileSelectForm::Window::InstanceIfLoaded(), b) << "the same browser";
    // Hidden by the start of a drag, it is still loaded: the restore brings it back.
    FileSelectForm::Dragstart();
    ASSERT_FALSE(b->isVisible());
    MainWindowForm::Instance().setWindowState(Qt::WindowMinimized);
    MainWindowForm::Instance().setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(b->isVisible());
    // Cancelled, it stays away.
    b->CancelCommand->click();
    ASSERT_FALSE(Materials().BrowserLoaded);
    MainWindowForm::Instance().setWindowState(Qt::WindowMinimized);
    MainWindowForm::Instance().setWindowState(Qt::WindowNoState);
    auto* again = FileSelectForm::Window::InstanceIfLoaded();
    EXPECT_TRUE(!again || !again->isVisible());
    if (again)
        again->UnloadWithMode(vbFormCode, false);
}

// The model browser opened as a drag source: it stays open, a press starts the drag of its
// picture, Dragstart hides it, and the drop asks it for the file, which unloads it.
TEST_F(BrowserModes, TheModelBrowserIsADragSourceForTheMainWindow) {
    QTemporaryDir dir;
    const QString f = dir.path() + u'/';
    QFile model(f + QStringLiteral("chair.k3d"));
    ASSERT_TRUE(model.open(QIODevice::WriteOnly));
    model.write("KX not a picture at its head");
    model.close();
    QString folder = dir.path(), name;
    int32_t size = -1;
    EXPECT_EQ(FileSelectForm::QwmFileSelect(folder, name, size, 1, 1), 2);
    EXPECT_EQ(Shell().CommandMode, CommandMode::ImageChoice);
    auto* b = FileSelectForm::Window::InstanceIfLoaded();
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->isVisible());
    EXPECT_TRUE(b->Topmost());
    EXPECT_TRUE(Materials().BrowserLoaded);
    EXPECT_EQ(Materials().DragFileKind, 1);
    ASSERT_EQ(b->FileCount(), 1);
    EXPECT_TRUE(b->Files[0].Usable()) << "a model without a picture at its head can be chosen";
    b->Img_MouseDown(0);
    EXPECT_TRUE(rt::IsDragging());
    EXPECT_EQ(rt::DragSourceControl(), b->DragImage);
    rt::CancelDrag();

    View().DragSource = -1;
    FileSelectForm::Dragstart();
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(View().DragSource, 1);
    EXPECT_EQ(Shell().CommandMode, CommandMode::Select);

    QString from, file;
    int32_t w = -1, h = -1, length = -1, kind = -1;
    EXPECT_TRUE(FileSelectForm::DragFileInfo(from, file, w, h, length, kind));
    EXPECT_EQ(from, f);
    EXPECT_EQ(file, QStringLiteral("chair.k3d"));
    EXPECT_EQ(length, 0) << "its data starts at 0";
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(FileSelectForm::Window::InstanceIfLoaded(), nullptr);
    EXPECT_FALSE(Materials().BrowserLoaded);

    // Without a selection nothing comes back and the outputs stay; without the hide flag the
    // browser stays where it is.
    EXPECT_EQ(FileSelectForm::QwmFileSelect(folder, name, size, 1, 0), 2);
    b = FileSelectForm::Window::InstanceIfLoaded();
    ASSERT_TRUE(b);
    FileSelectForm::Dragstart();
    EXPECT_TRUE(b->isVisible());
    file = QStringLiteral("keep");
    EXPECT_FALSE(FileSelectForm::DragFileInfo(from, file, w, h, length, kind));
    EXPECT_EQ(file, QStringLiteral("keep"));
    EXPECT_EQ(FileSelectForm::Window::InstanceIfLoaded(), nullptr);
}

// A background keeps the colour chosen with it in the engine; the perspective pane's own colour
// is the light grey behind a picture shown fitted or kept, the chosen colour when no picture is
// shown, and stays as it was otherwise.
TEST_F(BrowserModes, TheBackgroundColourStaysTheEnginesAndThePaneTakesItsOwn) {
    const QString bitmap = back_ + QStringLiteral("plain.bmp");
    Picture(bitmap, 40, 30, QImage::Format_RGB32);
    PictureBox& pane = MainWindowForm::Instance().DrawAreaPicture(3);
    constexpr int32_t kBefore = 0x010203;
    struct Case {
        const char* what;
        int32_t type, colour;
        int32_t mode;
        int32_t engineColour, paneColour;
    } cases[] = {
        {"a picture fitted to the pane", 1, 0x336699, 1, 0x336699, Bak_Image::kPictureBackColour},
        {"a picture as the ones kept", 1, 0x445566, 3, 0x445566, Bak_Image::kPictureBackColour},
        {"a picture at its own size", 1, 0x778899, 0, 0x778899, kBefore},
        {"a colour only", 0, 0x112233, 0, 0x112233, 0x112233},
        {"a colour only, the colour left", 0, -1, 0, kBefore, kBefore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Kxi_SetBackColor(3, kBefore);
        pane.SetBackColor(kBefore);
        ASSERT_TRUE(
            Bak_SetBackData(c.type, c.colour, c.type == 1 ? bitmap : QString(), c.mode, false));
        int32_t engine = -1;
        Kxi_GetBackColor(3, &engine);
        EXPECT_EQ(engine, c.engineColour);
        EXPECT_EQ(pane.BackColor(), c.paneColour);
    }
}

} // namespace
