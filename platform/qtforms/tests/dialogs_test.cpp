#include "qtforms/CommonDialogs.h"
#include "qtforms/MessageBoxPresenter.h"
#include "qtforms/RunModal.h"
#include "qtforms/rt_msgbox.h"

#include "tltest/qt_print.h"
#include "tltest/responders.h"

#include <msglayer/window_ref.h>

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

using namespace platform;

TEST(MessageBoxPresenter, ButtonsIconAndDefaultFollowTheStyle) {
    struct Case {
        int32_t style;
        // Compared as one comma-joined string, so the order of the buttons counts as well as their
        // texts.
        const char* texts; // button texts, left to right
        // An escapeResult of 0 says that no button answers Esc, as for Yes/No and
        // Abort/Retry/Ignore, which have no cancel button.
        int defaultResult, escapeResult;
        QMessageBox::Icon icon;
    } cases[] = {
        {MB_OK, "OK", IDOK, IDOK, QMessageBox::NoIcon},
        {MB_OKCANCEL | MB_ICONINFORMATION, "OK,キャンセル", IDOK, IDCANCEL,
         QMessageBox::Information},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, "中止,再試行,無視", IDIGNORE, 0, QMessageBox::NoIcon},
        {MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, "はい,いいえ,キャンセル", IDNO, IDCANCEL,
         QMessageBox::Question},
        {MB_YESNO | MB_ICONEXCLAMATION, "はい,いいえ", IDYES, 0, QMessageBox::Warning},
        {MB_RETRYCANCEL | MB_ICONSTOP, "再試行,キャンセル", IDRETRY, IDCANCEL,
         QMessageBox::Critical},
        {22, "キャンセル,再実行,続行", IDCANCEL, IDCANCEL, QMessageBox::Critical},
        {54 | MB_DEFBUTTON2, "キャンセル,再実行,続行", IDTRYAGAIN, IDCANCEL, QMessageBox::Warning},
    };
    for (const Case& c : cases) {
        rt::MessageBoxLayout l = rt::LayoutForStyle(c.style);
        QStringList texts;
        for (const auto& b : l.buttons)
            texts << b.text;
        EXPECT_EQ(texts.join(u','), QString::fromUtf8(c.texts)) << c.style;
        EXPECT_EQ(l.buttons[l.defaultIndex].result, c.defaultResult) << c.style;
        // A negative escapeIndex must not be used as a subscript. It is turned into 0, which no
        // expected button result in the table uses, so "no escape button" can't be mistaken for
        // one.
        EXPECT_EQ(l.escapeIndex < 0 ? 0 : l.buttons[l.escapeIndex].result, c.escapeResult)
            << c.style;
        EXPECT_EQ(l.icon, c.icon) << c.style;
    }
}

TEST(MessageBoxPresenter, LineBreaksAreNormalisedForDisplayOnly) {
    // CR LF has to count as one break: "b\r\nc" gives "b\nc". Replacing CR and LF each on its own
    // would leave an empty line between them.
    EXPECT_EQ(rt::DisplayText("a\rb\r\nc\nd"), "a\nb\nc\nd");
    tltest::MessageBoxScript script({IDYES});
    EXPECT_EQ(rt::MsgBox("保存しますか?\r\n変更", MB_YESNO, "確認", 7), IDYES);
    // The request still has its CR LF here, so the conversion belongs to the display and a script
    // sees the caller's text as it was passed.
    EXPECT_EQ(script.requests()[0].text, "保存しますか?\r\n変更");
    EXPECT_EQ(script.requests()[0].owner, 7u);
}

TEST(MessageBoxPresenter, ATokenOfThisProcessOwnsTheBoxAsItsWindow) {
    QWidget owner;
    MessageWindow window(&owner, "CProgress", "progress");
    ASSERT_TRUE(window.IsValid());
    QWidget* parent = &owner;
    ui::ScopedModalRunner runner([&](QDialog& box) {
        parent = box.parentWidget();
        return 0;
    });
    rt::PresentMessageBox({"text", "title", MB_OK, window.Ref().Token()});
    // parent was set by the lambda while the box existed; the pointer to the box itself is not
    // kept past the run.
    EXPECT_EQ(parent, &owner);
    // A token no window of this process has: no owner of its own.
    rt::PresentMessageBox({"text", "title", MB_OK, window.Ref().Token() + 1000});
    EXPECT_EQ(parent, nullptr);
}

// A window without a message window of its own is given a token that owns the box as it, while
// the window lives; a token of a window gone owns nothing.
TEST(MessageBoxPresenter, AWindowGivenATokenOwnsTheBox) {
    QWidget* parent = nullptr;
    ui::ScopedModalRunner runner([&](QDialog& box) {
        parent = box.parentWidget();
        return 0;
    });
    QWidget first, second;
    // Asking again for the same widget must give the same token, and two living widgets must get
    // different ones; no widget gives 0, the token of no owner.
    const uint32_t a = rt::OwnerToken(&first), b = rt::OwnerToken(&second);
    EXPECT_NE(a, b);
    EXPECT_EQ(rt::OwnerToken(&first), a);
    EXPECT_EQ(rt::OwnerToken(nullptr), 0u);
    struct Case {
        uint32_t token;
        QWidget* owner;
    };
    for (const Case& c : {Case{a, &first}, Case{b, &second}}) {
        rt::PresentMessageBox({"text", "title", MB_OK, c.token});
        EXPECT_EQ(parent, c.owner);
    }
    uint32_t gone = 0;
    {
        QWidget passing;
        // The token outlives its widget: passing is destroyed at the closing brace, before the box
        // is presented.
        gone = rt::OwnerToken(&passing);
    }
    rt::PresentMessageBox({"text", "title", MB_OK, gone});
    // parent still held &second from the last turn of the loop, so a null here can only come from
    // this run.
    EXPECT_EQ(parent, nullptr);
}

TEST(RunModal, TheRunnerEndsTheDialogWithItsCode) {
    QDialog d;
    d.setObjectName("CSettingDialog");
    {
        // The runner lives only inside these braces. It has to be gone before the last check,
        // which wants RunModal called with no runner in place.
        ui::ScopedModalRunner runner([](QDialog& dlg) {
            EXPECT_TRUE(dlg.isVisible());
            return 1025;
        });
        // The lambda's 1025 comes back unchanged, so codes other than accepted and rejected get
        // through, and the dialog is hidden again by the time RunModal returns.
        EXPECT_EQ(ui::RunModal(d), 1025);
        EXPECT_FALSE(d.isVisible());
    }
    // With no runner of its own, a test fails on any dialog instead of waiting.
    EXPECT_NONFATAL_FAILURE(
        {
            QDialog unexpected;
            unexpected.setObjectName("Surprise");
            ui::RunModal(unexpected);
        },
        "unexpected modal dialog: Surprise");
}

TEST(CommonDialogs, FiltersMatchAnyCaseAndReachTheResponder) {
    // The filter is a list of description and pattern pairs parted by bars. Three pairs give three
    // Qt filters, each the description followed by its converted pattern in brackets; the closing
    // bars add no empty entry.
    QStringList f = ui::QtNameFilters(
        "ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ (*.bmp)|*.bmp|K3Dﾌｧｲﾙ(*.K3D)|*.k3d;*.k3b|すべてのﾌｧｲﾙ (*.*)|*.*||");
    ASSERT_EQ(f.size(), 3);
    EXPECT_EQ(f[0], "ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ (*.bmp) (*.[bB][mM][pP])");
    // "*.*" becomes "*", because to Qt the dot would be a real one and files without an extension
    // would be left out.
    EXPECT_EQ(f[2], "すべてのﾌｧｲﾙ (*.*) (*)");
    // The file dialogs' own form, NULs for the bars, gives the same list.
    QString nuls = QString::fromUtf8(
        "ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ (*.bmp)|*.bmp|K3Dﾌｧｲﾙ(*.K3D)|*.k3d;*.k3b|すべてのﾌｧｲﾙ (*.*)|*.*|");
    // The bars are replaced after the QString is built, since fromUtf8 would stop at the first NUL
    // of a C string.
    nuls.replace(u'|', QChar(0));
    EXPECT_EQ(ui::QtNameFilters(nuls), f);
    // wildcardToRegularExpression gives an anchored expression, so the whole name has to match and
    // not just a part of it.
    auto matches = [](const QString& pattern, const QString& name) {
        return QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern))
            .match(name)
            .hasMatch();
    };
    // A letter becomes a set of both its cases, as "bmp" became "[bB][mM][pP]" above. That is why
    // the mixed "K3d" matches too, where a list of "*.k3d" and "*.K3D" would miss it.
    QString k3d = ui::AnyCasePattern("*.k3d");
    for (const char* name : {"room.k3d", "ROOM.K3D", "Room.K3d"})
        EXPECT_TRUE(matches(k3d, name));
    EXPECT_FALSE(matches(k3d, "room.k3b"));

    ui::CommonDialogRequest seen;
    ui::ScopedCommonDialogResponder responder([&](const ui::CommonDialogRequest& r) {
        // The request is copied out so that it can be checked after the call.
        seen = r;
        ui::CommonDialogReply reply;
        reply.accepted = true;
        reply.paths = {"/tmp/a.k3d"};
        reply.filterIndex = 2;
        return reply;
    });
    ui::CommonDialogRequest req;
    req.kind = ui::CommonDialogKind::Save;
    req.title = "名前を付けて保存";
    req.filter = "データファイル (*.k3d)|*.k3d||";
    ui::CommonDialogReply reply = ui::ShowCommonDialog(req);
    EXPECT_TRUE(reply.accepted);
    EXPECT_EQ(reply.paths, QStringList({"/tmp/a.k3d"}));
    EXPECT_EQ(seen.title, "名前を付けて保存");
    // The responder gets the filter in the caller's bar form; it is not converted to Qt's form on
    // this path.
    EXPECT_EQ(seen.filter, "データファイル (*.k3d)|*.k3d||");
}

TEST(CommonDialogs, QtFileDialogGetsTheConvertedFilterAndGivesThePath) {
    QString dir = QDir::currentPath();
    ui::ScopedModalRunner runner([&](QDialog& d) {
        auto* fd = qobject_cast<QFileDialog*>(&d);
        // EXPECT with a return of its own, not ASSERT: ASSERT returns nothing and won't compile in
        // a lambda that has to return an int.
        EXPECT_NE(fd, nullptr);
        if (!fd)
            return 0;
        EXPECT_EQ(fd->nameFilters(), ui::QtNameFilters("BMP|*.bmp|K3D|*.k3d||"));
        // filterIndex counts from 1, so the request's 1 selects the first filter. The selected
        // name is the description alone, while nameFilters() carries the patterns as well.
        EXPECT_EQ(fd->selectedNameFilter(), "BMP");
        // Entry 1 of Qt's list, which counts from 0, must come back as filterIndex 2 in the reply.
        fd->selectNameFilter(fd->nameFilters()[1]);
        EXPECT_EQ(fd->acceptMode(), QFileDialog::AcceptSave);
        fd->selectFile(dir + "/ROOM.K3D");
        d.accept(); // QFileDialog::accept checks the name and keeps it
        // accept() may refuse a name and leave the dialog open, so the result is read from the
        // dialog instead of being taken as accepted.
        return fd->result();
    });
    ui::CommonDialogRequest r;
    r.kind = ui::CommonDialogKind::Save;
    r.filter = "BMP|*.bmp|K3D|*.k3d||";
    r.filterIndex = 1;
    r.initialDir = dir;
    ui::CommonDialogReply reply = ui::ShowQtCommonDialog(r);
    EXPECT_TRUE(reply.accepted);
    // The path comes back in the case it was given, with no second extension added to "ROOM.K3D".
    EXPECT_EQ(reply.paths, QStringList({dir + "/ROOM.K3D"}));
    EXPECT_EQ(reply.filterIndex, 2);
}

// The print flags choose the range the dialog opens on and the parts it offers; copies and
// pages reach it as given. Callers that give no flags get Qt's own dialog.
TEST(CommonDialogs, QtPrintDialogFollowsThePrintFlags) {
    using P = QAbstractPrintDialog;
    // Each row holds a flag word and what the dialog should then offer. -1 and 0 differ: with -1
    // the selection choice is off, while 0 is a real set of flags that forbids nothing, so it is
    // on. 0xA is 0x2 + 0x8, asking for a page range and forbidding it at once; the range falls
    // back to all pages.
    const struct {
        int32_t flags;
        P::PrintRange range;
        bool pages, selection, toFile, collate;
    } cases[] = {
        {-1, P::AllPages, true, false, true, false}, // no flags: the dialog's own defaults
        {0x0, P::AllPages, true, true, true, false},
        {0x2, P::PageRange, true, true, true, false},      // PD_PAGENUMS
        {0x1, P::Selection, true, true, true, false},      // PD_SELECTION
        {0x4, P::AllPages, true, false, true, false},      // PD_NOSELECTION
        {0xA, P::AllPages, false, true, true, false},      // PD_NOPAGENUMS wins over PD_PAGENUMS
        {0x10, P::AllPages, true, true, true, true},       // PD_COLLATE
        {0x80000, P::AllPages, true, true, false, false},  // PD_DISABLEPRINTTOFILE
        {0x100000, P::AllPages, true, true, false, false}, // PD_HIDEPRINTTOFILE
    };
    for (const auto& c : cases) {
        // Set by the lambda. Without it a dialog that was never run would skip the checks inside
        // and the row would pass.
        bool seen = false;
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto* pd = qobject_cast<QPrintDialog*>(&d);
            EXPECT_NE(pd, nullptr);
            if (!pd)
                return 0;
            seen = true;
            EXPECT_EQ(pd->printRange(), c.range) << c.flags;
            EXPECT_EQ(pd->testOption(P::PrintPageRange), c.pages) << c.flags;
            EXPECT_EQ(pd->testOption(P::PrintSelection), c.selection) << c.flags;
            EXPECT_EQ(pd->testOption(P::PrintToFile), c.toFile) << c.flags;
            EXPECT_EQ(pd->printer()->collateCopies(), c.collate) << c.flags;
            // The first page is handed over in every row, even where the dialog opens on all pages
            // or offers no page range.
            EXPECT_EQ(pd->fromPage(), 2) << c.flags;
            EXPECT_EQ(pd->printer()->copyCount(), 3) << c.flags;
            return 0;
        });
        QPrinter printer;
        // Collation starts switched off, so the true expected in the PD_COLLATE row has to come
        // from the flag.
        printer.setCollateCopies(false);
        ui::CommonDialogRequest r;
        r.kind = ui::CommonDialogKind::Print;
        r.printer = &printer;
        r.printFlags = c.flags;
        r.minPage = 1;
        r.maxPage = 9;
        r.fromPage = 2;
        r.toPage = 4;
        r.copies = 3;
        // The lambda returns 0, the code of a rejected dialog, so the reply is not accepted
        // although the dialog was filled in.
        EXPECT_FALSE(ui::ShowQtCommonDialog(r).accepted);
        EXPECT_TRUE(seen) << c.flags;
    }
}

TEST(CommonDialogs, TheFileDialogIsHandedToTheHookEachTimeItIsShown) {
    std::vector<QWidget*> hooked;
    bool ran = false;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        ran = true;
        // The run has shown the dialog once already; it comes to the hook again when shown anew.
        EXPECT_EQ(hooked, std::vector<QWidget*>({&d}));
        // Hiding and showing makes a second show within the same run; the hook must get the same
        // dialog again, not just on the first show.
        d.hide();
        d.show();
        EXPECT_EQ(hooked, std::vector<QWidget*>({&d, &d}));
        d.hide();
        return 0;
    });
    ui::CommonDialogRequest r;
    r.kind = ui::CommonDialogKind::Open;
    r.shownHook = [&](QWidget& w) { hooked.push_back(&w); };
    EXPECT_FALSE(ui::ShowQtCommonDialog(r).accepted);
    EXPECT_TRUE(ran);
    // Still two after the last hide and the end of the run: hiding does not call the hook.
    EXPECT_EQ(hooked.size(), 2u);
}

TEST(CommonDialogs, TheFolderBrowserShowsItsPromptAboveTheFolders) {
    const QString dir = QDir::currentPath();
    QString shown;
    // promptRow starts at -1 so that a label missing from the grid can't pass as row 0.
    // lowestOtherRow collects the smallest row number of the rest, that is the topmost one, and so
    // starts high.
    int promptRow = -1, lowestOtherRow = 1000;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        auto* fd = qobject_cast<QFileDialog*>(&d);
        // The prompt is placed in the grid layout of Qt's own file dialog, so the test depends on
        // the dialog having one.
        auto* grid = fd ? qobject_cast<QGridLayout*>(fd->layout()) : nullptr;
        auto* label = d.findChild<QLabel*>("prompt");
        EXPECT_TRUE(grid && label);
        if (!grid || !label)
            return 0;
        shown = label->text();
        for (int i = 0; i < grid->count(); ++i) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(i, &row, &column, &rows, &columns);
            // widget() is null for a nested layout or a spacer; such items count among the others,
            // so they too must lie below the prompt.
            if (grid->itemAt(i)->widget() == label)
                promptRow = row;
            else
                lowestOtherRow = std::min(lowestOtherRow, row);
        }
        // The folders are still there and still answer.
        EXPECT_EQ(fd->fileMode(), QFileDialog::Directory);
        // In directory mode accept() takes a folder that exists, which the current directory does.
        fd->setDirectory(dir);
        d.accept();
        return fd->result();
    });
    ui::CommonDialogRequest r;
    r.kind = ui::CommonDialogKind::Folder;
    r.title = "出力先";
    r.fileName = dir;
    r.prompt = "出力先フォルダを選択してください。\r\n naisou.csv";
    const ui::CommonDialogReply reply = ui::ShowQtCommonDialog(r);
    EXPECT_TRUE(reply.accepted);
    // The prompt gets the same line break treatment as message box texts: CR LF is shown as one
    // break.
    EXPECT_EQ(shown, "出力先フォルダを選択してください。\n naisou.csv");
    EXPECT_EQ(promptRow, 0);
    EXPECT_GT(lowestOtherRow, 0);
}

TEST(CommonDialogs, AnUnexpectedDialogFailsTheTest) {
    // The macro wants exactly one failure with this text. The inner EXPECT_FALSE therefore has to
    // hold, which shows that the call also returns an unaccepted reply instead of waiting.
    EXPECT_NONFATAL_FAILURE(
        {
            ui::CommonDialogRequest r;
            r.title = "開く";
            EXPECT_FALSE(ui::ShowCommonDialog(r).accepted);
        },
        "unexpected file, folder, colour or print dialog");
}

} // namespace
