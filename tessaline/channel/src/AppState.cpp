/*
 * Packs the background, the drawing effect and the two style paths into fixed-size byte blocks and
 * hands them to the engine as application state, so that an undo step can bring them back. The
 * setters record a block beside changing the live value. On undo the engine calls
 * AppStateUndoCallback, and OnUndo unpacks the block and sets the live value without recording
 * again. Initialize registers the ids before it records any block. The callback does nothing
 * before Create or after Release.
 */
#include "channel/AppState.h"
#include "channel/ChannelState.h"
#include "channel/CommandForm_styles.h"

#include <kx3d/kx3d.h>
#include <tlos/acp.h>

#include <cstring>

namespace tessaline::AppState {

struct LifeValues {
    // Whether the one object exists; the engine may call back before start-up or after shutdown.
    bool exists = false;
};

namespace {
LifeValues& Life() {
    return Made(Channel().AppLife);
}

// Copies the integer byte for byte in the machine's own order; the caller keeps at + 4 within the
// block.
void PutInt(QByteArray& b, int32_t at, int32_t v) {
    std::memcpy(b.data() + at, &v, 4);
}
int32_t GetInt(const QByteArray& b, int32_t at) {
    int32_t v = 0;
    std::memcpy(&v, b.constData() + at, 4);
    return v;
}
// The text in CP932 cut on a character boundary, so the field never ends in half a character.
void PutText(QByteArray& b, int32_t at, const QString& text) {
    // The limit counts encoded bytes, not characters. The bytes after the text keep the zeros the
    // block was made with, and BlockText stops at the first of them.
    const std::string bytes = acp::Truncate(acp::Encode(text.toStdString()), kTextMax);
    std::memcpy(b.data() + at, bytes.data(), bytes.size());
}

void Record(int32_t id, const QByteArray& block) {
    Kxi_SetAppStateData(id, block.constData(), static_cast<int32_t>(block.size()));
}

// OnUndo accepts a block only at exactly this size; -1 marks an unknown id and makes it return.
int32_t BlockSize(int32_t id) {
    switch (id) {
    case kStateBackground:
        return kBackgroundBlock;
    case kStateDrawEffect:
        return kDrawEffectBlock;
    case kStateExterior:
    case kStateInterior:
        return kStyleBlock;
    default:
        return -1;
    }
}
} // namespace

// Three 4-byte integers at 0, 4 and 8, then the path from 12. OnUndo reads the same offsets, so
// both must change together.
QByteArray BackgroundBlock(int32_t type, int32_t colour, int32_t mode, const QString& path) {
    QByteArray b(kBackgroundBlock, '\0');
    PutInt(b, 0, type);
    PutInt(b, 4, colour);
    PutInt(b, 8, mode);
    PutText(b, 12, path);
    return b;
}

// The path starts at 8 and the bytes before it stay zero; OnUndo reads it from 8 too.
QByteArray StyleBlock(const QString& path) {
    QByteArray b(kStyleBlock, '\0');
    PutText(b, 8, path);
    return b;
}

// An offset outside the block gives an empty string. The decoder is told how many bytes remain, so
// a text without a closing zero ends with the block.
QString BlockText(const QByteArray& block, int32_t offset) {
    if (offset < 0 || offset >= block.size())
        return QString();
    return QString::fromStdString(
        acp::DecodeToNul(block.constData() + offset, std::size_t(block.size() - offset)));
}

void Create() {
    Life().exists = true;
}
void Release() {
    Life().exists = false;
}
bool Exists() {
    return Life().exists;
}

bool Initialize(int32_t) {
    for (int32_t id : {kStateBackground, kStateDrawEffect, kStateExterior, kStateInterior}) {
        int32_t zero1 = 0, zero2 = 0;
        Kxi_RegisterAppState(id, &zero1, &zero2, 0, QW_MAIN::AppStateUndoCallback);
    }
    Record(kStateExterior, StyleBlock(CommandForm::getExteriorPath()));
    Record(kStateInterior, StyleBlock(CommandForm::getInteriorPath()));
    int32_t type = 0, colour = 0, mode = 0;
    QString path;
    // The background is taken from the engine as it stands, which gives the first undo step a
    // state to return to. No drawing effect is recorded here.
    GetBGInfo(type, colour, mode, path);
    Record(kStateBackground, BackgroundBlock(type, colour, mode, path));
    return true;
}

// An undo calls setExteriorPath directly instead of this, so restoring a style records nothing
// new.
void SetExteriorStyle(const QString& sStylePath) {
    Record(kStateExterior, StyleBlock(sStylePath));
    CommandForm::setExteriorPath(sStylePath);
}
QString GetExteriorStyle() {
    return CommandForm::getExteriorPath();
}
void SetInteriorStyle(const QString& sStylePath) {
    Record(kStateInterior, StyleBlock(sStylePath));
    CommandForm::setInteriorPath(sStylePath);
}
QString GetInteriorStyle() {
    return CommandForm::getInteriorPath();
}

void SetDrawEffect(int32_t nWire, int32_t nOutline, int32_t nWhite, int32_t nSect) {
    QByteArray b(kDrawEffectBlock, '\0');
    PutInt(b, 0, nWire);
    PutInt(b, 4, nOutline);
    PutInt(b, 8, nWhite);
    PutInt(b, 12, nSect);
    Record(kStateDrawEffect, b);
}

// In AppState_background.cpp, beside the background calls they make through the base's hooks.
bool ApplyBackground(int32_t type, int32_t colour, int32_t mode, const QString& path);
void RestoreBackground(int32_t type, int32_t colour, int32_t mode, const QString& path);
bool SetBGInfo(int32_t nType, int32_t nColor, int32_t nMode, const QString& sPath) {
    // Type -1 changes nothing on the screen: it records the background shown now, and the other
    // arguments are ignored.
    if (nType == -1) {
        int32_t type = 0, colour = 0, mode = 0;
        QString path;
        GetBGInfo(type, colour, mode, path);
        Record(kStateBackground, BackgroundBlock(type, colour, mode, path));
        return true;
    }
    // Recorded only once shown: an undo step must not bring back a background that never was.
    if (!ApplyBackground(nType, nColor, nMode, sPath))
        return false;
    Record(kStateBackground, BackgroundBlock(nType, nColor, nMode, sPath));
    return true;
}

void OnUndo(int32_t idState, int32_t nMessage, int32_t, const void* pDataPtr, int32_t nDataLen) {
    if (nMessage < 0 || nMessage > 2 || !pDataPtr)
        return;
    const int32_t size = BlockSize(idState);
    // The exact length is checked before any byte is read, so the fixed offsets below lie inside
    // the block.
    if (size < 0 || nDataLen != size)
        return;
    const QByteArray block(static_cast<const char*>(pDataPtr), nDataLen);
    switch (idState) {
    case kStateBackground:
        // Not SetBGInfo, which would record the restored background as a new state.
        RestoreBackground(GetInt(block, 0), GetInt(block, 4), GetInt(block, 8),
                          BlockText(block, 12));
        break;
    case kStateExterior:
        CommandForm::setExteriorPath(BlockText(block, 8));
        break;
    case kStateInterior:
        CommandForm::setInteriorPath(BlockText(block, 8));
        break;
    default: // a restored drawing effect is not applied
        break;
    }
}

} // namespace tessaline::AppState

namespace tessaline::QW_MAIN {
void AppStateUndoCallback(int32_t idState, int32_t nMessage, KxAppStateData* data) {
    if (!AppState::Exists() || !data)
        return;
    AppState::OnUndo(idState, nMessage, data->value, data->data, data->length);
}

int16_t UseModelBackground() {
    Kxi_SetShadingMode(1);
    Kxi_SetTextureMode(1);
    if (!AppState::Exists())
        return 0;
    // Read before the attempt below, because these values are what the fallback sets again.
    int32_t type = 0, colour = 0, mode = 0;
    QString path;
    AppState::GetBGInfo(type, colour, mode, path);
    // Without a picture kept in the model, the background read before is set again.
    if (!AppState::SetBGInfo(1, colour, 3, QStringLiteral("<extblock>")))
        AppState::SetBGInfo(type, colour, mode, path);
    return 0;
}
} // namespace tessaline::QW_MAIN

template <>
void tessaline::StateDeleter<tessaline::AppState::LifeValues>::operator()(
    tessaline::AppState::LifeValues* p) const {
    // The deletion stands here because LifeValues is defined in this file and delete needs the
    // complete type.
    delete p;
}
