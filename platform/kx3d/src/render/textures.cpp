/*
 * Turns pictures of the image cache into mip-mapped GL textures, with one record per image index
 * in U. TextureOfPath resolves a path to an index; TextureOfImage compares versions on an image's
 * first request in a frame and, on a change, has Put upload the new pixels or Drop delete the
 * texture. BeginTextureFrame advances the counter behind that check, so without it a changed
 * picture already looked at would go unnoticed. Uploading and deleting need the GL context
 * current.
 */
#include "textures.h"

#include "../images/image_cache.h"
#include "gl_util.h"
#include "image_io.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace kx::render {
namespace {

struct Upload {
    GLuint id = 0;
    uint64_t version = 0;
    uint64_t checked = 0; // frame of the last look at the file
    bool alpha = false;
};

struct Uploads {
    std::unordered_map<int32_t, Upload> byImage;
    // Starts at 1 so that a new record, whose checked is 0, is looked at on its first request.
    uint64_t frame = 1;
    std::vector<uint8_t> flipped;
} U;

void Put(Upload& u, const images::Image& img) {
    GLint maxSide = 4096;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    const images::Image* src = &img;
    images::Image small;
    if (img.w > maxSide || img.h > maxSide) {
        Bitmap b{img.w, img.h, img.bgra};
        Bitmap s = Shrink(b, maxSide, maxSide);
        small.w = s.w;
        small.h = s.h;
        small.bgra = std::move(s.bgra);
        src = &small;
    }
    const size_t stride = (size_t)src->w * 4;
    U.flipped.resize(stride * src->h);
    // GL's first row is the bottom one; the texels go in the rasteriser's own order (RGBA).
    for (int32_t y = 0; y < src->h; ++y)
        SwapRedAndBlue(src->bgra.data() + (size_t)y * stride,
                       U.flipped.data() + (size_t)(src->h - 1 - y) * stride, (size_t)src->w);
    // A refresh keeps the texture's name, so ids handed out earlier show the new picture.
    if (!u.id)
        glGenTextures(1, &u.id);
    glBindTexture(GL_TEXTURE_2D, u.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, src->w, src->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 U.flipped.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    u.alpha = img.alpha;
}

void Drop(Upload& u) {
    if (u.id)
        glDeleteTextures(1, &u.id);
    u = {};
}

} // namespace

void BeginTextureFrame() {
    ++U.frame;
}

GLuint TextureOfPath(const std::string& path) {
    return path.empty() ? 0 : TextureOfImage(images::IndexOf(path));
}

GLuint TextureOfImage(int32_t image) {
    // Tested before the map is touched, since operator[] would add a record for an unknown index.
    if (!images::Exists(image))
        return 0;
    Upload& u = U.byImage[image];
    if (u.checked == U.frame)
        return u.id;
    u.checked = U.frame;
    uint64_t v = images::Version(image);
    if (v != u.version) {
        auto px = images::Pixels(image);
        if (px)
            Put(u, *px);
        else
            Drop(u);
        // Drop clears the whole record, so both stamps are set again; otherwise an unreadable
        // picture would be fetched anew on later requests.
        u.version = v;
        u.checked = U.frame;
    }
    return u.id;
}

// Answers from the last upload, so it is false until TextureOfImage has uploaded the picture.
bool TextureHasAlpha(int32_t image) {
    auto it = U.byImage.find(image);
    return it != U.byImage.end() && it->second.alpha;
}

void PurgeTextures() {
    for (auto it = U.byImage.begin(); it != U.byImage.end();) {
        if (!images::Exists(it->first)) {
            Drop(it->second);
            it = U.byImage.erase(it);
        } else {
            ++it;
        }
    }
}

void ReleaseTextures() {
    for (auto& [i, u] : U.byImage)
        Drop(u);
    U.byImage.clear();
}

} // namespace kx::render
