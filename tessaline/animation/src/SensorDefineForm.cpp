/*
 * Runs the dialog that edits the sensors of the current level part, through its fields and through
 * mouse and keys in the view panes. Sensor is a working copy of the entry at SelectedSensorIndex,
 * where -1 means none; WriteSelectedSensor sends it to the engine, and Sen_SelectList replaces it
 * with the engine's values for another entry. Edits reach the engine while the dialog is still
 * open, so Form_Load takes a snapshot from which Cancel rebuilds the list. The list box and the
 * engine use the same index order, which adding, deleting and swapping must keep in step.
 */
#include "animation/SensorDefineForm.h"

#include "parts/CurrentSelection.h"
#include "parts/Lev_WindowForm.h"
#include "parts/PRT_ALOC.h"
#include "parts/PartsListForm.h"
#include "shell/FollowsMainWindow.h"
#include "shell/MainWindowForm.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/input_checks.h"
#include "shell/qw_main/settings.h"
#include "ui/FormPlacement.h"
#include "ui/QW_UICTL_modes.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/units.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_format.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tessaline {

namespace {
constexpr float kLimit = 1e10f;
// The one result of the plane test that means no hit. Other negative results still carry a usable
// point, and Sen_MoveSensor reads their sign.
constexpr int32_t kNoIntersection = -1812;
// The smallest extent a sensor box takes: a new sensor over a flat level part gets it, and a
// sensor read or written keeps it.
constexpr float kMinExtent = 0.0001f;

bool LevelWindowShown() {
    return Lev_WindowForm::IsLoaded() && Lev_WindowForm::Instance().isVisible();
}
int32_t Level() {
    return CurrentSelection().LevelPart;
}
// The least size the fields accept when typed. It falls back to 0.01 when the unit step is zero or
// negative, and is separate from kMinExtent, which bounds values that come from the engine or a
// drag.
float MinLength() {
    return Shell().UnitStep > 0 ? Shell().UnitStep : 0.01f;
}
// Returns a reference, so loops over the axes can write as well as read. An index other than 0 or
// 1 gives z.
float& At(KxVec3& v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}
// A value the engine or a file handed over that is not a number or out of every range is
// brought back inside, so that the fields and the boxes stay usable.
float Bounded(float v, float lo, float hi) {
    // NaN is tested apart because comparisons with it are false, so the clamp would let it
    // through. It becomes the lower bound: kMinExtent for a size, -kLimit for a position.
    return std::isnan(v) ? lo : std::clamp(v, lo, hi);
}
QString PartName(int32_t part) {
    // Zeroed, so the name reads as empty if the engine writes nothing.
    char name[512] = {};
    Kxi_GetPartsName(part, name);
    return QString::fromUtf8(name);
}
QW_UTIL::Vector3D V(const KxVec3& v) {
    return {v.x, v.y, v.z};
}
KxVec3 K(const QW_UTIL::Vector3D& v) {
    return {v.x, v.y, v.z};
}
} // namespace

SensorDefineForm::SensorDefineForm()
    : Form(QStringLiteral("SensorDefineForm")), SwapCommand(QStringLiteral("SwapCommand")),
      PosText(QStringLiteral("PosText")), SizeText(QStringLiteral("SizeText")),
      EventOption(QStringLiteral("EventOption")), PartsOption(QStringLiteral("PartsOption")) {}

void SensorDefineForm::CreateControls() {
    setWindowTitle(QStringLiteral("センサーの設定"));
    auto trap = [](const char* place, auto&& body) {
        rt::TrapFatal(QString::fromLatin1(place), body);
    };
    auto* grid = new QGridLayout(this);
    SensorList = new QListWidget(this);
    SensorList->setObjectName(QStringLiteral("SensorList"));
    SensorList->setMinimumWidth(160);
    grid->addWidget(SensorList, 0, 0, 6, 1);
    // A press is used rather than a change of row, because pressing the entry that is already
    // chosen must also be reported: it clears the choice.
    connect(SensorList, &QListWidget::itemPressed, this, [this, trap] {
        trap("SensorDefineForm.SensorList_MouseDown", [&] { SensorList_Click(); });
    });
    // Keys arrive at the list itself and mouse events at its viewport, so eventFilter has to watch
    // both.
    SensorList->installEventFilter(this);
    SensorList->viewport()->installEventFilter(this);
    // The name is kept as a bare pointer in the connection and used on each click, so callers must
    // pass a string literal or something else that outlives the dialog.
    auto button = [this, trap](const char* name, const char* caption, auto handler) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, [this, name, handler, trap] {
            trap(name, [&] { (this->*handler)(); });
        });
        return b;
    };
    AddCommand = button("AddCommand", "追加", &SensorDefineForm::AddCommand_Click);
    DelCommand = button("DelCommand", "削除", &SensorDefineForm::DelCommand_Click);
    for (int16_t i = 0; i < 2; ++i) {
        auto* b = SwapCommand.Add(i, new QPushButton(i == 0 ? QStringLiteral("上へ")
                                                            : QStringLiteral("下へ"),
                                                     this));
        connect(b, &QPushButton::clicked, this, [this, i, trap] {
            trap("SensorDefineForm.SwapCommand_Click", [&] { SwapCommand_Click(i); });
        });
    }
    PreviewCommand = button("PreviewCommand", "プレビュー(&P)", &SensorDefineForm::PreviewCommand_Click);
    OKCommand = button("OKCommand", "OK", &SensorDefineForm::OKCommand_Click);
    CancelCommand = button("CancelCommand", "キャンセル", &SensorDefineForm::CancelCommand_Click);
    auto* buttons = new QGridLayout;
    buttons->addWidget(AddCommand, 0, 0);
    buttons->addWidget(DelCommand, 0, 1);
    buttons->addWidget(&SwapCommand(0), 1, 0);
    buttons->addWidget(&SwapCommand(1), 1, 1);
    grid->addLayout(buttons, 6, 0);

    Frame1 = new QGroupBox(QStringLiteral("センサー定義"), this);
    auto* f1 = new QGridLayout(Frame1);
    SensorNameText = new QLineEdit(Frame1);
    SensorNameText->setObjectName(QStringLiteral("SensorNameText"));
    // textEdited comes only from typing. The setText in Sen_SelectList therefore does not run the
    // handler.
    connect(SensorNameText, &QLineEdit::textEdited, this, [this, trap] {
        trap("SensorDefineForm.SensorNameText_KeyUp", [&] { SensorNameText_KeyUp(); });
    });
    f1->addWidget(SensorNameText, 0, 0, 1, 2);
    Frame4 = new QGroupBox(QStringLiteral("センサー位置"), Frame1);
    auto* f4 = new QGridLayout(Frame4);
    const char* pos[3] = {"X", "Y", "Z"};
    const char* size[3] = {"幅", "奥行", "高さ"};
    for (int16_t i = 0; i < 3; ++i) {
        f4->addWidget(new QLabel(QString::fromUtf8(pos[i]), Frame4), i, 0);
        f4->addWidget(PosText.Add(i, new QLineEdit(Frame4)), i, 1);
        f4->addWidget(new QLabel(QString::fromUtf8(size[i]), Frame4), i, 2);
        f4->addWidget(SizeText.Add(i, new QLineEdit(Frame4)), i, 3);
        // All six fields share one handler, which reads every one of them again whichever was
        // left.
        for (QLineEdit* e : {&PosText(i), &SizeText(i)}) {
            e->setAlignment(Qt::AlignRight);
            connect(e, &QLineEdit::editingFinished, this, [this, trap] {
                trap("SensorDefineForm.PosText_LostFocus", [&] { ApplyNumericFields(); });
            });
        }
    }
    f1->addWidget(Frame4, 1, 0, 1, 2);
    Frame2 = new QGroupBox(QStringLiteral("動作"), Frame1);
    auto* f2 = new QGridLayout(Frame2);
    const char* events[4] = {"無効", "動作", "表示", "非表示"};
    for (int16_t i = 0; i < 4; ++i) {
        auto* o = EventOption.Add(i, new QRadioButton(QString::fromUtf8(events[i]), Frame2));
        f2->addWidget(o, i / 2, i % 2);
        connect(o, &QRadioButton::clicked, this, [this, i, trap] {
            trap("SensorDefineForm.EventOption_Click", [&] { EventOption_Click(i); });
        });
    }
    f1->addWidget(Frame2, 2, 0);
    Frame3 = new QGroupBox(QStringLiteral("対象となるパーツ"), Frame1);
    auto* f3 = new QGridLayout(Frame3);
    for (int16_t i = 0; i < 2; ++i) {
        auto* o = PartsOption.Add(i, new QRadioButton(i == 0 ? QStringLiteral("現在表示中パーツ")
                                                             : QStringLiteral("指定パーツ"),
                                                      Frame3));
        f3->addWidget(o, i, 0);
        // clicked is not emitted by setChecked, which is why code that sets an option itself, such
        // as Sen_SelectList, calls PartsOption_Click afterwards.
        connect(o, &QRadioButton::clicked, this, [this, i, trap] {
            trap("SensorDefineForm.PartsOption_Click", [&] { PartsOption_Click(i); });
        });
    }
    PartsIndexText = new QLineEdit(Frame3);
    PartsIndexText->setObjectName(QStringLiteral("PartsIndexText"));
    connect(PartsIndexText, &QLineEdit::editingFinished, this, [this, trap] {
        trap("SensorDefineForm.PartsIndexText_LostFocus", [&] { PartsIndexText_LostFocus(); });
    });
    PartsNameText = new QLineEdit(Frame3);
    PartsNameText->setObjectName(QStringLiteral("PartsNameText"));
    PartsNameText->setReadOnly(true);
    PartsCommand = button("PartsCommand", "...", &SensorDefineForm::PartsCommand_Click);
    // The helper made the button a child of the dialog; it belongs in Frame3, whose layout holds
    // it.
    PartsCommand->setParent(Frame3);
    f3->addWidget(PartsIndexText, 2, 0);
    f3->addWidget(PartsCommand, 2, 1);
    f3->addWidget(PartsNameText, 3, 0, 1, 2);
    f1->addWidget(Frame3, 2, 1);
    grid->addWidget(Frame1, 0, 1, 6, 3);
    grid->addWidget(PreviewCommand, 6, 1);
    grid->addWidget(OKCommand, 6, 2);
    grid->addWidget(CancelCommand, 6, 3);
    SetCancelButton(CancelCommand);
}

void SensorDefineForm::Show() {
    SensorDefineForm& f = Instance();
    f.FormT::Show(MainWindowForm::InstanceIfLoaded());
}

// Closing from elsewhere counts as Cancel, so the sensors go back to their state at opening. A
// hidden dialog, as during the choice in PartsCommand_Click, is left alone.
void SensorDefineForm::CloseWindow() {
    if (SensorDefineForm* f = InstanceIfLoaded(); f && f->isVisible())
        f->CancelCommand_Click();
}

void SensorDefineForm::Form_Load() {
    FollowMainWindowMinimise(*this, [] { return Shell().SensorDialogOpen != 0; });
    SetSensorDialogOpen(true);
    PRT_ALOC::ClearSelection();
    Kxi_SetSensorDefineMode(1);
    const int32_t level = Level();
    // A negative count is taken as no sensors; otherwise the conversion to size_t below would ask
    // for an enormous vector.
    SavedSensorCount = std::max(Kxi_GetSensorNum(level), 0);
    SavedSensors.assign(size_t(SavedSensorCount), {});
    SensorList->clear();
    for (int32_t i = 0; i < SavedSensorCount; ++i) {
        SensorRecord& s = SavedSensors[size_t(i)];
        char name[512] = {};
        // The snapshot keeps the engine's values unbounded, so a restore gives back exactly what
        // was read, even where Sen_SelectList would have clamped it.
        Kxi_GetSensor(level, i, name, &s.Position, &s.Size, &s.Event, &s.Target);
        s.Name = QString::fromUtf8(name);
        SensorList->addItem(s.Name);
    }
    SensorCount = SavedSensorCount;
    Sen_SelectList(-1);
    QW_MAIN::SetWindowZOrder(this, QW_MAIN::kHwndTopmost);
    QW_MAIN::RedrawAllViews();
}

void SensorDefineForm::ShowOffsetFields() {
    for (int16_t i = 0; i < 3; ++i) {
        PosText(i).setText(rt::Format(At(Sensor.Position, i), Shell().UnitFormat));
        SizeText(i).setText(rt::Format(At(Sensor.Size, i), Shell().UnitFormat));
    }
}

// Loads entry n from the engine into Sensor and the fields; an n outside 0 to SensorCount - 1
// clears the choice. It overwrites Sensor without writing it, so a caller that wants to keep
// pending edits calls WriteSelectedSensor first. SensorCount must already be up to date.
void SensorDefineForm::Sen_SelectList(int32_t n) {
    const bool on = n >= 0 && n < SensorCount;
    if (!on)
        n = -1;
    for (QWidget* w : std::initializer_list<QWidget*>{Frame1, Frame2, Frame3, Frame4, SensorNameText,
                                                      PartsIndexText, PartsCommand, DelCommand,
                                                      &SwapCommand(0), &SwapCommand(1)})
        w->setEnabled(on);
    for (int16_t i = 0; i < 3; ++i) {
        PosText(i).setEnabled(on);
        SizeText(i).setEnabled(on);
    }
    for (int16_t i = 0; i < 4; ++i)
        EventOption(i).setEnabled(on);
    for (int16_t i = 0; i < 2; ++i)
        PartsOption(i).setEnabled(on);
    if (!on) {
        SensorNameText->clear();
    } else {
        char name[512] = {};
        Kxi_GetSensor(Level(), n, name, &Sensor.Position, &Sensor.Size, &Sensor.Event,
                      &Sensor.Target);
        Sensor.Name = QString::fromUtf8(name);
        for (int i = 0; i < 3; ++i) {
            At(Sensor.Position, i) = Bounded(At(Sensor.Position, i), -kLimit, kLimit);
            At(Sensor.Size, i) = Bounded(At(Sensor.Size, i), kMinExtent, kLimit);
        }
        SensorNameText->setText(Sensor.Name);
        ShowOffsetFields();
        // The stored event doubles as the index of its radio button, so a value outside 0 to 3 is
        // clamped for display only; Sensor.Event keeps it.
        EventOption(int16_t(std::clamp(Sensor.Event, 0, 3))).setChecked(true);
        // A target of -1 stands for the first option and has no number or name to show.
        // PartsOption_Click then narrows the enabling done above, switching off the number field
        // and its button for that option.
        if (Sensor.Target == -1) {
            PartsOption(0).setChecked(true);
            PartsIndexText->clear();
            PartsNameText->clear();
            PartsOption_Click(0);
        } else {
            PartsOption(1).setChecked(true);
            PartsIndexText->setText(QString::number(Sensor.Target));
            PartsNameText->setText(PartName(Sensor.Target));
            PartsOption_Click(1);
        }
        // The first entry cannot go up nor the last down: of three, entry 0 loses the first button
        // and entry 2 the second, while a lone entry loses both.
        SwapCommand(0).setEnabled(n != 0);
        SwapCommand(1).setEnabled(n != SensorCount - 1);
    }
    SelectedSensorIndex = n;
    {
        // Keeps the list from emitting its own signals while code, not the user, moves the row.
        const QSignalBlocker quiet(SensorList);
        SensorList->setCurrentRow(n);
    }
    Kxi_SetSelectSensor(n);
}

// Sends the working copy to the engine, and does nothing when no sensor is chosen. The bounds are
// applied to Sensor itself, so fields filled from it afterwards show what the engine was given.
void SensorDefineForm::WriteSelectedSensor() {
    if (SelectedSensorIndex < 0)
        return;
    for (int i = 0; i < 3; ++i) {
        At(Sensor.Position, i) = Bounded(At(Sensor.Position, i), -kLimit, kLimit);
        At(Sensor.Size, i) = Bounded(At(Sensor.Size, i), kMinExtent, kLimit);
    }
    Kxi_SetSensor(Level(), SelectedSensorIndex, Sensor.Name.toUtf8().constData(),
                  &Sensor.Position, &Sensor.Size, Sensor.Event, Sensor.Target);
}

void SensorDefineForm::SensorList_Click() {
    ListSelectionChanged();
}

// Watches the events and passes each one on to the base class, so the list still handles them
// itself.
bool SensorDefineForm::eventFilter(QObject* watched, QEvent* event) {
    // A key pressed in the list chooses the entry it leaves current, as a press on that entry
    // does: another entry becomes the chosen sensor, the chosen one (a key that moved nothing)
    // clears the choice. The release of a key pressed elsewhere (the Tab that brought the focus
    // here, which made the first entry current) chooses nothing, and neither does a modifier
    // alone, which only begins a chord. A held key that moved the choice leaves it chosen when
    // it stops at the end of the list.
    if (watched == SensorList && event->type() == QEvent::FocusIn)
        keyPressedInList_ = false;
    // The filter sees the press before the list has moved its current row. The press is only noted
    // here, and the choice is made on the release, when the row is settled.
    if (watched == SensorList && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int k = key->key();
        if (k != Qt::Key_Shift && k != Qt::Key_Control && k != Qt::Key_Alt &&
            k != Qt::Key_Meta && k != Qt::Key_AltGr) {
            keyPressedInList_ = true;
            if (!key->isAutoRepeat())
                keyMovedChoice_ = false;
        }
    }
    // The exchange clears the flag along with reading it, so one noted press can lead to one
    // choice at most.
    if (watched == SensorList && event->type() == QEvent::KeyRelease &&
        std::exchange(keyPressedInList_, false) && SensorList->currentRow() >= 0) {
        // Take three entries with row 0 chosen and Down held: repeats that move the row choose 1
        // and then 2. At the end the row equals the choice, so repeated releases are ignored by
        // isAutoRepeat and the final one by keyMovedChoice_. Without these two tests the final
        // release would clear the choice.
        const bool moved = SensorList->currentRow() != SelectedSensorIndex;
        if (moved || (!static_cast<QKeyEvent*>(event)->isAutoRepeat() && !keyMovedChoice_))
            rt::TrapFatal(QStringLiteral("SensorDefineForm.SensorList_KeyDown"),
                          [&] { ListSelectionChanged(); });
        keyMovedChoice_ = keyMovedChoice_ || moved;
    }
    // A press on the list below its last entry is a press on the list as well: it chooses the
    // current entry, or clears the choice when that is the chosen one.
    if (watched == SensorList->viewport() && event->type() == QEvent::MouseButtonPress &&
        !SensorList->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint()))
        rt::TrapFatal(QStringLiteral("SensorDefineForm.SensorList_MouseDown"),
                      [&] { ListSelectionChanged(); });
    // A press on the chosen entry clears the choice, but the list selects a pressed entry that
    // was selected already only on the release: once the release is handled, the list shows
    // no selection again.
    if (watched == SensorList->viewport() && event->type() == QEvent::MouseButtonRelease)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (SelectedSensorIndex == -1)
                    SensorList->clearSelection();
            },
            Qt::QueuedConnection);
    return Form::eventFilter(watched, event);
}

// Works as a toggle: the current row becomes the choice, unless it is the chosen one already,
// which clears it. The old sensor is written first because Sen_SelectList overwrites Sensor.
void SensorDefineForm::ListSelectionChanged() {
    const int32_t row = SensorList->currentRow();
    if (SelectedSensorIndex == -1) {
        Sen_SelectList(row);
    } else {
        WriteSelectedSensor();
        Sen_SelectList(row != SelectedSensorIndex ? row : -1);
    }
    // Checks the target again as soon as the sensor is chosen, so a number that no longer names a
    // part is reported at once.
    if (SelectedSensorIndex != -1 && PartsOption(1).isChecked())
        CheckPartsIndex();
    QW_MAIN::RedrawAllViews();
}

// Changes only the working copy and the list text; the engine gets the name with the next
// WriteSelectedSensor. With no choice, item(-1) is null and the list is left alone.
void SensorDefineForm::SensorNameText_KeyUp() {
    Sensor.Name = SensorNameText->text();
    if (QListWidgetItem* item = SensorList->item(SelectedSensorIndex))
        item->setText(Sensor.Name);
}

void SensorDefineForm::EventOption_Click(int16_t index) {
    Sensor.Event = index;
}

// The first option sets the target to -1 straight away. The second only opens the number field:
// the target stays as it was until CheckPartsIndex accepts a number, so the fields are blank when
// there was none.
void SensorDefineForm::PartsOption_Click(int16_t index) {
    if (index == 0) {
        Sensor.Target = -1;
        PartsIndexText->setEnabled(false);
        PartsCommand->setEnabled(false);
        return;
    }
    if (Sensor.Target == -1) {
        PartsIndexText->clear();
        PartsNameText->clear();
    }
    PartsIndexText->setEnabled(true);
    PartsCommand->setEnabled(true);
}

void SensorDefineForm::PartsIndexText_LostFocus() {
    if (SelectedSensorIndex >= 0 && PartsOption(1).isChecked())
        CheckPartsIndex();
}

// Takes the number field over into Sensor.Target. An empty field changes nothing, and a number
// without a part brings a message and puts the former target back.
void SensorDefineForm::CheckPartsIndex() {
    if (PartsIndexText->text().trimmed().isEmpty())
        return;
    const int32_t before = Sensor.Target;
    // With no parts the last index may come back negative; the range is then 0 to 0 instead of
    // being reversed.
    int32_t previous = before, lo = 0, hi = std::max(Kxi_GetLastPartsIndex(), 0);
    uint32_t owner = 0;
    Sensor.Target = QW_MAIN::CheckLongInput(*PartsIndexText, previous, lo, hi, owner);
    if (Kxi_CheckPartsIndex(Sensor.Target) < 0) {
        // A number that is not negative gets a space where a negative one has its sign.
        const QString number = Sensor.Target >= 0 ? u' ' + QString::number(Sensor.Target)
                                                  : QString::number(Sensor.Target);
        rt::MsgBox(QStringLiteral("インデックス番号") + number +
                       QStringLiteral("に該当するパーツはありません"),
                   48, Shell().AppProductName);
        // Left by a press on a button, the message took the release: the click still happens.
        QW_MAIN::FinishClickTakenByMessage(*PartsIndexText);
        Sensor.Target = before;
        // A former target of -1 has no number, so the field is emptied rather than showing -1.
        PartsIndexText->setText(before >= 0 ? QString::number(before) : QString());
    }
    PartsNameText->setText(Sensor.Target >= 0 ? PartName(Sensor.Target) : QString());
}

// The dialog is hidden while a part is chosen from the list and shown again before the result is
// looked at, so it also returns when nothing was picked (-1).
void SensorDefineForm::PartsCommand_Click() {
    hide();
    const int32_t part = PartsListForm::selectPartsIndex();
    FormT::Show(MainWindowForm::InstanceIfLoaded());
    if (part == -1)
        return;
    // Picking the level part itself is stored as the first option, target -1, not as its number.
    if (part == Level()) {
        PartsOption(0).setChecked(true);
        PartsOption_Click(0);
        return;
    }
    PartsIndexText->setText(QString::number(part));
    PartsNameText->setText(PartName(part));
    // Reads the number back out of the field, so the text has to be set before this call, which is
    // what stores the target.
    CheckPartsIndex();
}

// Only the working copy changes here; the engine and the views follow with the next write, for
// instance from the preview button.
void SensorDefineForm::ApplyNumericFields() {
    if (SelectedSensorIndex < 0)
        return;
    QString format = Shell().UnitFormat;
    uint32_t owner = 0;
    // The three places first, then the three sizes, so that range messages come in that order.
    for (int16_t i = 0; i < 3; ++i) {
        float lo = -kLimit, hi = kLimit, current = At(Sensor.Position, i);
        At(Sensor.Position, i) = QW_MAIN::CheckSingleInput(PosText(i), current, lo, hi, format, owner);
    }
    for (int16_t i = 0; i < 3; ++i) {
        // The lower bound is MinLength, so with a unit step of 0 the field accepts sizes from 0.01
        // up, although a box from the engine may be as thin as kMinExtent.
        float lo = MinLength(), hi = kLimit, size = At(Sensor.Size, i);
        At(Sensor.Size, i) = QW_MAIN::CheckSingleInput(SizeText(i), size, lo, hi, format, owner);
    }
}

// The new sensor takes the place of the chosen one and pushes it down, or goes to the end when
// none is chosen. With entry 1 of three chosen, the new one becomes 1 and the old one 2. Pending
// edits are written first, since the new sensor replaces Sensor.
void SensorDefineForm::AddCommand_Click() {
    int32_t at = SensorCount;
    if (SelectedSensorIndex != -1) {
        WriteSelectedSensor();
        at = SelectedSensorIndex;
    }
    const int32_t level = Level();
    KxVec3 lo{}, hi{};
    Kxi_GetPartsBoundary(level, 2, &lo);
    Kxi_GetPartsBoundary(level, 3, &hi);
    KxVec3 centre{}, extent{};
    // The new box covers the level part's bounds: from 2 to 6 on an axis gives centre 4 and extent
    // 4, while a flat part with 5 and 5 gives centre 5 and extent 0.0001.
    for (int i = 0; i < 3; ++i) {
        At(centre, i) = Bounded((At(lo, i) + At(hi, i)) / 2, -kLimit, kLimit);
        At(extent, i) = Bounded(At(hi, i) - At(lo, i), kMinExtent, kLimit);
    }
    const QString name = QStringLiteral("新規センサー");
    Kxi_AddSensor(level, at, name.toUtf8().constData(), &centre, &extent, 1, -1);
    SensorList->insertItem(at, name);
    // Raised before the selection: a sensor added at the end has the old count as its index, which
    // Sen_SelectList would otherwise take as no choice.
    ++SensorCount;
    Sen_SelectList(at);
    QW_MAIN::RedrawAllViews();
}

void SensorDefineForm::DelCommand_Click() {
    const int32_t n = SelectedSensorIndex;
    if (n < 0)
        return;
    Kxi_DelSensor(Level(), n);
    // takeItem gives up ownership of the entry, so it is deleted here.
    delete SensorList->takeItem(n);
    // The same index now names the entry that followed. Of three, deleting 0 chooses the new 0,
    // deleting 2 chooses 1, and deleting the only one leaves no choice.
    const int32_t next = SensorCount == 1 ? -1 : (n == SensorCount - 1 ? n - 1 : n);
    --SensorCount;
    // Sensor still holds the deleted entry's values; with no index they cannot be written over the
    // sensor that moved into its place.
    SelectedSensorIndex = -1;
    Sen_SelectList(next);
    QW_MAIN::RedrawAllViews();
}

// Moves the chosen sensor up for index 0 and down for 1, and ignores a move past either end. The
// engine swaps its stored sensors, so pending edits are written first. The choice then follows the
// sensor to its new place.
void SensorDefineForm::SwapCommand_Click(int16_t index) {
    const int32_t n = SelectedSensorIndex;
    const int32_t partner = n + (index == 0 ? -1 : 1);
    if (n < 0 || partner < 0 || partner >= SensorCount)
        return;
    WriteSelectedSensor();
    Kxi_SwapSensor(Level(), n, partner);
    QListWidgetItem* a = SensorList->item(n);
    QListWidgetItem* b = SensorList->item(partner);
    const QString text = a->text();
    a->setText(b->text());
    b->setText(text);
    Sen_SelectList(partner);
}

void SensorDefineForm::PreviewCommand_Click() {
    WriteSelectedSensor();
    QW_MAIN::RedrawAllViews();
}

// The common end of OK and Cancel. It unloads with vbFormCode, so the restoring branch of
// Form_QueryUnload, which asks for vbFormControlMenu, does not undo what OK has just written.
void SensorDefineForm::Finish() {
    Kxi_SetSelectSensor(-1);
    Kxi_SetSensorDefineMode(0);
    hide();
    UnloadWithMode(vbFormCode, false);
    QW_UICTL::SetCommandMode(CommandMode::Select);
    QW_MAIN::RefreshAllViews();
}

// Earlier edits are mostly with the engine already; this writes what is still pending in Sensor.
// Only this way out marks the document as modified.
void SensorDefineForm::OKCommand_Click() {
    WriteSelectedSensor();
    Finish();
    MarkModified();
}

void SensorDefineForm::RestoreSavedSensors() {
    // Every sensor goes back as it was at opening, also one deleted meanwhile: the list is put
    // together again from the saved values instead of writing them over by index.
    const int32_t level = Level();
    // Goes from the last to the first, so the indices still to be deleted do not shift.
    for (int32_t i = Kxi_GetSensorNum(level) - 1; i >= 0; --i)
        Kxi_DelSensor(level, i);
    for (int32_t i = 0; i < SavedSensorCount; ++i) {
        const SensorRecord& s = SavedSensors[size_t(i)];
        Kxi_AddSensor(level, i, s.Name.toUtf8().constData(), &s.Position, &s.Size, s.Event,
                      s.Target);
    }
}

void SensorDefineForm::CancelCommand_Click() {
    RestoreSavedSensors();
    SensorCount = SavedSensorCount;
    // Cleared before the dialog is hidden: a field that loses the focus then fires its handler,
    // which returns at once without a choice and cannot change the restored sensors or show a
    // message.
    SelectedSensorIndex = -1;
    Finish();
}

void SensorDefineForm::Form_QueryUnload(int16_t&, int16_t UnloadMode) {
    QW_MAIN::SetWindowZOrder(this, QW_MAIN::kHwndNoTopmost);
    // The window's close box does the work of Cancel and Finish here, but without hiding or
    // unloading, as the unload is already under way.
    if (UnloadMode == vbFormControlMenu) {
        RestoreSavedSensors();
        // As Cancel does: no sensor stays chosen, so a box left as the dialog goes is not read.
        SelectedSensorIndex = -1;
        Kxi_SetSelectSensor(-1);
        Kxi_SetSensorDefineMode(0);
        QW_UICTL::SetCommandMode(CommandMode::Select);
        QW_MAIN::RefreshAllViews();
    }
}

void SensorDefineForm::Form_Unload(int16_t&) {
    SetSensorDialogOpen(false);
    if (LevelWindowShown())
        Lev_WindowForm::Instance().SetWindowPos(QW_MAIN::kHwndTopmost);
}

// --- the panes in command mode 13 ---------------------------------------------------------------

int32_t SensorDefineForm::PickSensorOrHandle(int16_t pane, float x, float y, int16_t shift,
                                             int32_t& index) {
    // Returns 1 for a handle of the chosen sensor, 0 for a sensor and -1 for neither, with the
    // sensor's number in index. Handles are tried first, so they win over any sensor the same ray
    // meets.
    QW_UTIL::Vector3D world, direction, origin;
    QW_MAIN::GetViewRay(pane, x, y, world, direction, origin);
    const KxVec3 o = K(origin), d = K(direction);
    // Kept for NextPickCandidate, which steps through the other sensors on this ray.
    lastOrigin_ = o;
    lastDirection_ = d;
    hasPickRay_ = true;
    index = -1;
    if (SelectedSensorIndex >= 0) {
        int32_t kind = -1, number = -1;
        if (Kxi_SelectHandle(&o, &d, shift, &kind, &number) == 0) {
            SetDragKind(kind);
            SetHandleNumber(number);
            index = SelectedSensorIndex;
            return 1;
        }
    }
    const int32_t r = Kxi_SelectSensor(&o, &d, &index);
    SetDragKind(0);
    return r == 0 ? 0 : -1;
}

int32_t SensorDefineForm::Sen_SelectSensor(int16_t pane, float x, float y, int16_t shift) {
    int32_t index = -1;
    const int32_t r = PickSensorOrHandle(pane, x, y, shift, index);
    if (r == 0) {
        // A press on the chosen sensor keeps it and its pending edits, so a drag can start from
        // there without a reload.
        if (index != SelectedSensorIndex) {
            WriteSelectedSensor();
            SetDragKind(0);
            Sen_SelectList(index);
            QW_MAIN::RedrawAllViews();
        }
    } else if (r == -1) {
        Sen_SelectList(-1);
        QW_MAIN::RedrawAllViews();
    }
    return r;
}

KxVec3 SensorDefineForm::LevelShift() const {
    // The engine's world box of the selected sensor against the centre it keeps for it.
    char name[512] = {};
    KxVec3 lo{}, hi{}, centre{}, extent{};
    int32_t event = 0, target = 0;
    // If the engine refuses any of the three calls the shift is zero, and the drag works as if
    // level and world coordinates were the same. Otherwise a world box from 10 to 14 with a stored
    // centre of 2 gives a shift of 10.
    if (Kxi_GetSensorBoundary(Level(), SelectedSensorIndex, 0, &lo) != 0 ||
        Kxi_GetSensorBoundary(Level(), SelectedSensorIndex, 1, &hi) != 0 ||
        Kxi_GetSensor(Level(), SelectedSensorIndex, name, &centre, &extent, &event, &target) != 0)
        return {};
    return {(lo.x + hi.x) / 2 - centre.x, (lo.y + hi.y) / 2 - centre.y,
            (lo.z + hi.z) / 2 - centre.z};
}

// Records where a drag begins. Sen_MoveSensor works from these values and not from the current
// ones, so they must be taken before the first move of each drag.
int32_t SensorDefineForm::Sen_GetSensorOffset() {
    if (SelectedSensorIndex >= 0) {
        DragBasePosition = Sensor.Position;
        DragBaseSize = Sensor.Size;
    }
    return SelectedSensorIndex;
}

// Works out the whole drag anew from the press point, the current point and the base values at
// every call, so rounding and grid snapping do not add up over many mouse moves.
void SensorDefineForm::Sen_MoveSensor(int16_t pane, float x, float y, float pressX, float pressY) {
    if (SelectedSensorIndex < 0)
        return;
    QW_UTIL::Vector3D w1, d1, o1, w2, d2, o2;
    QW_MAIN::GetViewRay(pane, pressX, pressY, w1, d1, o1);
    QW_MAIN::GetViewRay(pane, x, y, w2, d2, o2);
    const KxVec3 O1 = K(o1), D1 = K(d1), O2 = K(o2), D2 = K(d2);
    // The rays, the handle box and its axes are in world lengths, the sensor's centre in those
    // of its level part: the steps below work on the base centre in the world and take the
    // result back by the same shift.
    const KxVec3 shift = LevelShift();
    const KxVec3 B{DragBasePosition.x + shift.x, DragBasePosition.y + shift.y,
                   DragBasePosition.z + shift.z};
    KxVec3 P = B, S = DragBaseSize;
    const CurrentSelectionState& sel = CurrentSelection();
    // An odd grid mode means that positions snap to the grid.
    const bool snap = Kxi_GetGridMode() % 2 == 1;
    if (sel.DragKind == 0 || sel.DragKind == 3) {
        // The axis at right angles to the drag plane: Y for pane 0, X for pane 1, Z for pane 2. In
        // the perspective a plane number of 0 gives Z and 2 gives X.
        const int a = pane == 0 ? 1 : pane == 1 ? 0 : pane == 2 ? 2 : 2 - sel.PerspectivePlane;
        KxVec3 point = B;
        KxVec3 o1v = O1, d1v = D1, bv = B;
        // When the ray starts beyond the centre and runs away from it, a plane through the centre
        // lies behind its origin. The box corner on that side is used instead: with centre 0,
        // upper corner 5, origin 2 and an upward ray, the plane is at 5.
        if (pane == 3) {
            if (At(d1v, a) > 0 && At(o1v, a) > At(bv, a))
                Kxi_GetSensorBoundary(Level(), SelectedSensorIndex, 1, &point);
            else if (At(d1v, a) < 0 && At(o1v, a) < At(bv, a))
                Kxi_GetSensorBoundary(Level(), SelectedSensorIndex, 0, &point);
        }
        // Both rays meet the same plane, so the difference of the two points is the movement. If
        // either misses, the sensor stays where it was.
        KxVec3 h1{}, h2{};
        if (Kxi_LinePlaneIntersect(&O1, &D1, &point, a, &h1) == kNoIntersection)
            return;
        const int32_t r2 = Kxi_LinePlaneIntersect(&O2, &D2, &point, a, &h2);
        if (r2 == kNoIntersection)
            return;
        // A negative result for the current ray reverses the movement: from 1 to 3 on an axis then
        // moves the sensor by -2.
        const float sign = r2 >= 0 ? 1.f : -1.f;
        P = {B.x + sign * (h2.x - h1.x), B.y + sign * (h2.y - h1.y), B.z + sign * (h2.z - h1.z)};
        if (snap) {
            int16_t mode = 2, axis = int16_t(a);
            QW_UTIL::Vector3D p = V(P);
            QW_MAIN::SnapPointToGrid(mode, axis, p);
            P = K(p);
        }
    } else if (sel.DragKind == 1) {
        float interval = 0;
        Kxi_GetGridInterval(&interval);
        const float step = snap ? interval / 2 : 0.f;
        const int h = sel.HandleNumber;
        // The size of the number, 1 to 3, picks the axis and its sign goes on to
        // Kxi_RelocateBySize. Zero or more than 3 would index outside HandleAxes.
        if (h == 0 || std::abs(h) > 3)
            return;
        const KxVec3 axis = K(sel.HandleAxes[size_t(std::abs(h) - 1)]);
        KxVec3 hit{};
        if (Kxi_LineLineIntersect(&O2, &D2, &B, &axis, &hit) != 0)
            return;
        const KxVec3 lo = K(sel.HandleBox[0]), hi = K(sel.HandleBox[1]), baseSize = DragBaseSize;
        Kxi_RelocateBySize(&B, &baseSize, &axis, &lo, &hi, h, &hit, step, &P, &S);
    }
    // Back from world coordinates to those of the level part; the size is taken as it is.
    Sensor.Position = {P.x - shift.x, P.y - shift.y, P.z - shift.z};
    Sensor.Size = S;
    WriteSelectedSensor();
    ShowOffsetFields();
    QW_MAIN::RedrawViewsByKind(pane);
}

// Adds the first three values to the centre and multiplies the extents by the other three, so 0
// and 1 leave them as they are. The write comes before the fields are filled because it bounds
// Sensor: halving an extent of 0.00015 ends at 0.0001, and that is what is shown.
void SensorDefineForm::Sen_AdjustSensor(float dx, float dy, float dz, float sx, float sy,
                                        float sz) {
    if (SelectedSensorIndex < 0)
        return;
    Sensor.Position = {Sensor.Position.x + dx, Sensor.Position.y + dy, Sensor.Position.z + dz};
    Sensor.Size = {Sensor.Size.x * sx, Sensor.Size.y * sy, Sensor.Size.z * sz};
    WriteSelectedSensor();
    ShowOffsetFields();
    QW_MAIN::RedrawViewsByKind(5);
}

void SensorDefineForm::NextPickCandidate() {
    if (!hasPickRay_)
        return;
    // Every sensor the last pick ray passes through, nearest first.
    const float o[3] = {lastOrigin_.x, lastOrigin_.y, lastOrigin_.z};
    const float d[3] = {lastDirection_.x, lastDirection_.y, lastDirection_.z};
    std::vector<std::pair<double, int32_t>> hits;
    for (int32_t i = 0; i < SensorCount; ++i) {
        KxVec3 lo{}, hi{};
        if (Kxi_GetSensorBoundary(Level(), i, 0, &lo) != 0 ||
            Kxi_GetSensorBoundary(Level(), i, 1, &hi) != 0)
            continue;
        const float l[3] = {lo.x, lo.y, lo.z}, h[3] = {hi.x, hi.y, hi.z};
        // The ray is cut with one pair of box planes per axis, and the stretch inside all of them
        // is kept. Starting at 0 leaves out boxes behind the origin. With origin 0, direction 2
        // and planes at 4 and 10, the stretch is 2 to 5.
        double enter = 0, leave = 1e300;
        bool missed = false;
        for (int a = 0; a < 3 && !missed; ++a) {
            // Parallel to this pair of planes, the ray is either between them all along or misses
            // the box; dividing by the zero direction is avoided.
            if (d[a] == 0) {
                missed = o[a] < l[a] || o[a] > h[a];
                continue;
            }
            double t1 = (l[a] - o[a]) / d[a], t2 = (h[a] - o[a]) / d[a];
            // A ray running towards smaller values meets the upper plane first.
            if (t1 > t2)
                std::swap(t1, t2);
            enter = std::max(enter, t1);
            leave = std::min(leave, t2);
            missed = enter > leave;
        }
        if (!missed)
            hits.emplace_back(enter, i);
    }
    if (hits.empty())
        return;
    // Pairs sort by distance and then by index, so sensors entered at the same distance, such as
    // several around the eye, keep a fixed order from one key press to the next.
    std::sort(hits.begin(), hits.end());
    // Starts with the nearest when the chosen sensor is not on the ray, and otherwise takes the
    // one after it: behind the last of three comes the first again.
    size_t next = 0;
    for (size_t k = 0; k < hits.size(); ++k)
        if (hits[k].second == SelectedSensorIndex)
            next = (k + 1) % hits.size();
    if (hits[next].second == SelectedSensorIndex)
        return;
    WriteSelectedSensor();
    Sen_SelectList(hits[next].second);
    // Renews the base values, which still belong to the sensor chosen before.
    Sen_GetSensorOffset();
    QW_MAIN::RedrawAllViews();
}

// Handles space and the arrow keys for a pane; true means the key is used up. Without a loaded
// dialog in its command mode every key is passed on.
bool SensorDefineForm::PaneKey(int16_t pane, int16_t keyCode, int16_t shift) {
    SensorDefineForm* f = InstanceIfLoaded();
    if (!f || Shell().CommandMode != CommandMode::SensorDefinition)
        return false;
    if (keyCode == 32) {
        f->NextPickCandidate();
        return true;
    }
    if (keyCode < 37 || keyCode > 40)
        return false;
    // The arrows are used up even with no sensor chosen, so they do nothing else while the dialog
    // has the mode.
    if (f->SelectedSensorIndex < 0)
        return true;
    if (shift & 4) {
        // Up doubles, Down halves; Left and Right keep the size but still write the sensor and
        // show its values again.
        const float scale = keyCode == 38 ? 2.0f : keyCode == 40 ? 0.5f : 1.0f;
        f->Sen_AdjustSensor(0, 0, 0, scale, scale, scale);
        return true;
    }
    float interval = 0;
    Kxi_GetGridInterval(&interval);
    // With a grid interval of 10 an arrow moves the sensor by 5, or by 1 when bit 1 of shift is
    // set. The grid sets only the length of the step; the position is not snapped to it.
    const float step = (shift & 1) ? interval / 10 : interval / 2;
    const float across = keyCode == 37 ? -step : keyCode == 39 ? step : 0.f;
    const float upward = keyCode == 38 ? step : keyCode == 40 ? -step : 0.f;
    // The plan and the perspective move in X and Y, the front elevation in X and Z, the side
    // elevation in Y and Z.
    if (pane == 0)
        f->Sen_AdjustSensor(across, 0, upward, 1, 1, 1);
    else if (pane == 1)
        f->Sen_AdjustSensor(0, across, upward, 1, 1, 1);
    else
        f->Sen_AdjustSensor(across, upward, 0, 1, 1, 1);
    return true;
}

} // namespace tessaline
