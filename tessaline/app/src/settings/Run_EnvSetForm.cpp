#include "app/Run_EnvSetForm.h"

#include "parts/Lev_WindowForm.h"
#include "shell/Etc_File.h"

#include <kx3d/kx3d.h>
#include <qtforms/ListIndex.h>
#include <qtforms/rt_trap.h>
#include <tlos/registry.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace tessaline {

namespace {

constexpr const char* kTable = "RunObject";
constexpr QLatin1String kLoaded("1"), kChanged("2");
const QString kNone = QStringLiteral("(なし)");
constexpr int kBufferChars = 500;

QString Clean(QString s) {
    const qsizetype nul = s.indexOf(QChar(0));
    if (nul >= 0)
        s.truncate(nul);
    return s.trimmed();
}

// A class-root text as the list reads it: at most 500 characters, blanks and NUL gone.
QString ClassText(const std::string& path, const char* name = "") {
    return Clean(QString::fromStdString(platform::RegGetString(platform::HKEY_CLASSES_ROOT, path, name))
                     .left(kBufferChars));
}

QString OpenCommand(const QString& fileType) {
    if (fileType.isEmpty())
        return QString();
    const std::string key = fileType.toStdString() + "\\shell\\open\\command";
    return platform::RegKeyExists(platform::HKEY_CLASSES_ROOT, key) ? ClassText(key) : QString();
}

void OpenTable(int32_t& key) {
    Kxi_RegSetDefaultRoot(1);
    key = Kxi_RegOpenKey(kTable);
}

void HideLevelWindowBand(bool topmost) {
    if (Lev_WindowForm* lev = Lev_WindowForm::InstanceIfLoaded())
        if (lev->isVisible())
            lev->SetWindowPos(topmost ? -1 : -2);
}

template <class F> auto Handler(const char* place, F f) {
    return rt::Dispatch(QString::fromLatin1(place), std::move(f));
}

} // namespace

namespace RunAssociations {

QString ProgramPath(const QString& commandLine, bool forAssociationList) {
    const QString line = Clean(commandLine);
    const qsizetype exe = line.indexOf(QLatin1String(".EXE"), 0, Qt::CaseInsensitive);
    if (line.isEmpty() || exe < 0)
        return QString();
    if (line.startsWith(QLatin1Char('"'))) {
        // The program is what the quotes hold, whatever follows them ("%1" quoted or not).
        const qsizetype close = line.indexOf(QLatin1Char('"'), 1);
        const QString inside = close < 0 ? line.mid(1) : line.mid(1, close - 1);
        const qsizetype e = inside.indexOf(QLatin1String(".EXE"), 0, Qt::CaseInsensitive);
        return e < 0 ? QString() : inside.left(e + 4);
    }
    if (forAssociationList) {
        const qsizetype percent = line.indexOf(QLatin1String("%1"));
        if (percent >= 0)
            return line.left(line.indexOf(QLatin1Char('%')) - 1).trimmed();
    }
    return line.left(exe + 4);
}

QString EntryText(const QString& extension, const QString& path) {
    return extension.leftJustified(4, QLatin1Char(' '), true) + QString(10, QLatin1Char(' ')) + path;
}

QString EntryExtension(const QString& entry) { return entry.left(4).trimmed(); }

QString EntryPath(const QString& entry) { return entry.mid(4).trimmed(); }

} // namespace RunAssociations

using namespace RunAssociations;

// ---- the association list --------------------------------------------------------------------

Run_EnvSetForm::Run_EnvSetForm() : FormT<QDialog>(QStringLiteral("Run_EnvSetForm")) {}

void Run_EnvSetForm::CreateControls() {
    setWindowTitle(QStringLiteral("ファイルの関連付け"));
    auto* layout = new QHBoxLayout(this);
    EnvList = new QListWidget(this);
    EnvList->setObjectName(QStringLiteral("EnvList"));
    EnvList->setMinimumWidth(420);
    TmpList = new QListWidget(this);
    TmpList->setObjectName(QStringLiteral("TmpList"));
    TmpList->hide();
    layout->addWidget(EnvList);
    auto* buttons = new QVBoxLayout;
    auto make = [&](QPushButton*& b, const char* name, const QString& caption) {
        b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
    };
    make(ADDCmd, "ADDCmd", QStringLiteral("追加(&A)"));
    make(REPCmd, "REPCmd", QStringLiteral("変更(&M)"));
    make(DELCmd, "DELCmd", QStringLiteral("削除(&D)"));
    buttons->addStretch();
    make(OKCmd, "OKCmd", QStringLiteral("終了"));
    layout->addLayout(buttons);
    SetDefaultButton(OKCmd);
    QObject::connect(ADDCmd, &QPushButton::clicked, this, Handler("Run_EnvSetForm.ADDCmd_Click", [this] { ADDCmd_Click(); }));
    QObject::connect(REPCmd, &QPushButton::clicked, this, Handler("Run_EnvSetForm.REPCmd_Click", [this] { REPCmd_Click(); }));
    QObject::connect(DELCmd, &QPushButton::clicked, this, Handler("Run_EnvSetForm.DELCmd_Click", [this] { DELCmd_Click(); }));
    QObject::connect(OKCmd, &QPushButton::clicked, this, Handler("Run_EnvSetForm.OKCmd_Click", [this] { OKCmd_Click(); }));
}

void Run_EnvSetForm::AddEntry(const QString& text, const QString& flag) {
    EnvList->addItem(text);
    TmpList->addItem(flag);
}

void Run_EnvSetForm::Form_Load() {
    HideLevelWindowBand(false);
    // The program's own table; a step that fails is skipped.
    QList<QPair<QString, QString>> stored;
    int32_t key = 0;
    OpenTable(key);
    if (key) {
        std::array<char, 1024> name{}, data{};
        for (int32_t i = 0; Kxi_RegEnumValueString(key, i, name.data(), data.data()) != 1; ++i) {
            name.back() = data.back() = '\0';
            stored.append({QString::fromUtf8(name.data()).trimmed(), QString::fromUtf8(data.data()).trimmed()});
        }
        Kxi_RegCloseKey(key);
    }
    // The system's extensions and their programs, in enumeration order.
    for (const std::string& sub : platform::RegSubKeyNames(platform::HKEY_CLASSES_ROOT, "")) {
        if (sub.empty() || sub[0] != '.')
            continue;
        const QString ext = Clean(QString::fromStdString(sub).left(kBufferChars));
        const QString program = ProgramPath(OpenCommand(ClassText(sub)), true);
        bool own = false;
        for (const auto& [sExt, sPath] : stored)
            if (sExt.toUpper() == ext.toUpper()) {
                own = true;
                if (!sPath.isEmpty())
                    AddEntry(EntryText(ext, sPath), kLoaded);
                break; // an empty program takes the extension off the list
            }
        if (!own && !ext.isEmpty() && !program.isEmpty())
            AddEntry(EntryText(ext, program), kLoaded);
    }
    for (const auto& [sExt, sPath] : stored) {
        if (sPath.isEmpty())
            continue;
        bool listed = false;
        for (int i = 0; i < EnvList->count() && !listed; ++i)
            listed = EntryExtension(EnvList->item(i)->text()).toUpper() == sExt.toUpper();
        if (!listed)
            AddEntry(EntryText(sExt, sPath), kLoaded);
    }
}

void Run_EnvSetForm::ShowApplicationForm(const QString& extension) {
    auto* form = new Run_ApliRelSetForm(*this);
    form->Initialize();
    form->Load();
    if (!extension.isEmpty())
        form->ExtText->setText(extension);
    form->ShowModal(this);
    if (form->Loaded())
        form->Unload();
}

void Run_EnvSetForm::ADDCmd_Click() { ShowApplicationForm(QString()); }

void Run_EnvSetForm::REPCmd_Click() {
    const int row = rt::ListIndex(*EnvList);
    ShowApplicationForm(row >= 0 ? EntryExtension(EnvList->item(row)->text()) : QString());
}

void Run_EnvSetForm::DELCmd_Click() {
    // Only an entry the user selected goes; the list tabbed into holds its first row without it.
    const int row = rt::ListIndex(*EnvList);
    if (row < 0)
        return;
    int32_t key = 0;
    OpenTable(key);
    Kxi_RegSetValueString(key, EntryExtension(EnvList->item(row)->text()).toUtf8().constData(), "");
    Kxi_RegCloseKey(key);
    delete EnvList->takeItem(row);
    delete TmpList->takeItem(row);
}

void Run_EnvSetForm::OKCmd_Click() {
    hide();
    Unload();
}

void Run_EnvSetForm::SetAssociation(const QString& extension, const QString& path) {
    const QString entry = EntryText(extension, path.trimmed());
    const QString wanted = extension.trimmed();
    for (int i = 0; i < EnvList->count(); ++i) {
        const QString e = EnvList->item(i)->text();
        const qsizetype gap = e.indexOf(QStringLiteral("   "));
        const QString ext = (gap < 0 ? e : e.left(gap)).trimmed();
        if (ext.toUpper() == wanted.toUpper() || ext.toLower() == wanted.toLower()) {
            EnvList->item(i)->setText(entry);
            TmpList->item(i)->setText(kChanged);
            return;
        }
    }
    AddEntry(entry, kChanged);
}

void Run_EnvSetForm::Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) {
    (void)Cancel;
    (void)UnloadMode;
    HideLevelWindowBand(true);
}

void Run_EnvSetForm::Form_Unload(int16_t& Cancel) {
    (void)Cancel;
    int32_t key = 0;
    OpenTable(key);
    for (int i = 0; i < EnvList->count() && i < TmpList->count(); ++i)
        if (TmpList->item(i)->text() == kChanged) {
            const QString e = EnvList->item(i)->text();
            Kxi_RegSetValueString(key, EntryExtension(e).toUtf8().constData(),
                                  EntryPath(e).toUtf8().constData());
        }
    Kxi_RegCloseKey(key);
}

// ---- the program chooser ---------------------------------------------------------------------

Run_ApliRelSetForm::Run_ApliRelSetForm(Run_EnvSetForm& list)
    : FormT<QDialog>(QStringLiteral("Run_ApliRelSetForm")), list_(list) {}

void Run_ApliRelSetForm::CreateControls() {
    setWindowTitle(QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝの設定"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("拡張子"), this));
    ExtText = new QLineEdit(this);
    ExtText->setObjectName(QStringLiteral("ExtText"));
    ExtText->setMaxLength(4);
    ExtText->setAttribute(Qt::WA_InputMethodEnabled, false);
    layout->addWidget(ExtText);
    layout->addWidget(new QLabel(QStringLiteral("実行されるｱﾌﾟﾘｹｰｼｮﾝ ﾌﾟﾛｸﾞﾗﾑ"), this));
    ApliNameText = new QLineEdit(this);
    ApliNameText->setObjectName(QStringLiteral("ApliNameText"));
    layout->addWidget(ApliNameText);
    ApliList = new QListWidget(this);
    ApliList->setObjectName(QStringLiteral("ApliList"));
    layout->addWidget(ApliList);
    TmpLabel = new QLabel(this);
    TmpLabel->setObjectName(QStringLiteral("TmpLabel"));
    TmpLabel->hide();
    auto* buttons = new QHBoxLayout;
    auto make = [&](QPushButton*& b, const char* name, const QString& caption) {
        b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
    };
    make(RefaCmd, "RefaCmd", QStringLiteral("参照"));
    buttons->addStretch();
    make(OKCmd, "OKCmd", QStringLiteral("OK"));
    make(CancelCmd, "CancelCmd", QStringLiteral("キャンセル"));
    layout->addLayout(buttons);
    SetCancelButton(CancelCmd);
    ExtText->installEventFilter(this);
    // A list box's click comes with every choice, by the keys or the mouse, also of the entry
    // chosen already: after a typed program, a click on the chosen entry takes its program again.
    QObject::connect(ApliList, &QListWidget::currentRowChanged, this, Handler("Run_ApliRelSetForm.ApliList_Click", [this] { ApliList_Click(); }));
    QObject::connect(ApliList, &QListWidget::itemClicked, this, Handler("Run_ApliRelSetForm.ApliList_Click", [this] { ApliList_Click(); }));
    QObject::connect(ApliNameText, &QLineEdit::textEdited, this, Handler("Run_ApliRelSetForm.ApliNameText_KeyUp", [this] { ApliNameText_Changed(); }));
    QObject::connect(ExtText, &QLineEdit::textChanged, this, Handler("Run_ApliRelSetForm.ExtText_Change", [this] { ExtText_Change(); }));
    QObject::connect(RefaCmd, &QPushButton::clicked, this, Handler("Run_ApliRelSetForm.RefaCmd_Click", [this] { RefaCmd_Click(); }));
    QObject::connect(OKCmd, &QPushButton::clicked, this, Handler("Run_ApliRelSetForm.OKCmd_Click", [this] { OKCmd_Click(); }));
    QObject::connect(CancelCmd, &QPushButton::clicked, this, Handler("Run_ApliRelSetForm.CancelCmd_Click", [this] { CancelCmd_Click(); }));
}

bool Run_ApliRelSetForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ExtText && event->type() == QEvent::FocusOut)
        ExtText_LostFocus();
    return FormT<QDialog>::eventFilter(watched, event);
}

void Run_ApliRelSetForm::Form_Load() {
    AppNames = {kNone};
    AppPaths = {QString()};
    ApliList->addItem(kNone + QStringLiteral("   "));
    for (const std::string& sub : platform::RegSubKeyNames(platform::HKEY_CLASSES_ROOT, "")) {
        if (sub.empty() || sub[0] == '.')
            continue;
        const QString description = ClassText(sub);
        const QString program = ProgramPath(OpenCommand(QString::fromStdString(sub)), false);
        if (description.isEmpty() || program.isEmpty())
            continue;
        AppNames << description;
        AppPaths << program;
        ApliList->addItem(description + QStringLiteral("   (") + program + QLatin1Char(')'));
    }
    ApliList->setCurrentRow(0);
    ApliList_Click();
    OKCmd->setEnabled(false);
    RefaCmd->setEnabled(false);
}

void Run_ApliRelSetForm::ApliList_Click() {
    const int row = ApliList->currentRow();
    if (row < 0 || row >= AppNames.size())
        return;
    ApliNameText->setText(AppNames[row]);
    TmpLabel->setText(AppPaths[row]);
}

void Run_ApliRelSetForm::ApliNameText_Changed() { TmpLabel->setText(ApliNameText->text()); }

void Run_ApliRelSetForm::ExtText_Change() {
    // Blanks count for the commands only: the lookup takes the text as typed, as OK does.
    const QString typed = ExtText->text();
    OKCmd->setEnabled(!typed.trimmed().isEmpty());
    RefaCmd->setEnabled(!typed.trimmed().isEmpty());
    const QString ext = typed.startsWith(QLatin1Char('.')) ? typed : QLatin1Char('.') + typed;
    for (int i = 0; i < list_.EnvList->count(); ++i) {
        const QString e = list_.EnvList->item(i)->text();
        const qsizetype gap = e.indexOf(QStringLiteral("   "));
        const QString entryExt = (gap < 0 ? e : e.left(gap)).trimmed();
        if (entryExt != ext.toUpper() && entryExt != ext.toLower())
            continue;
        const QString wanted = (QLatin1Char('(') + EntryPath(e) + QLatin1Char(')')).toUpper();
        for (int j = 0; j < ApliList->count(); ++j) {
            const QString item = ApliList->item(j)->text();
            const qsizetype blanks = item.indexOf(QStringLiteral("   "));
            if (blanks >= 0 && item.mid(blanks + 3).trimmed().toUpper() == wanted) {
                ApliList->setCurrentRow(j);
                ApliList_Click();
                return;
            }
        }
    }
}

void Run_ApliRelSetForm::ExtText_LostFocus() {
    const QString t = ExtText->text();
    if (!t.isEmpty() && !t.startsWith(QLatin1Char('.')))
        ExtText->setText(QLatin1Char('.') + t);
}

void Run_ApliRelSetForm::RefaCmd_Click() {
    QString path;
    if (Etc_File::SelectExeFileDialog(static_cast<intptr_t>(internalWinId()), path) != 0 && !path.isEmpty()) {
        ApliNameText->setText(path);
        TmpLabel->setText(path);
    }
}

void Run_ApliRelSetForm::OKCmd_Click() {
    QString ext = ExtText->text().leftJustified(4, QLatin1Char(' '));
    if (!ext.startsWith(QLatin1Char('.')))
        ext = QLatin1Char('.') + ext;
    ext = ext.left(4);
    list_.SetAssociation(ext, TmpLabel->text());
    hide();
    done(1);
}

void Run_ApliRelSetForm::CancelCmd_Click() {
    hide();
    done(0);
}

namespace MainWindow {
void ObjectRelEnvMenu_Click() { Run_EnvSetForm::Instance().ShowModal(nullptr); }
} // namespace MainWindow

} // namespace tessaline
