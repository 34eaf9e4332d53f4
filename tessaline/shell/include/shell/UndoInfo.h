// The main program's front end to the engine's undo journal: every model change is wrapped in
// BeginRecording and EndRecording (or CancelRecording); changes that must not be undone run
// inside EnterNoRecording / ExitNoRecording, which nest. Each record, undo and redo is logged.
// A closed record, an undo and a redo change the model, so each raises the document's modified
// flag (EditFlag), unless the record only moved a view.
#pragma once

#include <QString>

#include <optional>
#include <set>

#include <cstdint>

namespace tessaline {
class LogStream;

class UndoInfo {
public:
    static constexpr int32_t kDefaultLevels = 16;

    UndoInfo() = default;
    // Re-initialises the engine's store with no levels and detaches the log.
    ~UndoInfo();
    UndoInfo(const UndoInfo&) = delete;
    UndoInfo& operator=(const UndoInfo&) = delete;

    bool Initialize(bool enabled, int32_t nMaxUndoLv, LogStream* tLogStream);
    bool Clear();
    bool BeginRecording(int32_t nType, const QString& sCaption, const QString& sLogText);
    bool EndRecording();
    bool CancelRecording();
    void Undo(int32_t nLevel);
    void Redo(int32_t nLevel);
    void SetEnabled(bool enabled, bool force);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value) { SetEnabled(value, false); }
    bool InRecording() const { return recording_; }
    int32_t EnterNoRecording();
    int32_t ExitNoRecording();
    int32_t UndoLevel() const;
    int32_t RedoLevel() const;
    int32_t MaxUndoLevel() const;
    QString UndoCaption(int32_t nLevel) const;
    QString RedoCaption(int32_t nLevel) const;
    int32_t UndoType(int32_t nLevel) const;
    int32_t RedoType(int32_t nLevel) const;
    void Push(int32_t undo_type, int32_t undo_flags) {
        (void)undo_type;
        (void)undo_flags;
    }

    // Before an undo or redo: no part or shape is selected any more, in the engine either.
    void ResetSelection();

    // Records of these types only turn or fit a view: they leave the model as it was saved.
    static bool ViewOnly(int32_t type);

private:
    void Log(const QString& line);
    void MarkChanged(int32_t type, bool changed = false);
    // The open record is filed by the engine: it is remembered when the model changed inside it.
    void NoteClosed();
    int32_t Tag(int32_t id, int32_t& type, QString& caption) const;

    int32_t maxLevels_ = kDefaultLevels;
    bool recording_ = false;
    int32_t openType_ = 0; // the type of the record opened last
    // A record asked for while undo is on but that the engine refused (no undo levels): the
    // change it was to hold still happens, so its end marks the model changed all the same.
    std::optional<int32_t> refusedType_;
    // The engine's id of the record open now (-1 none) and the document's change count when it
    // opened. A record of a view's type can still hold a model change: the walk keeps its record
    // open while parts and textures are dropped, and their own records are held off inside it.
    int32_t openId_ = -1;
    uint32_t marksAtOpen_ = 0;
    // The filed records (by id) that hold a model change: their undo and redo mark the document.
    std::set<int32_t> changedIds_;
    bool enabled_ = false;
    int32_t noRecordingDepth_ = 0;
    LogStream* log_ = nullptr;
    QString logText_;
};

// The one undo front end of the run.
UndoInfo& Undo();

} // namespace tessaline
