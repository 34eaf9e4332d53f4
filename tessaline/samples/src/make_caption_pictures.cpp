// Writes the caption pictures shown above the view panes, one per caption text, named after it:
//   make_caption_pictures <folder>        (the program folder's bitmap/toolbar/)
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "tlos/tool_args.h"

#include <cstdio>

int main(int argc, char** argv) {
    constexpr const char* kUsage = "make_caption_pictures FOLDER\n";
    platform::ToolArgs args;
    if (auto status = platform::ParseToolArgs(argc, argv, kUsage, {}, args))
        return *status;
    if (args.operands.size() != 1)
        return platform::ToolUsageError(kUsage);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1; // the folder is ours, not an option of Qt's
    QGuiApplication app(qtArgc, argv);
    const QDir folder(QString::fromLocal8Bit(args.operands[0].c_str()));
    if (!QDir().mkpath(folder.path()))
        return 1;
    static const char16_t* kCaptions[] = {u"正面図",   u"背面図",   u"右側面図", u"左側面図",
                                          u"上面図",   u"平面図",   u"パース図", u"東立面図",
                                          u"西立面図", u"南立面図", u"北立面図"};
    // The caption image above a pane is 51 by 15 pixels.
    constexpr int kWidth = 51, kHeight = 15;
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(11);
    for (const char16_t* text : kCaptions) {
        const QString caption = QString::fromUtf16(text);
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        image.fill(QColor(0x3C, 0x5A, 0x82));
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, kWidth, kHeight), Qt::AlignCenter, caption);
        painter.end();
        const QString path = folder.filePath(caption + QStringLiteral(".bmp"));
        if (!image.save(path, "BMP")) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(path));
            return 1;
        }
    }
    return 0;
}
