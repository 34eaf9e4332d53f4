#include "drapewiz/CrtModelBuilder.h"

#include "drapewiz/AppState.h"
#include "drapewiz/EngineOps.h"

#include "tlos/paths.h"

namespace drapewiz {

namespace {

const char* KindPartName(int kindCode) {
    switch (kindCode) {
    case 0:
        return "プリーツカーテン";
    case 1:
        return "プリーツカーテン(タッセル付き)";
    case 2:
        return "スタイルカーテン";
    case 10:
        return "ベネシャンブラインド";
    case 11:
        return "バーチカルブラインド";
    case 20:
        return "プレーンシェード";
    case 21:
        return "シャープシェード";
    case 30:
        return "ロールスクリーン";
    case 31:
        return "プリーツスクリーン";
    default:
        return "カーテン";
    }
}

} // namespace

void CCrtModelBuilder::DeleteWindowPart() {
    const EngineOps* e = Engine();
    if (e && windowPart_ > 0)
        e->DeletePart(windowPart_);
    windowPart_ = -1;
}

bool CCrtModelBuilder::LoadWindowPart() {
    DeleteWindowPart();
    CCrtBaseData& set = record_.sets[0];
    set.Clear();
    const EngineOps* e = Engine();
    if (!e || set.windowPath.empty())
        return false;
    const std::string path = platform::ResolveCase(GetPartsFilePath(set.windowPath));
    const int32_t offset = e->ModelDataOffset(path);
    if (offset < 0)
        return false;
    char comment[260] = {};
    int32_t option = 0;
    const int32_t part = e->LoadModelFile(0, path.c_str(), comment, offset, &option);
    windowPart_ = part > 0 ? part : -1;
    return windowPart_ > 0;
}

void CCrtModelBuilder::LoadTemplateParts(int) {
    const EngineOps* e = Engine();
    CCrtBaseData& set = record_.sets[0];
    if (!e)
        return;
    for (int32_t part : set.bodyParts)
        if (part > 0)
            e->DeletePart(part);
    set.bodyParts.clear();
    const int32_t part = e->CreateChildParts(0);
    if (part <= 0)
        return;
    e->SetPartsName(part, KindPartName(set.kindCode));
    set.bodyParts.push_back(part);
}

void CCrtModelBuilder::BuildPreviewRoom(int flag) {
    if (flag || windowPart_ < 0)
        LoadWindowPart();
}

int32_t CCrtModelBuilder::CurtainPart() const {
    const auto& parts = record_.sets[0].bodyParts;
    return parts.empty() ? -1 : parts.front();
}

bool CCrtModelBuilder::SaveCurtain(const std::string& path) {
    const EngineOps* e = Engine();
    if (!e)
        return false;
    if (CurtainPart() < 0)
        LoadTemplateParts(0);
    const int32_t part = CurtainPart();
    return part > 0 && e->SaveFile(part, path.c_str(), "", 0, 3) >= 0;
}

void CCrtModelBuilder::ForgetParts() {
    record_.sets[0].Clear();
    windowPart_ = -1;
}

} // namespace drapewiz
