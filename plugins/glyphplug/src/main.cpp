// Glyphplug: started by the main program with the output script, the parameter file and the
// option file. It asks for the text, the font, the height and the depth; OK writes the script
// and then the parameter file, cancel writes nothing. The exit code is always 0.
#include "glyphplug/GlyphBuild.h"

#include <qtforms/Application.h>
#include <qtforms/RunModal.h>
#include <scriptobj/QWFrame.h>
#include <scriptobj/QWScene.h>
#include <tlos/msgbox.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Shows the given settings for editing and closes with 1 for OK or 2 for cancel. m_values holds
// the user's entries only after OK, so it is to be read only when the result is 1.
class GlyphDialog : public QDialog {
public:
    explicit GlyphDialog(const glyphplug::GlyphSettings& s) {
        setObjectName("GlyphDialog");
        setWindowTitle("３Ｄ文字");
        auto* form = new QFormLayout(this);
        // Each field gets the dialog as its parent, which deletes it; the object name is the key
        // under which the test's answers address it.
        auto edit = [&](const char* name, const QString& label, const QString& value) {
            auto* e = new QLineEdit(value, this);
            e->setObjectName(name);
            form->addRow(label, e);
            return e;
        };
        m_text = edit("text", "文字(&T):", s.text);
        m_font = edit("font", "フォント(&F):", s.font);
        // Twelve significant digits, as in the settings file, so stored measures come back looking
        // the same.
        m_height = edit("height", "高さ(&H):", QString::number(s.height, 'g', 12));
        m_depth = edit("depth", "厚み(&D):", QString::number(s.depth, 'g', 12));
        auto* box = new QDialogButtonBox(this);
        QPushButton* ok = box->addButton("OK", QDialogButtonBox::AcceptRole);
        ok->setObjectName("1");
        QPushButton* cancel = box->addButton("キャンセル", QDialogButtonBox::RejectRole);
        cancel->setObjectName("2");
        form->addRow(box);
        // The dialog closes only if Read accepts the fields; otherwise it stays open with the
        // entries intact.
        connect(ok, &QPushButton::clicked, this, [this] {
            if (Read())
                done(1);
        });
        connect(cancel, &QPushButton::clicked, this, [this] { done(2); });
    }
    glyphplug::GlyphSettings m_values;

private:
    // Checks everything before it stores anything, so m_values never holds half of a refused
    // entry.
    bool Read() {
        bool okh = false, okd = false;
        const double h = m_height->text().toDouble(&okh), d = m_depth->text().toDouble(&okd);
        // Trimming serves only to refuse blank text; spaces around the letters are kept and shift
        // them.
        if (m_text->text().trimmed().isEmpty() || !okh || !okd ||
            !glyphplug::GlyphSettings::MeasureFits(h) || !glyphplug::GlyphSettings::MeasureFits(d)) {
            platform::ShowMessageBox("文字と、1 から 100000 までの高さと厚みを入力してください。",
                                     platform::MB_ICONEXCLAMATION, "３Ｄ文字プラグイン");
            return false;
        }
        m_values.text = m_text->text();
        m_values.font = m_font->text();
        m_values.height = h;
        m_values.depth = d;
        return true;
    }
    QLineEdit *m_text, *m_font, *m_height, *m_depth;
};

} // namespace

int main(int argc, char** argv) {
    rt::Application app(argc, argv);
    const std::string script = argc > 1 ? argv[1] : "";
    const std::string param = argc > 2 ? argv[2] : "";
    glyphplug::GlyphSettings settings;
    // The result may be ignored: on failure the settings keep their defaults, as on a first run.
    if (!param.empty())
        glyphplug::ReadSettings(param, settings);
    GlyphDialog dlg(settings);
    if (ui::RunModal(dlg) != 1)
        return 0;
    if (script.empty())
        return 0;
    scriptobj::QWScene scene;
    scene.SetUnit(0);
    scriptobj::QWFrame frame;
    // Text whose characters have no outlines gives no shapes, and then neither file is written.
    if (glyphplug::BuildText(frame, dlg.m_values) == 0)
        return 0;
    scene.SetRootFrame(frame);
    // The settings are stored only once the script is saved, so a failed save leaves the previous
    // ones in place.
    if (scene.SaveToFile(script, 0) && !param.empty())
        glyphplug::WriteSettings(param, dlg.m_values);
    return 0;
}
