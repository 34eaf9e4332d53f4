// Suite data kept in the model: wizard and plug-in records, work-part ids, extension blocks and
// the light information of light parts. The engine never looks inside the blocks.
#include "engine.h"
#include "kx3d/kx3d.h"
#include "tlos/atomic_file.h"

#include <cstring>

using namespace kx;

namespace {
constexpr size_t kPathCap = 520;
constexpr int32_t kMaxBlock = 256 * 1024 * 1024;

Bytes ReadParamFile(const char* path) {
    std::string p = InText(path);
    if (p.empty())
        return {};
    std::string data;
    if (!platform::ReadFile(p, data))
        return {};
    return Bytes(data.begin(), data.end());
}

int32_t WriteParamFile(const char* path, const Bytes& b) {
    std::string p = InText(path);
    if (p.empty())
        return KX_OK;
    std::string data(b.begin(), b.end());
    return platform::WriteFileAtomic(p, data) ? KX_OK : KX_ERR;
}

const TableEntry* ByName(const std::vector<TableEntry>& t, const char* name) {
    std::string n = InText(name);
    for (auto& e : t)
        if (e.name == n)
            return &e;
    return nullptr;
}

const TableEntry* ById(const std::vector<TableEntry>& t, int32_t id) {
    for (auto& e : t)
        if (e.id == id)
            return &e;
    return nullptr;
}

// Block access shared by every holder.
int32_t BlockSize(const Blocks* b, int32_t n, int32_t* size) {
    auto it = b ? b->find(n) : Blocks::const_iterator{};
    bool found = b && it != b->end();
    Put(size, found ? (int32_t)it->second.size() : 0);
    return found ? KX_OK : KX_ERR_NOT_FOUND;
}

int32_t BlockData(const Blocks* b, int32_t n, void* buffer) {
    if (!b)
        return KX_ERR;
    auto it = b->find(n);
    if (it == b->end())
        return KX_ERR_NOT_FOUND;
    if (buffer && !it->second.empty())
        std::memcpy(buffer, it->second.data(), it->second.size());
    return KX_OK;
}

// Size-returning read: a null buffer or a zero size asks for the size only.
int32_t BlockRead(const Blocks* b, int32_t n, void* buffer, int32_t size) {
    if (!b)
        return KX_ERR;
    auto it = b->find(n);
    if (it == b->end())
        return KX_ERR;
    int32_t len = (int32_t)it->second.size();
    if (buffer && size > 0)
        std::memcpy(buffer, it->second.data(), std::min(size, len));
    return len;
}

int32_t BlockWrite(Blocks* b, int32_t n, const void* data, int32_t size) {
    if (!b || size < 0 || size > kMaxBlock || (size > 0 && !data))
        return KX_ERR;
    const uint8_t* p = static_cast<const uint8_t*>(data);
    (*b)[n] = Bytes(p, p + size);
    return KX_OK;
}

int32_t BlockId(const Blocks* b, int32_t index) {
    if (!b || index < 0 || index >= (int32_t)b->size())
        return KX_ERR;
    auto it = b->begin();
    std::advance(it, index);
    return it->first;
}

int32_t BlockDelete(Blocks* b, int32_t n) {
    if (!b)
        return KX_ERR;
    return b->erase(n) ? KX_OK : KX_ERR_NOT_FOUND;
}

const Blocks* PartBlocks(int32_t part) {
    const Part* p = D().parts.Get(part);
    return p ? &p->extras->blocks : nullptr;
}
Blocks* MutPartBlocks(int32_t part) {
    return D().parts.Has(part) ? &D().parts.Mut(part)->extras.Edit().blocks : nullptr;
}
const Blocks* HeaderBlocks(int32_t part) {
    if (const Blocks* opened = files::OpenedFileBlocks(part))
        return opened;
    const Part* p = D().parts.Get(part);
    return p ? &p->extras->headerBlocks : nullptr;
}
Blocks* MutHeaderBlocks(int32_t part) {
    return D().parts.Has(part) ? &D().parts.Mut(part)->extras.Edit().headerBlocks : nullptr;
}
const Blocks* ShapeBlocks(int32_t model, int32_t shape) {
    const Shape* s = GetShape(model, shape);
    return s ? &s->extras->blocks : nullptr;
}
const Blocks* ColorBlocks(int32_t c) {
    const ColorRec* r = D().colors.Get(c);
    return r ? &r->blocks : nullptr;
}
Blocks* MutColorBlocks(int32_t c) {
    return D().colors.Has(c) ? &D().colors.Mut(c)->blocks : nullptr;
}
const Blocks* TextureBlocks(int32_t t) {
    const TextureRec* r = D().textures.Get(t);
    return r ? &r->blocks : nullptr;
}
Blocks* MutTextureBlocks(int32_t t) {
    return D().textures.Has(t) ? &D().textures.Mut(t)->blocks : nullptr;
}
} // namespace

KXAPI int32_t Kxi_GetWizard(int32_t part, int32_t* id, char* name, char* exePath,
                            const char* paramPath) {
    const Part* p = D().parts.Get(part);
    if (!p)
        return KX_ERR;
    Put(id, p->extras->wizard.id);
    PutText(name, p->extras->wizard.name);
    PutText(exePath, p->extras->wizard.exePath, kPathCap);
    if (p->extras->wizard.id <= 0)
        return KX_ERR;
    return WriteParamFile(paramPath, p->extras->wizard.param);
}

KXAPI int32_t Kxi_SetWizard(int32_t part, int32_t id, const char* name, const char* exePath,
                            const char* paramPath) {
    if (!D().parts.Has(part))
        return KX_ERR;
    Part* p = D().parts.Mut(part);
    p->extras.Edit().wizard = {id, InText(name), InText(exePath), ReadParamFile(paramPath)};
    p->extras.Edit().wizardPartsId = id;
    return KX_OK;
}

KXAPI int32_t Kxi_GetWizardEx(int32_t part, int32_t* id, char* name, char* exePath, int32_t* size,
                              void* data) {
    const Part* p = D().parts.Get(part);
    if (!p)
        return KX_ERR;
    Put(id, p->extras->wizard.id);
    PutText(name, p->extras->wizard.name);
    PutText(exePath, p->extras->wizard.exePath, kPathCap);
    int32_t len = (int32_t)p->extras->wizard.param.size();
    if (data && size && *size > 0)
        std::memcpy(data, p->extras->wizard.param.data(), std::min(*size, len));
    Put(size, len);
    return p->extras->wizard.id > 0 ? KX_OK : KX_ERR;
}

KXAPI int32_t Kxi_SetWizardEx(int32_t part, int32_t id, const char* name, const char* exePath,
                              int32_t size, const void* data) {
    if (!D().parts.Has(part) || size < 0 || (size > 0 && !data))
        return KX_ERR;
    if (InText(name).empty())
        return KX_OK; // an empty name stores nothing
    const uint8_t* b = static_cast<const uint8_t*>(data);
    Part* p = D().parts.Mut(part);
    p->extras.Edit().wizard = {id, InText(name), InText(exePath), Bytes(b, b + size)};
    p->extras.Edit().wizardPartsId = id;
    return KX_OK;
}

KXAPI int32_t Kxi_ClearWizard(int32_t part) {
    if (!D().parts.Has(part))
        return KX_ERR;
    if (D().parts.Get(part)->extras.Held())
        D().parts.Mut(part)->extras.Edit().wizard = {};
    return KX_OK;
}

KXAPI int32_t Kxi_GetWizardID(int32_t part) {
    const Part* p = D().parts.Get(part);
    return p ? p->extras->wizard.id : KX_ERR;
}

KXAPI int32_t Kxi_GetWizardName(int32_t id, char* name) {
    const TableEntry* e = ById(S().wizards, id);
    PutText(name, e ? e->name : "");
    return e ? KX_OK : KX_ERR;
}

KXAPI int32_t Kxi_GetWizardFirstNum(int32_t* count) {
    S().wizards = ReadRegistryTable("WIZARD", "Wizard");
    Put(count, (int32_t)S().wizards.size());
    S().wizardCursor = 0;
    return S().wizards.empty() ? -1 : S().wizards[0].id;
}

KXAPI int32_t Kxi_GetWizardExePathforName(const char* name, char* exePath) {
    const TableEntry* e = ByName(S().wizards, name);
    PutText(exePath, e ? e->exePath : "", kPathCap);
    return e ? KX_OK : KX_ERR;
}

KXAPI int32_t Kxi_GetWizardIconforName(const char* name, char* iconPath) {
    const TableEntry* e = ByName(S().wizards, name);
    PutText(iconPath, e ? e->icon : "", kPathCap);
    return e ? KX_OK : KX_ERR;
}

KXAPI int32_t Kxi_GetWizardPartsID(int32_t part) {
    const Part* p = D().parts.Get(part);
    return p ? p->extras->wizardPartsId : 0;
}

KXAPI int32_t Kxi_ClearWizardPartsID(int32_t part) {
    if (!D().parts.Has(part))
        return KX_ERR;
    if (D().parts.Get(part)->extras.Held())
        D().parts.Mut(part)->extras.Edit().wizardPartsId = 0;
    return KX_OK;
}

static int32_t CountWizardParts(int32_t id) {
    std::vector<int32_t> ids;
    CollectSubtree(0, ids);
    int32_t n = 0;
    for (int32_t i : ids) {
        int32_t w = D().parts.Get(i)->extras->wizardPartsId;
        n += id < 0 ? (w != 0) : (w == id);
    }
    return n;
}

KXAPI int32_t Kxi_GetWizardPartsNum(void) {
    return CountWizardParts(-1);
}
KXAPI int32_t Kxi_GetWizardPartsNumEx(int32_t id) {
    return CountWizardParts(id);
}

KXAPI int32_t Kxi_GetPlugInFirstNum(int32_t* count) {
    S().plugins = ReadRegistryTable("PLUGIN", "Plugin");
    Put(count, (int32_t)S().plugins.size());
    S().pluginCursor = 0;
    return S().plugins.empty() ? -1 : S().plugins[0].id;
}

KXAPI int32_t Kxi_GetPlugInNextNum(void) {
    auto& s = S();
    if (s.pluginCursor < 0 || s.pluginCursor + 1 >= (int32_t)s.plugins.size()) {
        s.pluginCursor = -1;
        return -1;
    }
    return s.plugins[++s.pluginCursor].id;
}

KXAPI int32_t Kxi_GetPlugInName(int32_t id, char* name) {
    const TableEntry* e = ById(S().plugins, id);
    PutText(name, e ? e->name : "");
    return e ? KX_OK : KX_ERR;
}

KXAPI int32_t Kxi_GetPlugInNumforName(const char* name) {
    const TableEntry* e = ByName(S().plugins, name);
    return e ? e->id : KX_ERR;
}

KXAPI int32_t Kxi_GetPlugInExePath(int32_t id, char* exePath) {
    const TableEntry* e = ById(S().plugins, id);
    PutText(exePath, e ? e->exePath : "", kPathCap);
    return e ? KX_OK : KX_ERR;
}

KXAPI int32_t Kxi_GetPlugInExePathforName(const char* name, char* exePath) {
    const TableEntry* e = ByName(S().plugins, name);
    PutText(exePath, e ? e->exePath : "", kPathCap);
    return e ? KX_OK : KX_ERR;
}

KXAPI int32_t Kxi_GetPlugin(int32_t model, int32_t shape, int32_t* id, char* name, char* exePath,
                            const char* paramPath) {
    const Shape* s = GetShape(model, shape);
    if (!s)
        return KX_ERR;
    Put(id, s->extras->plugin.id);
    PutText(name, s->extras->plugin.name);
    PutText(exePath, s->extras->plugin.exePath, kPathCap);
    if (s->extras->plugin.id < 0)
        return KX_ERR;
    return WriteParamFile(paramPath, s->extras->plugin.param);
}

KXAPI int32_t Kxi_SetPlugin(int32_t model, int32_t shape, int32_t id, const char* name,
                            const char* exePath, const char* paramPath) {
    if (!GetShape(model, shape))
        return KX_ERR;
    MutShape(model, shape)->extras.Edit().plugin = {id, InText(name), InText(exePath),
                                                    ReadParamFile(paramPath)};
    return KX_OK;
}

KXAPI int32_t Kxi_GetWorkPartsID(int32_t part, int32_t* id, int32_t* flags) {
    const Part* p = D().parts.Get(part);
    if (!p)
        return KX_ERR;
    Put(id, p->workId);
    Put(flags, p->workFlags);
    return KX_OK;
}

KXAPI int32_t Kxi_SetWorkPartsID(int32_t part, int32_t id, int32_t flags) {
    if (!D().parts.Has(part))
        return KX_ERR;
    Part* p = D().parts.Mut(part);
    p->workId = id;
    p->workFlags = flags;
    return KX_OK;
}

KXAPI int32_t Kxi_GetPartsExtendBlockEx(int32_t part, int32_t number, int32_t* size) {
    return BlockSize(PartBlocks(part), number, size);
}
KXAPI int32_t Kxi_GetPartsExtendBlockDataEx(int32_t part, int32_t number, void* buffer) {
    return BlockData(PartBlocks(part), number, buffer);
}
KXAPI int32_t Kxi_SetPartsExtendBlockDataEx(int32_t part, int32_t number, const void* data,
                                            int32_t size) {
    return BlockWrite(MutPartBlocks(part), number, data, size);
}
KXAPI int32_t Kxi_DeletePartsExtendBlockEx(int32_t part, int32_t number) {
    return BlockDelete(MutPartBlocks(part), number);
}
KXAPI int32_t Kxi_GetExtendBlockEx(int32_t part, int32_t number, int32_t* size) {
    return BlockSize(HeaderBlocks(part), number, size);
}
KXAPI int32_t Kxi_GetExtendBlockDataEx(int32_t part, int32_t number, void* buffer) {
    return BlockData(HeaderBlocks(part), number, buffer);
}
KXAPI int32_t Kxi_SetExtendBlockDataEx(int32_t part, int32_t number, const void* data,
                                       int32_t size) {
    return BlockWrite(MutHeaderBlocks(part), number, data, size);
}
KXAPI int32_t Kxi_SetPartsHeaderExtendBlockDataEx(int32_t part, int32_t number, const void* data,
                                                  int32_t size) {
    return BlockWrite(MutHeaderBlocks(part), number, data, size);
}
KXAPI int32_t Kxi_GetShapeExtendBlockData(int32_t model, int32_t shape, int32_t number,
                                          void* buffer, int32_t size) {
    return BlockRead(ShapeBlocks(model, shape), number, buffer, size);
}
KXAPI int32_t Kxi_SetShapeExtendBlockData(int32_t model, int32_t shape, int32_t number,
                                          const void* data, int32_t size, int32_t) {
    if (!GetShape(model, shape))
        return KX_ERR;
    return BlockWrite(&MutShape(model, shape)->extras.Edit().blocks, number, data, size);
}
KXAPI int32_t Kxi_GetShapeExtendBlockNum(int32_t model, int32_t shape) {
    const Blocks* b = ShapeBlocks(model, shape);
    return b ? (int32_t)b->size() : KX_ERR;
}
KXAPI int32_t Kxi_GetColorExtendBlockData(int32_t color, int32_t number, void* buffer,
                                          int32_t size) {
    return BlockRead(ColorBlocks(color), number, buffer, size);
}
KXAPI int32_t Kxi_SetColorExtendBlockData(int32_t color, int32_t number, const void* data,
                                          int32_t size, int32_t) {
    return BlockWrite(MutColorBlocks(color), number, data, size);
}
KXAPI int32_t Kxi_GetColorExtendBlockNum(int32_t color) {
    const Blocks* b = ColorBlocks(color);
    return b ? (int32_t)b->size() : KX_ERR;
}
KXAPI int32_t Kxi_GetColorExtendBlockID(int32_t color, int32_t index) {
    return BlockId(ColorBlocks(color), index);
}
KXAPI int32_t Kxi_DeleteColorExtendBlock(int32_t color, int32_t number) {
    return BlockDelete(MutColorBlocks(color), number);
}
KXAPI int32_t Kxi_GetTextureExtendBlockData(int32_t texture, int32_t number, void* buffer,
                                            int32_t size) {
    return BlockRead(TextureBlocks(texture), number, buffer, size);
}
KXAPI int32_t Kxi_SetTextureExtendBlockData(int32_t texture, int32_t number, const void* data,
                                            int32_t size, int32_t) {
    return BlockWrite(MutTextureBlocks(texture), number, data, size);
}
KXAPI int32_t Kxi_GetTextureExtendBlockNum(int32_t texture) {
    const Blocks* b = TextureBlocks(texture);
    return b ? (int32_t)b->size() : KX_ERR;
}
KXAPI int32_t Kxi_GetTextureExtendBlockID(int32_t texture, int32_t index) {
    return BlockId(TextureBlocks(texture), index);
}
KXAPI int32_t Kxi_DeleteTextureExtendBlock(int32_t texture, int32_t number) {
    return BlockDelete(MutTextureBlocks(texture), number);
}

// A block 330 of another length is some other data, not light information.
// The light's offset from its part is a length: it crosses in the display unit and is kept (and
// saved with the model) in millimetres, as a library's parts carry it. The rest of the block is
// kept as it comes.
KXAPI int32_t Kxi_GetExtendLightInfoEx(int32_t part, KxExtendLightInfo* info) {
    const Blocks* b = PartBlocks(part);
    const auto it = b ? b->find(kLightInfoBlock) : Blocks::const_iterator{};
    if (!b || it == b->end() || it->second.size() != sizeof(KxExtendLightInfo))
        return KX_ERR;
    if (info) {
        std::memcpy(info, it->second.data(), sizeof *info);
        for (float& v : info->light.location)
            v = Out(v);
    }
    return KX_OK;
}

KXAPI int32_t Kxi_SetExtendLightInfoEx(int32_t part, const KxExtendLightInfo* info) {
    if (!info)
        return KX_ERR;
    KxExtendLightInfo kept = *info;
    for (float& v : kept.light.location)
        v = static_cast<float>(In(v));
    return BlockWrite(MutPartBlocks(part), kLightInfoBlock, &kept, sizeof kept);
}
