/*
 * Lets the user sort the kinds of tree item into a shown and a hidden list and keeps the choice in
 * the registry. The flags live in LEV_PRT::ItemVisible: GetLevViewItem fills them from the
 * registry, Form_Load deals the rows out by them, and the four arrow buttons move rows between the
 * lists without touching them. OK rebuilds the flags from the shown list and stores them, while
 * Cancel leaves them alone. The caller learns which button ended the dialog from clickOKCmd.
 */
#include "parts/Lev_ItemSelectForm.h"

#include "parts/LEV_PRT.h"
#include "shell/QW_UTIL_reg.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_trap.h>
#include <qtforms/rt_twips.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <array>

namespace tessaline {

namespace {
// The position is the item's number: text n belongs to ItemVisible[n] and to the stored value
// LevItemVisible followed by n, so the order must not change.
const std::array<const char*, 10> kItemTexts = {"配置位置", "ｾﾝｻｰ", "ﾙｰﾄ", "属性",     "動作",
                                                "ｱﾝｶｰ",     "ｲﾝﾗｲﾝ", "ﾘﾝｸﾌｧｲﾙ", "ﾃｸｽﾁｬ", "色"};

using rt::Twips;

void Move(QListWidget* from, QListWidget* to, bool all) {
    if (from->count() == 0)
        return;
    std::vector<int> taken;
    for (int i = 0; i < from->count(); ++i)
        if (all || from->item(i)->isSelected()) {
            auto* copy = new QListWidgetItem(from->item(i)->text());
            // The number travels with the row. Without it OKCmd_Click would read 0 from the copy
            // and switch on item 0 instead.
            copy->setData(Qt::UserRole, from->item(i)->data(Qt::UserRole));
            to->addItem(copy);
            taken.push_back(i);
        }
    // Removed from the back so that the remaining positions stay valid: with rows 1 and 3 taken,
    // removing 1 first would turn row 3 into row 2. takeItem hands the row over to the caller,
    // hence the delete.
    for (auto it = taken.rbegin(); it != taken.rend(); ++it)
        delete from->takeItem(*it);
}
} // namespace

Lev_ItemSelectForm::Lev_ItemSelectForm()
    : Form(QStringLiteral("Lev_ItemSelectForm")), Label1(QStringLiteral("Label1")),
      CmdSelect(QStringLiteral("CmdSelect")) {}

void Lev_ItemSelectForm::GetLevViewItem() {
    const int32_t key = Kxi_RegOpenKey("Environment");
    for (int i = 0; i < 10; ++i) {
        int32_t value = 0;
        QW_UTIL::GetRegLong(key, QStringLiteral("LevItemVisible%1").arg(i), value, 0);
        // A value beyond 16 bits is no flag the tree knows: hidden.
        LEV_PRT::ItemVisible[static_cast<size_t>(i)] =
            value >= -32768 && value <= 32767 ? static_cast<int16_t>(value) : 0;
    }
    Kxi_RegCloseKey(key);
}

void Lev_ItemSelectForm::SetLevViewItem() {
    const int32_t key = Kxi_RegOpenKey("Environment");
    for (int i = 0; i < 10; ++i)
        Kxi_RegSetValueLong(key, QStringLiteral("LevItemVisible%1").arg(i).toLatin1().constData(),
                            LEV_PRT::ItemVisible[static_cast<size_t>(i)]);
    Kxi_RegCloseKey(key);
}

void Lev_ItemSelectForm::CreateControls() {
    setWindowTitle(QStringLiteral("表示項目の設定"));
    setFixedSize(5520 / rt::TwipsPerPixel, 3900 / rt::TwipsPerPixel);
    auto* shown = Label1.Add(0, new QLabel(QStringLiteral("表示"), this));
    shown->setGeometry(Twips(60, 120, 1200, 240));
    auto* hidden = Label1.Add(1, new QLabel(QStringLiteral("非表示"), this));
    hidden->setGeometry(Twips(2940, 120, 1200, 240));
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(Twips(60, 360, 2295, 2760));
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    List2 = new QListWidget(this);
    List2->setObjectName(QStringLiteral("List2"));
    List2->setGeometry(Twips(2940, 360, 2475, 2760));
    List2->setSelectionMode(QAbstractItemView::ExtendedSelection);
    const char* captions[] = {">", ">>", "<<", "<"};
    // The index given here is what CmdSelect_Click switches on: 0 and 1 send rows from shown to
    // hidden, 2 and 3 bring them back. The tops come to 540, 1080, 1620 and 2160 twips.
    for (int16_t i = 0; i < 4; ++i) {
        auto* b = CmdSelect.Add(i, new QPushButton(QString::fromLatin1(captions[i]), this));
        b->setGeometry(Twips(2460, 540 + 540 * i, 375, 375));
        rt::Connect(b, &QPushButton::clicked, this, QStringLiteral("Lev_ItemSelectForm.CmdSelect_Click"),
                    [this, i] { CmdSelect_Click(i); });
    }
    OKCmd = new QPushButton(QStringLiteral("OK"), this);
    OKCmd->setObjectName(QStringLiteral("OKCmd"));
    OKCmd->setGeometry(Twips(2670, 3210, 1320, 300));
    CancelCmd = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelCmd->setObjectName(QStringLiteral("CancelCmd"));
    CancelCmd->setGeometry(Twips(4080, 3210, 1320, 300));
    SetDefaultButton(OKCmd);
    SetCancelButton(CancelCmd);
    rt::Connect(OKCmd, &QPushButton::clicked, this, QStringLiteral("Lev_ItemSelectForm.OKCmd_Click"),
                [this] { OKCmd_Click(); });
    rt::Connect(CancelCmd, &QPushButton::clicked, this,
                QStringLiteral("Lev_ItemSelectForm.CancelCmd_Click"), [this] { CancelCmd_Click(); });
}

void Lev_ItemSelectForm::Form_Load() {
    for (int i = 0; i < 10; ++i) {
        // Anchor and inline appear in neither list; the tree window hides their VRML menu items as
        // well.
        if (i == 5 || i == 6)
            continue;
        auto* item = new QListWidgetItem(QString::fromUtf8(kItemTexts[static_cast<size_t>(i)]));
        item->setData(Qt::UserRole, i);
        (LEV_PRT::ItemVisible[static_cast<size_t>(i)] != 0 ? List1 : List2)->addItem(item);
    }
}

void Lev_ItemSelectForm::CmdSelect_Click(int16_t Index) {
    switch (Index) {
    case 0: Move(List1, List2, false); break;
    case 1: Move(List1, List2, true); break;
    case 2: Move(List2, List1, true); break;
    case 3: Move(List2, List1, false); break;
    default: break;
    }
}

void Lev_ItemSelectForm::OKCmd_Click() {
    // Clearing first leaves 0 for the rows of the hidden list and for items 5 and 6, which no list
    // holds. Shown rows become -1, so a stored 1, which Form_Load also takes as shown, is written
    // back as -1.
    LEV_PRT::ItemVisible.fill(0);
    for (int i = 0; i < List1->count(); ++i) {
        const int index = List1->item(i)->data(Qt::UserRole).toInt();
        // The number indexes the array directly, so one outside 0 to 9 is dropped.
        if (index >= 0 && index < 10)
            LEV_PRT::ItemVisible[static_cast<size_t>(index)] = -1;
    }
    hide();
    SetLevViewItem();
    clickOKCmd = 1;
    done(1);
}

void Lev_ItemSelectForm::CancelCmd_Click() {
    hide();
    clickOKCmd = 0;
    done(2);
}

} // namespace tessaline
