// The text dialog's font list is a sorted list: the code page's order without regard to case.
// Run with the fonts of data/renamed_fonts.conf, whose names sort one way in the code page and
// the other way in Unicode.
#include <polyplug/ddx.h>

#include <QComboBox>
#include <QStringList>

#include <gtest/gtest.h>

TEST(FontCombo, TheFamiliesStandInTheCodePagesOrder) {
    QComboBox combo;
    polyplug::FillFontCombo(nullptr, &combo);
    QStringList listed;
    for (int i = 0; i < combo.count(); ++i)
        listed << combo.itemText(i);
    // Ａ (0x8260) before 亜 (0x889F) before 一 (0x88EA).
    const QStringList fixture = {QStringLiteral("Ａゴシック"), QStringLiteral("亜明朝"),
                                 QStringLiteral("一ゴシック")};
    QStringList seen;
    for (const QString& family : listed)
        if (fixture.contains(family))
            seen << family;
    EXPECT_EQ(seen.join(u' ').toStdString(), fixture.join(u' ').toStdString())
        << "listed: " << listed.join(QStringLiteral(", ")).toStdString();
}
