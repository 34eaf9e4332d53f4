// The household's family preference profiles: per person a name and the interior styles liked,
// and the style filters (a name with a few words). Filled from the family preference wizard
// library (Load) or from a profile file (LoadFromFile); Update repeats whichever filled it. The
// object never writes.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace tessaline {

class PreferenceDB {
public:
    static constexpr int32_t kSourceNone = 0, kSourceFile = 1, kSourceWizard = 2;

    PreferenceDB() = default;
    ~PreferenceDB() { Clear(); }

    bool Load();
    bool LoadFromFile(const QString& path);
    bool Update();
    bool Save(const QString& path) const;
    void Clear();

    int32_t Count() const { return static_cast<int32_t>(persons_.size()); }
    QString name(int32_t i) const;
    QString PersonName(int32_t i) const;
    int32_t ChoiceCount(int32_t i) const;
    int32_t Choice(int32_t i, int32_t c) const;
    int32_t StyleCount(int32_t i) const;
    QString Style(int32_t i, int32_t s) const;
    int32_t FilterCount() const { return static_cast<int32_t>(filters_.size()); }
    QString Filter(int32_t i) const;
    int32_t FilterWordCount(int32_t i) const;
    QString FilterWord(int32_t i, int32_t w) const;

    int32_t Source() const { return source_; }
    const QString& FilePath() const { return filePath_; }

private:
    struct Person {
        QString name, personName;
        std::vector<int32_t> choices;
        QStringList styles;
    };
    struct FilterRecord {
        QString name, secondName;
        QStringList words;
    };
    bool PersonIn(int32_t i) const { return i >= 0 && i < Count(); }
    bool FilterIn(int32_t i) const { return i >= 0 && i < FilterCount(); }

    int32_t source_ = kSourceNone;
    QString filePath_;
    std::vector<Person> persons_;
    std::vector<FilterRecord> filters_;
};

} // namespace tessaline

namespace tessaline::MainWindow {
// The main window's profiles object, created on first use.
PreferenceDB& Preferences();
} // namespace tessaline::MainWindow
