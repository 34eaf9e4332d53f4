// The scene file's frame: header, render options, one camera per view with its output image, the
// environment shader and one render statement per camera.
#include "buffered_file.h"
#include "engine_binding.h"
#include "library_state.h"
#include "mi_converter.h"
#include "tlos/acp.h"

#include <cmath>
#include <cstring>
#include <ctime>

namespace sceneconv {

namespace {

// The file name without folder and extension.
std::string BaseName(const std::string& path) {
    const std::size_t cut = path.find_last_of("\\/");
    std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

} // namespace

void MiSceneConverter::WriteHeader() {
    char when[128] = {};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local) || std::strftime(when, sizeof when, "%c", &local) == 0)
        when[0] = '\0';
    Out("# R3OraDA %d.%d.%d.%d\n# Source File: %s\n# Converted: %s\n\n", 1, 0, 0, 19,
        acp::Encode(modelPath_).c_str(), when);
    Out("link \"vdlbase.so\"\n$include \"vdlbase.mi\"\n\n");
}

void MiSceneConverter::WriteOptions() {
    const float contrast = 0.05f;
    Out("options \"options\"\n\"finalgather mode\" \"automatic\"\n\"finalgather points\" "
        "%d\nobject "
        "space\ndesaturate off\ncolorclip raw\npremultiply on\ndither on\ngamma 1.\nacceleration "
        "bsp\nbsp size 10\nbsp depth 40\ntask size 0\ncontrast %f %f %f %f\nsamples %d "
        "%d\nfilter box 1. 1.\njitter 0.\nsamplelock on\nscanline on\ntrace on\ntrace depth %d "
        "%d %d\nshadow on\nshadowmap on\nshadowmap rebuild off\ncaustic off\nglobillum off\nlens "
        "on\nvolume on\ngeometry on\ndisplace on\ndisplace presample on\noutput on\nmerge "
        "on\nautovolume on\nhair on\npass on\nface both\nfinalgather %s\n# test\nfinalgather "
        "accuracy %d\nfinalgather presample density %f\nfinalgather trace depth %d %d %d "
        "%d\n#high\n#finalgather accuracy 200 0.5 0.05\n#finalgather trace depth 2 2 0 2\nend "
        "options\n\n",
        30, contrast, contrast, contrast, contrast, 1, 3, 4, 16, 20, "on", 100, 0.5f, 2, 2, 0, 4);
}

bool MiSceneConverter::WriteCameras(const std::string& outputPath) {
    environmentShader_.clear();
    const std::string base = BaseName(outputPath);
    auto write = [&](int32_t kind, int32_t index, int32_t width, int32_t height, double aspect,
                     const std::string& viewName) {
        const std::string camera = "camera" + std::to_string(kind) + "_" + std::to_string(index);
        const std::string image =
            base + "_image" + std::to_string(kind) + "_" + std::to_string(index);
        return WriteCamera(kind, index, width, height, aspect, camera, image, viewName);
    };
    if (!cameraSizes_.empty()) {
        for (const CameraSize& c : cameraSizes_) {
            if (!Step(3))
                return false;
            if (c.viewIndex < views_.size()) {
                const ViewEntry& v = views_[c.viewIndex];
                if (!write(v.kind, v.index, c.width, c.height, c.aspect, v.name))
                    return false;
            }
        }
        return true;
    }
    for (int32_t kind = 0; kind <= 2; ++kind) {
        char name[KX_TEXT_CAPACITY] = {};
        for (int32_t index = E().GetViewNameTop(kind, name); index >= 0;
             index = E().GetViewNameNext(kind, name)) {
            if (!Step(3))
                return false;
            if (!write(kind, index, defaultWidth_, defaultHeight_, defaultAspect_, name))
                return false;
            std::memset(name, 0, sizeof name);
        }
    }
    return true;
}

bool MiSceneConverter::WriteCamera(int32_t kind, int32_t index, int32_t width, int32_t height,
                                   double aspect, const std::string& cameraName,
                                   const std::string& imageName, const std::string& viewName) {
    if (aspect < 0)
        aspect = static_cast<double>(width) / height;
    if (!WriteEnvironment(false))
        return false;
    if (E().CheckView(index) == -2)
        return true;
    KxVec3 eye{}, direction{};
    float fov = 0, twist = 0, distance = 0;
    char name[KX_TEXT_CAPACITY] = {};
    if (E().GetView(kind, index, &eye, &direction, &fov, &twist, &distance, name) < 0)
        return true;
    float nearClip = 0, farClip = 0;
    if (E().GetClippingMode() == 1) {
        E().GetNearClip(1, &nearClip);
        E().GetFarClip(1, &farClip);
    } else {
        E().SetClippingVolume(100, 100, 100, 100, 100, 100, 640, 480);
        E().GetView(kind, index, &eye, &direction, &fov, &twist, &distance, name);
        E().SetView(0, 0, &eye, &direction, fov, twist, distance, "?????");
        E().GetNearClip(0, &nearClip);
        E().GetFarClip(0, &farClip);
    }
    nearClip *= scale_;
    farClip *= scale_;
    const bool parallel = E().GetProjectionMode(0, 0) != 0;
    float aperture = 1;
    if (parallel) {
        float viewWidth = 0, unused = 0;
        E().GetViewExtent(0, 0, &viewWidth, &unused);
        aperture = viewWidth * scale_;
    }
    float offsetX = 0, offsetY = 0;
    if (switches_.aoriMode != 0 && !parallel) {
        float tilt = 0, heading = 0, angleFov = 0, bank = 0, angleDistance = 0;
        KxVec3 target{};
        E().GetViewAngles(kind, index, &tilt, &heading, &target, &angleFov, &bank, &angleDistance,
                          name);
        if (tilt > 50 || tilt < -50) {
            tilt = tilt > 50 ? 50 : -50;
            E().SetViewAngles(kind, index, tilt, heading, &target, angleFov, bank, angleDistance,
                              name);
            E().GetView(kind, index, &eye, &direction, &fov, &twist, &distance, name);
        }
        const double c = -0.02f;
        offsetY = static_cast<float>(tilt * c * width * 50 / fov);
        direction.z = 0;
    }
    const std::string object = cameraName + "camera";
    Out("# %s \ncamera \"%s\"\n", acp::Encode(viewName).c_str(), object.c_str());
    Out("output \"+rgb\" \"tif\" \"%s.tif\"\nresolution %d %d\naspect %f\nframe 0 0.\naperture "
        "%f\nclip %f %f\noffset %f %f\n",
        imageName.c_str(), width, height, aspect, aperture, nearClip, farClip, offsetX, offsetY);
    if (parallel) {
        Out("focal infinity\n");
    } else {
        const float half = CMath::DegreesToRadians(fov) / 2;
        const float focal = 0.5f / std::tan(half);
        Out("focal %f\n", focal);
    }
    if (!environmentShader_.empty())
        Out("environment = \"%s\"\n", environmentShader_.c_str());
    Out("end camera\n\n");
    const float t = CMath::DegreesToRadians(twist);
    C3DMatrix placement;
    placement.LookAt(C3DVector(eye.x * scale_, eye.y * scale_, eye.z * scale_, 1), distance,
                     C3DVector(direction.x, direction.y, direction.z, 1),
                     C3DVector(0, std::sin(t), std::cos(t), 1));
    WriteInstance(cameraName, object, placement, -1, nullptr, false);
    renderGroupMembers_.push_back(cameraName);
    renderList_.push_back(cameraName);
    return true;
}

bool MiSceneConverter::WriteEnvironment(bool incremental) {
    std::string prefix;
    if (environmentShader_.empty())
        environmentShader_ = "global_environment";
    else if (incremental)
        prefix = "incremental ";
    else
        return true;
    int32_t hasImage = 0, fit = 0;
    char path[1024] = {};
    E().GetBackInfo(&hasImage, &fit, path);
    int32_t colour = 0;
    E().GetBackColor(0, &colour);
    const float back[3] = {(colour & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f,
                           ((colour >> 16) & 0xFF) / 255.0f};
    float fore[3] = {0, 0, 0};
    if (lightMaxInfinite_[0] >= 0)
        std::memcpy(fore, lightMaxInfinite_, sizeof fore);
    else if (lightMaxAll_[0] >= 0)
        std::memcpy(fore, lightMaxAll_, sizeof fore);
    if (hasImage == 1 && path[0]) {
        std::string texture;
        if (!WriteTextureImage("texture_env", path, -1, texture))
            return false;
        Out("%sshader \"%s\" \"vdl_environment\" (\n\t\"color\" %f %f %f 0,\n\t\"tex\" "
            "\"%s\",\n\t\"mode\" 1,\n\t\"texture_fit\" %d,\n\t\"fg_color\" %f %f %f "
            "0,\n\t\"fg_use_texture\" %s,\n\t\"view_width\" %d,\n\t\"view_height\" %d,\n)\n",
            prefix.c_str(), environmentShader_.c_str(), back[0], back[1], back[2], texture.c_str(),
            fit, fore[0], fore[1], fore[2], foregroundTexture_ ? "on" : "off", viewWidth_,
            viewHeight_);
    } else {
        Out("%sshader \"%s\" \"vdl_environment\" ( \"color\" %f %f %f 0, \"fg_color\" %f %f %f 0 "
            ")\n\n",
            prefix.c_str(), environmentShader_.c_str(), back[0], back[1], back[2], fore[0], fore[1],
            fore[2]);
    }
    return true;
}

void MiSceneConverter::WriteRenderStatements() {
    for (const std::string& camera : renderList_)
        Out("render \"%s\" \"%s\" \"options\"\n\n", rootGroup_.c_str(), camera.c_str());
}

} // namespace sceneconv
