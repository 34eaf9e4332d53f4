/*
 * Reads and changes the environment map of one part through the engine. SetEnvironmentMap first
 * asks GetEnvironmentMap for the present texture and path, then creates, exchanges or removes the
 * texture. Its result tells whether that was done, and ShowDialog keeps or cancels its undo
 * recording by it.
 */
#include "materials/EnvMap.h"

#include "documents/QW_UTIL_materials.h"
#include "shell/QW_UTIL.h"

#include <kx3d/kx3d.h>

#include <QFile>

namespace tessaline::EnvMap {

// The folder comes back with a trailing slash, so folder and file can be joined as they are; both
// stay empty when the part has no map.
int32_t GetEnvironmentMap(int32_t part, QString& folder, QString& file) {
    folder.clear();
    file.clear();
    if (part == -1)
        return -1;
    const int32_t texture = Kxi_GetEnvironmentMap(part);
    if (texture < 0)
        return texture;
    char path[1024] = {};
    if (Kxi_GetTextureFilename(texture, path) != -1) {
        path[sizeof path - 1] = '\0';
        const QString full = QString::fromUtf8(path);
        folder = QW_UTIL::RemoveFileSpec(full) + u'/';
        file = QW_UTIL::StripPath(full);
    }
    return texture;
}

bool SetEnvironmentMap(int32_t part, int32_t on, const QString& folder, const QString& file) {
    if (part == -1)
        return false;
    QString oldFolder, oldFile;
    const int32_t texture = GetEnvironmentMap(part, oldFolder, oldFile);
    QString path = folder;
    if (!path.isEmpty() && !path.endsWith(u'/') && !path.endsWith(u'\\'))
        path += u'/';
    path += file;
    if (on != 0 && !folder.isEmpty() && !file.isEmpty()) {
        if (texture < 0) {
            const int32_t made = QW_UTIL::CreateTextureFromFile(path);
            return made >= 0 && Kxi_SetEnvironmentMap(part, made, 0) >= 0;
        }
        // The same path in another letter case is another image.
        if (oldFolder + oldFile != path)
            return Kxi_ChangeTextureImage(texture, QFile::encodeName(path).constData()) >= 0;
        // The part already shows this very picture, so there is nothing to record.
        return false;
    }
    if (on == 0 && texture >= 0) {
        Kxi_DeleteTexture(texture);
        Kxi_SetEnvironmentMap(part, -1, 0);
        return true;
    }
    return false;
}

} // namespace tessaline::EnvMap
