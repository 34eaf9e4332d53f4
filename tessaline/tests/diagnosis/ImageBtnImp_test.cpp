// The picture-button group: click rules of push, check and radio groups, the check limit,
// disabled buttons, the pictures shown and the neutral answers out of range.
#include "ui/ImageBtnImp.h"

#include <QLabel>
#include <QPixmap>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <tuple>
#include <vector>

namespace tessaline {
namespace {

QPixmap Solid(Qt::GlobalColor c) {
    QPixmap p(4, 4);
    p.fill(c);
    return p;
}

// One pixel is enough to tell which picture a label shows, since each picture has a single colour.
QRgb Shown(const QLabel& l) { return l.pixmap().toImage().pixel(0, 0); }

// Nine buttons with the ids 1 to 9 at the indexes 0 to 8. State 0 gets a white picture and state 1
// a red one; state 2 gets none unless a test adds it. The labels are owned here and declared
// before g, so they outlive the group that was given their addresses.
struct Group {
    std::array<std::unique_ptr<QLabel>, 9> labels;
    ImageBtnImp g;
    std::vector<std::tuple<int32_t, int32_t, int32_t>> changes;
    // type, limit and cancel rule set in the order the result window sets them.
    Group(int32_t type, int32_t limit, std::optional<bool> cancel = std::nullopt) {
        g.Clear();
        g.SetButtonType(type);
        g.SetSelectLimit(limit);
        // Must follow SetButtonType, because choosing the radio type switches the cancel rule off
        // again.
        if (cancel)
            g.SetCancelabled(*cancel);
        for (int k = 1; k <= 9; ++k) {
            labels[k - 1] = std::make_unique<QLabel>();
            EXPECT_EQ(g.Add(labels[k - 1].get(), k), k - 1);
            g.SetImage(k - 1, 0, Solid(Qt::white));
            g.SetImage(k - 1, 1, Solid(Qt::red));
        }
        g.Refresh();
        // Attached last, so changes holds nothing from the set-up.
        g.OnStateChanged([this](int32_t i, int32_t id, int32_t s) { changes.emplace_back(i, id, s); });
    }
    void Click(int i) { g.OnClick(labels[i].get()); }
    std::vector<int32_t> States() const {
        std::vector<int32_t> s;
        for (int i = 0; i < g.Count(); ++i)
            s.push_back(g.State(i));
        return s;
    }
};

TEST(ImageBtnImp, RadioGroupWithCancelTurnsTheChosenButtonOffAgain) {
    Group r(ImageBtnImp::kRadio, 1, true);
    r.Click(3);
    EXPECT_EQ(r.States(), (std::vector<int32_t>{0, 0, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Shown(*r.labels[3]), QColor(Qt::red).rgb());
    r.Click(5);
    EXPECT_EQ(r.g.Checked(0), 5);
    EXPECT_EQ(r.g.CmdID(r.g.Checked(0)), 6);
    EXPECT_EQ(Shown(*r.labels[3]), QColor(Qt::white).rgb());
    r.Click(5);
    EXPECT_EQ(r.g.Checked(0), -1);
    // The three changes are 3 on, 5 on and 5 off. Button 3 going off when 5 is chosen isn't
    // reported by itself.
    ASSERT_EQ(r.changes.size(), 3u);
    EXPECT_EQ(r.changes.back(), std::make_tuple(5, 6, 0));
}

TEST(ImageBtnImp, RadioGroupWithoutCancelIgnoresASecondClick) {
    Group r(ImageBtnImp::kRadio, 0); // type 2 switches the cancel rule off
    EXPECT_FALSE(r.g.Cancelabled());
    r.Click(4);
    r.Click(4);
    EXPECT_EQ(r.g.Checked(0), 4);
    EXPECT_EQ(r.g.Checked(5), -1);
    EXPECT_EQ(r.changes.size(), 1u);
}

TEST(ImageBtnImp, CheckLimitDisablesTheRestAndReleasingOneOpensThemAgain) {
    Group c(ImageBtnImp::kCheck, 2);
    c.g.SetImage(0, 2, Solid(Qt::gray));
    c.Click(1);
    c.Click(2);
    // With two on, the limit of 2 is reached and the other seven go to state 2.
    EXPECT_EQ(c.States(), (std::vector<int32_t>{2, 1, 1, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(Shown(*c.labels[0]), QColor(Qt::gray).rgb());
    // A button without a disabled picture shows its normal one.
    EXPECT_EQ(Shown(*c.labels[4]), QColor(Qt::white).rgb());
    c.Click(5);
    EXPECT_EQ(c.g.State(5), 2);
    c.g.OnMouseDown(c.labels[5].get());
    EXPECT_EQ(Shown(*c.labels[5]), QColor(Qt::white).rgb());
    c.Click(1);
    EXPECT_EQ(c.States(), (std::vector<int32_t>{0, 0, 1, 0, 0, 0, 0, 0, 0}));
    // Only the clicks on 1, 2 and 1 again are reported: neither the refused click on 5 nor the
    // disabling and enabling of the others is.
    EXPECT_EQ(c.changes.size(), 3u);
}

TEST(ImageBtnImp, PushButtonsShowThePressedLookOnlyWhileHeld) {
    Group p(ImageBtnImp::kPush, 0);
    p.Click(0);
    EXPECT_TRUE(p.changes.empty());
    // The held button borrows the picture of state 1, though push buttons refuse that state.
    p.g.OnMouseDown(p.labels[0].get());
    EXPECT_EQ(Shown(*p.labels[0]), QColor(Qt::red).rgb());
    p.g.OnMouseUp(p.labels[0].get());
    EXPECT_EQ(Shown(*p.labels[0]), QColor(Qt::white).rgb());
    EXPECT_EQ(p.g.Checked(0), -1);
    p.g.SetState(2, 1); // push buttons are never on
    EXPECT_EQ(p.g.State(2), 0);
    p.g.SetState(2, 2);
    EXPECT_EQ(p.g.State(2), 2);
    p.g.OnMouseDown(p.labels[2].get());
    EXPECT_NE(Shown(*p.labels[2]), QColor(Qt::red).rgb());
}

TEST(ImageBtnImp, RefusedIndexesAndStatesChangeNothing) {
    Group r(ImageBtnImp::kRadio, 0);
    // Indexes run from 0 to 8 and picture states from 0 to 3, so the first four rows are refused
    // with 0.
    const struct {
        int32_t index, state, expected;
    } images[] = {{0, 4, 0}, {0, -1, 0}, {9, 0, 0}, {-1, 0, 0}, {0, 3, 1}};
    for (const auto& c : images)
        EXPECT_EQ(r.g.SetImage(c.index, c.state, Solid(Qt::blue)), c.expected) << c.index << c.state;
    // A picture may be given for state 3, but a button can't be put into it: the state stays 0.
    r.g.SetState(1, 3);
    EXPECT_EQ(r.g.State(1), 0);
    EXPECT_EQ(r.g.State(42), 0);
    EXPECT_EQ(r.g.CmdID(42), 0);
    EXPECT_EQ(r.g.Tag(-1), QVariant(0));
    EXPECT_EQ(r.g.Caption(42), QString());
    EXPECT_EQ(r.g.Control(9), nullptr);
    EXPECT_EQ(r.g.Checked(9), -1);
    EXPECT_EQ(r.g.FindByID(7), 6);
    EXPECT_EQ(r.g.FindByID(70), -1);
    QLabel stranger;
    r.g.OnClick(&stranger);
    EXPECT_TRUE(r.changes.empty());
    r.g.SetButtonType(5);
    EXPECT_EQ(r.g.ButtonType(), ImageBtnImp::kRadio);
    r.g.SetSelectLimit(-1);
    EXPECT_EQ(r.g.SelectLimit(), 0);
}

TEST(ImageBtnImp, TypeAndTighterLimitResetEveryStateAndClearAllStatesRedraws) {
    Group c(ImageBtnImp::kCheck, 3);
    c.Click(0);
    c.Click(1);
    // Lowering the limit from 3 to 2 switches everything off, even though the two buttons that are
    // on would still fit.
    c.g.SetSelectLimit(2); // tighter: all off
    EXPECT_EQ(c.g.Checked(0), -1);
    c.Click(0);
    c.g.SetSelectLimit(5); // looser: kept
    EXPECT_EQ(c.g.Checked(0), 0);
    c.g.SetState(4, 2);
    // Button 4 was disabled by hand, so this also shows that clearing enables buttons again.
    c.g.ClearAllStates();
    EXPECT_EQ(c.States(), std::vector<int32_t>(9, 0));
    EXPECT_EQ(Shown(*c.labels[0]), QColor(Qt::white).rgb());
    c.Click(0);
    c.g.SetButtonType(ImageBtnImp::kRadio);
    EXPECT_EQ(c.g.Checked(0), -1);
    EXPECT_FALSE(c.g.Cancelabled());
}

} // namespace
} // namespace tessaline
