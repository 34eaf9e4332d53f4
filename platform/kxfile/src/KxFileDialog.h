// The one dialog behind the kxfile calls: a file name with a browse button, and the optional
// preview, comment, renderer and size, DXF options and show-result sections.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QCheckBox;
class QFormLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QDoubleSpinBox;

namespace kxfile {

class KxFileDialog : public QDialog {
public:
    enum class Browse { Open, Save };
    KxFileDialog(QWidget* owner, const QString& title, const QString& folder, const QString& name,
                 Browse browse, const QString& filter);

    void AddPreview(const QString& picture);
    void AddComment(const QString& comment);
    void AddRenderers(const QStringList& names, int selected, int width, int height,
                      bool alwaysOpenGL);
    void AddDxfOptions(int face, int poly, int mesh, int unit);
    void AddShowResult(bool on);
    // Added to a chosen name that has no extension.
    void SetDefaultSuffix(const QString& suffix) { suffix_ = suffix; }
    // Walk paths by name, the option titles, the save type (1 or 2), the size, the time range in
    // tenths of a second and the frame rate.
    void AddMovie(const QStringList& paths, int path, const QStringList& options, int option,
                  int type, int width, int height, int start, int end, int fps);

    // The chosen full path; a bare name is taken in the starting folder.
    QString ChosenPath() const;
    QString Comment() const;
    int Renderer() const;
    int ImageWidth() const;
    int ImageHeight() const;
    bool AlwaysOpenGL() const;
    void DxfOptions(int& face, int& poly, int& mesh, int& unit) const;
    bool ShowResult() const;
    int WalkPath() const;
    int VideoOption() const;
    int VideoType() const;
    int VideoWidth() const;
    int VideoHeight() const;
    int StartTenths() const;
    int EndTenths() const;
    int FramesPerSecond() const;

    void accept() override;

private:
    void BrowseClicked();
    QString folder_, filter_, suffix_;
    Browse browse_;
    QLineEdit* name_ = nullptr;
    QLabel* preview_ = nullptr;
    QPlainTextEdit* comment_ = nullptr;
    QComboBox* renderer_ = nullptr;
    QSpinBox* width_ = nullptr;
    QSpinBox* height_ = nullptr;
    QCheckBox* openGL_ = nullptr;
    QCheckBox* face_ = nullptr;
    QCheckBox* poly_ = nullptr;
    QCheckBox* mesh_ = nullptr;
    QComboBox* unit_ = nullptr;
    QCheckBox* showResult_ = nullptr;
    QComboBox* walkPath_ = nullptr;
    QComboBox* videoOption_ = nullptr;
    QComboBox* videoType_ = nullptr;
    QSpinBox* videoWidth_ = nullptr;
    QSpinBox* videoHeight_ = nullptr;
    QDoubleSpinBox* start_ = nullptr;
    QDoubleSpinBox* end_ = nullptr;
    QSpinBox* fps_ = nullptr;
    QFormLayout* form_ = nullptr;
};

} // namespace kxfile
