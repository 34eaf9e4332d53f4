#include "drapewiz/Pages.h"

#include "drapewiz/AppState.h"
#include "drapewiz/DrapewizardBase.h"
#include "drapewiz/Histories.h"

#include "qtforms/rt_msgbox.h"
#include "tlos/msgbox.h"
#include "tlos/paths.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariant>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace drapewiz {

namespace {

QLineEdit* NamedEdit(const char* id, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(id);
    return e;
}

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

std::string S(const QString& s) {
    return s.toStdString();
}

// The edit's number, or `previous` when it holds none.
double NumberOr(const QLineEdit* edit, double previous) {
    bool ok = false;
    const double v = edit->text().trimmed().toDouble(&ok);
    return ok ? v : previous;
}

// The text a size edit was last given, to tell a typed value from a shown one.
constexpr const char* kShownText = "shownText";

constexpr const char* kKindNames[] = {"プリーツカーテン",     "プリーツカーテン(タッセル付き)",
                                      "スタイルカーテン",     "ベネシャンブラインド",
                                      "バーチカルブラインド", "プレーンシェード",
                                      "シャープシェード",     "ロールスクリーン",
                                      "プリーツスクリーン"};

} // namespace

// --- window page --------------------------------------------------------------------------

CCrtSelWinNewPage::CCrtSelWinNewPage(QWidget* parent) : QWizardPage(parent) {
    setObjectName("CCrtSelWinNewPage");
    setTitle("窓イメージの設定");
    setSubTitle("カーテンを取り付ける窓イメージを選択し、サイズや高さを設定します。\n"
                "ここで設定した窓イメージは、カーテン作成中、プレビュー上に表示させることが"
                "できます。");
    info_ = new QPlainTextEdit(this);
    info_->setObjectName("1618");
    info_->setReadOnly(true);
    auto* group = new QGroupBox("窓のサイズと位置", this);
    auto* form = new QFormLayout(group);
    width_ = NamedEdit("1040", group);
    height_ = NamedEdit("1042", group);
    sill_ = NamedEdit("1043", group);
    form->addRow("幅(&W):", width_);
    form->addRow("高さ(&H):", height_);
    form->addRow("床からの高さ(&L):", sill_);
    auto* restore = new QPushButton("元のサイズに戻す(&R)", group);
    restore->setObjectName("1621");
    form->addRow(restore);
    connect(restore, &QPushButton::clicked, this, [this] { RestoreSizes(); });
    const std::pair<QLineEdit*, SizeField> fields[] = {
        {width_, kWidth}, {height_, kHeight}, {sill_, kSill}};
    for (const auto& [edit, field] : fields)
        connect(edit, &QLineEdit::textEdited, this, [this, f = field] { OnSizeEdited(f); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(info_);
    layout->addWidget(group);
    layout->addWidget(new QLabel("※イメージ合わせの参考としてプレビューされますが、カーテンと"
                                 "一緒に保存はされません。",
                                 this));
}

void CCrtSelWinNewPage::initializePage() {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet)
        return;
    const CCrtDataList& r = sheet->record();
    if (!initialised_) {
        // The list is consumed on reading, so it is read once per run.
        usedWindows_ = ReadUsedWindows();
        restore_ = {r.height, r.width, r.depth, r.sillHeight};
        initialised_ = true;
    }
    sizes_ = {r.height, r.width, r.depth, r.sillHeight};
    info_->setPlainText(Q(platform::FileNamePart(r.windowPath)));
    ShowSizes();
}

bool CCrtSelWinNewPage::validatePage() {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet)
        return false;
    ReadSizes();
    if (QLineEdit* failing = CheckWindowRanges()) {
        rt::MsgBox(QString("入力値が作成可能な形状の許容範囲を超えました。\n"
                           "入力値は %1 ～ %2 の範囲で指定してください。")
                       .arg(static_cast<long long>(lower_))
                       .arg(static_cast<long long>(upper_)),
                   platform::MB_ICONEXCLAMATION, "入力値範囲オーバー");
        failing->setFocus();
        failing->selectAll();
        return false;
    }
    CCrtDataList& r = sheet->record();
    r.StoreWindowAll(r.windowPath, sizes_.height, sizes_.width, sizes_.depth, sizes_.sill);
    sheet->builder().LoadWindowPart();
    return true;
}

void CCrtSelWinNewPage::SelectWindow(const std::string& path, const Sizes& sizes) {
    sizes_ = restore_ = sizes;
    ShowSizes();
    if (CDrapewizardBase* sheet = SheetOf(this)) {
        sheet->record().StoreWindow(path, sizes_.height, sizes_.width, sizes_.depth, sizes_.sill,
                                    App().defaultCeiling);
        info_->setPlainText(Q(platform::FileNamePart(path)));
    }
}

void CCrtSelWinNewPage::OnSizeEdited(SizeField field) {
    const Sizes old = sizes_;
    ReadSizes();
    double before = 0, after = 0;
    int failed = 0;
    switch (field) {
    case kWidth:
        before = old.width, after = sizes_.width, failed = CheckWidthRange();
        break;
    case kHeight:
        before = old.height, after = sizes_.height, failed = CheckHeightRange();
        break;
    case kSill:
        before = old.sill, after = sizes_.sill, failed = CheckSillHeightRange();
        break;
    }
    // An out-of-range value is reported when "next" is pressed; until then the record keeps
    // the last good sizes.
    if (std::fabs(after - before) >= 0.1 && !failed)
        StoreSizes();
}

void CCrtSelWinNewPage::RestoreSizes() {
    sizes_ = restore_;
    ShowSizes();
    StoreSizes();
}

int CCrtSelWinNewPage::CheckRange(double value, double lower, double upper) {
    lower_ = lower;
    upper_ = upper;
    // A tenth of a millimetre beyond a bound is still the bound: the edits show whole numbers.
    return (value < lower && lower - value > 0.1) || (value > upper && value - upper > 0.1);
}

int CCrtSelWinNewPage::CheckWidthRange() {
    return CheckRange(sizes_.width, 10, 1000000);
}

int CCrtSelWinNewPage::CheckHeightRange() {
    return CheckRange(sizes_.height, 10, 1000000);
}

int CCrtSelWinNewPage::CheckSillHeightRange() {
    return CheckRange(sizes_.sill, 0, 1000000);
}

QLineEdit* CCrtSelWinNewPage::CheckWindowRanges() {
    if (CheckWidthRange())
        return width_;
    if (CheckHeightRange())
        return height_;
    if (CheckSillHeightRange())
        return sill_;
    return nullptr;
}

void CCrtSelWinNewPage::ReadSizes() {
    // Only changed fields are read back: a shown whole number must not round a kept fraction.
    const std::pair<QLineEdit*, double*> fields[] = {
        {width_, &sizes_.width}, {height_, &sizes_.height}, {sill_, &sizes_.sill}};
    for (const auto& [edit, value] : fields) {
        const QVariant shown = edit->property(kShownText);
        if (shown.isValid() && shown.toString() == edit->text())
            continue;
        *value = NumberOr(edit, *value);
        // Once changed, the field is the user's until the page shows sizes again.
        edit->setProperty(kShownText, QVariant());
    }
}

void CCrtSelWinNewPage::ShowSizes() {
    // Whole millimetres are shown; the record keeps what was typed.
    const std::pair<QLineEdit*, double> fields[] = {
        {width_, sizes_.width}, {height_, sizes_.height}, {sill_, sizes_.sill}};
    for (const auto& [edit, value] : fields) {
        const QString text = QString::number(std::llround(value));
        edit->setText(text);
        edit->setProperty(kShownText, text);
    }
}

void CCrtSelWinNewPage::StoreSizes() {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet)
        return;
    CCrtDataList& r = sheet->record();
    // Edits keep the room: the ceiling only rises when the window would pierce it.
    r.StoreWindow(r.windowPath, sizes_.height, sizes_.width, sizes_.depth, sizes_.sill,
                  r.ceilingHeight);
}

// --- curtain settings page ----------------------------------------------------------------

CCrtColorPage::CCrtColorPage(QWidget* parent) : QWizardPage(parent) {
    setObjectName("CCrtColorPage");
    setTitle("デザインの設定");
    kind_ = new QComboBox(this);
    kind_->setObjectName("kind");
    for (const char* name : kKindNames)
        kind_->addItem(name);
    auto* group = new QGroupBox("種類", this);
    (new QVBoxLayout(group))->addWidget(kind_);
    (new QVBoxLayout(this))->addWidget(group);
}

void CCrtColorPage::initializePage() {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet)
        return;
    const int index = KindIndex(sheet->record().kindCode);
    kind_->setCurrentIndex(std::max(index, 0));
}

bool CCrtColorPage::validatePage() {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet)
        return false;
    CCrtDataList& r = sheet->record();
    const int code = kKindCodes[size_t(std::max(kind_->currentIndex(), 0))];
    if (code != r.kindCode) {
        StoreCurtainKindParams(r);
        SelectCurtainKindAt(r, code);
        r.kindCode = code;
    }
    r.sets[0].kindCode = code;
    sheet->builder().LoadTemplateParts(0);
    sheet->builder().BuildPreviewRoom(0);
    return true;
}

// --- finish page --------------------------------------------------------------------------

CCrtFinishPage::CCrtFinishPage(QWidget* parent) : QWizardPage(parent) {
    setObjectName("CCrtFinishPage");
    setTitle("商品情報の入力、カーテンの保存");
    setSubTitle("カーテンを保存します。");
    fileName_ = NamedEdit("1117", this);
    fileName_->setMaxLength(12);
    category_ = new QComboBox(this);
    category_->setObjectName("1061");
    subcategory_ = new QComboBox(this);
    subcategory_->setObjectName("1062");
    maker_ = NamedEdit("1006", this);
    series_ = NamedEdit("1010", this);
    product_ = NamedEdit("1096", this);
    model_ = NamedEdit("1099", this);
    colour_ = NamedEdit("1112", this);
    price_ = NamedEdit("1013", this);
    price_->setAlignment(Qt::AlignRight);
    material_ = NamedEdit("1019", this);
    features_ = new QPlainTextEdit(this);
    features_->setObjectName("1114");
    remarks_ = new QPlainTextEdit(this);
    remarks_->setObjectName("1116");

    auto* layout = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    top->addRow("ファイル名(&F):", fileName_);
    top->addRow(new QLabel("※必須( 全角6文字/半角12文字以内 )", this));
    layout->addLayout(top);
    auto* place = new QGroupBox("保存先の分類を指定  ※必須", this);
    auto* placeForm = new QFormLayout(place);
    placeForm->addRow("大分類(&1):", category_);
    placeForm->addRow("小分類(&2):", subcategory_);
    layout->addWidget(place);
    auto* details = new QGroupBox("詳細情報", this);
    auto* detailForm = new QFormLayout(details);
    detailForm->addRow("メーカー名(&M):", maker_);
    detailForm->addRow("シリーズ(&S):", series_);
    detailForm->addRow("品名(&T):", product_);
    detailForm->addRow("型番(&P):", model_);
    detailForm->addRow("色(&O):", colour_);
    detailForm->addRow("金額(&R):", price_);
    detailForm->addRow("特徴(&E):", features_);
    detailForm->addRow("材質(&L):", material_);
    detailForm->addRow("備考(&N):", remarks_);
    layout->addWidget(details);
    connect(category_, &QComboBox::currentIndexChanged, this,
            [this](int index) { OnCategoryChanged(index); });
}

void CCrtFinishPage::initializePage() {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet)
        return;
    const CCrtBaseData& set = sheet->record().sets[0];
    FilterStorageCategories(set.kindCode, *sheet);
    std::vector<std::string> names;
    ListStorageCategories(names, *sheet);
    const QSignalBlocker block(category_);
    category_->clear();
    for (const std::string& n : names)
        category_->addItem(Q(n));
    category_->setCurrentIndex(set.storageCategory < int(names.size()) ? set.storageCategory : -1);
    std::vector<std::string> subs;
    ListStorageSubcategories(category_->currentIndex(), *sheet, subs);
    subcategory_->clear();
    for (const std::string& n : subs)
        subcategory_->addItem(Q(n));
    subcategory_->setCurrentIndex(set.storageSubcategory < int(subs.size()) ? set.storageSubcategory
                                                                            : -1);
    subcategory_->setEnabled(!subs.empty());
    fileName_->setText(Q(set.fileName));
    maker_->setText(Q(set.makerName));
    series_->setText(Q(set.series));
    product_->setText(Q(set.productName));
    model_->setText(Q(set.modelNumber));
    colour_->setText(Q(set.colour));
    price_->setText(Q(set.price));
    features_->setPlainText(Q(set.features));
    material_->setText(Q(set.material));
    remarks_->setPlainText(Q(set.remarks));
}

void CCrtFinishPage::OnCategoryChanged(int index) {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet)
        return;
    CCrtBaseData& set = sheet->record().sets[0];
    if (index == set.storageCategory)
        return;
    set.storageCategory = index;
    std::vector<std::string> subs;
    ListStorageSubcategories(index, *sheet, subs);
    subcategory_->clear();
    for (const std::string& n : subs)
        subcategory_->addItem(Q(n));
    set.storageSubcategory = 0;
    subcategory_->setCurrentIndex(subs.empty() ? -1 : 0);
    subcategory_->setEnabled(!subs.empty());
}

void CCrtFinishPage::StoreFinishInputs() {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet)
        return;
    CCrtBaseData& set = sheet->record().sets[0];
    set.fileName = S(fileName_->text());
    set.storageCategory = category_->currentIndex();
    set.storageSubcategory = subcategory_->currentIndex();
    set.makerName = S(maker_->text());
    set.series = S(series_->text());
    set.productName = S(product_->text());
    set.modelNumber = S(model_->text());
    set.colour = S(colour_->text());
    set.price = S(price_->text());
    set.priceUnit = "円";
    set.features = S(features_->toPlainText());
    set.material = S(material_->text());
    set.remarks = S(remarks_->toPlainText());
}

void CCrtFinishPage::cleanupPage() {
    StoreFinishInputs();
}

bool CCrtFinishPage::IsReservedDeviceName(const std::string& name) {
    std::string upper = name;
    for (char& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    if (upper == "CON" || upper == "AUX" || upper == "PRN" || upper == "NUL")
        return true;
    if (upper.size() < 4 || (upper.compare(0, 3, "COM") != 0 && upper.compare(0, 3, "LPT") != 0))
        return false;
    return std::all_of(upper.begin() + 3, upper.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool CCrtFinishPage::validatePage() {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet)
        return false;
    StoreFinishInputs();
    const CCrtBaseData& set = sheet->record().sets[0];
    if (set.fileName.empty()) {
        rt::MsgBox("ファイル名を指定してください。", platform::MB_ICONEXCLAMATION);
        return false;
    }
    if (IsReservedDeviceName(set.fileName)) {
        rt::MsgBox(Q(set.fileName) + "\nこのファイル名は Windows による使用のために予約されて"
                                     "います。\n別のファイル名を選んでください。",
                   platform::MB_ICONEXCLAMATION);
        return false;
    }
    std::string folder;
    // Without a category there is no folder of the library to save into.
    if (!GetStorageFolder(*sheet, folder, set.storageCategory, set.storageSubcategory)) {
        rt::MsgBox("保存先の分類を指定してください。", platform::MB_ICONEXCLAMATION);
        return false;
    }
    const std::string path = platform::JoinPath(folder, set.fileName + ".k3d");
    if (platform::FileExists(path) &&
        rt::MsgBox("指定されたファイル名は既に存在します。上書きしてよろしいですか？",
                   platform::MB_OKCANCEL | platform::MB_ICONQUESTION) != platform::IDOK)
        return false;
    sheet->SaveCurtainModel(folder, set.fileName, false);
    return true;
}

} // namespace drapewiz
