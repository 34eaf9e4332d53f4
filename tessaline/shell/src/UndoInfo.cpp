#include "shell/UndoInfo.h"

#include "shell/AppHooks.h"
#include "shell/LogStream.h"
#include "shell/ShellState.h"
#include "shell/globals.h"

#include <kx3d/kx3d.h>

namespace tessaline {

namespace {
QString WithResult(const QString& text, int32_t r) {
    return text + u'(' + QString::number(r) + u')';
}
} // namespace

UndoInfo::~UndoInfo() { Initialize(false, 0, nullptr); }

bool UndoInfo::Initialize(bool enabled, int32_t nMaxUndoLv, LogStream* tLogStream) {
    log_ = tLogStream;
    logText_.clear();
    if (nMaxUndoLv < 0)
        nMaxUndoLv = kDefaultLevels;
    if (Kxi_InitializeUndo(nMaxUndoLv) < 0)
        return false;
    Kxi_EnableUndo(enabled ? 1 : 0);
    maxLevels_ = nMaxUndoLv;
    recording_ = false;
    refusedType_.reset();
    openId_ = -1;
    changedIds_.clear();
    noRecordingDepth_ = 0;
    enabled_ = enabled;
    return true;
}

bool UndoInfo::Clear() {
    Kxi_InitializeUndo(maxLevels_);
    int32_t r = Kxi_EnableUndo(enabled_ ? 1 : 0);
    recording_ = false;
    refusedType_.reset();
    openId_ = -1;
    changedIds_.clear();
    noRecordingDepth_ = 0;
    Log(QStringLiteral("UndoInfo - クリア"));
    return r >= 0;
}

bool UndoInfo::BeginRecording(int32_t nType, const QString& sCaption, const QString& sLogText) {
    // A record an earlier feature left open is closed first. While recording is held off the
    // engine neither closes nor opens one, so the record a walk keeps open for all its camera
    // changes stays whole.
    if (Kxi_EndRecord() >= 0)
        NoteClosed();
    else if (refusedType_)
        MarkChanged(*refusedType_);
    refusedType_.reset();
    int32_t r = Kxi_BeginRecord(nType, sCaption.toUtf8().constData());
    if (r >= 0) {
        recording_ = true;
        openType_ = nType;
        openId_ = r;
        marksAtOpen_ = Shell().ModifiedMarks;
    } else if (enabled_ && noRecordingDepth_ < 1) {
        refusedType_ = nType;
    }
    logText_ = sLogText;
    Log(WithResult(QStringLiteral("UndoInfo - 記録開始 :") + logText_, r));
    return r >= 0;
}

bool UndoInfo::EndRecording() {
    int32_t r = Kxi_EndRecord();
    if (r >= 0)
        NoteClosed();
    else if (refusedType_)
        MarkChanged(*refusedType_);
    refusedType_.reset();
    recording_ = false;
    Log(WithResult(QStringLiteral("UndoInfo - 記録終了 :") + logText_, r));
    logText_.clear();
    return r >= 0;
}

bool UndoInfo::CancelRecording() {
    int32_t r = Kxi_CancelRecord();
    if (r >= 0)
        openId_ = -1;
    // The dropped record is no longer open, so the flag must not claim otherwise.
    recording_ = false;
    refusedType_.reset();
    Log(WithResult(QStringLiteral("UndoInfo - 記録中止 :") + logText_, r));
    logText_.clear();
    return r >= 0;
}

void UndoInfo::Undo(int32_t nLevel) {
    if (nLevel < 1 || Kxi_GetAvailableUndoLevel() < 1)
        return;
    // The records about to be taken back, and the one an undo closes first.
    if (recording_)
        MarkChanged(openType_, openId_ >= 0 && Shell().ModifiedMarks != marksAtOpen_);
    const int32_t last = Kxi_GetLastOperationID();
    for (int32_t n = 1; n <= nLevel && n <= Kxi_GetAvailableUndoLevel(); ++n)
        MarkChanged(UndoType(n), changedIds_.count(last - n + 1) != 0);
    ResetSelection();
    Log(WithResult(QStringLiteral("UndoInfo - アンドゥ"), Kxi_Undo(nLevel)));
}

void UndoInfo::Redo(int32_t nLevel) {
    if (nLevel < 1 || Kxi_GetAvailableRedoLevel() < 1)
        return;
    const int32_t last = Kxi_GetLastOperationID();
    for (int32_t n = 1; n <= nLevel && n <= Kxi_GetAvailableRedoLevel(); ++n)
        MarkChanged(RedoType(n), changedIds_.count(last + n) != 0);
    ResetSelection();
    Log(WithResult(QStringLiteral("UndoInfo - リドゥ"), Kxi_Redo(nLevel)));
}

void UndoInfo::SetEnabled(bool enabled, bool force) {
    enabled_ = enabled;
    if (force || noRecordingDepth_ < 1)
        Kxi_EnableUndo(enabled ? 1 : 0);
}

int32_t UndoInfo::EnterNoRecording() {
    ++noRecordingDepth_;
    Kxi_EnableUndo(0);
    return noRecordingDepth_;
}

int32_t UndoInfo::ExitNoRecording() {
    if (noRecordingDepth_ > 0) {
        --noRecordingDepth_;
        if (noRecordingDepth_ == 0 && enabled_)
            Kxi_EnableUndo(1);
    }
    return noRecordingDepth_;
}

int32_t UndoInfo::UndoLevel() const { return Kxi_GetAvailableUndoLevel(); }
int32_t UndoInfo::RedoLevel() const { return Kxi_GetAvailableRedoLevel(); }
int32_t UndoInfo::MaxUndoLevel() const { return Kxi_GetMaxUndoLevel(); }

int32_t UndoInfo::Tag(int32_t id, int32_t& type, QString& caption) const {
    char buf[1024] = {};
    int32_t r = Kxi_GetOperationTag(id, &type, buf);
    caption = QString::fromUtf8(buf);
    return r;
}

QString UndoInfo::UndoCaption(int32_t nLevel) const {
    int32_t type = 0;
    QString caption;
    return Tag(Kxi_GetLastOperationID() - nLevel + 1, type, caption) < 0 ? QString() : caption;
}

QString UndoInfo::RedoCaption(int32_t nLevel) const {
    int32_t type = 0;
    QString caption;
    return Tag(Kxi_GetLastOperationID() + nLevel, type, caption) < 0 ? QString() : caption;
}

int32_t UndoInfo::UndoType(int32_t nLevel) const {
    int32_t type = 0;
    QString caption;
    return Tag(Kxi_GetLastOperationID() - nLevel + 1, type, caption) < 0 ? 0 : type;
}

int32_t UndoInfo::RedoType(int32_t nLevel) const {
    int32_t type = 0;
    QString caption;
    return Tag(Kxi_GetLastOperationID() + nLevel, type, caption) < 0 ? 0 : type;
}

bool UndoInfo::ViewOnly(int32_t type) {
    // Perspective and orthographic view changes, the whole model fitted into the panes, and
    // the navigation panel's and the walk-through's views.
    return type == 6 || type == 7 || type == 14 || type == 24;
}

void UndoInfo::MarkChanged(int32_t type, bool changed) {
    if ((changed || !ViewOnly(type)) && Shell().EditFlag < 1)
        MarkModified();
}

void UndoInfo::NoteClosed() {
    const bool changed = openId_ >= 0 && Shell().ModifiedMarks != marksAtOpen_;
    MarkChanged(openType_, changed);
    if (openId_ < 0)
        return;
    // The engine numbers a new record from the end of the undo list: the redo records it drops
    // may have had this id and those after it.
    changedIds_.erase(changedIds_.lower_bound(openId_), changedIds_.end());
    if (changed)
        changedIds_.insert(openId_);
    openId_ = -1;
}

void UndoInfo::Log(const QString& line) {
    if (log_)
        log_->PutLine(line, 0);
}

void UndoInfo::ResetSelection() {
    // The selection belongs to the parts subsystem above.
    Hooks().ResetSelection();
    Kxi_SelectParts(-1);
}

UndoInfo& Undo() {
    return Made(Shell().UndoFrontEnd);
}

} // namespace tessaline

template <>
void tessaline::StateDeleter<tessaline::UndoInfo>::operator()(
    tessaline::UndoInfo* p) const {
    delete p;
}
