/*
 * Offers the installed board programs in a modal dialog and later starts one by its number.
 * Selecting and running each read the program list from the registry afresh, so they share no
 * state and the program's number is the link between them. Selection hands its results back
 * through the caller's buffers, and a caller should use those only when the result is not -1.
 */
#include "boardflyer/boardflyer.h"

#include <qtforms/RunModal.h>
#include <qtforms/rt_msgbox.h>
#include <tlos/msgbox.h>
#include <tlos/paths.h>
#include <tlos/process.h>
#include <tlos/registry.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kApplications = "SOFTWARE\\Vardello\\Boardflyer\\Applications";
constexpr const char* kUserKey = "SOFTWARE\\Vardello\\Boardflyer";
constexpr int32_t kProgramCount = 3;
// The program that keeps board data under a name of its own.
constexpr int32_t kNamedDataProgram = 2;

// number is the registry subkey, not a position in the list; path is never empty in the entries
// built below.
struct Program {
    int32_t number;
    std::string name, path;
};

// Entries come in ascending number, and a number without a path is skipped, so rows and numbers
// can differ: with 0 and 2 installed, row 1 is program 2.
std::vector<Program> InstalledPrograms() {
    std::vector<Program> programs;
    for (int32_t i = 0; i < kProgramCount; ++i) {
        const std::string key = std::string(kApplications) + "\\" + std::to_string(i);
        const std::string path = platform::RegGetString(platform::HKEY_LOCAL_MACHINE, key, "Path");
        if (path.empty())
            continue;
        std::string name = platform::RegGetString(platform::HKEY_LOCAL_MACHINE, key, "Name");
        // A program without a display name is still offered, under the file name of its path.
        programs.push_back({i, name.empty() ? platform::FileNamePart(path) : name, path});
    }
    return programs;
}

std::string DataFolder() {
    std::string folder =
        platform::RegGetString(platform::HKEY_CURRENT_USER, kUserKey, "DataFolder");
    // A configured folder is used as it stands; the default applies only when the value reads as
    // empty.
    if (folder.empty())
        folder = platform::JoinPath(platform::GetSpecialFolderPath(platform::CSIDL_APPDATA),
                                    "Boardflyer/Data");
    return folder;
}

// NUL-terminated within the capacity, or false with the buffer left empty.
bool CopyOut(const std::string& text, char* buffer, int32_t capacity) {
    // With no room even for the NUL, nothing is written at all.
    if (!buffer || capacity <= 0)
        return false;
    buffer[0] = '\0';
    // The NUL counts: capacity 5 takes four bytes of UTF-8 text and refuses five.
    if (text.size() + 1 > size_t(capacity))
        return false;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

} // namespace

extern "C" int32_t RPC_SelectApplication(char* folder, int32_t folderCapacity, char* name,
                                         int32_t nameCapacity, int32_t flags) {
    (void)flags;
    const std::vector<Program> programs = InstalledPrograms();
    if (programs.empty()) {
        rt::MsgBox(QStringLiteral("プレゼンボードのプログラムがインストールされていません。"),
                   platform::MB_OK | platform::MB_ICONEXCLAMATION,
                   QStringLiteral("プレゼンボード"));
        return -1;
    }
    QDialog d;
    d.setObjectName(QStringLiteral("BoardflyerSelectDialog"));
    d.setWindowTitle(QStringLiteral("プレゼンボード"));
    auto* layout = new QVBoxLayout(&d);
    layout->addWidget(new QLabel(QStringLiteral("起動するプログラムを選んでください。"), &d));
    auto* list = new QListWidget(&d);
    list->setObjectName(QStringLiteral("ApplicationList"));
    for (const Program& p : programs)
        list->addItem(QString::fromStdString(p.name));
    layout->addWidget(list);
    auto* dataName = new QLineEdit(&d);
    dataName->setObjectName(QStringLiteral("DataNameText"));
    dataName->setEnabled(false);
    layout->addWidget(new QLabel(QStringLiteral("データ名"), &d));
    layout->addWidget(dataName);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setText(QStringLiteral("OK"));
    ok->setEnabled(false);
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    cancel->setText(QStringLiteral("キャンセル"));
    layout->addWidget(buttons);
    // Row is -1 while nothing is selected, so it is tested before it indexes programs. The list is
    // filled in the order of programs, which lets a row serve as the index.
    QObject::connect(list, &QListWidget::currentRowChanged, &d, [&](int row) {
        ok->setEnabled(row >= 0);
        dataName->setEnabled(row >= 0 && programs[size_t(row)].number == kNamedDataProgram);
    });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    // The row is checked again because -1 cast to size_t would index far outside programs.
    if (ui::RunModal(d) != QDialog::Accepted || list->currentRow() < 0)
        return -1;
    const Program& chosen = programs[size_t(list->currentRow())];
    const std::string data = DataFolder();
    if (!platform::MakeDirs(data) || !CopyOut(data, folder, folderCapacity))
        return -1;
    // Text typed for program 2 stays in the field after another row is selected, so it is dropped
    // here unless program 2 is the final choice.
    const std::string typed =
        chosen.number == kNamedDataProgram ? dataName->text().toStdString() : std::string();
    // Programs 0 and 1 also need a name buffer of at least one byte, for the empty text. The
    // folder has already been copied when this fails.
    if (!CopyOut(typed, name, nameCapacity))
        return -1;
    return chosen.number;
}

extern "C" int32_t RPC_RunApplication(int32_t number, const char* arguments) {
    for (const Program& p : InstalledPrograms()) {
        if (p.number != number)
            continue;
        std::vector<std::string> argv{p.path};
        if (arguments && *arguments) {
            // The rules read the first word as the program: a stand-in takes its place.
            const auto words = platform::SplitCommandLine(std::string("x ") + arguments);
            argv.insert(argv.end(), words.begin() + 1, words.end());
        }
        return platform::StartDetached(p.path, argv) ? 0 : -1;
    }
    return -1;
}
