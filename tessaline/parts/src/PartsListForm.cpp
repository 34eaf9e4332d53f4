/*
 * Lets the user pick one part from a list and returns its index, or -1 when none was chosen. Open
 * starts from a fresh form, Form_Load fills the list and LineParts side by side, the list handlers
 * keep the part of the selected line in chosen_, and Press notes the button and hides the form.
 * Open then reads both values and unloads it.
 */
#include "parts/PartsListForm.h"

#include "shell/MainWindowForm.h"

#include <kx3d/kx3d.h>
#include <qtforms/ListIndex.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_trap.h>
#include <qtforms/rt_twips.h>

#include <QListWidget>
#include <QPushButton>

namespace tessaline {

namespace {
using rt::Twips;
} // namespace

PartsListForm::PartsListForm() : Form(QStringLiteral("PartsListForm")), Command(QStringLiteral("Command")) {}

void PartsListForm::CreateControls() {
    setWindowTitle(QStringLiteral("パーツ選択"));
    setFixedSize(4800 / rt::TwipsPerPixel, 5200 / rt::TwipsPerPixel);
    PartsList = new QListWidget(this);
    PartsList->setObjectName(QStringLiteral("PartsList"));
    PartsList->setGeometry(Twips(120, 120, 4560, 4300));
    const char* captions[2] = {"キャンセル", "OK"};
    for (int16_t i = 0; i < 2; ++i) {
        QPushButton* b = Command.Add(i, new QPushButton(QString::fromUtf8(captions[i]), this));
        // OK has index 1 but stands to the left of Cancel, at 1920 twips against 3360.
        b->setGeometry(Twips(i == 1 ? 1920 : 3360, 4600, 1320, 360));
        rt::Connect(b, &QPushButton::clicked, this, QStringLiteral("PartsListForm.Command_Click"),
                    [this, i] { Press(i); });
    }
    // The list's Click comes with every change of its selected line, by the mouse or the
    // keyboard: the chosen part is the selected line's, none when the selection was taken off.
    rt::Connect(PartsList, &QListWidget::itemSelectionChanged, this,
                QStringLiteral("PartsListForm.PartsList_Click"), [this] {
                    const int row = rt::ListIndex(*PartsList);
                    if (row >= 0 && row < static_cast<int>(LineParts.size())) {
                        chosen_ = LineParts[static_cast<size_t>(row)];
                        Command(1).setEnabled(true);
                    } else {
                        chosen_ = -1;
                    }
                });
    rt::Connect(PartsList, &QListWidget::itemDoubleClicked, this,
                QStringLiteral("PartsListForm.PartsList_DblClick"), [this](QListWidgetItem* item) {
                    const int row = PartsList->row(item);
                    if (row >= 0 && row < static_cast<int>(LineParts.size())) {
                        chosen_ = LineParts[static_cast<size_t>(row)];
                        // A double click ends the form just as OK does.
                        Press(1);
                    }
                });
    SetCancelButton(&Command(0));
}

QString PartsListForm::LineText(int32_t part, const QString& name) {
    // Part 12 is padded with two spaces, and 12345 is cut to 2345. The cut touches the text alone,
    // as the index returned comes from LineParts.
    return QStringLiteral("%1").arg(part, 4).right(4) + QStringLiteral(" | ") + name;
}

void PartsListForm::Form_Load() {
    PartsList->clear();
    LineParts.clear();
    int32_t count = Kxi_GetPartsNum();
    if (withoutRoot_)
        --count;
    if (count > 0) {
        // The root is fetched and dropped to put the walk at its start, so the first
        // Kxi_GetNextPartsIndex gives the part after it. With three parts the list gets two lines
        // here, and three when the root is wanted.
        if (withoutRoot_)
            Kxi_GetTopPartsIndex();
        for (int32_t i = 0; i < count; ++i) {
            const int32_t p = i == 0 && !withoutRoot_ ? Kxi_GetTopPartsIndex() : Kxi_GetNextPartsIndex();
            char name[KX_TEXT_CAPACITY] = {};
            Kxi_GetPartsName(p, name);
            // Ends the text inside the buffer even if the name fills it.
            name[sizeof name - 1] = '\0';
            LineParts.push_back(p);
            PartsList->addItem(LineText(p, QString::fromUtf8(name)));
        }
    }
    // Set after the filling, since clearing a list with a selected line can run the selection
    // handler.
    chosen_ = -1;
}

void PartsListForm::Press(int16_t index) {
    pressed_ = index;
    hide();
}

int32_t PartsListForm::Open(bool withoutRoot) {
    // A form left from an earlier call goes first, so its list and choice don't carry over.
    if (PartsListForm* old = InstanceIfLoaded())
        old->UnloadWithMode(vbFormCode, false);
    PartsListForm& f = Instance();
    // Form_Load reads this flag, so it has to be set before Load.
    f.withoutRoot_ = withoutRoot;
    f.pressed_ = -1;
    f.Load();
    f.Command(1).setEnabled(false);
    f.Form::ShowModal(MainWindowForm::InstanceIfLoaded());
    PartsListForm* after = InstanceIfLoaded();
    if (!after)
        return -1;
    // Copied out before the unload takes the form's fields away.
    const int32_t result = after->pressed_ == 1 ? after->chosen_ : -1;
    after->UnloadWithMode(vbFormCode, false);
    return result;
}

int32_t PartsListForm::selectPartsIndex() {
    return Open(false);
}
int32_t PartsListForm::selectPartsIndexWithoutRoot() {
    return Open(true);
}

} // namespace tessaline
